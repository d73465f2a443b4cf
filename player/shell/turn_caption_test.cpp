// The turn as the main window tells it: the caption while a move is added to a record that
// still holds the opponent's (the hand-overs have no dialog to say it in), and which games
// count as the opponent's.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/history/game_history.h"
#include "player/savegame/save_commands.h"
#include "player/shell/main_window.h"
#include "player/shell/turn_start.h"
#include "resources/player_ids.h"
#include "resources/player_main_window.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;

size_t timesSaid(const std::string& caption) {
  size_t n = 0;
  for (size_t at = caption.find("not reset"); at != std::string::npos; at = caption.find("not reset", at + 1)) ++n;
  return n;
}

TEST(TurnCaption, SaysTheRecordIsNotResetFromTheOwnMoveUntilAResetOrTheOwnGame) {
  TempFolder folder;
  HeadlessHost host{folder.str()};
  TestModule module;
  Player player{host};
  testing::openTestModule(player, module.write(folder.str(), "test.kzf"), folder.str());
  MainWindow window{player};
  std::vector<size_t> said;
  const auto look = [&](MainWindow& w) { said.push_back(timesSaid(w.caption())); };
  const auto load = [&](MainWindow& w, const std::string& path) {
    host.queueFilePath(path);
    w.onMenu(CMD_LOAD);
  };
  host.queueDialog(DLG_MAIN_WINDOW, {step::Call{[&](Dialog& d) {
                                       auto& w = static_cast<MainWindow&>(d);
                                       player.players.setupStage = SETUP_NOT_USED;
                                       w.onMenu(CMD_FLIP_ALL_DOWN);
                                       const std::string theirs = folder.file("theirs.kzs");
                                       ASSERT_TRUE(replaceFile(theirs, savedGameBytes(player)));
                                       load(w, theirs);
                                       look(w);  // 0: nothing of this player's in it yet
                                       host.queueDialog(TurnStart::DLG_TURN_QUESTION, {step::Press{TurnStart::ID_TURN_NO}});
                                       w.onMenu(CMD_FLIP_ALL_UP);
                                       look(w);  // 1
                                       // Copy Move as E-mail Text sends both turns: still said, once.
                                       w.onMenu(CMD_COPY_MOVE_AS_TEXT);
                                       look(w);  // 1
                                       host.queueMessageAnswer(MessageAnswer::Yes);
                                       w.onMenu(CMD_RESET_RECORDER);
                                       look(w);  // 0
                                       load(w, theirs);
                                       host.queueDialog(TurnStart::DLG_TURN_QUESTION, {step::Press{TurnStart::ID_TURN_NO}});
                                       w.onMenu(CMD_FLIP_ALL_DOWN);
                                       look(w);  // 1
                                       host.queueFilePath(folder.file("mine.kzs"));
                                       w.onMenu(CMD_SAVE_NORMAL);
                                       look(w);  // 1: saving does not reset
                                       // Yes starts the move with a fresh record.
                                       load(w, theirs);
                                       host.queueDialog(TurnStart::DLG_TURN_QUESTION, {step::Press{TurnStart::ID_TURN_YES}});
                                       w.onMenu(CMD_FLIP_ALL_UP);
                                       look(w);  // 0
                                       player.state.savedFlag = true;
                                     }},
                                     step::Menu{CMD_QUIT}});
  host.runModal(window);
  EXPECT_EQ(said, (std::vector<size_t>{0, 1, 1, 0, 1, 1, 0}));
}

// A game the player saved is his own when it comes back, in either form, also when it was
// never loaded before (a load marks the stacks' heads, so the game re-written after a load
// differs from the file); the history keeps it once, as saved.
TEST(TurnCaption, AnOwnSaveLoadedAgainIsNeitherAskedAboutNorKeptAsTheOpponents) {
  for (const int save : {CMD_SAVE_NORMAL, CMD_SAVE_INTERNET}) {
    TempFolder folder;
    HeadlessHost host{folder.str()};
    TestModule module;
    Player player{host};
    testing::openTestModule(player, module.write(folder.str(), "test.kzf"), folder.str());
    MainWindow window{player};
    bool opponents = true;
    std::vector<HistoryEntry> kept;
    host.queueDialog(DLG_MAIN_WINDOW, {step::Call{[&](Dialog& d) {
                                         auto& w = static_cast<MainWindow&>(d);
                                         player.players.setupStage = SETUP_NOT_USED;
                                         w.onMenu(CMD_FLIP_ALL_DOWN);
                                         host.queueFilePath(folder.file("mine"));
                                         w.onMenu(save);
                                         w.onMenu(CMD_FLIP_ALL_UP);
                                         host.queueFilePath(folder.file(save == CMD_SAVE_NORMAL ? "mine.kzs" : "mine.txt"));
                                         w.onMenu(CMD_LOAD);
                                         opponents = w.turnStart().recordHoldsOpponentsMove();
                                         kept = readHistory(historyFolderOf(player));
                                         player.state.savedFlag = true;
                                       }},
                                       step::Menu{CMD_QUIT}});
    host.runModal(window);
    EXPECT_FALSE(opponents) << save;
    ASSERT_EQ(kept.size(), 1u) << save;
    EXPECT_EQ(kept[0].event, HistoryEvent::Saved);
  }
}

}  // namespace
}  // namespace brx
