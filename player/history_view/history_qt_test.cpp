// The Game History and Record List windows on the Qt backend (offscreen): their lists are
// filled and readable. With BRX_SHOT_DIR set, each window is saved there as a PNG to look at.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/qt/qt_host.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "player/history/game_history.h"
#include "player/history_view/game_history_window.h"
#include "player/history_view/record_list_window.h"
#include "player/playback/playback_record.h"
#include "player/savegame/save_commands.h"
#include "player/shell/main_window.h"
#include "resources/history_dialogs.h"

namespace brx {
namespace {

// Qt expects argc and argv to stay valid as long as its application object lives, hence file
// scope. The name is a writable array because argv holds char*, and the list ends with a null as
// main's does.
int argc = 1;
char programName[] = "history_qt_test";
char* argv[] = {programName, nullptr};

TEST(HistoryWindowsQt, ListsFillAndShow) {
  const testing::TempFolder folder;
  QtHost host(argc, argv, {folder.str(), folder.str() + "help/", "BRX2"});
  Player player(host);
  const std::string module = testing::TestModule{}.write(folder.str(), "test.kzf");
  ASSERT_TRUE(testing::openTestModule(player, module, folder.str()));
  // The role and name put Ann into the folder's name; as the viewer she is also the mover of both
  // saves.
  player.players.slots[0].role = PlayerRole::Player;
  player.players.slots[0].setName("Ann");
  player.state.viewer = 0;
  MainWindow window(player);
  const std::vector<uint8_t> record{record::MARKER, record::ALL_FACE_UP, record::MARKER, record::MOVE_END};
  ASSERT_TRUE(replaceFile(playbackPath(player), record));
  keepInHistory(player, savedGameBytes(player), HistoryEvent::Saved);
  // Another playback record changes the saved game's bytes and so its hash; without this the
  // second call would keep nothing and the list would show one line.
  ASSERT_TRUE(replaceFile(playbackPath(player), std::vector<uint8_t>{record::MARKER, record::GAME_SAVED}));
  keepInHistory(player, savedGameBytes(player), HistoryEvent::Saved);
  // Puts the two-entry record back, which the Record List is expected to show as two lines.
  ASSERT_TRUE(replaceFile(playbackPath(player), record));

  const char* shots = std::getenv("BRX_SHOT_DIR");
  const auto look = [&](int templateId, const char* name, size_t lines, int listId) {
    // The windows below are modal and block the test, so the checks are set on a timer beforehand
    // and run while the dialog is open. The arguments are captured by value because look has
    // returned by then.
    host.startTimer(100, [&, templateId, name, lines, listId] {
      Dialog* d = host.innermostDialog();
      ASSERT_TRUE(d != nullptr && d->templateId() == templateId);
      EXPECT_EQ(d->items(listId).size(), lines);
      const Surface shown = host.grabWindow(*d);
      EXPECT_GT(shown.width(), 0);
      if (shots) host.saveWindowPng(*d, std::string(shots) + "/" + name + ".png");
      // Closing the dialog lets the blocked call return; cancelling makes no choice, so the empty
      // replay callback is not run.
      d->endDialog(ID_CANCEL);
    });
  };
  look(DLG_GAME_HISTORY, "game_history", 2, ID_HISTORY_TURNS);
  runGameHistory(player, window, [] {});
  look(DLG_RECORD_LIST, "record_list", 2, ID_RECORD_LINES);
  runRecordList(player, window);
}

}  // namespace
}  // namespace brx
