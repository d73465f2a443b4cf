/*
 * Moves the main window between movement and combat mode and turns units laid in the attack and
 * defend boxes into recorded, reported combats. Entering combat mode takes a snapshot of the
 * stacks and leaving restores it, so the lifting and dropping in between is temporary. In 1 BY 1
 * and DECLARE a resolve press handles the two boxes and leaves the mode; in RESOLVE it takes the
 * front declaration off the queue and stays. The phase, style and carried stack live in the
 * player's state, and the queue length in its pending count.
 */
#include "player/combat/combat_mode.h"

#include "platform/dialog.h"
#include "player/combat/combat_report.h"
#include "player/combat/combat_snapshot.h"
#include "player/combat/declarations.h"
#include "player/combat/define_dice_dialog.h"
#include "player/combat/dice.h"
#include "player/comments/comment_dialogs.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/map/map_view.h"
#include "player/map/movement.h"
#include "player/map/stacks.h"
#include "player/map/undo.h"
#include "player/map/unit_commands.h"
#include "player/core/playback_recorder.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

constexpr std::string_view LINE_BREAK = "\r\n";

// Unit numbers start at 1, so a stack head of 0 means an empty box.
bool boxesEmpty(Module& m) { return m.hexes.attackBox().stackHead == 0 && m.hexes.defendBox().stackHead == 0; }

}  // namespace

// Zero and negative counts give a blank label; 1 gives "1 Cmbt pending" and 2 gives "2 Cmbts
// pending".
std::string pendingLabelText(int pending) {
  if (pending <= 0) return {};
  return std::to_string(pending) + " Cmbt" + (pending > 1 ? "s" : "") + " pending";
}

CombatControls::CombatControls(Player& player, Dialog& window, MapView& map, Movement& movement,
                               UnitCommands& commands)
    : player_(player), window_(window), map_(map), movement_(movement), commands_(commands) {}

bool CombatControls::inCombat() const { return player_.state.phase == Phase::Combat; }

void CombatControls::updatePendingLabel() { window_.setText(ID_NUM_COMBATS, pendingLabelText(player_.pendingDeclarations)); }

void CombatControls::setStyleLabels() {
  switch (player_.state.combatStyle) {
    case CombatStyle::OneByOne:
      window_.setText(ID_COMBAT_STYLE, "1 BY 1");
      window_.setText(ID_UNDO, "RELEASE");
      window_.setText(ID_RESOLVE, "RESOLVE");
      break;
    case CombatStyle::Declare:
      window_.setText(ID_COMBAT_STYLE, "DECLARE");
      window_.setText(ID_UNDO, "RELEASE");
      window_.setText(ID_RESOLVE, "NEXT");
      break;
    case CombatStyle::Resolve:
      window_.setText(ID_COMBAT_STYLE, "RESOLVE");
      window_.setText(ID_UNDO, {});
      window_.setText(ID_RESOLVE, "NEXT");
      break;
  }
}

void CombatControls::enterCombatMode() {
  player_.state.phase = Phase::Combat;
  window_.setText(ID_PHASE, "COMBAT");
  showPrompt(player_, PROMPT_COMBAT_MODE);
  // Must run before any counter goes into a box, because leaving the mode puts the stacks back to
  // what is saved here.
  takeCombatSnapshot(player_.module);
  setStyleLabels();
}

void CombatControls::leaveCombatMode() {
  GameState& s = player_.state;
  s.phase = Phase::Movement;
  s.showResolvingOnly = false;
  window_.setText(ID_PHASE, "MOVEMENT");
  // Restored before the repaint, so that the map is drawn with the units already home.
  restoreCombatSnapshot(player_.module);
  map_.repaint();
  window_.setText(ID_UNDO, "UNDO");
  window_.setText(ID_RESOLVE, {});
  window_.setText(ID_COMBAT_STYLE, {});
}

void CombatControls::phaseButton() {
  if (inCombat())
    leaveCombatMode();
  else
    enterCombatMode();
}

void CombatControls::styleButton() {
  // Units in hand or in a box belong to a combat begun in the current style, so the style stays
  // fixed until they are gone.
  if (player_.state.carriedHead != 0 || !boxesEmpty(player_.module)) {
    showMessage(player_, MSG_UNITS_HELD_OR_IN_BOXES);
    showPrompt(player_, PROMPT_COMBAT_STYLE);
    return;
  }
  CombatStyle& style = player_.state.combatStyle;
  style = style == CombatStyle::OneByOne ? CombatStyle::Declare
          : style == CombatStyle::Declare ? CombatStyle::Resolve
                                          : CombatStyle::OneByOne;
  setStyleLabels();
}

void CombatControls::undoButton() {
  GameState& s = player_.state;
  Module& m = player_.module;
  movement_.restoreCarriedBackground();
  if (inCombat()) {
    // Resolving pending declarations: the carried units stay where they are.
    if (s.combatStyle == CombatStyle::Resolve) {
      map_.redrawAround(s.cursorCol, s.cursorRow);
      return;
    }
    // RELEASE: one by one back on top of their own cells.
    for (int guard = 0; s.carriedHead != 0 && guard <= m.unitCount; ++guard) {
      // Taking from the head and pushing onto the head reverses the order: carried 2, 3, 4 lands
      // on an empty cell as 4, 3, 2. The guard ends the loop even if the links of the carried list
      // run in a circle.
      const int n = popUnit(m, s.carriedHead);
      const UnitRecord& u = m.unit(n);
      const UndoTarget t = undoTarget(m, u.posCol, u.posRow, u);
      pushUnit(m, m.cell(t.col, t.row).stackHead, n);
      bringIntoView(map_, m, t.col, t.row);
      map_.redrawAround(t.col, t.row);
    }
    s.carriedHead = 0;
    // Leaving restores the snapshot, which also brings back the order the pushes above reversed.
    if (boxesEmpty(m)) leaveCombatMode();
  }
  // Also the same press that has just ended combat mode: with nothing carried it only
  // shows its prompt.
  if (!inCombat()) undoInMovement(player_, map_, movement_);
  map_.redrawAround(s.cursorCol, s.cursorRow);
}

void CombatControls::boxClick(bool defend) {
  Module& m = player_.module;
  GameState& s = player_.state;
  if (m.hexes.isMapCell(s.cursorCol, s.cursorRow)) map_.redrawAround(s.cursorCol, s.cursorRow);
  // The boxes are cells of the holding row, attack in column 0 and defend in column 1, so the
  // stack code for map cells serves them too.
  const auto col = static_cast<uint8_t>(defend ? 1 : 0);
  const auto row = static_cast<uint8_t>(m.hexes.holdingRow());
  s.mouseCol = s.selCol = col;
  s.mouseRow = s.selRow = row;
  s.stackScroll = 1;
  movement_.listStack(m.cell(col, row).stackHead);
  if (defend) {
    movement_.restoreCarriedBackground();
    window_.setText(ID_HEX_NAME, {});
  }
}

void CombatControls::boxDoubleClick(bool defend) {
  Module& m = player_.module;
  GameState& s = player_.state;
  // Its click has made the box the mouse cell; a double-click from a script may come alone.
  s.mouseCol = static_cast<uint8_t>(defend ? 1 : 0);
  s.mouseRow = static_cast<uint8_t>(m.hexes.holdingRow());
  if (s.carriedHead != 0 && !inCombat()) {
    // A move already in the record ends where its units stand, as combat mode will put
    // them back there; otherwise its MoveStart would stay open in the record.
    if (s.pickupCol == 0) {
      const UnitRecord& first = m.unit(s.carriedHead);
      PlaybackRecorder& recorder = player_.recorder;
      // The click is recorded for a map cell only, but the put-down is recorded in either case,
      // since it is what closes the move.
      if (m.hexes.isMapCell(first.posCol, first.posRow)) recorder.recordClick(first.posCol, first.posRow);
      recorder.recordPutDown(first.posCol, first.posRow);
    }
    s.pickupCol = 0;
    s.pickupRow = 0;
    enterCombatMode();
    // The carried units were off their cell when the snapshot was taken, so the listed stack is
    // added after it. With 1 and 3 lifted and a hidden 2 left behind, the cell ends up as 1, 2, 3
    // again.
    snapshotListedStack(m, s.listedStackHead);
  }
  if (!inCombat()) return;
  // The mouse cell is now the box, so this drops the carried units there or, with an empty hand,
  // lifts those in it.
  movement_.mapDoubleClick();
  if (player_.window) player_.window->commandStatesChanged();
}

void CombatControls::clearStackListAndRepaint() {
  movement_.showStack(0);
  map_.repaint();
}

std::string CombatControls::combatRoll() {
  return std::string(LINE_BREAK) + rollText(rollDice(player_), RollWrap::Combat);
}

// Both refusals return before anything is counted or recorded; the caller then leaves combat mode,
// which sends the units home.
void CombatControls::processBoxes() {
  Player& p = player_;
  Module& m = p.module;
  const bool declare = p.state.combatStyle == CombatStyle::Declare;
  if (boxUnitCount(m) > COMBAT_BOX_LIMIT) {
    showMessage(p, MSG_COMBAT_BOXES_FULL);
    return;
  }
  // A count read from a damaged file can stand above the limit: it refuses as well.
  if (declare && p.pendingDeclarations >= DECLARATION_LIMIT) {
    showMessage(p, MSG_TOO_MANY_DECLARATIONS);
    return;
  }
  // Counted before the units are recorded, so the first declaration is number 1: its attackers get
  // 1 and its defenders -1.
  if (declare) ++p.pendingDeclarations;
  updatePendingLabel();
  // In DECLARE the units of the boxes are stamped with the new declaration's number.
  recordCombatUnits(p, p.pendingDeclarations);

  // The report reads the boxes, so it has to be built before the restore on the next line empties
  // them.
  std::string text = boxesReport(m, declare, p.state.useAltUnitNames);
  restoreCombatSnapshot(m);
  if (p.prefs.commentBeforeDieRolls) runCommentEntry(p);
  bool rolled = false;
  if (!declare && !p.prefs.noDieRolls) {
    if (p.prefs.defineDieBeforeRoll) defineDice(p);
    text += combatRoll();
    rolled = true;
  }
  text += LINE_BREAK;
  showDieRollComment(p, text, rolled);
  if (declare) showPrompt(p, PROMPT_DECLARED_COMBAT);
}

// Needs a pending count above zero, which resolveButton checks. The count drops even when no unit
// carries the front number, so marks out of step with it cannot block the queue.
void CombatControls::resolveNext() {
  Player& p = player_;
  Module& m = p.module;
  GameState& s = p.state;
  const int last = markResolving(m);
  if (last != 0) {
    const UnitRecord& u = m.unit(last);
    s.cursorCol = u.posCol;
    s.cursorRow = u.posRow;
    if (m.hexes.isMapCell(u.posCol, u.posRow)) {
      // Set just for this draw, so that the units being resolved stand out; the repaint at the end
      // shows the map as usual.
      s.showResolvingOnly = true;
      map_.centreOn(u.posCol, u.posRow);
      s.showResolvingOnly = false;
    }
  }
  recordCombatUnits(p);
  std::string text = resolvingReport(m, s.useAltUnitNames);
  // Moves the queue up, so a unit marked 2 becomes 1. The record and the report above need the old
  // numbers and must come first.
  advanceDeclarations(m);
  --p.pendingDeclarations;
  updatePendingLabel();
  text += LINE_BREAK;
  bool rolled = false;
  if (!p.prefs.noDieRolls) {
    text += rollText(rollDice(p), RollWrap::Combat);
    rolled = true;
  }
  text += LINE_BREAK;
  showDieRollComment(p, text, rolled);
  map_.repaint();
}

void CombatControls::resolveButton() {
  Player& p = player_;
  GameState& s = p.state;
  // RESOLVE acts only in combat mode: in movement mode the button is blank, and as the
  // default button it would resolve on Enter.
  if (inCombat() && s.combatStyle == CombatStyle::Resolve) {
    if (p.pendingDeclarations > 0) {
      resolveNext();
      return;
    }
    clearStackListAndRepaint();
    return;
  }
  // With units still in hand the press keeps combat mode and leaves them carried.
  if (!inCombat() || s.carriedHead != 0) {
    clearStackListAndRepaint();
    return;
  }
  // With either box empty nothing is fought, and leaving the mode just returns the units.
  if (p.module.hexes.attackBox().stackHead != 0 && p.module.hexes.defendBox().stackHead != 0) processBoxes();
  clearStackListAndRepaint();
  leaveCombatMode();
}

void CombatControls::dieRollButton() {
  Player& p = player_;
  // The remark is entered before the result is known.
  if (p.prefs.commentBeforeDieRolls) runCommentEntry(p);
  if (p.prefs.defineDieBeforeRoll) defineDice(p);
  // The button's roll text ends with its own line break, while the combat reports add theirs
  // separately.
  showDieRollComment(p, rollText(rollDice(p), RollWrap::Button), true);
}

}  // namespace brx
