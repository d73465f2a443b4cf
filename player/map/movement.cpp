#include "player/map/movement.h"

#include <string>

#include "common/byte_codec.h"
#include "player/map/map_view.h"
#include "player/map/stacks.h"
#include "player/map/unit_commands.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

// A slot's text: the name padded to 15, the state mark at 13 and the moved mark at 14.
constexpr size_t SLOT_TEXT_LENGTH = 15;
constexpr size_t STATE_MARK = 13;
constexpr size_t MOVED_MARK = 14;

// The panel's own background, copied over each slot picture before the list is filled.
constexpr Rect PANEL_PATCH = Rect::fromSize(131, 186, 24, 21);
constexpr int PANEL_PATCH_X = 131;
constexpr int PANEL_PATCH_ABOVE = 3;

int slotY(int slot) { return STACK_PICTURE_Y + STACK_PICTURE_PITCH * (slot - 1); }

}  // namespace

Movement::Movement(Player& player, Dialog& window, MapView& map)
    : player_(player), window_(window), map_(map) {}

PlaybackRecorder& Movement::recorder() { return player_.recorder; }

bool Movement::carrying() const { return player_.state.carriedHead != 0; }

bool Movement::inCombat() const { return player_.state.phase == Phase::Combat; }

bool Movement::resolveStyle() const { return inCombat() && player_.state.combatStyle == CombatStyle::Resolve; }

bool Movement::isCombatBox(int col, int row) const {
  return row == player_.module.rows + 1 && (col == 0 || col == 1);
}

bool Movement::isForcepoolCell(int col, int row) const {
  const Module& m = player_.module;
  return row == m.rows + 1 && col >= 2 && col < m.forcepoolCount + 2;
}

void Movement::carriedItemsChanged() {
  if (player_.window) player_.window->commandStatesChanged();
}

std::string Movement::slotText(int unit) const {
  const UnitRecord& u = player_.module.unit(unit);
  std::string text(fixedText(player_.state.useAltUnitNames ? u.altName : u.name, UNIT_NAME_LENGTH));
  text.resize(SLOT_TEXT_LENGTH, ' ');
  if (u.hiddenBy() != VISIBLE_TO_ALL)
    text[STATE_MARK] = 'H';
  else if (u.declaration != 0)
    text[STATE_MARK] = 'D';
  else if (u.flags & FLAG_COMBAT)
    text[STATE_MARK] = 'C';
  if (u.flags & FLAG_MOVED) text[MOVED_MARK] = 'M';
  return text;
}

void Movement::clearSlotPictures() {
  Surface& screen = window_.surface();
  Rect area;
  for (int k = 1; k <= STACK_SLOTS; ++k) {
    const Rect to = Rect::fromSize(PANEL_PATCH_X, slotY(k) - PANEL_PATCH_ABOVE, PANEL_PATCH.width(), PANEL_PATCH.height());
    screen.copyFrom(screen, to, PANEL_PATCH);
    area = k == 1 ? to : Rect{area.left, area.top, to.right, to.bottom};
  }
  window_.present(area);
}

void Movement::showStack(uint16_t head) {
  Module& m = player_.module;
  GameState& s = player_.state;
  s.shownStackHead = head;
  shownNotCarried_ = head != s.carriedHead;

  for (int k = 1; k <= STACK_SLOTS; ++k) window_.setText(stackSlotId(k - 1), {});
  for (int v = 0; v < VALUE_COUNT; ++v) window_.setText(ID_VALUE_TOTAL_1 + v, {});
  clearSlotPictures();

  if (unitCommands_ != nullptr) unitCommands_->updateValueTotals(head);

  const Viewer viewer = player_.viewer();
  for (uint16_t& slot : s.StackSlots) slot = 0;
  int unit = nthVisible(m, head, viewer, s.stackScroll);
  if (unit != 0 && s.stackScroll > 1) s.StackSlots[0] = static_cast<uint16_t>(nthVisible(m, head, viewer, s.stackScroll - 1));
  for (int k = 1; k <= STACK_SLOTS && unit != 0; ++k, unit = nextVisible(m, unit, viewer)) {
    s.StackSlots[k] = static_cast<uint16_t>(unit);
    const int y = slotY(k);
    map_.drawCounter(unit, STACK_PICTURE_X, y, Point{STACK_PICTURE_X + 9, y + 8});
    window_.setText(stackSlotId(k - 1), slotText(unit));
  }
}

void Movement::listStack(uint16_t head) {
  if (player_.state.carriedHead == 0) rememberListedOrder(player_.module, player_.state, head);
  showStack(head);
}

void Movement::startCarrying(bool enableItems) {
  GameState& s = player_.state;
  s.pickupCol = s.selCol;
  s.pickupRow = s.selRow;
  // Whatever was drawn of an earlier counter goes; the new one is drawn at the next chance.
  restoreCarriedBackground();
  counterAllowed_ = true;
  if (enableItems && !inCombat()) carriedItemsChanged();
}

void Movement::pickFromSlot(int slot) {
  Module& m = player_.module;
  GameState& s = player_.state;
  if (slot < 1 || slot > STACK_SLOTS) return;
  const int unit = s.StackSlots[slot];
  if (unit == 0 || !shownNotCarried_ || resolveStyle()) return;

  HexRecord& cell = m.cell(s.selCol, s.selRow);
  if (!m.hexes.contains(s.selCol, s.selRow)) return;
  if (s.carriedHead == 0) {
    if (!unlinkUnit(m, cell.stackHead, unit)) return;
    appendUnit(m, s.carriedHead, unit);
    startCarrying(true);
  } else {
    // More units join only while the move is unrecorded and from the hex it started in.
    if (s.pickupCol == 0 || s.pickupCol != s.selCol || s.pickupRow != s.selRow) return;
    if (!unlinkUnit(m, cell.stackHead, unit)) return;
    appendUnit(m, s.carriedHead, unit);
  }
  if (slot == STACK_SLOTS && s.stackScroll > 1) --s.stackScroll;
  listStack(cell.stackHead);

  if (slot == 1) {
    // The hex on the map shows its new top counter: the outline is drawn again at the
    // cursor cell, which redraws the counters around it.
    const uint8_t mouseCol = s.mouseCol, mouseRow = s.mouseRow;
    s.mouseCol = s.cursorCol;
    s.mouseRow = s.cursorRow;
    recordClickOnSelected();
    map_.drawCursor();
    s.mouseCol = mouseCol;
    s.mouseRow = mouseRow;
  }
}

void Movement::recordClickOnSelected() {
  const GameState& s = player_.state;
  if (!carrying() || inCombat() || s.replayRunning) return;
  if (s.selCol == s.pickupCol && s.selRow == s.pickupRow) return;
  player_.recorder.recordClick(s.selCol, s.selRow);
}

void Movement::mapClick(int x, int y, bool shift) {
  Module& m = player_.module;
  GameState& s = player_.state;
  mouseAt(x, y);
  s.nameLabelFrozen = shift;
  // Outside the columns in view the mouse cell stays the one last seen, as after a move.
  map_.trackMouse(x, y);
  s.selCol = s.mouseCol;
  s.selRow = s.mouseRow;
  restoreCarriedBackground();
  recordClickOnSelected();
  map_.drawCursor();
  if (carrying()) {
    drawCarriedCounter(x, y);
    const UnitRecord& first = m.unit(s.carriedHead);
    if (s.selCol != first.posCol || s.selRow != first.posRow)
      for (const int n : listUnits(m, s.carriedHead)) m.unit(n).flags |= FLAG_MOVED;
  }
  s.stackScroll = 1;
  listStack(m.cell(s.selCol, s.selRow).stackHead);
}

void Movement::mapDoubleClick() {
  Module& m = player_.module;
  GameState& s = player_.state;
  s.selCol = s.mouseCol;
  s.selRow = s.mouseRow;
  const int col = s.selCol, row = s.selRow;

  if (!resolveStyle()) {
    bool done = false;
    if (inCombat() && carrying()) {
      const UnitRecord& first = m.unit(s.carriedHead);
      const bool ownCell = col == first.posCol && row == first.posRow;
      if (m.hexes.isMapCell(col, row) && !ownCell) {
        // Counters in combat go back only through the Release button or their own hex.
        showMessage(player_, MSG_RELEASE_IN_COMBAT);
        done = true;
      } else if (ownCell) {
        // Back on top of their own hex, then lifted again with its other visible units.
        putDown(col, row);
      }
    }
    if (!done && carrying()) {
      const bool allowed = inCombat() ? isCombatBox(col, row) : m.hexes.isMapCell(col, row) || isForcepoolCell(col, row);
      if (allowed) putDown(col, row);
    } else if (!done && m.hexes.contains(col, row)) {
      HexRecord& cell = m.cell(col, row);
      s.carriedHead = liftVisible(m, cell.stackHead, player_.viewer());
      if (s.carriedHead != 0) startCarrying(true);
    }
  }

  listStack(m.cell(s.selCol, s.selRow).stackHead);
  map_.drawCursor();
  if (carrying()) drawCarriedCounter(mouse_.x, mouse_.y);
}

void Movement::putDown(int col, int row) {
  Module& m = player_.module;
  GameState& s = player_.state;
  if (!m.hexes.contains(col, row)) return;
  if (!inCombat()) {
    player_.recorder.recordPutDown(static_cast<uint8_t>(col), static_cast<uint8_t>(row));
  }
  // In combat mode the units only go into the box's stack; they still stand where they were.
  putDownList(m, s.carriedHead, col, row, !inCombat());

  restoreCarriedBackground();
  // A mouse position outside the map view empties the hex name label and forgets its cell.
  map_.mouseMove(-1, -1);

  for (int n = s.listedStackHead, steps = 0; m.isUnit(n) && steps < m.unitCount; ++steps) {
    UnitRecord& u = m.unit(n);
    n = u.pickupNext;
    u.pickupNext = 0;
  }

  s.carriedHead = 0;
  s.selCol = static_cast<uint8_t>(col);
  s.selRow = static_cast<uint8_t>(row);
  s.stackScroll = 1;
  carriedItemsChanged();
}

void Movement::forcepoolClick() {
  Module& m = player_.module;
  GameState& s = player_.state;
  if (m.hexes.isMapCell(s.cursorCol, s.cursorRow)) map_.redrawAround(s.cursorCol, s.cursorRow);
  const int col = s.selectedForcepool + 2, row = m.rows + 1;
  s.mouseCol = s.selCol = static_cast<uint8_t>(col);
  s.mouseRow = s.selRow = static_cast<uint8_t>(row);
  s.stackScroll = 1;
  listStack(m.cell(col, row).stackHead);
}

void Movement::forcepoolDoubleClick() {
  Module& m = player_.module;
  GameState& s = player_.state;
  if (resolveStyle()) return;
  const int col = s.selectedForcepool + 2, row = m.rows + 1;
  if (carrying()) {
    putDown(col, row);
  } else {
    HexRecord& cell = m.cell(col, row);
    if (cell.stackHead != 0) {
      // A forcepool is taken whole, hidden units too; the menu items stay as they are.
      s.carriedHead = liftAll(cell.stackHead);
      s.selCol = static_cast<uint8_t>(col);
      s.selRow = static_cast<uint8_t>(row);
      startCarrying(false);
    }
  }
  listStack(m.cell(s.selCol, s.selRow).stackHead);
}

void Movement::selectForcepool(int index) {
  const Module& m = player_.module;
  if (index < 0 || index >= m.forcepoolCount) return;
  player_.state.selectedForcepool = index;
  forcepoolClick();
  window_.setText(ID_FORCEPOOL, std::string(fixedText(m.ForcepoolNames[index], FORCEPOOL_NAME_LENGTH)));
}

void Movement::scrollStack(int delta) {
  GameState& s = player_.state;
  if (delta == 0) return;
  if (delta > 0) {
    if (s.stackScroll <= 1) {
      s.stackScroll = 1;
      player_.host.beep();
      return;
    }
    --s.stackScroll;
  } else {
    if (s.StackSlots[STACK_SLOTS] == 0 || nextVisible(player_.module, s.StackSlots[STACK_SLOTS], player_.viewer()) == 0) {
      player_.host.beep();
      return;
    }
    ++s.stackScroll;
  }
  listStack(s.shownStackHead);
}

bool Movement::carriedCounterDrawn() const {
  // A full repaint marks the counter as not drawn by clearing its position.
  return player_.state.carriedImageX != 0 || player_.state.carriedImageY != 0;
}

void Movement::drawCarriedCounter(int x, int y) {
  GameState& s = player_.state;
  if (!carrying() || !counterAllowed_ || carriedCounterDrawn()) return;
  const Point at = s.replayRunning ? Point{x, y} : Point{x + CARRIED_OFFSET_X, y + CARRIED_OFFSET_Y};
  // The counter is never drawn at (0, 0), so the position doubles as the drawn mark.
  if (at.x == 0 && at.y == 0) return;
  const Rect under = Rect::fromSize(at.x - 2, at.y - 3, CARRIED_BACKGROUND_SIZE, CARRIED_BACKGROUND_SIZE);
  background_.copyFrom(window_.surface(), background_.bounds(), under);
  // A lifted forcepool can carry units hidden from this viewer: the counter under the mouse
  // shows the first one he may see, or none.
  if (const int shown = firstVisible(player_.module, s.carriedHead, player_.viewer())) map_.drawCounter(shown, at.x, at.y);
  s.carriedImageX = at.x;
  s.carriedImageY = at.y;
}

void Movement::restoreCarriedBackground() {
  GameState& s = player_.state;
  if (!carriedCounterDrawn()) return;
  const Rect under = Rect::fromSize(s.carriedImageX - 2, s.carriedImageY - 3, CARRIED_BACKGROUND_SIZE, CARRIED_BACKGROUND_SIZE);
  window_.surface().copyFrom(background_, under, background_.bounds());
  window_.present(under);
  s.carriedImageX = 0;
  s.carriedImageY = 0;
}

void Movement::carriedMouseMove(int x, int y) {
  mouseAt(x, y);
  restoreCarriedBackground();
  drawCarriedCounter(x, y);
}

void Movement::redrawCarriedCounter() {
  restoreCarriedBackground();
  drawCarriedCounter(mouse_.x, mouse_.y);
}

}  // namespace brx
