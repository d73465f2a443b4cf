#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "player/core/dice_turn.h"
#include "player/history/game_history.h"
#include "player/history_view/game_history_window.h"
#include "player/history_view/turn_summary.h"
#include "player/playback/playback_record.h"
#include "player/savegame/move_handoff.h"
#include "player/savegame/save_commands.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/text_save.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "resources/history_dialogs.h"
#include "resources/player_ids.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;

class HistoryTest : public ::testing::Test {
 protected:
  HistoryTest() {
    const std::string path = module_.write(folder_.str(), "test.kzf");
    testing::openTestModule(player_, path, folder_.str());
    player_.state.savedGamesFolder = folder_.str() + "Savedgames/";
    std::filesystem::create_directories(player_.state.savedGamesFolder);
    player_.state.savedFlag = true;
    setUpPlayers();
  }

  // Ann at the keyboard, Bob her opponent. The window's opening clears the roles, so a run
  // of the window sets them again first.
  void setUpPlayers() {
    Players& players = player_.players;
    players.slots[0].role = PlayerRole::Player;
    players.slots[0].setName("Ann");
    players.slots[1].role = PlayerRole::Player;
    players.slots[1].setName("Bob");
    players.setupStage = SETUP_DONE;
    player_.state.viewer = 0;
  }

  // The first step must be opened().
  step::Call opened() {
    return call([this] { setUpPlayers(); });
  }
  void run(std::vector<DialogStep> steps) { testing::runMainWindow(host_, window_, std::move(steps)); }
  static step::Call call(std::function<void()> fn) {
    return {[fn = std::move(fn)](Dialog&) { fn(); }};
  }
  std::string playbackFile() const { return folder_.str() + PLAYBACK_FILE_NAME; }
  void setRecord(std::vector<uint8_t> bytes) { replaceFile(playbackFile(), bytes); }
  std::vector<HistoryEntry> kept() const { return readHistory(historyFolderOf(player_)); }
  std::vector<uint8_t> bytesOf(const std::string& path) const { return toVector(readFile(path).value_or(FileBytes{})); }

  TempFolder folder_;
  HeadlessHost host_{folder_.str()};
  TestModule module_;
  Player player_{host_};
  MainWindow window_{player_};
};

TEST_F(HistoryTest, FolderIsNamedByModuleAndPlayersAndLeadsNowhereElse) {
  EXPECT_EQ(historyFolderOf(player_), folder_.str() + "History/test 545301 - Ann, Bob/");
  player_.players.slots[1].setName("../../etc");
  player_.module.moduleTitle = "a/b";
  EXPECT_EQ(historyFolderOf(player_), folder_.str() + "History/a_b 545301 - Ann, ______etc/");
  player_.players = Players{};
  EXPECT_EQ(historyFolderOf(player_), folder_.str() + "History/a_b 545301 - no players/");
}

// Every way a game leaves or comes in keeps it; the same bytes, in any form, only once.
TEST_F(HistoryTest, KeepsEachDistinctFileOnceInOrder) {
  setRecord({record::MARKER, record::MOVE_END});
  const std::string normal = player_.state.savedGamesFolder + "a.kzs";
  host_.queueFilePath("a");
  host_.queueFilePath(normal);
  host_.queueFilePath("b");
  run({opened(), step::Menu{CMD_SAVE_NORMAL},
       // The same file coming back changes nothing.
       step::Menu{CMD_LOAD},
       call([this] { player_.state.viewer = 0; }),  // as if Ann had identified herself
       step::Menu{CMD_COPY_MOVE_AS_TEXT},
       step::Menu{CMD_LOAD_FROM_CLIPBOARD},
       call([this] { player_.state.viewer = 0; }),
       step::Menu{CMD_SAVE_INTERNET},
       step::Press{ID_CANCEL}});
  const std::vector<HistoryEntry> entries = kept();
  // The load leaves the stacks' head marks, so the copy differs from the first save; the
  // text save that follows holds the very game of the copy.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(bytesOf(entries[0].path), bytesOf(normal));
  EXPECT_EQ(savedGameOfFile(bytesOf(player_.state.savedGamesFolder + "b.txt"), player_.module).bytes,
            bytesOf(entries[1].path));
  for (size_t i = 0; i < entries.size(); ++i) {
    EXPECT_EQ(entries[i].number, static_cast<int>(i + 1));
    EXPECT_EQ(entries[i].event, HistoryEvent::Saved);
    EXPECT_EQ(entries[i].mover, "Ann");
  }
  const TurnSummary last = summarizeTurn(bytesOf(entries[1].path), player_.module);
  EXPECT_TRUE(last.read);
  EXPECT_EQ(last.records, 1u);

  // A game from another player (so its load tells) is kept as his move; a load of one's
  // own save, whatever its bytes, as one's own.
  player_.loadedOwnSave = false;
  player_.state.viewer = 1;
  keepInHistory(player_, bytesOf(normal), HistoryEvent::Loaded);  // already there
  std::vector<uint8_t> other = bytesOf(normal);
  other.push_back(9);
  other.push_back(9);
  keepInHistory(player_, other, HistoryEvent::Loaded);
  ASSERT_EQ(kept().size(), 3u);
  EXPECT_EQ(kept()[2].event, HistoryEvent::Loaded);
  EXPECT_EQ(kept()[2].mover, "Ann");
  player_.loadedOwnSave = true;
  other.push_back(9);
  keepInHistory(player_, other, HistoryEvent::Loaded);
  ASSERT_EQ(kept().size(), 4u);
  EXPECT_EQ(kept()[3].event, HistoryEvent::Saved);
  EXPECT_EQ(kept()[3].mover, "Bob");
}

TEST_F(HistoryTest, ADamagedIndexLosesOnlyItsBadLines) {
  const std::string folder = historyFolderOf(player_);
  std::filesystem::create_directories(folder);
  const std::string index =
      "1\tsaved\t100\tabc\tturn-0001.kzs\tAnn\n"
      "x\tsaved\t100\tabc\tturn-0002.kzs\tAnn\n"
      "3\tsaved\t100\tabc\t../../pb.tmp\tAnn\n"
      "4\tlost\t100\tabc\tturn-0004.kzs\tAnn\n"
      "5\tloaded\t200\tdef\tturn-0005.kzs\tBob\twith\ttabs";
  replaceFile(folder + HISTORY_INDEX, {reinterpret_cast<const uint8_t*>(index.data()), index.size()});
  const std::vector<HistoryEntry> entries = readHistory(folder);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].path, folder + "turn-0001.kzs");
  EXPECT_EQ(entries[1].number, 5);
  EXPECT_EQ(entries[1].mover, "Bob\twith\ttabs");
}

// Replay of an older turn shows that turn's record over its position, then gives the present
// game back whole: position, record, the turn's dice and the saved flag.
TEST_F(HistoryTest, ReplaysAnyTurnAndGivesThePresentGameBack) {
  const std::vector<uint8_t> first{record::MARKER, record::ALL_FACE_UP};
  const std::vector<uint8_t> second{record::MARKER, record::ALL_FACE_DOWN, record::MARKER, record::MOVE_END};
  setRecord(first);
  const int startColumn = player_.module.unit(3).posCol;
  keepInHistory(player_, savedGameBytes(player_), HistoryEvent::Saved);
  player_.module.unit(3).posCol = 4;  // a move since
  setRecord(second);
  keepInHistory(player_, savedGameBytes(player_), HistoryEvent::Saved);
  player_.module.unit(3).posCol = 5;
  // The present game as a load leaves it (the load marks the heads of the stacks).
  replaceFile(folder_.str() + "present.kzs", savedGameBytes(player_));
  runLoader(player_, folder_.str() + "present.kzs");
  const std::vector<uint8_t> present = savedGameBytes(player_);
  player_.turnSeed = turnSeedOf(std::vector<uint8_t>{1, 2, 3});
  player_.turnSeedKnown = true;
  player_.turnRollOffset = 2;
  player_.loadedOwnSave = true;
  player_.state.savedFlag = false;

  for (const size_t turn : {0u, 1u}) {
    std::vector<uint8_t> replayed;
    int column = 0;
    host_.queueDialog(DLG_GAME_HISTORY, {step::SelectIndex{ID_HISTORY_TURNS, static_cast<int>(turn)},
                                         step::Press{ID_HISTORY_REPLAY}});
    runGameHistory(player_, window_, [&] {
      replayed = bytesOf(playbackFile());
      column = player_.module.unit(3).posCol;
    });
    EXPECT_EQ(replayed, turn == 0 ? first : second) << turn;
    EXPECT_EQ(column, turn == 0 ? startColumn : 4) << turn;
    const std::vector<uint8_t> after = savedGameBytes(player_);
    ASSERT_EQ(after.size(), present.size());
    for (size_t i = 0; i < after.size(); ++i) ASSERT_EQ(after[i], present[i]) << i;
    EXPECT_EQ(player_.turnSeed, turnSeedOf(std::vector<uint8_t>{1, 2, 3}));
    EXPECT_TRUE(player_.turnSeedKnown);
    EXPECT_EQ(player_.turnRollOffset, 2);
    EXPECT_TRUE(player_.loadedOwnSave);
    EXPECT_FALSE(player_.state.savedFlag);
  }
}

// The window's own menu: the list names each turn; Replay runs the real replay.
TEST_F(HistoryTest, MenuListsTheTurnsAndReplaysOne) {
  setRecord({record::MARKER, record::MOVE_END});
  keepInHistory(player_, savedGameBytes(player_), HistoryEvent::Saved);
  std::vector<std::string> items;
  host_.queueDialog(DLG_GAME_HISTORY, {step::Call{[&](Dialog& d) { items = d.items(ID_HISTORY_TURNS); }},
                                       step::Press{ID_HISTORY_REPLAY}});
  const size_t boxes = host_.messageBoxes().size();
  run({opened(), step::Menu{CMD_GAME_HISTORY}, step::Press{ID_CANCEL}});
  ASSERT_EQ(items.size(), 1u);
  EXPECT_NE(items[0].find("1. "), std::string::npos);
  EXPECT_NE(items[0].find("saved, move of Ann  1 record"), std::string::npos) << items[0];
  // The replay ran to its end.
  bool ended = false;
  for (size_t i = boxes; i < host_.messageBoxes().size(); ++i) ended |= host_.messageBoxes()[i].text == "End of Replay";
  EXPECT_TRUE(ended);
}

}  // namespace
}  // namespace brx
