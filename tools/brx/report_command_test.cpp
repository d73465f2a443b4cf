/*
 * Holds the report command against the player itself. The fixture saves one game with moves, a
 * hidden unit, a comment and a shown card; the tests then have the play command drive the real
 * window through a script and compare the files it writes with the bytes the report command gives.
 * Other tests cover wrong arguments, games with nothing to report and games cut short, where an
 * old report file must survive. The last one uses the same saved game to deal and show cards
 * through the window and reads the record that this leaves.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/cards/card_actions.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "player/savegame/save_commands.h"
#include "tools/brx/tool.h"

namespace brx::tool {
namespace {

using Bytes = std::vector<uint8_t>;
using brx::testing::TempFolder;
using brx::testing::TestModule;

struct ToolOutcome {
  int status = -1;
  std::string out, err;
};

ToolOutcome run(std::vector<std::string> args) {
  std::ostringstream out, err;
  ToolOutcome r;
  r.status = runTool(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// A file that cannot be read gives an empty text, so a missing report shows up as a failed
// comparison and does not stop the test.
std::string readText(const std::string& path) {
  const Bytes b = readFile(path).value_or(Bytes{});
  return {b.begin(), b.end()};
}

// A game of Ann (slot 0) and Bob (slot 1): Ann dealt herself a card and showed it, moved a
// stack, moved a unit she keeps hidden, and wrote a comment.
class ReportCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleContent c = TestModule{}.content();
    // The deck size has to agree with the two cards listed below. Both are set before the module
    // is encoded, because the player meets the deck only by loading that file.
    c.DeckSizes[0] = 2;
    std::strcpy(c.DeckNames[0], "Events");
    c.cards = {{1, 1, "Storm"}, {2, 1, "Ambush"}};
    module_ = folder_.file("game.kzf");
    ASSERT_TRUE(replaceFile(module_, encodeModule(c)));

    const TempFolder home;
    HeadlessHost host(home.str());
    Player p(host);
    brx::testing::openTestModule(p, module_, home.str());
    p.cards.reset(p.module);
    const char* names[] = {"Ann", "Bob"};
    for (int s = 0; s < 2; ++s) {
      PlayerSlot& slot = p.players.slots[static_cast<size_t>(s)];
      slot.role = PlayerRole::Player;
      slot.setName(names[s]);
      setPassword(slot.password, names[s], 3);
    }
    p.players.setupStage = SETUP_DONE;
    p.module.unit(2).visibility = 0;  // hidden by Ann
    p.state.viewer = 0;
    const uint8_t moves[] = {0xFF, 0xF1, 0, 1, 0, 3, 0xFF, 0xF7, 1, 1, 2, 1, 3, 1, 0xFF, 0xF8,
                             0xFF, 0xF1, 0, 2, 0xFF, 0xF7, 1, 1, 1, 2, 0xFF, 0xF8,
                             0xFF, 0xF2, 'H', 'i', '\n', 'B', 'o', 'b', 0xFF, 0xF9};
    // The moves and the comment go in before the cards are handled, so the card actions come after
    // them in the record. Saving is the last step and takes in everything.
    ASSERT_EQ(appendToFile(playbackPath(p), moves), WriteResult::Ok);
    // dealCard returns an optional, so the result is checked before it is dereferenced for
    // showCard.
    const std::optional<CardRef> dealt = dealCard(p, 0, 0);
    ASSERT_TRUE(dealt);
    showCard(p, *dealt);
    game_ = folder_.file("game.kzs");
    ASSERT_TRUE(replaceFile(game_, savedGameBytes(p)));
  }

  // The player started on the game: identified as Ann (or nobody), each report written
  // through ASCII Output with the given boxes ticked.
  std::vector<std::string> playerReports(bool asAnn, const std::string& boxes,
                                         const std::vector<std::pair<int, std::string>>& menus,
                                         bool alternateNames = false) {
    // The script is built in the order the player needs: identification, window size, the optional
    // name menus, then one block for each report.
    std::string script;
    script += asAnn ? "dialog 152\n  select 1241 0\n  text 1243 \"Ann\"\n  press 1\nend\n" : "dialog 152\n  press 2\nend\n";
    script += "size 700 480\n";
    if (alternateNames) script += "menu 32835\nmenu 32836\n";
    std::vector<std::string> files;
    for (const auto& [menu, name] : menus) {
      files.push_back(folder_.file(name));
      // The answers to the dialog and to the file question stand before the menu command that
      // raises them, so they are ready when it runs.
      script += "dialog 165\n" + boxes + "  press 1\nend\nfile " + files.back() + "\nmenu " + std::to_string(menu) + "\n";
    }
    const std::string scriptPath = folder_.file("run.play");
    std::ofstream(scriptPath) << script;
    const ToolOutcome r = run({"play", scriptPath, "--module", module_, "--game", game_});
    EXPECT_EQ(r.status, 0) << r.err;
    // The exit status is not relied on alone: output that mentions script: fails the test too.
    EXPECT_EQ(r.out.find("script:"), std::string::npos) << r.out;
    std::vector<std::string> out;
    // The texts come back in the order of menus, so written[0] belongs to the first report asked
    // for.
    for (const std::string& f : files) out.push_back(readText(f));
    return out;
  }

  TempFolder folder_;
  std::string module_, game_;
};

TEST_F(ReportCommandTest, WritesThePlayersBytesForAnObserver) {
  // Both reports are written in one run of the player, by an observer with no box ticked, which
  // matches the tool called without --viewer and without options.
  const std::vector<std::string> written = playerReports(false, "", {{32776, "move.txt"}, {32778, "comments.txt"}});
  const ToolOutcome move = run({"report", "move", game_, "--module", module_});
  EXPECT_EQ(move.status, 0) << move.err;
  EXPECT_EQ(move.out, written[0]);
  EXPECT_NE(move.out.find("A hidden stack moved."), std::string::npos) << move.out;
  EXPECT_NE(move.out.find("Ann has shown but kept the following card"), std::string::npos) << move.out;
  const ToolOutcome comments = run({"report", "comments", game_, "--module", module_});
  EXPECT_EQ(comments.out, written[1]);
}

TEST_F(ReportCommandTest, WritesThePlayersBytesForAViewerWithOptions) {
  // Five boxes answer to three switches of the tool: --alternate-names sets two report options,
  // --hidden two and --map-order one.
  const std::string boxes = "  check 1106 on\n  check 1107 on\n  check 1109 on\n  check 1110 on\n  check 1112 on\n";
  const std::vector<std::string> written =
      playerReports(true, boxes, {{32776, "move.txt"}, {32777, "positions.txt"}}, true);
  const std::string out = folder_.file("tool.txt");
  const ToolOutcome move = run({"report", "move", game_, "--module", module_, "--viewer", "0", "--alternate-names",
                                "--hidden", "--map-order", "--use-alternate-names", "--out", out});
  EXPECT_EQ(move.status, 0) << move.err;
  // With --out the report goes to the file, and standard output must stay empty.
  EXPECT_EQ(move.out, "");
  EXPECT_EQ(readText(out), written[0]);
  // Ann owns the hidden unit, so the line an observer gets in its place must not appear in her
  // report.
  EXPECT_EQ(readText(out).find("A hidden stack moved."), std::string::npos);
  const ToolOutcome positions = run({"report", "positions", game_, "--module", module_, "--viewer", "0",
                                     "--alternate-names", "--hidden", "--map-order", "--use-alternate-names"});
  EXPECT_EQ(positions.out, written[1]);
  // The menu's alternate names first, the primary ones in parentheses.
  EXPECT_NE(positions.out.find(" U2          (Unit 2)   Alt 1.1 (Hex 1.1)"), std::string::npos) << positions.out;
}

TEST_F(ReportCommandTest, WrongUsageAndUnreadableFiles) {
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* says;
  };
  const std::string missing = folder_.file("none.kzs");
  // The first three are faults in the arguments. The last two use the same missing path, once as
  // the game and once as the module, and the error has to name it either way.
  const Case cases[] = {
      {{"report", "moves", game_, "--module", module_}, EXIT_USAGE, "move, comments, positions or sorted"},
      {{"report", "move", game_}, EXIT_USAGE, "--module"},
      {{"report", "move", game_, "--module", module_, "--viewer", "8"}, EXIT_USAGE, "slot 0..7"},
      {{"report", "move", missing, "--module", module_}, EXIT_FAILED, "none.kzs"},
      {{"report", "move", game_, "--module", missing}, EXIT_FAILED, "none.kzs"},
  };
  for (const Case& c : cases) {
    const ToolOutcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args[1];
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    // Without --out the report would go to standard output, so a failed run must leave that empty.
    EXPECT_EQ(r.out, "");
  }
}

// A game saved before any action holds no record: no report of its moves or comments, in
// the tool or the player, and the old file stays. A game cut short writes nothing either.
TEST_F(ReportCommandTest, AnEmptyRecordOrACutShortGameLeavesTheOldReport) {
  const std::string empty = folder_.file("empty.kzs"), cut = folder_.file("cut.kzs");
  {
    const TempFolder home;
    HeadlessHost host(home.str());
    Player p(host);
    brx::testing::openTestModule(p, module_, home.str());
    p.cards.reset(p.module);
    // The save after the marker replaces this one, so the runs below read a game whose record
    // holds the marker and nothing else.
    ASSERT_TRUE(replaceFile(empty, savedGameBytes(p)));
    p.recorder.appendMarker(record::GAME_SAVED);  // saved twice: still nothing to report
    ASSERT_TRUE(replaceFile(empty, savedGameBytes(p)));
    Bytes bytes = *readFile(game_);
    // Half the file is dropped, so the load cannot reach the end of the game.
    bytes.resize(bytes.size() / 2);
    ASSERT_TRUE(replaceFile(cut, bytes));
  }
  const std::string old = folder_.file("old.txt");
  struct Case {
    std::string kind, game, says;
  };
  const Case cases[] = {
      {"move", empty, "Nothing to Replay"},
      {"comments", empty, "Nothing to Replay"},
      {"move", cut, "cut.kzs: this saved game is damaged or cut short"},
      {"positions", cut, "cut.kzs: this saved game is damaged or cut short"},
  };
  for (const Case& c : cases) {
    // Written afresh for each case, so that the check below speaks for this run alone.
    std::ofstream(old) << "old report";
    const ToolOutcome r = run({"report", c.kind, c.game, "--module", module_, "--out", old});
    EXPECT_EQ(r.status, EXIT_FAILED) << c.kind << r.err;
    EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    EXPECT_EQ(readText(old), "old report");
  }
  // The positions come from the units and not from the record, so the same empty game still gives
  // this report.
  EXPECT_EQ(run({"report", "positions", empty, "--module", module_}).status, EXIT_OK);

  // The player's ASCII Output: the overwrite question answered, then message 6.
  std::ofstream(old) << "old report";
  const std::string scriptPath = folder_.file("empty.play");
  std::ofstream(scriptPath) << "dialog 152\n  press 2\nend\nsize 700 480\ndialog 165\n  press 1\nend\nfile " << old
                            << "\nanswer yes\nmenu 32776\n";
  const ToolOutcome player = run({"play", scriptPath, "--module", module_, "--game", empty});
  // Having nothing to report is no failure for the player: it shows the message and the script
  // runs on to status 0.
  EXPECT_EQ(player.status, 0) << player.err;
  EXPECT_NE(player.out.find("Nothing to Replay"), std::string::npos) << player.out;
  // The overwrite was agreed to, yet the file is untouched, so agreeing must not empty it before
  // there is a report to write.
  EXPECT_EQ(readText(old), "old report");
}

}  // namespace
}  // namespace brx::tool

namespace brx::tool {
namespace {

// The card commands through the real window: Ann deals Bob the last card of the deck, then
// shows the one in her hand; both records follow the game's own in pb.tmp.
TEST_F(ReportCommandTest, CardsAreDealtAndPlayedThroughTheWindow) {
  // A home folder named by the test, so that the playback file can still be read after the run.
  const std::string home = folder_.file("home");
  const std::string scriptPath = folder_.file("cards.play");
  // As in playerReports, the answers come before the menu command they belong to: dialog 159
  // before menu 32826, then dialog 160 and the OK for the message box before menu 32827.
  std::ofstream(scriptPath) << "dialog 152\n  select 1241 0\n  text 1243 \"Ann\"\n  press 1\nend\n"
                               "size 700 480\n"
                               "dialog 159\n  select 1261 0\n  select 1263 0\n  press 1\nend\n"
                               "menu 32826\n"
                               "dialog 160\n  press 1273\n  press 1278\nend\n"
                               "answer ok\n"
                               "menu 32827\n";
  const ToolOutcome r = run({"play", scriptPath, "--module", module_, "--game", game_, "--home", home});
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_NE(r.out.find("dialog 159 \"Deal a Card\" opened"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("message box \"CAUTION\": \"Are you sure you want to show this card to everyone?\" -> OK"),
            std::string::npos)
      << r.out;
  const std::string record = readText(home + "/pb.tmp");
  // Stops the test on a short record, since size() - 10 would wrap around and substr would throw.
  ASSERT_GE(record.size(), 10u);
  // Bob gets the deck's last card; Ann shows the one she was dealt in the set-up game.
  const std::string tail = record.substr(record.size() - 10);
  // The length is given because the expected bytes contain zeros, at the first of which a plain
  // literal would end.
  EXPECT_EQ(tail.substr(0, 5), std::string("\xFF\xED\x00\x01\x00", 5));
  EXPECT_EQ(tail.substr(5, 3), std::string("\xFF\xEC\x00", 3));
  EXPECT_EQ(tail[9], '\0');
  // Either of the deck's two cards may be the one Ann was dealt, so only the range is checked. The
  // cast matters where char is signed: a byte of 0xFF would otherwise count as -1 and pass.
  EXPECT_LT(static_cast<uint8_t>(tail[8]), 2);
}

}  // namespace
}  // namespace brx::tool
