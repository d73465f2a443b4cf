/*
 * Builds a small history folder of three kept turns through the player's own functions, then runs
 * the brx tool on it. The fixture's SetUp plays the turns and leaves the module and history paths
 * in members that the tests pass as arguments. One test checks the text and exit codes of the
 * history commands. The other has the tool write a picture page and loads it in headless Chromium,
 * when one is installed, to check its DOM and a screenshot.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/png_reader.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "player/history/game_history.h"
#include "player/map/stacks.h"
#include "player/playback/playback_reader.h"
#include "player/savegame/save_commands.h"
#include "tools/brx/tool_test_support.h"

namespace brx::tool {
namespace {

using Bytes = std::vector<uint8_t>;
using brx::testing::TempFolder;
using brx::testing::TestModule;

// Adds to the end of the record, so successive calls build one turn's sequence in order.
void appendRecord(Bytes& record, PlaybackItem item) { encodeRecord(item, record); }

PlaybackItem comment(std::string text) {
  PlaybackItem i;
  i.kind = PlaybackItem::Kind::PlainComment;
  i.code = 0xF2;
  i.text = std::move(text);
  return i;
}

// Three turns of Ann (slot 0) and Bob (slot 1): Ann moves unit 1 and hides unit 2 on its
// way; Bob rolls and writes a comment; Ann saves again with a comment only.
class HistoryCommandTest : public ::testing::Test {
 protected:
  // Each turn follows the same order: write its record to the playback path, set the viewer, then
  // keep the saved game. The viewer at that moment decides whose move the list reports.
  void SetUp() override {
    module_ = TestModule{}.write(folder_.str(), "game.kzf");
    HeadlessHost host(home_.str());
    Player p(host);
    ASSERT_TRUE(brx::testing::openTestModule(p, module_, home_.str()));
    p.cards.reset(p.module);
    const char* names[] = {"Ann", "Bob"};
    for (int s = 0; s < 2; ++s) {
      PlayerSlot& slot = p.players.slots[static_cast<size_t>(s)];
      slot.role = PlayerRole::Player;
      slot.setName(names[s]);
    }
    p.players.setupStage = SETUP_DONE;
    Module& m = p.module;

    Bytes record;
    PlaybackItem move;
    move.kind = PlaybackItem::Kind::MoveStart;
    move.code = 0xF1;
    move.units = {1};
    move.startCol = 1, move.startRow = 1, move.col = 2, move.row = 1;
    appendRecord(record, move);
    PlaybackItem end;
    end.kind = PlaybackItem::Kind::MoveEnd;
    end.code = 0xF8;
    appendRecord(record, end);
    writeRecord(p, record);
    UnitRecord& u = m.unit(1);
    // The unit must leave its old stack while posCol and posRow still name that cell; only then
    // can the position change and the unit be pushed on the stack at 2,1.
    unlinkUnit(m, m.cell(u.posCol, u.posRow).stackHead, 1);
    u.posCol = 2;
    u.posRow = 1;
    pushUnit(m, m.cell(2, 1).stackHead, 1);
    p.state.viewer = 0;
    keepInHistory(p, savedGameBytes(p), HistoryEvent::Saved);

    // Without the clear, Bob's turn would also carry Ann's two records and hold 5 instead of 3.
    record.clear();
    PlaybackItem roll;
    roll.kind = PlaybackItem::Kind::DieRoll;
    roll.code = 0xEE;
    roll.values = {2, 6};
    appendRecord(record, roll);
    // A plain comment worded as a roll: the show command prints it as "Roll:", and the list passes
    // over it to quote the next comment.
    appendRecord(record, comment("Die Roll: 3, 5"));
    // The angle brackets, ampersand and quotes exercise both escapings: backslashes before the
    // quotes in the show output, entities on the page.
    appendRecord(record, comment("Attack <at> dawn & \"hold\""));
    writeRecord(p, record);
    p.state.viewer = 1;
    keepInHistory(p, savedGameBytes(p), HistoryEvent::Saved);

    record.clear();
    appendRecord(record, comment("Well played"));
    writeRecord(p, record);
    p.state.viewer = 0;
    keepInHistory(p, savedGameBytes(p), HistoryEvent::Saved);
    history_ = historyFolderOf(p);
  }

  static void writeRecord(Player& p, const Bytes& record) { ASSERT_TRUE(replaceFile(playbackPath(p), record)); }

  TempFolder folder_, home_;
  std::string module_, history_;
};

TEST_F(HistoryCommandTest, ListsAndShowsTheKeptTurns) {
  const ToolRun list = runBrx({"history", "list", history_, "--module", module_});
  ASSERT_EQ(list.status, EXIT_OK) << list.err;
  std::istringstream lines(list.out);
  std::vector<std::string> l;
  for (std::string line; std::getline(lines, line);) l.push_back(line);
  // Three turns and the closing total make four lines.
  ASSERT_EQ(l.size(), 4u) << list.out;
  EXPECT_NE(l[0].find("1. "), std::string::npos);
  EXPECT_NE(l[0].find("saved, move of Ann  2 records"), std::string::npos) << l[0];
  EXPECT_NE(l[1].find("move of Bob  3 records, 1 roll  \"Attack <at> dawn"), std::string::npos) << l[1];
  EXPECT_EQ(l[3], "3 turns kept.");

  const ToolRun show = runBrx({"history", "show", history_, "2", "--module", module_});
  ASSERT_EQ(show.status, EXIT_OK) << show.err;
  EXPECT_NE(show.out.find("Roll: \"Die Roll: 3, 5\"\n"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("Comment: \"Attack <at> dawn & \\\"hold\\\"\"\n"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("1: DieRoll"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("3: PlainComment"), std::string::npos) << show.out;

  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  // A well-formed request that cannot be met, such as turn 4 of 3, gives EXIT_FAILED; a malformed
  // one, such as turn 0 or a missing --module, gives EXIT_USAGE.
  const Case refusals[] = {
      {{"history", "show", history_, "4", "--module", module_}, EXIT_FAILED, "no turn 4 (3 kept)"},
      {{"history", "show", history_, "0", "--module", module_}, EXIT_USAGE, "a number from 1"},
      {{"history", "list", folder_.str(), "--module", module_}, EXIT_FAILED, "not a history folder"},
      {{"history", "list", module_, "--module", module_}, EXIT_FAILED, "not a history folder"},
      {{"history", "list", history_}, EXIT_USAGE, "--module"},
  };
  for (const Case& c : refusals) {
    const ToolRun r = runBrx(c.args);
    EXPECT_EQ(r.status, c.status) << c.says;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
  }
}

// Chromium as Debian ships it, on PATH; empty when there is none.
std::string chromium() {
  // The shell's "command -v" exits with 0 when the name is found, and the first name found wins.
  for (const char* name : {"chromium", "chromium-browser"}) {
    const std::string probe = std::string("command -v ") + name + " >/dev/null 2>&1";
    if (std::system(probe.c_str()) == 0) return name;
  }
  return "";
}

// What headless Chromium makes of a page: its DOM after loading, or a screenshot.
std::string inChromium(const std::string& browser, const std::string& profile, const std::string& what,
                       const std::string& page) {
  // The profile and page paths are quoted here, but `what` goes in as it stands, so it can carry
  // several options and must quote its own paths.
  std::string command = "timeout 120 " + browser +
                        " --headless --disable-gpu --no-first-run --disable-background-networking "
                        "--disable-component-update --disable-sync --user-data-dir='" +
                        profile + "' ";
  // Chromium will not start as root with its sandbox on, as in many containers.
  if (::geteuid() == 0) command += "--no-sandbox ";
  command += what + " 'file://" + page + "' 2>/dev/null";
  std::string out;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    std::array<char, 4096> buffer{};
    // Reads until end of file, so the whole DOM is collected before the pipe is closed. If popen
    // fails, the result stays empty.
    for (size_t n; (n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0;) out.append(buffer.data(), n);
    ::pclose(pipe);
  }
  return out;
}

TEST_F(HistoryCommandTest, AfterActionPageShowsEveryTurnInChromium) {
  const std::string out = folder_.file("aar");
  const ToolRun r = runBrx({"aar", history_, "--module", module_, "--out", out, "--viewer", "1"});
  ASSERT_EQ(r.status, EXIT_OK) << r.err;
  for (const char* png : {"turn-001.png", "turn-002.png", "turn-003.png"}) {
    // A missing file becomes empty bytes, so it fails as a decoding error that names the picture.
    const PngReadResult picture = decodePng(readFile(out + "/" + png).value_or(Bytes{}), 100'000'000);
    EXPECT_TRUE(picture.picture) << png << ": " << picture.error;
  }
  // The pictures are checked before this point, so that part runs even without a browser.
  const std::string browser = chromium();
  if (browser.empty()) GTEST_SKIP() << "no chromium on PATH";
  const TempFolder profile;
  const std::string page = out + "/index.html";
  const std::string dom = inChromium(browser, profile.str(), "--dump-dom", page);
  size_t images = 0;
  // Stepping one past each match keeps find from returning the same image again.
  for (size_t at = 0; (at = dom.find("<img src=\"turn-00", at)) != std::string::npos; ++at) ++images;
  EXPECT_EQ(images, 3u) << dom;
  // The DOM dump is serialized again by the browser, which writes <, > and & in text as entities
  // but leaves quotes plain.
  for (const char* shown :
       {"Turn 1: ", "move of Ann", "move of Bob", "From: ", "Die Roll: 3, 5", "Attack &lt;at&gt; dawn &amp; \"hold\"",
        "Well played"})
    EXPECT_NE(dom.find(shown), std::string::npos) << shown << "\n" << dom;
  EXPECT_EQ(dom.find("<script"), std::string::npos);

  // BRX_AAR_SHOT names another place for the screenshot, for looking at it by eye.
  const std::string shot = std::getenv("BRX_AAR_SHOT") ? std::getenv("BRX_AAR_SHOT") : folder_.file("aar.png");
  inChromium(browser, profile.str(), "--window-size=1000,1400 --screenshot='" + shot + "'", page);
  const PngReadResult screen = decodePng(readFile(shot).value_or(Bytes{}), 100'000'000);
  ASSERT_TRUE(screen.picture) << screen.error;
  // The width must match the 1000 asked for in --window-size; the height is not checked.
  EXPECT_EQ(screen.picture->width(), 1000);
}

}  // namespace
}  // namespace brx::tool
