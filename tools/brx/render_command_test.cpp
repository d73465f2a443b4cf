/*
 * Checks the render command by running it through runTool and decoding the PNG it writes. The
 * fixture first builds a module and a saved game with five records in its folder; the tests then
 * ask for pictures by viewer, record number, size and origin. What the tool draws is held against
 * a reference that the fixture draws itself with a replay engine and a map view, or against the
 * colour of single pixels where a counter should or should not stand. Failed runs are checked for
 * their exit status, for their message and for leaving no new picture behind.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "common/hex_geometry.h"
#include "common/module_file.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/png_reader.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "player/map/map_view.h"
#include "player/map/stacks.h"
#include "player/replay/replay_engine.h"
#include "player/replay/replay_position.h"
#include "player/savegame/save_commands.h"
#include "player/shell/main_window.h"
#include "resources/player_main_window.h"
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

// A failed decode is reported with the decoder's own error and gives a surface of size 0 by 0.
// EXPECT is used because gtest's ASSERT macros cannot stand in a function that returns a value.
Surface decoded(const Bytes& png) {
  PngReadResult r = decodePng(png, 100'000'000);
  EXPECT_TRUE(r.picture) << r.error;
  return r.picture.value_or(Surface(0, 0));
}

// The sizes are compared first, so that the loop below stays inside both pictures. Each row is
// then reached through row() and compared over width() pixels, so nothing is assumed about how
// rows follow one another in memory.
bool samePixels(const Surface& a, const Surface& b) {
  if (a.width() != b.width() || a.height() != b.height()) return false;
  for (int y = 0; y < a.height(); ++y)
    if (!std::equal(a.row(y), a.row(y) + a.width(), b.row(y))) return false;
  return true;
}

// The reference picture's client. It has to agree with the "640x420" given to the tool, since
// samePixels turns down pictures of different sizes.
constexpr Size CLIENT{640, 420};

// Ann (slot 0) and Bob (slot 1). Records 1-3 move units 1 and 3 from (1,1) over (2,1) to
// (3,1); records 4-5 move unit 2, which Ann keeps hidden, from (1,1) to (1,2).
class RenderCommandTest : public ::testing::Test {
 protected:
  // Only the module and the game file are kept for the tests. The Player, its host and its home
  // folder are local, so a test gets this position by loading game_ again.
  void SetUp() override {
    module_ = TestModule{}.write(folder_.str(), "game.kzf");
    const TempFolder home;
    HeadlessHost host(home.str());
    Player p(host);
    ASSERT_TRUE(brx::testing::openTestModule(p, module_, home.str()));
    p.cards.reset(p.module);
    const char* names[] = {"Ann", "Bob"};
    for (int s = 0; s < 2; ++s) {
      PlayerSlot& slot = p.players.slots[static_cast<size_t>(s)];
      slot.role = PlayerRole::Player;
      slot.setName(names[s]);
      setPassword(slot.password, names[s], 3);
    }
    p.players.setupStage = SETUP_DONE;
    // Every unit starts the record on (1,1), unit 1 on top.
    Module& m = p.module;
    m.resetUnitsToStart();
    // Counting down puts the lowest number on the head of the list last: with units 3, 2, 1 pushed
    // in that order, the stack reads 1, 2, 3 from the top.
    for (int n = m.unitCount; n >= 1; --n) {
      UnitRecord& u = m.unit(n);
      // The unit leaves its old stack before its position changes, because the old cell is looked
      // up from posCol and posRow.
      unlinkUnit(m, m.cell(u.posCol, u.posRow).stackHead, n);
      u.posCol = u.startCol = 1;
      u.posRow = u.startRow = 1;
      pushUnit(m, m.cell(1, 1).stackHead, n);
    }
    // A second pass, since a push changes the links of the stack. Copied only when the stack is
    // complete, startNext gives the start of the record the same order as the current position.
    for (int n = 1; n <= m.unitCount; ++n) m.unit(n).startNext = m.unit(n).next;
    // Unit 2 is then seen by slot 0 alone; Bob and an observer find the bare map in its place.
    m.unit(2).visibility = 0;
    // The first move has a waypoint after its first point and makes three records, the second has
    // none and makes two. The record numbers 0 to 5 in the tests count on this.
    const uint8_t moves[] = {0xFF, 0xF1, 0, 1, 0, 3, 0xFF, 0xF7, 1, 1, 2, 1, 3, 1, 0xFF, 0xF8,
                             0xFF, 0xF1, 0, 2, 0xFF, 0xF7, 1, 1, 1, 2, 0xFF, 0xF8};
    // The record must be in the playback file before savedGameBytes is called, because the saved
    // game takes its record from there; variantOf gets a game without one by removing that file.
    ASSERT_EQ(appendToFile(playbackPath(p), moves), WriteResult::Ok);
    game_ = folder_.file("game.kzs");
    ASSERT_TRUE(replaceFile(game_, savedGameBytes(p)));
  }

  // The game loaded into a player of the test's own, the viewer's position after `at`
  // records drawn by a map view in a main-window-sized client.
  Surface drawnByTheMapView(int viewer, size_t at, Size client) {
    const TempFolder home;
    HeadlessHost host(home.str());
    Player p(host);
    EXPECT_TRUE(brx::testing::openTestModule(p, module_, home.str()));
    EXPECT_NE(runLoader(p, game_), LoadResult::Refused);
    p.state.viewer = viewer;
    // The replay plays forward from the start of the record, so the units are put back there
    // before the engine is made. Otherwise a game saved at its end would have its moves played on
    // top of the final position.
    resetToStartOfRecord(p.module);
    ReplayEngine engine(p.module, p.viewer(), ReplayEngine::readRecords(readFile(playbackPath(p)).value_or(Bytes{})));
    EXPECT_EQ(engine.recordCount(), 5u);
    engine.jumpTo(at);
    // The order matters: the client gets its size first, then the panel colour fills the whole of
    // it, then the map is drawn. The fill counts because the comparison covers the entire client,
    // including what lies outside the map area.
    Dialog window(mainWindowTemplate());
    window.resizeClient(client);
    window.surface().fillRect(window.surface().bounds(), MAIN_WINDOW_PANEL_COLOUR);
    MapView map(p, window);
    map.repaint();
    const ReplayCursor& c = engine.cursor();
    // Only a position inside a move has a lifted stack, for example after record 1 or 2. It is
    // drawn after the repaint, so that it lies over the finished map.
    if (c.inMove) drawLiftedStack(map, p.module, c.displayedUnit, c.col, c.row);
    return window.surface();
  }

  // Runs the tool with the arguments the tests share, followed by the extra ones, and decodes the
  // result. Without --viewer among them the picture is an observer's. The same out.png is written
  // again on each call, so the picture is returned decoded and not as a path.
  Surface rendered(std::vector<std::string> extra) {
    const std::string png = folder_.file("out.png");
    std::vector<std::string> args = {"render", game_, "--module", module_, "--png", png};
    args.insert(args.end(), extra.begin(), extra.end());
    const ToolOutcome r = run(args);
    EXPECT_EQ(r.status, EXIT_OK) << r.err;
    return decoded(readFile(png).value_or(Bytes{}));
  }

  TempFolder folder_;
  std::string module_, game_;
};

// A copy of the game as a player leaves it: the units where the record ends, or the
// record taken away, or the file cut short in its units.
enum class Variant { AtTheEnd, EmptyRecord, CutShort };
// Loads the game into a player of its own, changes it and saves it under a new name, so the source
// file stays as it was. The load must end as Loaded, which means the source has to be an undamaged
// game.
std::string variantOf(const std::string& module, const std::string& game, Variant variant, const TempFolder& folder) {
  const TempFolder home;
  HeadlessHost host(home.str());
  Player p(host);
  EXPECT_TRUE(brx::testing::openTestModule(p, module, home.str()));
  EXPECT_EQ(runLoader(p, game), LoadResult::Loaded);
  Bytes bytes;
  if (variant == Variant::AtTheEnd) {
    resetToStartOfRecord(p.module);
    ReplayEngine engine(p.module, p.viewer(), ReplayEngine::readRecords(readFile(playbackPath(p)).value_or(Bytes{})));
    // Plays the whole record before saving, so the units are stored where it ends while the record
    // itself stays in the file.
    engine.jumpTo(engine.recordCount());
    bytes = savedGameBytes(p);
  } else if (variant == Variant::EmptyRecord) {
    removeFile(playbackPath(p));
    bytes = savedGameBytes(p);
  } else {
    bytes = *readFile(game);
    bytes.resize(bytes.size() - 40);
  }
  // The enumerator's value becomes part of the name: CutShort is 2 and gives variant2.kzs, which a
  // test looks for in the error text. Reordering Variant would break that test.
  const std::string path = folder.file("variant" + std::to_string(static_cast<int>(variant)) + ".kzs");
  EXPECT_TRUE(replaceFile(path, bytes));
  return path;
}

// The counter's pixel of a cell in a view scrolled to the map's corner.
Colour counterPixel(const Surface& s, int col, int row) {
  // The scroll offsets are 0,0, so this holds only for pictures whose origin is hex 1,1.
  const Point at = counterCorner(screenHexCorner(col, row, 0, 0));
  return Colour::fromPixel(s.row(at.y + 8)[at.x + 9]);
}

// Eight pictures: two viewers at four places in the record. Places 0, 3 and 5 lie between moves,
// while 1 lies inside one and so takes in the lifted stack as well.
TEST_F(RenderCommandTest, DrawsWhatTheMapViewDrawsForEachViewerAndRecord) {
  for (const int viewer : {0, 1})
    for (const size_t at : {0u, 1u, 3u, 5u}) {
      SCOPED_TRACE("viewer " + std::to_string(viewer) + " after " + std::to_string(at));
      const Surface expected = drawnByTheMapView(viewer, at, CLIENT);
      EXPECT_TRUE(samePixels(rendered({"--viewer", std::to_string(viewer), "--at", std::to_string(at), "--size",
                                       "640x420", "--origin", "1,1"}),
                             expected));
    }
}

TEST_F(RenderCommandTest, AHiddenUnitIsDrawnForItsOwnerOnly) {
  const Surface ann = rendered({"--viewer", "0", "--at", "5", "--size", "640x420"});
  const Surface bob = rendered({"--viewer", "1", "--at", "5", "--size", "640x420"});
  const Surface observer = rendered({"--at", "5", "--size", "640x420"});
  EXPECT_EQ(counterPixel(ann, 1, 2), brx::testing::SHEET_UNIT_2);
  EXPECT_EQ(counterPixel(bob, 1, 2), brx::testing::SHEET_MAP);
  EXPECT_EQ(counterPixel(observer, 1, 2), brx::testing::SHEET_MAP);
  // Before its move it stood under units 1 and 3, and (1,2) was empty for everyone.
  EXPECT_EQ(counterPixel(rendered({"--viewer", "0", "--at", "start", "--size", "640x420"}), 1, 2),
            brx::testing::SHEET_MAP);
  // Bob's picture does show the first move, so the bare map at (1,2) comes from hiding unit 2 and
  // not from a record left unplayed.
  EXPECT_EQ(counterPixel(bob, 3, 1), brx::testing::SHEET_UNIT_1);
}

// Stopped inside a move, the lifted counter stands at the move's cell, where the replay's
// pause after the lift draws it; a stack hidden from the viewer shows nothing.
TEST_F(RenderCommandTest, InsideAMoveTheLiftedCounterIsDrawn) {
  // Measured from the corner of the hex and not from counterCorner as in counterPixel, because a
  // lifted counter is drawn at another place than one lying in its stack. The chosen pixel falls
  // inside both, so it also serves for the case where the stack has been put down.
  const auto liftedPixel = [](const Surface& s, int col, int row) {
    const Point at = screenHexCorner(col, row, 0, 0);
    return Colour::fromPixel(s.row(at.y + 8)[at.x + 9]);
  };
  struct Case {
    const char* viewer;
    const char* at;
    int col, row;
    Colour seen;
  };
  const Case cases[] = {
      {"0", "1", 2, 1, brx::testing::SHEET_UNIT_1},  // just after the MoveStart: at its first point
      {"1", "2", 3, 1, brx::testing::SHEET_UNIT_1},  // at the waypoint
      {"0", "3", 3, 1, brx::testing::SHEET_UNIT_1},  // put down: the stack's own counter
      {"0", "0", 2, 1, brx::testing::SHEET_MAP},
      {"0", "3", 2, 1, brx::testing::SHEET_MAP},
      {"0", "4", 1, 2, brx::testing::SHEET_UNIT_2},  // Ann's hidden unit, lifted
      {"1", "4", 1, 2, brx::testing::SHEET_MAP},     // which Bob does not see
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("viewer ") + c.viewer + " at " + c.at);
    EXPECT_EQ(liftedPixel(rendered({"--viewer", c.viewer, "--at", c.at, "--size", "640x420"}), c.col, c.row), c.seen);
  }
}

TEST_F(RenderCommandTest, WithoutAtTheGameAsItStandsAndStartAndEndByName) {
  // rendered() reads game_, so replacing it here switches the rest of the test to the copy saved
  // at the end. In the game from SetUp the units still stand at the start, and a picture without
  // --at would not show unit 2 on (1,2).
  game_ = variantOf(module_, game_, Variant::AtTheEnd, folder_);
  const Surface now = rendered({"--viewer", "0", "--size", "640x420"});
  EXPECT_EQ(counterPixel(now, 1, 2), brx::testing::SHEET_UNIT_2);
  EXPECT_TRUE(samePixels(now, rendered({"--viewer", "0", "--at", "end", "--size", "640x420"})));
  EXPECT_TRUE(samePixels(now, rendered({"--viewer", "0", "--at", "5", "--size", "640x420"})));
  // The units are saved at the end of the record, yet start has to bring them back to (1,1), which
  // leaves (1,2) empty.
  EXPECT_EQ(counterPixel(rendered({"--viewer", "0", "--at", "start", "--size", "640x420"}), 1, 2),
            brx::testing::SHEET_MAP);
}

TEST_F(RenderCommandTest, AnEmptyRecordAndACutShortGameExitWithOne) {
  const std::string png = folder_.file("old.png");
  const Bytes old{'o', 'l', 'd'};
  const std::string empty = variantOf(module_, game_, Variant::EmptyRecord, folder_);
  const std::string cut = variantOf(module_, game_, Variant::CutShort, folder_);
  struct Case {
    std::string game;
    std::vector<std::string> extra;
    std::string inError;
  };
  const Case cases[] = {
      {empty, {"--at", "end"}, "Nothing to Replay"},
      {empty, {"--at", "0"}, "Nothing to Replay"},
      {cut, {}, "variant2.kzs: this saved game is damaged or cut short"},
  };
  for (const Case& c : cases) {
    // The old content is put back before each case, so that a case which overwrote it could not
    // hide behind the next one.
    ASSERT_TRUE(replaceFile(png, old));
    std::vector<std::string> args = {"render", c.game, "--module", module_, "--png", png};
    args.insert(args.end(), c.extra.begin(), c.extra.end());
    const ToolOutcome r = run(args);
    EXPECT_EQ(r.status, EXIT_FAILED) << r.err;
    EXPECT_NE(r.err.find(c.inError), std::string::npos) << r.err;
    EXPECT_EQ(readFile(png), old);
  }
  // The position of a game without a record is drawn all the same.
  EXPECT_EQ(run({"render", empty, "--module", module_, "--png", png}).status, EXIT_OK);
}

TEST_F(RenderCommandTest, WithoutASizeTheWholeMapAlone) {
  const TestModule m;
  const Surface whole = rendered({"--viewer", "0", "--at", "5"});
  EXPECT_EQ(whole.width(), m.sheetWidth());
  EXPECT_EQ(whole.height(), 18 * m.rows + 7);
  // The map's own corner: the view starts at the top-left hex.
  const Surface big = drawnByTheMapView(0, 5, {MAP_VIEW_LEFT + whole.width(), MAP_VIEW_TOP + whole.height()});
  // Looks at every seventh row and every fifth column, and ASSERT stops at the first difference
  // instead of reporting thousands.
  for (int y = 0; y < whole.height(); y += 7)
    for (int x = 0; x < whole.width(); x += 5)
      ASSERT_EQ(whole.row(y)[x], big.row(MAP_VIEW_TOP + y)[MAP_VIEW_LEFT + x]) << x << "," << y;
}

TEST_F(RenderCommandTest, StandardOutputAndBadArguments) {
  // With - as the file name the PNG goes to the output stream, so the bytes are decoded straight
  // from the captured text.
  const ToolOutcome toOut = run({"render", game_, "--module", module_, "--png", "-", "--size", "700x450"});
  EXPECT_EQ(toOut.status, EXIT_OK) << toOut.err;
  const Surface fromOut = decoded(Bytes(toOut.out.begin(), toOut.out.end()));
  EXPECT_EQ(fromOut.width(), 700);
  EXPECT_EQ(fromOut.height(), 450);

  const std::string png = folder_.file("bad.png");
  const std::string folder = folder_.str();
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string inError;
  };
  // Arguments that are wrong in themselves end in EXIT_USAGE. Record 6 is well formed and fails
  // only against this game, whose last position is 5, so it ends in EXIT_FAILED, as do folders
  // given in place of files.
  const std::vector<Case> cases = {
      {{"render", game_, "--module", module_}, EXIT_USAGE, "--png"},
      {{"render", game_, "--png", png}, EXIT_USAGE, "--module"},
      {{"render", game_, "--module", module_, "--png", png, "--at", "6"}, EXIT_FAILED, "has 5 records"},
      {{"render", game_, "--module", module_, "--png", png, "--at", "-1"}, EXIT_USAGE, "--at"},
      {{"render", game_, "--module", module_, "--png", png, "--at", "middle"}, EXIT_USAGE, "start, end"},
      {{"render", game_, "--module", module_, "--png", png, "--size", "0x10"}, EXIT_USAGE, "--size"},
      {{"render", game_, "--module", module_, "--png", png, "--size", "99999x10"}, EXIT_USAGE, "--size"},
      {{"render", game_, "--module", module_, "--png", png, "--origin", "11,1"}, EXIT_USAGE, "outside"},
      {{"render", game_, "--module", module_, "--png", png, "--viewer", "8"}, EXIT_USAGE, "slot"},
      {{"render", folder, "--module", module_, "--png", png}, EXIT_FAILED, folder},
      {{"render", game_, "--module", folder, "--png", png}, EXIT_FAILED, folder},
  };
  for (const Case& c : cases) {
    const ToolOutcome r = run(c.args);
    EXPECT_EQ(r.status, c.status) << c.args.back() << ": " << r.err;
    EXPECT_NE(r.err.find(c.inError), std::string::npos) << r.err;
  }
  // The cases that name an output share this path, so one look at the end shows that none of them
  // wrote a picture.
  EXPECT_FALSE(fileExists(png));
}

}  // namespace
}  // namespace brx::tool
