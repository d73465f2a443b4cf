// `brx verify` against games played through the player's own code: every form a save of
// one position can take, an honest reply that reloads and loses an append, and the cheats.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include "common/module_file.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "player/combat/dice.h"
#include "player/comments/comment_records.h"
#include "player/core/game_window.h"
#include "player/core/playback_recorder.h"
#include "player/savegame/move_handoff.h"
#include "player/savegame/save_commands.h"
#include "player/savegame/text_save.h"
#include "player/core/player_test_support.h"
#include "resources/player_messages.h"
#include "tools/brx/scratch_game.h"
#include "tools/brx/tool.h"

namespace brx::tool {
namespace {

using Bytes = std::vector<uint8_t>;

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
  bool says(const std::string& text) const { return out.find(text) != std::string::npos; }
};

ToolRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  ToolRun r;
  r.status = runTool(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The window the hand-over commands are given; they use only its caption.
class NoWindow final : public GameWindow {
 public:
  Dialog& dialog() override { return dialog_; }
  void showCaption(std::string caption) override { dialog_.setCaption(std::move(caption)); }
  void listStack(int) override {}
  void redrawMap() override {}
  void mapNoLongerPainted() override {}
  void commandStatesChanged() override {}

 private:
  Dialog dialog_{DialogTemplate{}};
};

// One player at his own program: rolls, comments and saves as the program does them.
struct Seat {
  explicit Seat(const std::string& module) { EXPECT_TRUE(game.openModule(module, std::cerr)); }
  Player& p() { return game.player(); }
  std::vector<int> roll() {
    const std::vector<int> values = rollDice(p());
    p().recorder.appendAction(
        std::vector<PlaybackItem>{dieRoll(2, 6), plainComment(rollText(values, RollWrap::Button) + "go")});
    return values;
  }
  std::string saveNormal(const std::string& path) {
    const Bytes bytes = savedGameBytes(p());
    EXPECT_TRUE(replaceFile(path, bytes));
    rememberSave(p(), bytes);
    p().recorder.appendMarker(record::GAME_SAVED);
    return path;
  }
  std::string saveText(const std::string& path) {
    const Bytes bytes = savedGameBytes(p());
    const std::string text = encodeTextSave(bytes);
    EXPECT_TRUE(replaceFile(path, Bytes(text.begin(), text.end())));
    rememberSave(p(), bytes);
    p().recorder.appendMarker(record::GAME_SAVED);
    return path;
  }
  bool load(const std::string& path) { return game.loadGame(path, std::cerr); }
  // A new run of the program in the same folder.
  void restart() {
    p().turnSeed = {};
    p().turnSeedKnown = false;
    p().turnRollOffset = 0;
  }

  ScratchGame game;
  NoWindow window;
};

// What a mail client may do to a text save: headers, its own line breaks, LF line ends,
// quoting and a signature.
std::string mangledByMail(const std::string& body) {
  std::string out = "From: a@example.org\nSubject: my move\n\nHi,\n\n";
  int column = 0;
  for (const char c : body) {
    if (c == '\r') continue;
    if (column == 0) out += "> ";
    out += c;
    column = c == '\n' ? 0 : column + 1;
    if (column == 37) {
      out += "\n";
      column = 0;
    }
  }
  return out + "\n\n-- \nSent from 42 devices\n";
}

class VerifyTest : public ::testing::Test {
 protected:
  VerifyTest() {
    ModuleContent c;
    c.ModuleId[0] = 'V';
    c.ModuleId[1] = 'R';
    c.ModuleId[2] = 1;
    c.columns = 4;
    c.rows = 3;
    c.unitCount = MIN_UNITS;
    c.imageRows = 2;
    c.imageCols = 5;
    c.mapTop = 120;
    c.overviewWidth = 40;
    c.overviewHeight = 30;
    c.allocate();
    for (int u = 1; u <= c.unitCount; ++u) setFixedText(c.units[static_cast<size_t>(u)].name, "Unit       ");
    module = folder.file("v.kzf");
    EXPECT_TRUE(replaceFile(module, encodeModule(c)));
  }
  std::string file(const std::string& name) const { return folder.file(name); }
  ToolRun verify(const std::string& previous, const std::string& received) {
    return run({"verify", previous, received, "--module", module});
  }

  brx::testing::TempFolder folder;
  std::string module;
};

TEST_F(VerifyTest, EverySaveOfOnePositionVerifiesAnHonestReplyThatReloadedAndLostAnAppend) {
  // The first turn: a comment and a roll from the module's set-up, then every save of it.
  Seat a(module);
  a.p().recorder.appendAction(plainComment("Opening"));
  a.roll();
  const std::string normal = a.saveNormal(file("A1.kzs"));
  copyMoveAsText(a.p(), a.window);
  const std::string copied = file("copy.txt");
  const std::string clipboard = a.p().host.clipboardText();
  ASSERT_TRUE(replaceFile(copied, Bytes(clipboard.begin(), clipboard.end())));
  const std::string encoded = a.saveText(file("A1.txt"));
  sendByEmail(a.p(), a.window);
  ASSERT_EQ(a.game.host().mails().size(), 1u);
  const std::string mailed = file("mail.txt");
  const std::string mail = mangledByMail(a.game.host().mails()[0].body);
  ASSERT_TRUE(replaceFile(mailed, Bytes(mail.begin(), mail.end())));

  const ToolRun first = run({"verify", normal, "--module", module});
  EXPECT_EQ(first.status, 0) << first.out << first.err;
  EXPECT_TRUE(first.says("roll 1 (2 dice of 6 sides):")) << first.out;
  EXPECT_TRUE(first.says("1 roll matches, 0 do not")) << first.out;

  for (const std::string& sent : {normal, copied, encoded, mailed}) {
    Seat b(module);
    ASSERT_TRUE(b.load(sent));
    b.roll();
    const std::string middle = b.saveNormal(file("B-middle.kzs"));
    b.roll();
    // He reloads his own save of the turn after a restart and rolls on from there.
    b.restart();
    ASSERT_TRUE(b.load(middle));
    b.roll();
    // One append fails; the roll is written again before the next record.
    file_faults::limitWrites(3);
    b.roll();
    file_faults::limitWrites(std::nullopt);
    b.p().recorder.appendAction(plainComment("Your turn"));
    b.roll();
    const std::string reply = b.saveNormal(file("B1.kzs"));
    for (const std::string& previous : {normal, copied, encoded, mailed}) {
      const ToolRun r = verify(previous, reply);
      EXPECT_EQ(r.status, 0) << sent << " / " << previous << "\n" << r.out << r.err;
      EXPECT_TRUE(r.says("4 rolls match, 0 do not, 0 cannot be read, 0 missing, 0 not checked.")) << r.out;
      EXPECT_FALSE(r.says("DOES NOT MATCH")) << r.out;
      EXPECT_TRUE(r.says("Compared: the received turn, 3 records after the record of PREVIOUS")) << r.out;
      EXPECT_TRUE(r.says("What it cannot show: rolls the player saw ahead")) << r.out;
    }
  }
}

TEST_F(VerifyTest, CheatsAndMistakesAreNamed) {
  Seat a(module);
  const std::string sent = a.saveNormal(file("A1.kzs"));
  a.p().recorder.appendAction(plainComment("a later move"));
  const std::string later = a.saveNormal(file("A2.kzs"));

  Seat b(module);
  ASSERT_TRUE(b.load(sent));
  b.p().recorder.appendAction(plainComment("Die Roll: 6, 6\r\n"));  // typed with the Comment button
  const std::vector<int> first = b.roll();
  b.roll();
  const std::string reply = b.saveNormal(file("B1.kzs"));
  const ToolRun honest = verify(sent, reply);
  EXPECT_EQ(honest.status, 0) << honest.out;
  EXPECT_TRUE(honest.says("reads like a die roll but is NOT A ROLL (typed, not drawn): \"Die Roll: 6, 6  \""))
      << honest.out;

  // PREVIOUS a later save of the sender's: said plainly, no roll accused.
  const ToolRun wrong = verify(later, reply);
  EXPECT_EQ(wrong.status, 1) << wrong.out;
  EXPECT_TRUE(wrong.says("is not a game the opponent could have loaded")) << wrong.out;
  EXPECT_FALSE(wrong.says("DOES NOT MATCH")) << wrong.out;

  // The first roll's numbers changed in the file.
  Bytes bytes = *readFile(reply);
  const std::string text = rollText(first, RollWrap::Button);
  auto at = std::search(bytes.begin(), bytes.end(), text.begin(), text.end());
  ASSERT_NE(at, bytes.end());
  at[10] = static_cast<uint8_t>(at[10] == '6' ? '1' : at[10] + 1);
  const std::string changed = file("changed.kzs");
  ASSERT_TRUE(replaceFile(changed, bytes));
  const ToolRun forged = verify(sent, changed);
  EXPECT_EQ(forged.status, 1);
  EXPECT_TRUE(forged.says("DOES NOT MATCH")) << forged.out;
  // Its text made unreadable.
  at[0] = 'd';
  ASSERT_TRUE(replaceFile(changed, bytes));
  const ToolRun unreadable = verify(sent, changed);
  EXPECT_EQ(unreadable.status, 1);
  EXPECT_TRUE(unreadable.says("CANNOT BE READ: its text holds no \"Die Roll: \"")) << unreadable.out;

  // A reset of the recorder after moves in the turn (unit 1 moved).
  b.p().module.unit(1).posCol = 3;
  b.game.host().queueMessageAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(resetPlaybackRecorder(b.p()));
  b.roll();
  const ToolRun reset = verify(sent, b.saveNormal(file("B2.kzs")));
  EXPECT_EQ(reset.status, 1) << reset.out;
  EXPECT_TRUE(reset.says("reset the recorder after making moves")) << reset.out;
  EXPECT_FALSE(reset.says("DOES NOT MATCH")) << reset.out;

  // An encrypted roll without its password: the rest match, exit 3.
  Seat c(module);
  ASSERT_TRUE(c.load(sent));
  const std::vector<int> values = rollDice(c.p());
  c.p().recorder.appendAction(
      std::vector<PlaybackItem>{dieRoll(2, 6), encryptedComment(rollText(values, RollWrap::Button), commentPassword("pw"), 5)});
  const std::string sealed = c.saveNormal(file("C1.kzs"));
  EXPECT_EQ(verify(sent, sealed).status, 3);
  EXPECT_EQ(run({"verify", sent, sealed, "--module", module, "--password", "pw"}).status, 0);
  EXPECT_EQ(run({"verify", "--module", module}).status, 2);
}

// `brx record show` on a saved game lists the record inside it, found through the module
// beside it, and a bare pb.tmp as it is.
TEST_F(VerifyTest, RecordShowListsTheRecordInsideASavedGame) {
  Seat a(module);
  a.p().recorder.appendAction(plainComment("Hello"));
  a.roll();
  const std::string game = a.saveNormal(file("A1.kzs"));
  const std::string text = a.saveText(file("A1.txt"));
  const std::string expected = "PlainComment \"Hello\"\nDieRoll 2 dice, 6 sides\nPlainComment \"Die Roll: ";
  struct Case {
    std::vector<std::string> args;
    long lines;
  };
  const Case cases[] = {{{"record", "show", game}, 3},
                        {{"record", "show", game, "--module", module}, 3},
                        {{"record", "show", text, "--module", module}, 4}};  // saved after A1.kzs
  for (const Case& c : cases) {
    const ToolRun r = run(c.args);
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out.substr(0, expected.size()), expected) << r.out;
    EXPECT_EQ(std::count(r.out.begin(), r.out.end(), '\n'), c.lines) << r.out;
  }
  const ToolRun raw = run({"record", "show", a.p().recorder.path()});
  EXPECT_EQ(raw.status, 0);
  EXPECT_EQ(std::count(raw.out.begin(), raw.out.end(), '\n'), 5) << raw.out;  // and two GameSaved
  // A saved game whose module is nowhere near.
  const std::string alone = brx::testing::TempFolder{}.str();
  std::filesystem::create_directories(alone);
  ASSERT_TRUE(replaceFile(alone + "A1.kzs", *readFile(game)));
  const ToolRun lost = run({"record", "show", alone + "A1.kzs"});
  EXPECT_EQ(lost.status, 1);
  EXPECT_NE(lost.err.find("give it with --module"), std::string::npos) << lost.err;
  std::filesystem::remove_all(alone);
}

}  // namespace
}  // namespace brx::tool
