#include "player/history_view/record_list.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/map/stacks.h"
#include "player/playback/playback_reader.h"
#include "player/replay/replay_engine.h"
#include "player/replay/replay_position.h"
#include "player/core/program_files.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "platform/file_io.h"
#include "resources/history_dialogs.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"
#include "resources/replay_dialogs.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;

// Every unit starts on (1,1). Unit 1 moves (1,1) -> (2,1) -> (3,1); unit 2, hidden by slot
// 0, moves (1,1) -> (1,2) -> (1,3); then a roll and its comment, and a plain comment.
class RecordListTest : public ::testing::Test {
 protected:
  RecordListTest() {
    const std::string path = module_.write(folder_.str(), "test.kzf");
    testing::openTestModule(player_, path, folder_.str());
    Module& m = player_.module;
    m.resetUnitsToStart();
    for (int n = m.unitCount; n >= 1; --n) {
      UnitRecord& u = m.unit(n);
      unlinkUnit(m, m.cell(u.posCol, u.posRow).stackHead, n);
      u.posCol = u.startCol = 1;
      u.posRow = u.startRow = 1;
      pushUnit(m, m.cell(1, 1).stackHead, n);
    }
    for (int n = 1; n <= m.unitCount; ++n) m.unit(n).startNext = m.unit(n).next;
    m.unit(2).visibility = 0x00;  // hidden by slot 0, now and at the start
    using K = PlaybackItem::Kind;
    add(K::MoveStart, 0xF1, [](PlaybackItem& i) {
      i.units = {1};
      i.startCol = 1, i.startRow = 1, i.col = 2, i.row = 1;
    });
    add(K::Waypoint, 0, [](PlaybackItem& i) { i.col = 3, i.row = 1; });
    add(K::MoveEnd, 0xF8, [](PlaybackItem&) {});
    add(K::MoveStart, 0xF1, [](PlaybackItem& i) {
      i.units = {2};
      i.startCol = 1, i.startRow = 1, i.col = 1, i.row = 2;
    });
    add(K::Waypoint, 0, [](PlaybackItem& i) { i.col = 1, i.row = 3; });
    add(K::MoveEnd, 0xF8, [](PlaybackItem&) {});
    add(K::DieRoll, 0xEE, [](PlaybackItem& i) { i.values = {2, 6}; });
    add(K::PlainComment, 0xF2, [](PlaybackItem& i) { i.text = "Die Roll: 3, 5"; });
    add(K::PlainComment, 0xF2, [](PlaybackItem& i) { i.text = "Hold\r\nthe line"; });
  }

  template <typename Fill>
  void add(PlaybackItem::Kind kind, uint8_t code, Fill fill) {
    PlaybackItem i;
    i.kind = kind;
    i.code = code;
    fill(i);
    encodeRecord(i, record_);
  }

  // Each unit's cell and link after the engine's position.
  static std::vector<std::array<int, 3>> position(const Module& m) {
    std::vector<std::array<int, 3>> p;
    for (int n = 1; n <= m.unitCount; ++n) p.push_back({m.unit(n).posCol, m.unit(n).posRow, m.unit(n).next});
    return p;
  }

  static std::string trimmed(const char* text) {
    std::string s(text);
    return s.substr(0, s.find_last_not_of(' ') + 1);
  }

  TempFolder folder_;
  HeadlessHost host_{folder_.str()};
  TestModule module_;
  Player player_{host_};
  std::vector<uint8_t> record_;
};

TEST_F(RecordListTest, SaysEachRecordAndHidesTheMovesTheViewerMayNotSee) {
  const auto texts = [&](Viewer v) {
    std::vector<std::string> t;
    for (const RecordLine& l : recordLines(record_, player_.module, player_.players, v)) t.push_back(l.text);
    return t;
  };
  const Module& m = player_.module;
  const std::string name1 = trimmed(m.unit(1).name), name2 = trimmed(m.unit(2).name);
  const std::vector<std::string> other = texts(Viewer{1, false});
  ASSERT_EQ(other.size(), 7u);
  EXPECT_EQ(other[0], name1 + "  From: " + trimmed(m.cell(1, 1).hexName) + "  To: " + trimmed(m.cell(2, 1).hexName));
  EXPECT_EQ(other[3], "A hidden stack moved.");
  EXPECT_EQ(other[4], "Roll: 2 die, 6 sides.");
  EXPECT_EQ(other[5], "Comment: Die Roll: 3, 5");
  EXPECT_EQ(other[6], "Comment: Hold ...");
  for (const std::string& line : other) EXPECT_EQ(line.find(name2), std::string::npos) << line;
  // The one who hid them, and the game master, see the whole move.
  for (const Viewer v : {Viewer{0, false}, Viewer{OBSERVER, true}}) {
    const std::vector<std::string> own = texts(v);
    ASSERT_EQ(own.size(), 9u);
    EXPECT_EQ(own[3].substr(0, name2.size()), name2);
  }
}

// What stands outside any move is said as `brx record show` says it.
TEST_F(RecordListTest, StrayRecordsReadAsTheRecordListingSaysThem) {
  const std::vector<uint8_t> stray{200, 17, 3, 0, 0xFF, 0xFA};
  PlaybackReader reader(stray);
  std::vector<std::string> described;
  for (PlaybackItem item; reader.next(item);) described.push_back(describe(item));
  const std::vector<RecordLine> lines = recordLines(stray, player_.module, player_.players, Viewer{});
  ASSERT_EQ(lines.size(), described.size());
  for (size_t i = 0; i < lines.size(); ++i) EXPECT_EQ(lines[i].text, described[i]);
}

// A click on any line leaves the map where that many steps of the replay leave it.
TEST_F(RecordListTest, ClickJumpsToTheSamePositionAsTheReplaysSteps) {
  for (const Viewer viewer : {Viewer{1, false}, Viewer{0, false}}) {
    const std::vector<RecordLine> lines = recordLines(record_, player_.module, player_.players, viewer);
    for (size_t line = 0; line < lines.size(); ++line) {
      const size_t target = jumpTarget(lines, line);
      Module jumped = player_.module, stepped = player_.module;
      resetToStartOfRecord(jumped);
      resetToStartOfRecord(stepped);
      ReplayEngine jump(jumped, viewer, ReplayEngine::readRecords(record_));
      ReplayEngine step(stepped, viewer, ReplayEngine::readRecords(record_));
      jump.jumpTo(target);
      for (size_t i = 0; i < target; ++i) ASSERT_TRUE(step.stepForward());
      EXPECT_EQ(position(jumped), position(stepped)) << line;
      EXPECT_EQ(jump.cursor().inMove, step.cursor().inMove) << line;
      // The replay standing there marks that line.
      EXPECT_EQ(lineOfPosition(lines, target), static_cast<int>(line));
    }
    // Every record belongs to exactly one line, in order.
    size_t next = 0;
    for (const RecordLine& l : lines) {
      EXPECT_EQ(l.first, next);
      next += l.count;
    }
    EXPECT_EQ(next, 9u);
  }
  EXPECT_EQ(lineOfPosition({}, 0), -1);
}

// The window: a click on a line shows the map where the replay's steps leave it, the line
// stays marked, Back and Step move by lines; closing gives the game back as it stands.
TEST_F(RecordListTest, WindowShowsTheMapAfterTheMarkedLineAndGivesTheGameBack) {
  ASSERT_TRUE(replaceFile(playbackPath(player_), record_));
  MainWindow window(player_);
  const auto stepsTo = [&](size_t count) {
    Module m = player_.module;
    resetToStartOfRecord(m);
    ReplayEngine e(m, player_.viewer(), ReplayEngine::readRecords(record_));
    for (size_t i = 0; i < count; ++i) e.stepForward();
    return position(m);
  };
  std::vector<std::array<int, 3>> before;
  std::vector<std::vector<std::array<int, 3>>> seen;
  std::vector<int> marked;
  std::vector<std::string> labels;
  const auto look = step::Call{[&](Dialog& d) {
    seen.push_back(position(player_.module));
    marked.push_back(d.selection(ID_RECORD_LINES));
    labels.push_back(d.text(ID_RECORD_POSITION));
  }};
  host_.queueDialog(DLG_RECORD_LIST, {look, step::SelectIndex{ID_RECORD_LINES, 1}, look, step::Press{ID_RECORD_BACK},
                                      look, step::Press{ID_RECORD_BACK}, look, step::Press{ID_RECORD_STEP},
                                      step::Press{ID_RECORD_STEP}, look, step::Press{ID_CANCEL}});
  testing::runMainWindow(host_, window, {step::Call{[&](Dialog&) {
                                          player_.state.viewer = 1;  // Bob, who may not see unit 2
                                          before = position(player_.module);
                                        }},
                                        step::Menu{CMD_RECORD_LIST}, step::Press{ID_CANCEL}});
  ASSERT_EQ(seen.size(), 5u);
  // Bob's lines: 0-2 unit 1's move, 3 the hidden move (records 4-6), 4-6 roll and comments.
  EXPECT_EQ(seen[0], stepsTo(9));
  EXPECT_EQ(marked[0], 6);
  EXPECT_EQ(labels[0], "After record 9 of 9");
  EXPECT_EQ(seen[1], stepsTo(2));
  EXPECT_EQ(marked[1], 1);
  EXPECT_EQ(seen[2], stepsTo(1));
  EXPECT_EQ(seen[3], stepsTo(0));
  EXPECT_EQ(marked[3], -1);
  EXPECT_EQ(seen[4], stepsTo(2));
  EXPECT_EQ(position(player_.module), before);
}

// The replay's pause window lists the record: the line being replayed is marked at every
// pause, and a click on a line stands the replay where that many steps would.
TEST_F(RecordListTest, ReplayMarksItsLineAndAClickJumpsWhereTheStepsLead) {
  ASSERT_TRUE(replaceFile(playbackPath(player_), record_));
  player_.prefs.promptFlags[PROMPT_REPLAY] = false;
  MainWindow window(player_);
  const auto stepsTo = [&](size_t count) {
    Module m = player_.module;
    resetToStartOfRecord(m);
    ReplayEngine e(m, player_.viewer(), ReplayEngine::readRecords(record_));
    for (size_t i = 0; i < count; ++i) e.stepForward();
    return position(m);
  };
  std::vector<std::array<int, 3>> before;
  std::vector<std::vector<std::array<int, 3>>> seen;
  std::vector<int> marked;
  size_t listed = 0;
  const auto look = step::Call{[&](Dialog& d) {
    seen.push_back(position(player_.module));
    marked.push_back(d.selection(ID_REPLAY_RECORD_LINES));
    listed = d.items(ID_REPLAY_RECORD_LINES).size();
  }};
  const auto pause = [&](DialogStep then) { host_.queueDialog(DLG_REPLAY_CONTROLS, {look, then}); };
  // Unit 1's lift, its first and second cell; a click on the hidden move's end (line 5);
  // Back; a click on the first line; Stop.
  pause(step::Press{ID_REPLAY_STEP});
  pause(step::Press{ID_REPLAY_STEP});
  pause(step::SelectIndex{ID_REPLAY_RECORD_LINES, 5});
  pause(step::Press{ID_REPLAY_BACK});
  pause(step::SelectIndex{ID_REPLAY_RECORD_LINES, 0});
  pause(step::Press{ID_REPLAY_STOP});
  host_.queueDialog(DLG_MAIN_WINDOW, {step::Call{[&](Dialog&) {
                                        player_.state.viewer = 0;  // who sees every record as its own line
                                        before = position(player_.module);
                                      }},
                                      step::Menu{CMD_REPLAY_MOVE}, step::Press{ID_CANCEL}});
  host_.runModal(window);
  EXPECT_EQ(listed, 9u);
  EXPECT_EQ(marked, (std::vector<int>{0, 0, 1, 5, 1, 0}));
  ASSERT_EQ(seen.size(), 6u);
  // A jump, a step back and a jump back each stand where the steps lead.
  EXPECT_EQ(seen[3], stepsTo(6));
  EXPECT_EQ(seen[4], stepsTo(2));
  EXPECT_EQ(seen[5], stepsTo(1));
  EXPECT_EQ(position(player_.module), before);
}

}  // namespace
}  // namespace brx
