/*
 * Feeds literal play scripts to parsePlayScript and reads the items back with std::get, which
 * throws on the wrong variant alternative, so a line parsed as another kind of step fails its
 * test. Steps outside a dialog block come back as play::WindowStep items, while the lines between
 * `dialog N` and `end` are gathered in the steps of one play::AnswerDialog item. Scripts meant to
 * be refused are checked for the line the error is put on.
 */
#include "tools/brx/play_script.h"

#include <gtest/gtest.h>

#include "platform/keys.h"

namespace brx::tool {
namespace {

// A refused script is reported with its line and message, and the test then runs on with whatever
// the script holds: gtest's fatal ASSERT macros can't be used in a function that returns a value.
PlayScript parse(std::string_view text) {
  PlayScript script;
  PlayScriptError error;
  EXPECT_TRUE(parsePlayScript(text, script, error)) << error.line << ": " << error.message;
  return script;
}

// Throws if item i is missing or isn't a window step, which gtest reports as a failed test. The
// reference points into s, so the script has to outlive it.
const DialogStep& windowStep(const PlayScript& s, size_t i) { return std::get<play::WindowStep>(s.items.at(i)).step; }

TEST(PlayScript, MouseLinesCarryButtonsModifiersAndHeldState) {
  const PlayScript s = parse(
      "# a comment\n"
      "size 1024 700\n"
      "move 200 40\n"
      "down 210 50 right shift\n"
      "move 220 60   # dragging\n"
      "up 220 60 right\n"
      "dblclick 300 80 ctrl\n");
  // The comment line gives no item; size, move, down, move and up give items 0 to 4, and the
  // dblclick gives 5 to 8.
  ASSERT_EQ(s.items.size(), 9u);
  EXPECT_EQ(std::get<step::Resize>(windowStep(s, 0)).client, (Size{1024, 700}));
  const auto& down = std::get<step::Mouse>(windowStep(s, 2)).event;
  EXPECT_EQ(down.kind, MouseEvent::Kind::Down);
  EXPECT_EQ(down.button, MouseButton::Right);
  // The down event already counts its own button as held. The state then carries over to the move
  // at 3, whose line names no button, and is gone again in the up event at 4.
  EXPECT_TRUE(down.shift && down.rightHeld && !down.leftHeld);
  EXPECT_TRUE(std::get<step::Mouse>(windowStep(s, 3)).event.rightHeld);
  EXPECT_FALSE(std::get<step::Mouse>(windowStep(s, 4)).event.rightHeld);
  // A double-click arrives as down, up, double-click, up.
  const MouseEvent::Kind kinds[] = {MouseEvent::Kind::Down, MouseEvent::Kind::Up, MouseEvent::Kind::DoubleClick,
                                    MouseEvent::Kind::Up};
  // With no button named the clicks are left ones, and the line's ctrl is on all four events.
  for (size_t i = 0; i < 4; ++i) {
    const auto& e = std::get<step::Mouse>(windowStep(s, 5 + i)).event;
    EXPECT_EQ(e.kind, kinds[i]);
    EXPECT_EQ(e.button, MouseButton::Left);
    EXPECT_TRUE(e.ctrl);
  }
}

TEST(PlayScript, MouseAndKeyLinesInsideADialogBlockGoToThatDialog) {
  const PlayScript s = parse(
      "dialog 150\n"
      "click 115 25 right\n"
      "key Esc\n"
      "end\n"
      "click 10 10\n");
  // The whole block is item 0; the click after `end` goes to the window again and gives its down
  // and up as items 1 and 2.
  ASSERT_EQ(s.items.size(), 3u);
  const auto& block = std::get<play::AnswerDialog>(s.items[0]);
  EXPECT_EQ(block.templateId, 150);
  ASSERT_EQ(block.steps.size(), 3u);
  // A block's step is a variant around another variant: the outer get picks DialogStep, the inner
  // one the kind of step. The click fills steps 0 and 1, so the key is step 2.
  const auto& down = std::get<step::Mouse>(std::get<DialogStep>(block.steps[0])).event;
  EXPECT_EQ(down.kind, MouseEvent::Kind::Down);
  EXPECT_EQ(down.button, MouseButton::Right);
  EXPECT_EQ(down.x, 115);
  EXPECT_EQ(std::get<step::Key>(std::get<DialogStep>(block.steps[2])).event.key, vk::ESCAPE);
  EXPECT_EQ(std::get<step::Mouse>(windowStep(s, 1)).event.kind, MouseEvent::Kind::Down);
  PlayScript bad;
  PlayScriptError error;
  // The missing coordinate is reported on the click's own line, not on the line that opened the
  // block.
  EXPECT_FALSE(parsePlayScript("dialog 150\nclick 1\nend\n", bad, error));
  EXPECT_EQ(error.line, 2);
}

TEST(PlayScript, WaitsPicturesAndDumpsStandInsideADialogBlock) {
  const PlayScript s = parse("dialog 168\nkey F3\nadvance 250\npress 1114\npng at.png\njson at.json\nend\n");
  ASSERT_EQ(s.items.size(), 1u);
  const auto& steps = std::get<play::AnswerDialog>(s.items[0]).steps;
  ASSERT_EQ(steps.size(), 5u);
  // Pictures and dumps are entries of the block in their own right, so they need one get where the
  // steps wrapped in DialogStep need two.
  EXPECT_EQ(std::get<play::WritePng>(steps[3]).path, "at.png");
  EXPECT_EQ(std::get<play::WriteJson>(steps[4]).path, "at.json");
  // Function keys have consecutive codes, so F3 is F1 + 2.
  EXPECT_EQ(std::get<step::Key>(std::get<DialogStep>(steps[0])).event.key, vk::F1 + 2);
  EXPECT_EQ(std::get<step::Advance>(std::get<DialogStep>(steps[1])).ms, 250u);
  EXPECT_EQ(std::get<step::Press>(std::get<DialogStep>(steps[2])).id, 1114);
}

TEST(PlayScript, KeyNames) {
  // A code of 0 means that the name is no key, as for F13, one past the last function key. Case
  // doesn't matter for letters or names, and "+" and "=" share one key while NumPlus is another.
  const struct {
    const char* name;
    int code;
  } cases[] = {{"a", 'A'},          {"Z", 'Z'},          {"7", '7'},           {",", vk::OEM_COMMA},
               {".", vk::OEM_PERIOD}, {"+", vk::OEM_PLUS}, {"=", vk::OEM_PLUS}, {"NumPlus", vk::ADD},
               {"esc", vk::ESCAPE}, {"Space", vk::SPACE}, {"Enter", vk::RETURN}, {"Tab", vk::TAB},
               {"Left", vk::LEFT},  {"down", vk::DOWN},   {"F1", vk::F1},       {"F12", vk::F1 + 11},
               {"F13", 0},          {"Hyper", 0},         {"!", 0}};
  for (const auto& c : cases) EXPECT_EQ(keyCodeForName(c.name), c.code) << c.name;
  // The comma is the key's name here and no separator; the words after it are modifiers.
  const PlayScript s = parse("key T\nkey , shift ctrl\n");
  const auto& k = std::get<step::Key>(windowStep(s, 1)).event;
  EXPECT_EQ(k.key, vk::OEM_COMMA);
  EXPECT_TRUE(k.shift && k.ctrl);
}

TEST(PlayScript, ControlsMenusAnswersAndDialogBlocks) {
  const PlayScript s = parse(
      "file \"/tmp/my module.kzf\"\n"
      "dialog 156\n"
      "  check 1078 on\n"
      "  text 1043 \"Caf\xC3\xA9 \\\"quoted\\\"\"\n"
      "  select 1070 \"Reserves\"\n"
      "  select 1070 2\n"
      "  spin 1062 -3\n"
      "  press 1\n"
      "end\n"
      "press 1027\n"
      "dblpress 1039\n"
      "menu 32781\n"
      "answer yes\n"
      "file cancel\n"
      "file error 12290\n"
      "png out.png\n"
      "json game.json\n"
      "advance 400\n");
  // The dialog block counts as one item however many lines it has, which puts `press 1027` at
  // index 2.
  ASSERT_EQ(s.items.size(), 11u);
  EXPECT_EQ(std::get<play::AnswerFile>(s.items[0]).result.path, "/tmp/my module.kzf");
  const play::AnswerDialog& d = std::get<play::AnswerDialog>(s.items[1]);
  EXPECT_EQ(d.templateId, 156);
  ASSERT_EQ(d.steps.size(), 8u);  // the spin of -3 is three clicks
  EXPECT_EQ(std::get<step::SetText>(std::get<DialogStep>(d.steps[1])).text, "Caf\xE9 \"quoted\"");  // Windows-1252 in the dialog
  // The same word `select` gives two kinds of step: a quoted argument picks by text, a bare number
  // by index.
  EXPECT_EQ(std::get<step::SelectItem>(std::get<DialogStep>(d.steps[2])).text, "Reserves");
  EXPECT_EQ(std::get<step::SelectIndex>(std::get<DialogStep>(d.steps[3])).index, 2);
  // Check, text and the two selects take steps 0 to 3, the three spin clicks 4 to 6 and the press
  // 7; this is the last of the clicks, each moving by one.
  EXPECT_EQ(std::get<step::Spin>(std::get<DialogStep>(d.steps[6])).delta, -1);
  EXPECT_EQ(std::get<step::Press>(std::get<DialogStep>(d.steps[7])).id, 1);
  EXPECT_EQ(std::get<step::Press>(windowStep(s, 2)).id, 1027);
  EXPECT_EQ(std::get<step::DoubleClick>(windowStep(s, 3)).id, 1039);
  EXPECT_EQ(std::get<step::Menu>(windowStep(s, 4)).id, 32781);
  EXPECT_EQ(std::get<play::AnswerMessage>(s.items[5]).answer, MessageAnswer::Yes);
  EXPECT_FALSE(std::get<play::AnswerFile>(s.items[6]).result.accepted);
  EXPECT_EQ(std::get<play::AnswerFile>(s.items[7]).result.errorCode, 12290u);
  EXPECT_EQ(std::get<play::WritePng>(s.items[8]).path, "out.png");
  EXPECT_EQ(std::get<play::WriteJson>(s.items[9]).path, "game.json");
  EXPECT_EQ(std::get<step::Advance>(windowStep(s, 10)).ms, 400u);
}

TEST(PlayScript, ErrorsNameTheirLine) {
  const struct {
    const char* text;
    int line;
  } cases[] = {
      {"move 10\n", 1},          {"\nclick 1 2 middle\n", 2}, {"key Hyper\n", 1},
      {"answer maybe\n", 1},     {"dialog 12\npress 1\n", 1}, {"dialog 12\n  menu 5\nend\n", 2},
      {"text 1 \"open\n", 1},    {"frobnicate\n", 1},        {"size 10 x\n", 1},
      {"file error\n", 1},       {"key A left\n", 1},
      // Numbers beyond what a window, a screen or a day holds.
      {"spin 1 -2147483648\n", 1}, {"\nsize 30000 30000\n", 2}, {"size 0 480\n", 1},
      {"click 40000 5\n", 1},      {"menu 70000\n", 1},          {"advance -1\n", 1},
      {"file error 99999\n", 1},   {"dialog 12\n  select 5 -2\nend\n", 2},
      {"dialog 12\n  spin 5 1001\nend\n", 2},
  };
  // A fresh script and error per case, so that no line or message is left over from the case
  // before.
  for (const auto& c : cases) {
    PlayScript s;
    PlayScriptError e;
    EXPECT_FALSE(parsePlayScript(c.text, s, e)) << c.text;
    EXPECT_EQ(e.line, c.line) << c.text;
    EXPECT_FALSE(e.message.empty());
  }
}

}  // namespace
}  // namespace brx::tool
