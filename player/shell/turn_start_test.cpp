#include "player/shell/turn_start.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/keys.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "player/playback/playback_record.h"
#include "player/savegame/save_commands.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "player/shell/shell_settings.h"
#include "resources/player_ids.h"
#include "resources/player_main_window.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;
using Bytes = std::vector<uint8_t>;

constexpr Bytes::value_type FF = 0xFF;

// The main window over the shell's test module, players not used (a load asks nobody).
struct Rig {
  Rig() { testing::openTestModule(player, module.write(folder.str(), "test.kzf"), folder.str()); }

  void run(std::function<void(MainWindow&)> action) {
    testing::runInMainWindow(host, window, [this, action](MainWindow& w) {
      player.players.setupStage = SETUP_NOT_USED;
      action(w);
      player.state.savedFlag = true;
    });
  }
  Bytes record() const { return readFile(playbackPath(player)).value_or(Bytes{}); }
  size_t questions() const {
    const auto& opened = host.dialogsOpened();
    return static_cast<size_t>(std::count(opened.begin(), opened.end(), TurnStart::DLG_TURN_QUESTION));
  }
  void load(MainWindow& w, const std::string& path) {
    host.queueFilePath(path);
    w.onMenu(CMD_LOAD);
  }
  void answer(int button) { host.queueDialog(TurnStart::DLG_TURN_QUESTION, {step::Press{button}}); }

  TempFolder folder;
  HeadlessHost host{folder.str()};
  TestModule module;
  Player player{host};
  MainWindow window{player};
};

TEST(TurnStart, TheQuestionComesOnceAtTheFirstActionAfterTheOpponentsGame) {
  Rig rig;
  rig.run([&](MainWindow& w) {
    // The opponent's game: his move is one flip, written by his program, not this one.
    w.onMenu(CMD_FLIP_ALL_DOWN);
    const std::string theirs = rig.folder.file("theirs.kzs");
    ASSERT_TRUE(replaceFile(theirs, savedGameBytes(rig.player)));
    w.onMenu(CMD_FLIP_ALL_UP);

    rig.load(w, theirs);
    EXPECT_EQ(rig.record(), (Bytes{FF, record::ALL_FACE_DOWN}));
    // A save cancelled gives the game to nobody: it stays the opponent's.
    rig.host.queueFileCancel();
    w.onKeyDown({'S', false, true});
    // Looking asks nothing: the terrain, a replay, a report are not actions of a move.
    w.onMenu(CMD_SHOW_TERRAIN);
    w.onKeyDown({'T', false, false});
    EXPECT_EQ(rig.questions(), 0u);

    // The first action asks; Yes starts the record here, so it holds this move only.
    rig.answer(TurnStart::ID_TURN_YES);
    w.onMenu(CMD_FLIP_ALL_UP);
    EXPECT_EQ(rig.questions(), 1u);
    EXPECT_EQ(rig.record(), (Bytes{FF, record::ALL_FACE_UP}));
    w.onMenu(CMD_FLIP_ALL_DOWN);
    EXPECT_EQ(rig.questions(), 1u);

    // A game of one's own, saved and loaded again, goes on with its record.
    rig.host.queueFilePath(rig.folder.file("mine.kzs"));
    w.onMenu(CMD_SAVE_NORMAL);
    w.onMenu(CMD_FLIP_ALL_UP);
    rig.load(w, rig.folder.file("mine.kzs"));
    w.onMenu(CMD_FLIP_ALL_UP);
    EXPECT_EQ(rig.questions(), 1u);
    EXPECT_EQ(rig.record(), (Bytes{FF, record::ALL_FACE_UP, FF, record::ALL_FACE_DOWN, FF, record::ALL_FACE_UP}));

    // No keeps the opponent's move in the record, and the Save dialog says so.
    rig.load(w, theirs);
    rig.answer(TurnStart::ID_TURN_NO);
    w.onMenu(CMD_FLIP_ALL_UP);
    EXPECT_EQ(rig.questions(), 2u);
    EXPECT_EQ(rig.record(), (Bytes{FF, record::ALL_FACE_DOWN, FF, record::ALL_FACE_UP}));
    rig.host.queueFileCancel();
    w.onMenu(CMD_SAVE_NORMAL);
    EXPECT_NE(rig.host.fileDialogs().back().request.title.find("opponent's move"), std::string::npos);

    // Always answers every later question at once.
    rig.load(w, theirs);
    rig.answer(TurnStart::ID_TURN_ALWAYS);
    w.onMenu(CMD_FLIP_ALL_UP);
    EXPECT_EQ(rig.questions(), 3u);
    EXPECT_EQ(rig.record(), (Bytes{FF, record::ALL_FACE_UP}));
    rig.host.queueFileCancel();
    w.onMenu(CMD_SAVE_NORMAL);
    EXPECT_EQ(rig.host.fileDialogs().back().request.title, "");
    rig.load(w, theirs);
    w.onCommand(ID_COMMENT, ControlEvent::Click, 0);
    EXPECT_EQ(rig.questions(), 3u);
    EXPECT_EQ(rig.record(), Bytes{});  // reset; the comment was cancelled
  });
  EXPECT_TRUE(readShellSettings(rig.folder.str()).alwaysResetAtTurnStart);
}

TEST(TurnStart, CtrlSAndCtrlOAndTheRecentGames) {
  Rig rig;
  const std::string first = rig.folder.file("first.kzs"), second = rig.folder.file("second.kzs");
  rig.run([&](MainWindow& w) {
    EXPECT_EQ(w.menuItem(CMD_LOAD).text, "Load\tCtrl+O");
    EXPECT_EQ(w.menuItem(CMD_SAVE_NORMAL).text, "Normal\tCtrl+S");
    EXPECT_EQ(w.menuItem(CMD_RECENT_GAME_1).text, "");
    rig.host.queueFilePath(first);
    EXPECT_TRUE(w.onKeyDown({'S', false, true}));
    rig.host.queueFilePath(second);
    w.onMenu(CMD_SAVE_NORMAL);
    EXPECT_TRUE(fileExists(first) && fileExists(second));
    EXPECT_EQ(w.menuItem(CMD_RECENT_GAME_1).text, "1  second.kzs");
    EXPECT_EQ(w.menuItem(CMD_RECENT_GAME_1 + 1).text, "2  first.kzs");
    rig.host.queueFilePath(first);
    EXPECT_TRUE(w.onKeyDown({'O', false, true}));
    EXPECT_EQ(w.menuItem(CMD_RECENT_GAME_1).text, "1  first.kzs");
    EXPECT_EQ(rig.host.fileDialogs().size(), 3u);
    EXPECT_FALSE(rig.host.fileDialogs().back().request.save);

    // A recent game opens without the dialog; one that is gone is said and forgotten.
    w.onMenu(CMD_RECENT_GAME_1 + 1);
    EXPECT_EQ(rig.host.fileDialogs().size(), 3u);
    EXPECT_EQ(w.caption(), "test: second");
    removeFile(first);
    w.onMenu(CMD_RECENT_GAME_1 + 1);
    EXPECT_EQ(rig.host.messageBoxes().back().text, "Could not open file!");
    EXPECT_EQ(w.menuItem(CMD_RECENT_GAME_1 + 1).text, "");
  });
  EXPECT_EQ(readShellSettings(rig.folder.str()).recentGames, (std::vector<std::string>{second}));
}

TEST(ShellSettings, DamagedLinesAreSkippedAndTheListsKeepTheirLimits) {
  TempFolder folder;
  std::string text = "turn-reset always\nnonsense\n\x01\x02 binary\nrecent \nown-save abc\r\n";
  text += "recent " + std::string(5000, 'x') + "\n";
  for (int i = 0; i < 12; ++i) text += "recent /games/" + std::to_string(i) + ".kzs\n";
  text += "recent /games/3.kzs\n";
  ASSERT_TRUE(replaceFile(folder.str() + SHELL_SETTINGS_FILE, Bytes(text.begin(), text.end())));
  ShellSettings s = readShellSettings(folder.str());
  EXPECT_TRUE(s.alwaysResetAtTurnStart);
  ASSERT_EQ(s.recentGames.size(), RECENT_GAMES_MAX);
  EXPECT_EQ(s.recentGames.front(), "/games/0.kzs");
  s.addRecentGame("/games/5.kzs");
  EXPECT_EQ(s.recentGames.front(), "/games/5.kzs");
  EXPECT_EQ(std::count(s.recentGames.begin(), s.recentGames.end(), "/games/5.kzs"), 1);
  EXPECT_EQ(s.recentGames.size(), RECENT_GAMES_MAX);
  ASSERT_TRUE(writeShellSettings(folder.str(), s));
  const ShellSettings back = readShellSettings(folder.str());
  EXPECT_EQ(back.recentGames, s.recentGames);
}

}  // namespace
}  // namespace brx
