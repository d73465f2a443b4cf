/*
 * Checks the text reports byte for byte, from a record or from the units as they stand. The base
 * fixture writes a small module to disk, opens it in a headless player, seats an umpire and two
 * players and stands the units in known stacks. Most tests then build a record by hand and compare
 * the text that buildReport returns for one viewer. The later fixture runs the window's command
 * instead, so its dialog answers, file path and message answers must be queued on the host before
 * the command is called.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/module_file.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/core/file_choice.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "player/map/stacks.h"
#include "player/playback/playback_record.h"
#include "player/playback/playback_test_support.h"
#include "player/reports/report_commands.h"
#include "player/reports/report_text.h"
#include "resources/player_messages.h"
#include "resources/report_dialogs.h"

namespace brx {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::RecordBuilder;
using testing::TempFolder;
using testing::TestModule;

// Slot numbers. ANN and BOB are the places of their names in the list in SetUp; HIDER gets no role
// there, so hidden units belong to a slot that no seated player holds.
constexpr int ANN = 1, BOB = 2, HIDER = 6;

class ReportsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleContent c = TestModule{}.content();
    c.DeckSizes[0] = 3;
    std::strcpy(c.DeckNames[0], "Events");
    c.cards = {{1, 1, "Storm"}, {2, 1, "Ambush"}};
    modulePath_ = folder_.file("game.kzf");
    // The module has to be on disk and not just in memory, because the card texts are read from
    // the module file while a report is built.
    ASSERT_TRUE(replaceFile(modulePath_, encodeModule(c)));
    host_ = std::make_unique<HeadlessHost>(folder_.str());
    player_ = std::make_unique<Player>(*host_);
    testing::openTestModule(*player_, modulePath_, folder_.str());
    Player& p = *player_;
    p.cards.reset(p.module);
    const std::pair<PlayerRole, const char*> slots[] = {
        {PlayerRole::GameMaster, "Umpire"}, {PlayerRole::Player, "Ann"}, {PlayerRole::Player, "Bob"}};
    for (size_t s = 0; s < std::size(slots); ++s) {
      p.players.slots[s].role = slots[s].first;
      p.players.slots[s].setName(slots[s].second);
    }
    p.players.setupStage = SETUP_DONE;
    p.state.viewer = ANN;

    // Unit 1 alone at (4,2); units 3 (on top) and 2 at (3,1); the rest hidden by slot 6 at (1,1).
    Module& m = p.module;
    // Empties the list before units are pushed, so that none is linked on top of what the cell
    // held before.
    m.cell(1, 1).stackHead = 0;
    // Counts down because each push goes on top: unit 4 ends as the top of (1,1) with the higher
    // numbers below it.
    for (int n = m.unitCount; n >= 4; --n) place(n, 1, 1);
    for (int n = 4; n <= m.unitCount; ++n) m.unit(n).visibility = HIDER;
    place(1, 4, 2);
    place(2, 3, 1);
    place(3, 3, 1);
  }

  // Puts the unit on top of the stack at the cell. It does not unlink the unit from an older list,
  // so the caller must have emptied or unlinked that one first, as SetUp does with (1,1).
  void place(int n, int col, int row) {
    Module& m = player_->module;
    m.unit(n).posCol = static_cast<uint8_t>(col);
    m.unit(n).posRow = static_cast<uint8_t>(row);
    pushUnit(m, m.cell(col, row).stackHead, n);
  }

  // Returns the text and drops the messages; a test that needs the messages calls buildReport
  // itself.
  std::string report(ReportKind kind, const Bytes& record, ReportOptions options = {}) {
    return buildReport(*player_, kind, options, record).bytes;
  }
  // Puts the record where the window's command looks for it. Tests that go through report() hand
  // over the bytes and need no file.
  void writePlayback(const Bytes& record) { ASSERT_TRUE(replaceFile(playbackPath(*player_), record)); }

  // Moves, a hidden move, comments, card plays inside and outside a move, GameSaved, and a
  // move that a comment cuts off.
  static Bytes scriptedGame() {
    RecordBuilder r;
    // The four numbers are the start hex and the first hex entered, and raw adds a further hex.
    // The last hex becomes "To" and the one between becomes "Via": from 3.1 via 2.1 to 2.2. Of the
    // two flips only the face-down one shows in the expected text.
    r.moveStart({3, 2}, 3, 1, 2, 1).raw({2, 2}).marker(record::CARRIED_FACE_UP).marker(record::CARRIED_FACE_DOWN).moveEnd();
    r.comment("Two\nlines");
    // Unit 5 is hidden by HIDER and Ann is the viewer, so the Move report tells only that a hidden
    // stack moved, and the Comments report says nothing.
    r.moveStart({5}, 1, 1, 1, 2).moveEnd();
    r.marker(record::CARD_DEALT).raw({0, BOB, ANN});
    // The card is given by its place in the module's list counted from 0, so number 1 is "Ambush".
    r.marker(record::CARD_SHOWN).raw({0, 1, ANN});
    // A card play inside a move must not break the move's block: the Move report finishes the
    // hexes first and then prints the discard. The turn to the right leaves no line.
    r.moveStart({1}, 4, 2, 4, 2).marker(record::CARD_DISCARDED).raw({ANN}).marker(record::FACE_RIGHT).moveEnd();
    r.marker(record::GAME_SAVED);
    // A die roll prints nothing in either report, but its two bytes still have to be read past for
    // the next move to be found.
    r.marker(record::DIE_ROLL).raw({2, 6});
    // The comment ends the move at 3.2. The hex 5.5 after it therefore appears neither as "To" nor
    // as "Via", and reading still picks up again at the next marker.
    r.moveStart({2}, 3, 1, 3, 2).comment("x").raw({5, 5}).moveEnd();
    r.marker(record::ALL_FACE_UP);
    return r.bytes;
  }

  TempFolder folder_;
  std::string modulePath_;
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Player> player_;
};

TEST_F(ReportsTest, MoveReportOfAScriptedGame) {
  // The blanks are part of the format. A report opens with one and an ordinary line end writes CR
  // LF and a blank, while the end of a move block or of a comment writes no blank, so the text
  // after it starts at the margin.
  EXPECT_EQ(report(ReportKind::Move, scriptedGame()),
            " Unit 3, Unit 2\r\n From: Hex 3.1\r\n   To: Hex 2.2\r\n Via: Hex 2.1\r\n Units flipped face-down\r\n \r\n"
            "Two\n lines\r\n\r\n"
            "A hidden stack moved.\r\n "
            "Ann has dealt a card from deck Events to Bob\r\n "
            "Ann has shown but kept the following card from his hand.\r\n -----\r\n Ambush\r\n -----\r\n \r\n"
            "Unit 1\r\n From: Hex 4.2\r\n   To: Hex 4.2\r\n \r\n"
            "Ann has discarded a card from his hand.\r\n "
            "A Save Game occurred at this point.\r\n "
            "Unit 2\r\n From: Hex 3.1\r\n   To: Hex 3.2\r\n \r\n"
            "x\r\n\r\n"
            "Turn all units face-up.\r\n ");
}

TEST_F(ReportsTest, CommentsReportOfTheSameGame) {
  // Moves, the hidden stack's line and the save line drop out here, but the discard and the
  // comment "x" stay although both were recorded inside a move.
  EXPECT_EQ(report(ReportKind::Comments, scriptedGame()),
            " Two\n lines\r\n\r\n"
            "Ann has dealt a card from deck Events to Bob\r\n "
            "Ann has shown but kept the following card from his hand.\r\n -----\r\n Ambush\r\n -----\r\n \r\n"
            "Ann has discarded a card from his hand.\r\n "
            "x\r\n\r\n"
            "Turn all units face-up.\r\n ");
}

TEST_F(ReportsTest, MoveOptionsNameTheOtherNamesAndTheHiddenStack) {
  RecordBuilder r;
  // A mixed stack: unit 5 is hidden from Ann and unit 1 is not, so the move is reported with unit
  // 1 alone and does not turn into a hidden stack's line.
  r.moveStart({5, 1}, 1, 1, 1, 2).raw({2, 2}).moveEnd();
  ReportOptions options;
  options.alternateUnitNames = options.alternateHexNames = true;
  EXPECT_EQ(report(ReportKind::Move, r.bytes, options),
            " Unit 1 (U1)\r\n From: Hex 1.1 (Alt 1.1)\r\n   To: Hex 2.2 (Alt 2.2)\r\n Via: Hex 1.2 (Alt 1.2)\r\n \r\n");
  // The hider sees his own stack only when the report asks for hidden movement.
  player_->state.viewer = HIDER;
  player_->players.slots[HIDER].role = PlayerRole::Player;
  EXPECT_EQ(report(ReportKind::Move, r.bytes).substr(0, 15), " Unit 1\r\n From:");
  options = {};
  options.hiddenMovement = true;
  EXPECT_EQ(report(ReportKind::Move, r.bytes, options).substr(0, 18), " Unit 5, Unit 1\r\n ");
}

TEST_F(ReportsTest, LongStacksWrapBeforeSeventyFiveCharacters) {
  RecordBuilder r;
  r.marker(record::MOVE_START);
  // Each unit number takes two bytes, here a zero and then the number.
  for (int n = 1; n <= 20; ++n) r.raw({0, static_cast<uint8_t>(n)});
  r.marker(record::UNIT_LIST_END).raw({1, 1, 1, 1}).moveEnd();
  // SetUp hid the units from 4 upwards; left so, the list would hold three names and never reach
  // the wrap.
  for (int n = 1; n <= 20; ++n) player_->module.unit(n).visibility = VISIBLE_TO_ALL;
  // With its comma and blank each of units 1 to 9 takes 8 characters, 72 together. "Unit 10" would
  // bring the line to 79, beyond the limit of 75, so the break comes after unit 9.
  const std::string text = report(ReportKind::Move, r.bytes);
  // A wrapped line keeps its ", "; the blank that the line end wrote does not count.
  EXPECT_EQ(text.substr(0, text.find("\r\n")), " Unit 1, Unit 2, Unit 3, Unit 4, Unit 5, Unit 6, Unit 7, Unit 8, Unit 9, ");
  // Starts at 1 to leave out the opening blank and steps 3 to pass CR, LF and the blank. After the
  // last line end, which has no blank, start lies one beyond the text; find then returns npos and
  // the loop stops.
  size_t start = 1;
  for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 3)
    EXPECT_LE(end - start, 75u) << text.substr(start, end - start);
}

TEST_F(ReportsTest, ARecordCutShortOrDamagedEndsTheReportWhereItEnds) {
  RecordBuilder r;
  r.moveStart({1}, 4, 2, 4, 3);
  // No MoveEnd: the move ends with the record; then a start cut off inside its unit list.
  Bytes bytes = r.bytes;
  // The list holds unit 2 and half of the next number. A start without a complete list must give
  // no text, not even a first line.
  bytes.insert(bytes.end(), {0xFF, 0xF1, 0, 2, 0});
  EXPECT_EQ(report(ReportKind::Move, bytes), " Unit 1\r\n From: Hex 4.2\r\n   To: Hex 4.3\r\n \r\n");
  // Cells outside the table name no hex.
  r = {};
  r.moveStart({1}, 200, 200, 4, 3).moveEnd();
  EXPECT_EQ(report(ReportKind::Move, r.bytes), " Unit 1\r\n From: \r\n   To: Hex 4.3\r\n \r\n");
}

TEST_F(ReportsTest, PositionsInUnitOrderAndMapOrder) {
  UnitRecord& three = player_->module.unit(3);
  three.step = 2;
  // 0x80 is what makes the facing count as shown. With it 0x04 prints as corner 3; unit 2 has 0x04
  // alone and prints no corner.
  three.facing = 0x80 | 0x04;
  player_->module.unit(2).facing = 0x04;  // a facing not shown has no corner to tell
  EXPECT_EQ(report(ReportKind::Positions, {}),
            " Unit 1             Hex 4.2\r\n Unit 2             Hex 3.1\r\n Unit 3             Hex 3.1\r\n ");
  ReportOptions options;
  options.mapOrder = options.stepInformation = options.facingInformation = true;
  // The stack at 3.1 comes before the one at 4.2, and within a stack the top unit is listed first,
  // so unit 3 precedes unit 2.
  const std::string mapOrder =
      " Unit 3      (Step: 2) (Corner: 3)Hex 3.1\r\n Unit 2      (Step: 0)Hex 3.1\r\n Unit 1      (Step: 0)Hex 4.2\r\n ";
  EXPECT_EQ(report(ReportKind::Positions, {}, options), mapOrder);
  options.mapOrder = false;
  // The kind alone forces map order: the box is cleared, yet the text is the same as with it
  // ticked.
  EXPECT_EQ(report(ReportKind::SortedPositions, {}, options), mapOrder);
  options = {};
  options.mapOrder = options.alternateUnitNames = options.alternateHexNames = true;
  const std::string names = report(ReportKind::Positions, {}, options);
  EXPECT_EQ(names.substr(0, names.find("\r\n")), std::string(" Unit 3     ") + " (U3)" + "   " + "Hex 3.1 (Alt 3.1)");
}

TEST_F(ReportsTest, HiddenUnitsAreListedOnlyWhenAskedAndSeen) {
  ReportOptions options;
  options.showHiddenUnits = true;
  // Ann asks for hidden units but they belong to another slot, so the option must add nothing and
  // the two lengths agree.
  EXPECT_EQ(report(ReportKind::Positions, {}, options).size(), report(ReportKind::Positions, {}).size());
  player_->state.viewer = 0;  // the game master sees every hidden unit
  const std::string all = report(ReportKind::Positions, {}, options);
  // A unit takes one line with one line feed, so the number of line feeds is the number of units
  // listed.
  EXPECT_EQ(static_cast<int>(std::count(all.begin(), all.end(), '\n')), player_->module.unitCount);
}

TEST_F(ReportsTest, MapOrderInCombatListsTheStacksLeavingCombatRestores) {
  Module& m = player_->module;
  // Combat mode began with (3,1) = 3, 2 and (4,2) = 1; unit 2 then went into the attack box.
  m.unit(3).flags |= FLAG_SNAPSHOT_TOP;
  m.unit(1).flags |= FLAG_SNAPSHOT_TOP;
  // The link keeps unit 2 below unit 3 as the stack was before combat, whatever the live lists say
  // afterwards.
  m.unit(3).combatLink = 2;
  unlinkUnit(m, m.cell(3, 1).stackHead, 2);
  // Only the live list changes; the unit's own column and row stay at (3,1). A report that walked
  // the live stacks would miss unit 2 under unit 3.
  pushUnit(m, m.hexes.attackBox().stackHead, 2);
  player_->state.phase = Phase::Combat;
  ReportOptions options;
  options.mapOrder = true;
  EXPECT_EQ(report(ReportKind::Positions, {}, options),
            " Unit 3        Hex 3.1\r\n Unit 2        Hex 3.1\r\n Unit 1        Hex 4.2\r\n ");
}

TEST_F(ReportsTest, AGiftNamesItsCardOnlyToGiverAndReceiver) {
  RecordBuilder r;
  // Card 0, "Storm", then the receiver, then the giver.
  r.marker(record::CARD_GIVEN).raw({0, 0, BOB, ANN});
  const std::string named = "Ann has given the following card from his hand to Bob\r\n -----\r\n Storm\r\n -----\r\n \r\n";
  EXPECT_EQ(report(ReportKind::Comments, r.bytes), " " + named);
  player_->state.viewer = BOB;
  EXPECT_EQ(report(ReportKind::Comments, r.bytes), " " + named);
  // Seeing every hidden unit does not extend to cards: the game master reads that a card was
  // given, but not which.
  player_->state.viewer = 0;
  EXPECT_EQ(report(ReportKind::Comments, r.bytes), " Ann has given a card from his hand to Bob\r\n ");
}

TEST_F(ReportsTest, CardTextsFromAnUnreadableModuleGiveMessage34Once) {
  RecordBuilder r;
  r.marker(record::CARD_SHOWN).raw({0, 0, ANN}).marker(record::CARD_SHOWN).raw({0, 1, ANN}).marker(record::CARD_SHOWN_RETURNED).raw({0, 2, ANN});
  // Removed after the player has opened it, so player and deck names are still in memory and only
  // the card texts fail.
  removeFile(modulePath_);
  const Report out = buildReport(*player_, ReportKind::Move, {}, r.bytes);
  EXPECT_EQ(out.bytes,
            " Ann has shown but kept the following card from his hand.\r\n"
            " Ann has shown but kept the following card from his hand.\r\n"
            " Ann has replaced the following card from his hand back in the deck:\r\n ");
  // Three cards fail to give their text, but the message is listed once. The sentences that
  // introduce the cards stay and only the blocks between the dashes are left out.
  EXPECT_EQ(out.messages, std::vector<int>{MSG_CARD_DATA_MISSING});
}

TEST(ReportFileName, TheExtensionRule) {
  // The four outcomes: the extension is added, kept in its own case, put in place of another one,
  // or appended, since ".report" counts as part of the name.
  const std::pair<const char*, const char*> cases[] = {
      {"rep", "rep.txt"}, {"rep.TXT", "rep.TXT"}, {"rep.doc", "rep.txt"}, {"my.report", "my.report.txt"}};
  for (const auto& [chosen, final] : cases) EXPECT_EQ(withExtension(chosen, "txt"), final) << chosen;
}

class ReportCommandTest : public ReportsTest {
 protected:
  // Queues one run of the preferences dialog. Its first step checks that the boxes open unticked,
  // which also shows in a second run that the earlier choice was not kept; then the given boxes
  // are ticked and OK is pressed.
  void queueOptions(std::vector<int> boxes) {
    std::vector<DialogStep> steps{step::Call{[](Dialog& d) {
      for (const int id : {ID_ASCII_ALT_UNIT_NAMES, ID_ASCII_ALT_HEX_NAMES, ID_ASCII_HIDDEN_MOVEMENT, ID_ASCII_STEP,
                           ID_ASCII_FACING, ID_ASCII_MAP_ORDER, ID_ASCII_SHOW_HIDDEN})
        EXPECT_FALSE(d.checked(id)) << id;
    }}};
    for (const int id : boxes) steps.push_back(step::SetChecked{id, true});
    steps.push_back(step::Press{ID_OK});
    host_->queueDialog(DLG_ASCII_PREFERENCES, std::move(steps));
  }
  std::string target() const { return folder_.file("move.txt"); }
  // A missing file reads as an empty string, so comparing with the expected text fails plainly
  // without a separate check.
  std::string written() const {
    const Bytes b = readFile(target()).value_or(Bytes{});
    return {b.begin(), b.end()};
  }
};

TEST_F(ReportCommandTest, TheWindowWritesTheReportWithTheChosenOptions) {
  writePlayback(scriptedGame());
  queueOptions({ID_ASCII_ALT_UNIT_NAMES});
  // The path has no extension; the report is expected at move.txt, so the command has to add it.
  host_->queueFilePath(folder_.file("move"));
  writeAsciiReport(*player_, ReportKind::Move);
  ReportOptions options;
  options.alternateUnitNames = true;
  EXPECT_EQ(written(), report(ReportKind::Move, scriptedGame(), options));
  EXPECT_EQ(host_->fileDialogs().back().request.filters.front().label, "Text file(*.txt)");
  EXPECT_EQ(player_->state.savedGamesFolder, folder_.str());

  // Again over the same file: the question, and No leaves it.
  queueOptions({});
  host_->queueFilePath(target());
  host_->queueMessageAnswer(MessageAnswer::No);
  // Asks for the other kind of report, so that overwriting in spite of the No would change the
  // bytes compared below.
  writeAsciiReport(*player_, ReportKind::Comments);
  EXPECT_EQ(host_->messageBoxes().back().text, "This file already exists!  Do you wish to overwrite it?");
  EXPECT_EQ(written(), report(ReportKind::Move, scriptedGame(), options));
}

TEST_F(ReportCommandTest, NothingToReportLeavesTheOldFileAsItWas) {
  ASSERT_TRUE(replaceFile(target(), Bytes{'o', 'l', 'd'}));
  queueOptions({});
  host_->queueFilePath(target());
  // The user agrees to overwrite, and still the old bytes must survive: with no pb.tmp there is no
  // report, and the file may not be emptied before there is one.
  host_->queueMessageAnswer(MessageAnswer::Yes);
  writeAsciiReport(*player_, ReportKind::Move);
  EXPECT_EQ(host_->messageBoxes().back().text, std::string(playerMessageText(MSG_NOTHING_TO_REPLAY)));
  EXPECT_EQ(written(), "old");
}

}  // namespace
}  // namespace brx
