#include "player/combat/combat_mode.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "player/combat/declarations.h"
#include "player/combat/dice.h"
#include "player/combat/roll_check.h"
#include "player/comments/comment_records.h"
#include "player/savegame/saved_game_file.h"
#include "player/map/unit_test_rig.h"
#include "player/playback/playback_reader.h"
#include "player/savegame/save_commands.h"
#include "resources/combat_dialogs.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using Bytes = std::vector<uint8_t>;
using Units = std::vector<int>;

// The dialog number that promptShown looks for among the opened dialogs.
constexpr int INFORMATION_DIALOG = 156;

// Joins byte runs so that an expected record can be written as a sum of literals and report text.
// The left side is taken by value, so the caller's vector stays unchanged.
Bytes operator+(Bytes a, const Bytes& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
Bytes bytesOf(const std::string& text) { return Bytes(text.begin(), text.end()); }

// The unit rig with the combat controls of the main window, 60 units, the prompts and the
// comment-before-rolls preference off, and a loaded game to draw the dice from.
struct CombatRig : testing::UnitRig {
  CombatRig() : UnitRig(60) {
    player.prefs.commentBeforeDieRolls = false;
    player.prefs.defineDieBeforeRoll = false;
    player.prefs.noDieRolls = false;
    player.turnSeed = turnSeedOf(Bytes{1, 2, 3});
    player.turnSeedKnown = true;
  }
  CombatControls combat{player, window, map, movement, commands};
  std::vector<int> placed;

  void stack(int col, int row, const std::vector<int>& units) {
    UnitRig::stack(col, row, units);
    placed.insert(placed.end(), units.begin(), units.end());
    parkTheOthers();
  }
  // Every unit of a game stands in some list: the units no test stacks wait in one stack on
  // the last map cell, out of the way.
  void parkTheOthers() {
    std::vector<int> others;
    for (int n = 1; n <= m().unitCount; ++n)
      if (std::find(placed.begin(), placed.end(), n) == placed.end()) others.push_back(n);
    UnitRig::stack(m().columns, m().rows, others);
  }

  void intoBox(bool defend) {
    combat.boxClick(defend);
    combat.boxDoubleClick(defend);
  }
  // Lifts the visible units of the cell and drops them into a box, in combat mode.
  void fight(int col, int row, bool defend) {
    doubleClick(col, row);
    intoBox(defend);
  }
  std::vector<int> messages() const {
    std::vector<int> numbers;
    for (const MessageBoxRecord& box : host.messageBoxes())
      for (int n = 1; n <= 40; ++n)
        if (box.text == playerMessageText(n)) numbers.push_back(n);
    return numbers;
  }
  bool promptShown() const {
    const auto& opened = host.dialogsOpened();
    return std::find(opened.begin(), opened.end(), INFORMATION_DIALOG) != opened.end();
  }
  std::vector<int> roll(int index, DiceSettings dice = {}) {
    return derivedRoll(player.turnSeed, index, dice);
  }
  // Every unit in exactly one list (the cells' stacks and the carried list), the parked
  // ones still together on their cell.
  void expectSoundStacks() {
    std::vector<int> seen(static_cast<size_t>(m().unitCount) + 1, 0);
    auto walk = [&](uint16_t head) {
      for (int n : listUnitsOf(head)) ++seen[static_cast<size_t>(n)];
    };
    m().hexes.forEach([&](HexRecord& cell) { walk(cell.stackHead); });
    walk(s().carriedHead);
    for (int n = 1; n <= m().unitCount; ++n) EXPECT_EQ(seen[static_cast<size_t>(n)], 1) << "unit " << n;
    const std::vector<int> parked = listUnitsOf(m().cell(m().columns, m().rows).stackHead);
    EXPECT_EQ(parked.size() + placed.size(), static_cast<size_t>(m().unitCount));
  }
  void answer139(std::vector<DialogStep> steps = {step::Press{ID_OK}}) {
    host.queueDialog(DLG_DIE_ROLL_COMMENT, std::move(steps));
  }
};

// Writes dice as the report does: values 3 and 5 give "3, 5", and no values give an empty text.
std::string rollWords(const std::vector<int>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + std::to_string(values[i]);
  return text;
}

TEST(CombatModeTest, OneByOneRecordsReportsAndPutsEveryUnitBack) {
  CombatRig rig;
  rig.stack(3, 3, {3, 4});
  rig.stack(5, 5, {5, 6});
  rig.combat.phaseButton();
  EXPECT_EQ(rig.window.text(ID_PHASE), "COMBAT");
  EXPECT_EQ(rig.window.text(ID_COMBAT_STYLE), "1 BY 1");
  EXPECT_EQ(rig.window.text(ID_UNDO), "RELEASE");
  EXPECT_EQ(rig.window.text(ID_RESOLVE), "RESOLVE");
  rig.fight(3, 3, false);
  // Only the top unit of the defenders' hex, picked from the stack list.
  rig.click(5, 5);
  rig.movement.pickFromSlot(1);
  rig.intoBox(true);
  EXPECT_EQ(rig.listUnitsOf(rig.m().hexes.attackBox().stackHead), (Units{3, 4}));
  EXPECT_EQ(rig.listUnitsOf(rig.m().hexes.defendBox().stackHead), (Units{5}));

  std::string shown;
  rig.answer139({step::Call{[&](Dialog& d) { shown = d.text(ID_DIE_ROLL_TEXT); }}, step::Press{ID_OK}});
  rig.combat.resolveButton();

  const std::string report = "Unit 3, Unit 4 vs. Unit 5 at Hex 5.5\r\nDie Roll: " + rollWords(rig.roll(0)) + "\r\n";
  EXPECT_EQ(shown, report);
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xEF, 0, 3, 0, 4, 0, 5, 0xFF, 0xF9, 0xFF, 0xEE, 2, 6, 0xFF, 0xF2} +
                           bytesOf(report) + Bytes{0xFF, 0xF9}));
  EXPECT_EQ(rig.s().phase, Phase::Movement);
  EXPECT_EQ(rig.window.text(ID_PHASE), "MOVEMENT");
  EXPECT_EQ(rig.window.text(ID_UNDO), "UNDO");
  EXPECT_EQ(rig.window.text(ID_RESOLVE), "");
  EXPECT_EQ(rig.window.text(ID_COMBAT_STYLE), "");
  EXPECT_EQ(rig.stackOf(3, 3), (Units{3, 4}));
  EXPECT_EQ(rig.stackOf(5, 5), (Units{5, 6}));
  EXPECT_EQ(rig.m().hexes.attackBox().stackHead, 0);
  EXPECT_EQ(rig.m().hexes.defendBox().stackHead, 0);
  for (int n : {3, 4, 5}) EXPECT_TRUE(rig.unit(n).flags & FLAG_COMBAT) << n;
  EXPECT_FALSE(rig.unit(6).flags & FLAG_COMBAT);
  EXPECT_EQ(rollsRecorded(rig.player), 1);
  rig.expectSoundStacks();
}

// The limit counts both boxes together: 20 attackers and 20 defenders make 40 and are fought,
// while one more defender makes 41 and is refused. Either way combat mode ends with the stacks in
// their starting order.
TEST(CombatModeTest, FortyUnitsAreFoughtAndFortyOneRefusedWithEveryUnitHome) {
  for (const int defenders : {20, 21}) {
    CombatRig rig;
    Units attack, defend;
    for (int n = 1; n <= 20; ++n) attack.push_back(n);
    for (int n = 21; n < 21 + defenders; ++n) defend.push_back(n);
    rig.stack(2, 2, attack);
    rig.stack(4, 4, defend);
    rig.combat.phaseButton();
    rig.fight(2, 2, false);
    rig.fight(4, 4, true);
    rig.answer139();
    rig.combat.resolveButton();
    const Bytes record = rig.record();
    if (defenders == 20) {
      // Two bytes open the unit list, 40 units take 80 more, and the two closing bytes follow at
      // offset 82, so at least 84 bytes must be there.
      ASSERT_GE(record.size(), 84u);
      EXPECT_EQ(record[1], 0xEF);
      EXPECT_EQ(Bytes(record.begin() + 82, record.begin() + 84), (Bytes{0xFF, 0xF9}));
      EXPECT_TRUE(rig.messages().empty());
    } else {
      EXPECT_EQ(rig.messages(), (std::vector<int>{MSG_COMBAT_BOXES_FULL}));
      EXPECT_EQ(record, Bytes{});
      EXPECT_EQ(rig.host.pendingDialogScripts(), 1u) << "no report was shown";
    }
    EXPECT_EQ(rig.s().phase, Phase::Movement);
    EXPECT_EQ(rig.stackOf(2, 2), attack);
    EXPECT_EQ(rig.stackOf(4, 4), defend);
    EXPECT_EQ(rig.m().hexes.attackBox().stackHead, 0);
    EXPECT_EQ(rig.m().hexes.defendBox().stackHead, 0);
    rig.expectSoundStacks();
  }
}

// Declares two combats that share unit 2, then resolves them. The later declaration wins, so the
// first is resolved without that unit although its declaration report still named it.
TEST(CombatModeTest, DeclarationsAreResolvedInOrderAndALaterOneTakesAUnitOver) {
  CombatRig rig;
  rig.stack(2, 2, {1});
  rig.stack(3, 3, {2});
  rig.stack(6, 6, {7});
  rig.stack(7, 7, {8});
  rig.combat.phaseButton();
  rig.combat.styleButton();
  EXPECT_EQ(rig.window.text(ID_COMBAT_STYLE), "DECLARE");
  EXPECT_EQ(rig.window.text(ID_RESOLVE), "NEXT");

  // #1: units 1 and 2 against 7 (2 dropped last, on top); #2: unit 2 against 8.
  std::string declaration;
  // Separate drops into one box stack up, so unit 2 ends above unit 1, and the declaration text
  // and its record both list 2 before 1.
  rig.fight(2, 2, false);
  rig.fight(3, 3, false);
  rig.fight(6, 6, true);
  rig.answer139({step::Call{[&](Dialog& d) { declaration = d.text(ID_DIE_ROLL_TEXT); }}, step::Press{ID_OK}});
  rig.combat.resolveButton();
  EXPECT_EQ(declaration, "Combat Declaration:\r\nUnit 2, Unit 1 vs. Unit 7 at Hex 6.6\r\n");
  EXPECT_EQ(rig.window.text(ID_NUM_COMBATS), "1 Cmbt pending");
  EXPECT_EQ(rig.s().phase, Phase::Movement);
  EXPECT_EQ(rig.stackOf(2, 2), (Units{1}));

  // Declaring ended combat mode and sent the units home, so the mode must be entered again before
  // unit 2 can be lifted a second time.
  rig.combat.phaseButton();
  EXPECT_EQ(rig.window.text(ID_COMBAT_STYLE), "DECLARE") << "the style is kept";
  rig.fight(3, 3, false);
  rig.fight(7, 7, true);
  rig.answer139();
  rig.combat.resolveButton();
  EXPECT_EQ(rig.window.text(ID_NUM_COMBATS), "2 Cmbts pending");
  // Attackers carry the declaration's number and defenders its negative. Unit 2 held 1 after the
  // first declaration and now holds 2, leaving unit 1 as the sole attacker in the first.
  EXPECT_EQ(rig.unit(1).declaration, 1);
  EXPECT_EQ(rig.unit(2).declaration, 2);
  EXPECT_EQ(rig.unit(7).declaration, -1);
  EXPECT_EQ(rig.unit(8).declaration, -2);
  // A declaration rolls no dice, so it has no dice record.
  const std::string declared2 = "Combat Declaration:\r\nUnit 2 vs. Unit 8 at Hex 7.7\r\n";
  const Bytes declarations = Bytes{0xFF, 0xEF, 0, 2, 0, 1, 0, 7, 0xFF, 0xF9, 0xFF, 0xF2} + bytesOf(declaration) +
                             Bytes{0xFF, 0xF9, 0xFF, 0xEF, 0, 2, 0, 8, 0xFF, 0xF9, 0xFF, 0xF2} + bytesOf(declared2) +
                             Bytes{0xFF, 0xF9};
  EXPECT_EQ(rig.record(), declarations);

  rig.combat.phaseButton();
  // The style was kept as DECLARE, so a single press reaches RESOLVE.
  rig.combat.styleButton();
  EXPECT_EQ(rig.window.text(ID_COMBAT_STYLE), "RESOLVE");
  EXPECT_EQ(rig.window.text(ID_UNDO), "");
  std::vector<std::string> reports;
  // Queues one answer that also saves the report text. It is called before each press, as a script
  // serves a single dialog.
  auto keep = [&] {
    rig.answer139({step::Call{[&](Dialog& d) { reports.push_back(d.text(ID_DIE_ROLL_TEXT)); }}, step::Press{ID_OK}});
  };
  keep();
  rig.combat.resolveButton();
  EXPECT_EQ(rig.window.text(ID_NUM_COMBATS), "1 Cmbt pending");
  keep();
  rig.combat.resolveButton();
  EXPECT_EQ(rig.window.text(ID_NUM_COMBATS), "");
  ASSERT_EQ(reports.size(), 2u);
  // The dice index starts at 0 here because the two declarations used up no rolls; the second
  // resolution takes index 1.
  EXPECT_EQ(reports[0], "Declared Combat Resolution:\r\nUnit 1 vs. Unit 7 at Hex 6.6\r\nDie Roll: " +
                            rollWords(rig.roll(0)) + "\r\n");
  // This combat was number 2 when declared. Resolving the first one counted its marks down to 1
  // and -1, which is what makes it next in turn.
  EXPECT_EQ(reports[1], "Declared Combat Resolution:\r\nUnit 2 vs. Unit 8 at Hex 7.7\r\nDie Roll: " +
                            rollWords(rig.roll(1)) + "\r\n");
  const Bytes record = rig.record();
  const Bytes resolving1{0xFF, 0xEF, 0, 1, 0, 7, 0xFF, 0xF9, 0xFF, 0xEE, 2, 6, 0xFF, 0xF2};
  ASSERT_GE(record.size(), declarations.size() + resolving1.size());
  // Compares just the stretch after the declarations, up to where the report text begins; the text
  // itself was checked above through the dialog.
  EXPECT_EQ(Bytes(record.begin() + static_cast<long>(declarations.size()),
                  record.begin() + static_cast<long>(declarations.size() + resolving1.size())),
            resolving1);
  for (int n : {1, 2, 7, 8}) EXPECT_EQ(rig.unit(n).declaration, 0) << n;
  EXPECT_EQ(rig.s().phase, Phase::Combat) << "resolving stays in combat mode";

  // Nothing pending: NEXT only repaints.
  const size_t before = record.size();
  rig.combat.resolveButton();
  EXPECT_EQ(rig.record().size(), before);
}

// With 120 already pending, one more is refused, and a larger count must be refused as well rather
// than wrap or be corrected. The refusal marks no unit, records nothing and still sends the units
// home.
TEST(CombatModeTest, The121stDeclarationIsRefused) {
  for (const int pending : {120, 200}) {  // 200: a count from a damaged saved game
    CombatRig rig;
    rig.player.pendingDeclarations = static_cast<uint8_t>(pending);
    rig.stack(2, 2, {1});
    rig.stack(3, 3, {2});
    rig.combat.phaseButton();
    rig.combat.styleButton();
    rig.fight(2, 2, false);
    rig.fight(3, 3, true);
    // No dialog answer is queued, because a refused declaration shows a message and no report.
    rig.combat.resolveButton();
    EXPECT_EQ(rig.messages(), (std::vector<int>{MSG_TOO_MANY_DECLARATIONS}));
    EXPECT_EQ(rig.player.pendingDeclarations, pending);
    EXPECT_EQ(rig.record(), Bytes{});
    EXPECT_EQ(rig.unit(1).declaration, 0);
    EXPECT_EQ(rig.s().phase, Phase::Movement);
    EXPECT_EQ(rig.stackOf(2, 2), (Units{1}));
  }
  CombatRig rig;
  rig.player.pendingDeclarations = 120;
  rig.combat.updatePendingLabel();
  EXPECT_EQ(rig.window.text(ID_NUM_COMBATS), "120 Cmbts pending");
}

TEST(CombatModeTest, ResolvingActsOnlyInCombatMode) {
  // The button is blank in movement mode and is the window's default button.
  CombatRig rig;
  // A declaration ready to be resolved and the right style are set up by hand, so the movement
  // phase is the one thing that can stop the press.
  rig.unit(1).declaration = 1;
  rig.player.pendingDeclarations = 1;
  rig.s().combatStyle = CombatStyle::Resolve;
  rig.combat.resolveButton();
  EXPECT_EQ(rig.player.pendingDeclarations, 1);
  EXPECT_EQ(rig.record(), Bytes{});
}

// The count says two are pending but no unit carries mark 1 or -1. The report then names nobody,
// yet both the count and the remaining mark drop by one, so pressing on still reaches the end of
// the queue.
TEST(CombatModeTest, MarksOutOfStepWithTheCountStillCountDown) {
  CombatRig rig;
  rig.player.pendingDeclarations = 2;
  rig.unit(4).declaration = 2;
  rig.s().phase = Phase::Combat;
  rig.s().combatStyle = CombatStyle::Resolve;
  std::string shown;
  rig.answer139({step::Call{[&](Dialog& d) { shown = d.text(ID_DIE_ROLL_TEXT); }}, step::Press{ID_OK}});
  rig.combat.resolveButton();
  // The heading has 27 characters, its line break 2 and " vs. " 5, which makes the 34 compared
  // here.
  EXPECT_EQ(shown.substr(0, 34), "Declared Combat Resolution:\r\n vs. ");
  EXPECT_EQ(rig.player.pendingDeclarations, 1);
  EXPECT_EQ(rig.unit(4).declaration, 1);
}

TEST(CombatModeTest, TheStyleRefusesWhileCarryingOrWithAFilledBox) {
  CombatRig rig;
  rig.player.prefs.promptFlags[PROMPT_COMBAT_STYLE] = 1;
  rig.stack(2, 2, {1});
  rig.combat.phaseButton();
  rig.doubleClick(2, 2);
  rig.combat.styleButton();
  EXPECT_TRUE(rig.promptShown());
  rig.intoBox(false);
  rig.combat.styleButton();
  EXPECT_EQ(rig.messages(), (std::vector<int>(2, MSG_UNITS_HELD_OR_IN_BOXES)));
  EXPECT_EQ(rig.s().phase, Phase::Combat);
  EXPECT_EQ(rig.s().combatStyle, CombatStyle::OneByOne);
}

// Units in hand block resolving: the press neither ends combat mode nor drops the filled box. The
// single message expected at the end covers both the resolve press and the refused drop.
TEST(CombatModeTest, ResolveWhileCarryingKeepsCombatModeAndTheUnitsInHand) {
  CombatRig rig;
  rig.stack(2, 2, {1});
  rig.stack(3, 3, {2});
  rig.combat.phaseButton();
  rig.fight(2, 2, false);
  rig.doubleClick(3, 3);
  rig.combat.resolveButton();
  EXPECT_EQ(rig.s().phase, Phase::Combat);
  EXPECT_EQ(rig.carried(), (Units{2}));
  EXPECT_EQ(rig.record(), Bytes{});
  // A foreign hex refuses the drop.
  rig.doubleClick(5, 5);
  EXPECT_EQ(rig.messages(), (std::vector<int>{MSG_RELEASE_IN_COMBAT}));
  EXPECT_EQ(rig.carried(), (Units{2}));
}

// RELEASE behaves differently depending on the boxes. With unit 7 in the attack box it just puts
// the hand down; with both boxes empty it also ends combat mode and goes on to the ordinary UNDO,
// whose prompt shows that it got there.
TEST(CombatModeTest, ReleasePutsTheCarriedUnitsBackAndEndsCombatModeWhenTheBoxesAreEmpty) {
  CombatRig rig;
  rig.player.prefs.promptFlags[PROMPT_UNDO] = 1;
  rig.stack(3, 3, {2, 3, 4});
  rig.stack(5, 5, {7});
  rig.combat.phaseButton();
  rig.fight(5, 5, false);
  rig.doubleClick(3, 3);
  rig.combat.undoButton();
  EXPECT_EQ(rig.s().phase, Phase::Combat) << "the attack box holds unit 7";
  // One by one onto the cell: the last one taken ends on top.
  EXPECT_EQ(rig.stackOf(3, 3), (Units{4, 3, 2}));
  EXPECT_FALSE(rig.promptShown());

  // Out of the box and back to its own hex, which puts it down there: the boxes are empty.
  rig.combat.boxClick(false);
  rig.combat.boxDoubleClick(false);
  EXPECT_EQ(rig.carried(), (Units{7}));
  rig.combat.undoButton();
  EXPECT_EQ(rig.s().phase, Phase::Movement);
  EXPECT_TRUE(rig.promptShown()) << "the press goes on as UNDO";
  // The earlier release had left this stack as 4, 3, 2; ending combat mode restores the order it
  // had on entry.
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2, 3, 4}));
  EXPECT_EQ(rig.stackOf(5, 5), (Units{7}));
  EXPECT_EQ(rig.window.text(ID_UNDO), "UNDO");
  EXPECT_EQ(rig.record(), Bytes{});
  rig.expectSoundStacks();
}

TEST(CombatModeTest, ADoubleClickOnTheirOwnHexTakesTheWholeVisibleStack) {
  CombatRig rig;
  rig.stack(3, 3, {2, 3, 4});
  rig.combat.phaseButton();
  rig.click(3, 3);
  rig.movement.pickFromSlot(2);
  ASSERT_EQ(rig.carried(), (Units{3}));
  // Unit 3 is already in hand, so the double click adds what is left below it: 3, then 2 and 4 in
  // their stack order.
  rig.doubleClick(3, 3);
  EXPECT_EQ(rig.carried(), (Units{3, 2, 4}));
  EXPECT_EQ(rig.stackOf(3, 3), Units{});
  rig.intoBox(false);
  rig.combat.resolveButton();  // nothing to defend: every unit goes home
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2, 3, 4}));
  rig.expectSoundStacks();
}

// A stack dropped in the forcepool during combat mode must not stay there when the mode ends. The
// check at the end also catches a unit linked both there and in its old hex.
TEST(CombatModeTest, ADropIntoAnEmptyForcepoolInCombatModeLeavesSoundStacks) {
  CombatRig rig;
  rig.stack(3, 3, {2, 3});
  rig.stack(5, 5, {7});
  rig.combat.phaseButton();
  rig.doubleClick(3, 3);
  rig.movement.forcepoolClick();
  rig.movement.forcepoolDoubleClick();
  EXPECT_EQ(rig.s().carriedHead, 0);
  rig.fight(5, 5, false);
  rig.combat.resolveButton();  // the defend box is empty: nothing is fought
  EXPECT_EQ(rig.s().phase, Phase::Movement);
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2, 3}));
  EXPECT_EQ(rig.stackOf(5, 5), (Units{7}));
  EXPECT_EQ(rig.m().cell(2, rig.m().rows + 1).stackHead, 0);
  rig.expectSoundStacks();
}

TEST(CombatModeTest, ALiftedStackGoesBackWholeWithTheHiddenUnitLeftInIt) {
  CombatRig rig;
  // A (1), H (2, hidden from the observer), B (3).
  rig.stack(3, 3, {1, 2, 3});
  // Replaces the low four bits of the visibility and keeps the high four, which makes the double
  // click below pass over unit 2.
  rig.unit(2).visibility = static_cast<uint8_t>((rig.unit(2).visibility & 0xF0) | 4);
  rig.doubleClick(3, 3);
  ASSERT_EQ(rig.carried(), (Units{1, 3}));
  // Moved one hex and faced left first: that move is in the record and must be closed.
  rig.click(4, 4);
  rig.commands.handleMenu(CMD_FACE_LEFT);
  rig.commands.handleMenu(CMD_FLIP_CARRIED_DOWN);
  // The rig is still in movement mode here. Using a box enters combat mode by itself and first
  // closes the open move, so the record ends with a move end.
  rig.intoBox(false);
  EXPECT_EQ(rig.s().phase, Phase::Combat);
  EXPECT_EQ(rig.listUnitsOf(rig.m().hexes.attackBox().stackHead), (Units{1, 3}));
  // Grayed in combat mode; a key still arrives, and records nothing.
  EXPECT_TRUE(rig.window.menuItem(CMD_FACE_LEFT).grayed);
  const Bytes atEntry = rig.record();
  rig.doubleClick(3, 3);  // the hidden unit is not lifted
  EXPECT_EQ(rig.s().carriedHead, 0);
  rig.commands.handleMenu(CMD_FACE_LEFT);
  EXPECT_EQ(rig.record(), atEntry);

  rig.combat.resolveButton();
  // Units 1 and 3 were lifted before combat mode began, so putting them back means the stack from
  // before the lift, with hidden unit 2 between them again and not below them.
  EXPECT_EQ(rig.stackOf(3, 3), (Units{1, 2, 3}));
  rig.expectSoundStacks();
  PlaybackReader reader(atEntry);
  std::vector<PlaybackItem::Kind> kinds;
  PlaybackItem item;
  while (reader.next(item)) kinds.push_back(item.kind);
  using K = PlaybackItem::Kind;
  EXPECT_EQ(kinds, (std::vector<K>{K::MoveStart, K::Marker, K::Waypoint, K::Marker, K::MoveEnd}));
  // The flip waits for the next put-down no longer.
  EXPECT_FALSE(rig.s().flippedDown);
}

// Closing the window with Esc must not hide a roll: dice and roll text are recorded, and the next
// roll moves on to index 1 rather than repeating index 0.
TEST(CombatModeTest, ARollIsRecordedEvenWhenItsWindowIsClosedWithEsc) {
  CombatRig rig;
  rig.answer139({step::Escape{}});
  rig.combat.dieRollButton();
  const std::string text = "Die Roll: " + rollWords(rig.roll(0)) + "\r\n";
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xEE, 2, 6, 0xFF, 0xF2} + bytesOf(text) + Bytes{0xFF, 0xF9}));

  // With a remark, OK puts it after the roll.
  rig.answer139({step::SetText{ID_COMMENT_TEXT, "Ouch"}, step::Press{ID_OK}});
  rig.combat.dieRollButton();
  const std::string second = "Die Roll: " + rollWords(rig.roll(1)) + "\r\nOuch";
  const Bytes both = rig.record();
  // Takes the last bytes of the record, as many as the text plus the two closing bytes, since the
  // first roll stands before them.
  const Bytes tail(both.end() - static_cast<long>(second.size()) - 2, both.end());
  EXPECT_EQ(tail, (bytesOf(second) + Bytes{0xFF, 0xF9}));
}

// Encoding covers the comment text alone. The dice stay in the record as an item of their own
// before it, so playback reads exactly two items.
TEST(CombatModeTest, AnEncodedRollKeepsItsDiceRecord) {
  CombatRig rig;
  rig.host.queueDialog(DLG_COMMENT_PASSWORD, {step::SetText{ID_COMMENT_TEXT, "pw"}, step::Press{ID_OK}});
  rig.answer139({step::Press{ID_COMMENT_ENCODE}});
  rig.combat.dieRollButton();
  const Bytes record = rig.record();
  PlaybackReader reader(record);
  PlaybackItem dice, comment, none;
  ASSERT_TRUE(reader.next(dice));
  ASSERT_TRUE(reader.next(comment));
  EXPECT_FALSE(reader.next(none));
  EXPECT_EQ(dice.kind, PlaybackItem::Kind::DieRoll);
  EXPECT_EQ(comment.kind, PlaybackItem::Kind::EncryptedComment);
}

// The turn's rolls, as a player who reloads, restarts, comments and resets would have them.
struct TurnRig : CombatRig {
  // Rolls with the DIE ROLL button, confirmed; the rolls drawn.
  std::vector<std::vector<int>> rollTimes(int n) {
    std::vector<std::vector<int>> rolls;
    for (int i = 0; i < n; ++i) {
      answer139();
      const size_t before = record().size();
      combat.dieRollButton();
      const Bytes now = record();
      rolls.push_back(lastRoll(Bytes(now.begin() + static_cast<std::ptrdiff_t>(std::min(before, now.size())), now.end())));
    }
    return rolls;
  }
  std::vector<int> lastRoll(const Bytes& bytes) {
    PlaybackReader reader(bytes);
    std::vector<int> values;
    for (PlaybackItem item; reader.next(item);)
      if (item.kind == PlaybackItem::Kind::PlainComment)
        if (RollTextRead read = readRollText(item.text, {}); read.numbers) values = *read.numbers;
    return values;
  }
  // `own`: saved by this player in his turn, else the opponent's game he receives.
  std::string save(const std::string& name, bool own = true) {
    const std::string path = folder.file(name);
    const Bytes game = savedGameBytes(player);
    EXPECT_TRUE(replaceFile(path, game));
    if (own) rememberSave(player, game);
    return path;
  }
  // What a new run of the program knows of the turn: nothing.
  void restart() {
    player.turnSeed = {};
    player.turnSeedKnown = false;
    player.turnRollOffset = 0;
  }
  TurnSeed seedOfFile(const std::string& path) {
    const Bytes game = *readFile(path);
    return gameSeedOf(game, decodeSavedGame(game, m()).playbackAt);
  }
};

TEST(CombatModeTest, ATurnsRollsSurviveReloadsRestartsCommentsAndResets) {
  TurnRig rig;
  const std::string start = rig.save("start.kzs", false);
  rig.restart();
  ASSERT_EQ(runLoader(rig.player, start), LoadResult::Loaded);
  const TurnSeed seed = rig.seedOfFile(start);
  const auto first = rig.rollTimes(2);
  EXPECT_EQ(first[0], derivedRoll(seed, 0, {}));
  EXPECT_EQ(first[1], derivedRoll(seed, 1, {}));
  const std::string middle = rig.save("middle.kzs");
  const auto third = rig.rollTimes(1)[0];
  EXPECT_EQ(third, derivedRoll(seed, 2, {}));

  // The roller reloads his own save of the turn, after a restart: the stream goes on.
  rig.restart();
  ASSERT_EQ(runLoader(rig.player, middle), LoadResult::Loaded);
  // A comment typed first changes nothing either.
  rig.player.recorder.appendAction(plainComment("thinking"));
  EXPECT_EQ(rig.rollTimes(1)[0], third);
  // Loading the game the turn started from again draws the same rolls again.
  ASSERT_EQ(runLoader(rig.player, start), LoadResult::Loaded);
  EXPECT_EQ(rig.rollTimes(2), first);

  // A reset after moves: the rolls made keep their places.
  rig.host.queueMessageAnswer(MessageAnswer::Yes);
  ASSERT_TRUE(resetPlaybackRecorder(rig.player));
  EXPECT_EQ(rig.rollTimes(1)[0], third);
  // Alone it cannot be told from a changed roll: rolls before it are not in the record.
  EXPECT_FALSE(checkTurnRolls(seed, rig.record()).noneFails());
}

TEST(CombatModeTest, ARollWhoseAppendFailedIsWrittenBeforeTheNextRecord) {
  TurnRig rig;
  const std::string start = rig.save("start.kzs", false);
  ASSERT_EQ(runLoader(rig.player, start), LoadResult::Loaded);
  const TurnSeed seed = rig.seedOfFile(start);
  rig.rollTimes(1);
  file_faults::limitWrites(3);
  rig.rollTimes(1);
  file_faults::limitWrites(std::nullopt);
  EXPECT_EQ(rig.messages(), std::vector<int>{MSG_WRITE_ERROR});
  EXPECT_FALSE(rig.player.unwrittenRecords.empty());
  // A save carries it even before pb.tmp does.
  const Bytes saved = savedGameBytes(rig.player);
  EXPECT_EQ(rollRecordsIn(decodeSavedGame(saved, rig.m()).game.playback), 2);
  rig.player.recorder.appendAction(plainComment("after"));
  rig.rollTimes(1);
  EXPECT_TRUE(rig.player.unwrittenRecords.empty());
  const TurnRollsCheck check = checkTurnRolls(seed, rig.record());
  ASSERT_EQ(check.rolls.size(), 3u);
  EXPECT_TRUE(check.noneFails());
  for (const RollCheck& r : check.rolls) EXPECT_EQ(r.result, RollCheck::Result::Matches);
}

// Links the boxes by hand and records them twice, as an ordinary combat and as a declaration. The
// bytes are the same both times; the declaration marks are what differs.
TEST(CombatModeTest, CombatUnitsOfOneByOneAndDeclare) {
  CombatRig rig;
  Module& m = rig.m();
  m.hexes.attackBox().stackHead = 3;
  rig.unit(3).next = 4;
  rig.unit(4).next = 0;
  m.hexes.defendBox().stackHead = 30;
  rig.unit(30).next = 0;
  rig.s().combatStyle = CombatStyle::OneByOne;
  recordCombatUnits(rig.player);
  const Bytes oneByOne{0xFF, 0xEF, 0, 3, 0, 4, 0, 30, 0xFF, 0xF9};
  EXPECT_EQ(rig.record(), oneByOne);
  EXPECT_EQ(rig.unit(3).declaration, 0);

  // Two declarations made already; the defenders of the second carry its number only.
  rig.unit(9).declaration = 1;
  // The next number has to come from the size of the marks, sign ignored: the highest here is 2,
  // held as -2 by a defender, so the new declaration becomes 3.
  rig.unit(10).declaration = -2;
  rig.unit(4).declaration = 1;  // declared before: the new declaration takes it over
  rig.s().combatStyle = CombatStyle::Declare;
  recordCombatUnits(rig.player);
  EXPECT_EQ(rig.record(), oneByOne + oneByOne);
  EXPECT_EQ(rig.unit(3).declaration, 3);
  EXPECT_EQ(rig.unit(4).declaration, 3);
  EXPECT_EQ(rig.unit(30).declaration, -3);

  // The number never passes what the saved game can hold.
  recordCombatUnits(rig.player, 500);
  EXPECT_EQ(rig.unit(3).declaration, 120);
  EXPECT_EQ(rig.unit(30).declaration, -120);
}

// The units of a resolved combat are found by scanning unit numbers, not boxes, so defender 20
// stands between attackers 5 and 31. Unit 6, marked 2, waits for its turn.
TEST(CombatModeTest, CombatUnitsOfResolveAreTheFirstDeclarationInUnitOrder) {
  CombatRig rig;
  rig.unit(20).declaration = -1;
  rig.unit(5).declaration = 1;
  rig.unit(6).declaration = 2;
  rig.unit(31).declaration = 1;
  rig.s().combatStyle = CombatStyle::Resolve;
  recordCombatUnits(rig.player);
  EXPECT_EQ(rig.record(), (Bytes{0xFF, 0xEF, 0, 5, 0, 20, 0, 31, 0xFF, 0xF9}));
}

// The phase is set directly because the buttons refuse to enter combat mode with units in hand.
// The press must neither put them down nor reach the UNDO prompt.
TEST(CombatModeTest, UndoInTheResolveStyleLeavesTheCarriedUnitsAlone) {
  CombatRig rig;
  rig.stack(3, 3, {2, 3});
  rig.doubleClick(3, 3);
  rig.s().phase = Phase::Combat;
  rig.s().combatStyle = CombatStyle::Resolve;
  rig.player.prefs.promptFlags[PROMPT_UNDO] = 1;
  rig.combat.undoButton();
  EXPECT_EQ(rig.carried(), (Units{2, 3}));
  EXPECT_EQ(rig.s().phase, Phase::Combat);
  EXPECT_FALSE(rig.promptShown());
  EXPECT_EQ(rig.record(), Bytes{});
}

// Combat mode began with (3, 3) = 2, 3, 4 and (5, 5) = 7; then 2 and 3 were lifted.
struct CombatUndoRig : CombatRig {
  // Lifts the whole stack through the mouse and then cuts the links by hand: 2 and 3 remain
  // carried, 4 alone heads the cell. Both lists must end in 0, or a unit would appear in two of
  // them.
  CombatUndoRig() {
    stack(3, 3, {2, 3, 4});
    stack(5, 5, {7});
    s().phase = Phase::Movement;
    combat.phaseButton();
    doubleClick(3, 3);
    // Only 2 and 3 stay in the hand; 4 goes back below as if it had never been taken.
    unit(3).next = 0;
    m().cell(3, 3).stackHead = 4;
    unit(4).next = 0;
  }
};

// Restoring from the entry snapshot matters here: putting 2 and 3 back one by one would have left
// 3, 2, 4.
TEST(CombatModeTest, UndoWithEmptyBoxesEndsCombatModeWithTheStacksOfItsStart) {
  CombatUndoRig rig;
  rig.combat.undoButton();
  EXPECT_EQ(rig.s().phase, Phase::Movement);
  EXPECT_EQ(rig.stackOf(3, 3), (Units{2, 3, 4}));
  EXPECT_EQ(rig.stackOf(5, 5), (Units{7}));
  EXPECT_EQ(rig.window.text(ID_PHASE), "MOVEMENT");
  EXPECT_EQ(rig.window.text(ID_UNDO), "UNDO");
  EXPECT_EQ(rig.window.text(ID_RESOLVE), "");
  EXPECT_EQ(rig.window.text(ID_COMBAT_STYLE), "");
  EXPECT_EQ(rig.s().carriedHead, 0);
  EXPECT_EQ(rig.record(), Bytes{});
}

TEST(CombatModeTest, UndoWithAFilledBoxKeepsCombatModeWithTheUnitsBackOnTheirCells) {
  CombatUndoRig rig;
  // Moves unit 7 from its cell to the attack box by changing both list heads, which is enough to
  // keep combat mode going.
  rig.m().hexes.attackBox().stackHead = 7;
  rig.m().cell(5, 5).stackHead = 0;
  rig.combat.undoButton();
  EXPECT_EQ(rig.s().phase, Phase::Combat);
  // One by one onto the cell: the last one taken ends on top.
  EXPECT_EQ(rig.stackOf(3, 3), (Units{3, 2, 4}));
  EXPECT_EQ(rig.window.text(ID_UNDO), "RELEASE");
  EXPECT_EQ(rig.s().carriedHead, 0);
}

}  // namespace
}  // namespace brx
