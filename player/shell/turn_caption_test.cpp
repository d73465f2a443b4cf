// The main window's caption while a move is added to a record that still holds the
// opponent's: the hand-overs have no dialog to say it in.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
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

}  // namespace
}  // namespace brx
