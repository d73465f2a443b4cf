/*
 * Applies the unit state commands to unit records and keeps the stack list, the map counters and
 * the playback record in line with them. The free functions at the top change or total plain
 * records and touch no window. UnitCommands::handleMenu picks a command by its id. A recorded
 * command on carried units runs in three stages: beginCarried checks that it may run and writes
 * the pending move start, forEachCarried changes the units, and endCarried redraws and appends the
 * marker. Commands on all units skip these stages and need nothing carried.
 */
#include "player/map/unit_commands.h"

#include <algorithm>

#include "common/byte_codec.h"
#include "common/module_model.h"
#include "player/map/map_view.h"
#include "player/map/movement.h"
#include "player/map/stacks.h"
#include "player/core/playback_recorder.h"
#include "player/map/hidden_units.h"
#include "player/core/player_slots.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/core/preferences.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

constexpr uint8_t DIRECTION_BITS = 0x3F;
constexpr uint8_t FACE_CORNER_BIT = 0x40;
constexpr uint8_t FACING_SHOWN_BIT = 0x80;

// Step 0 counts as existing even when its image is 0. The bound is tested before the array is
// read, so a step one past the last is simply missing.
bool stepExists(const UnitRecord& unit, int n) { return n == 0 || (n < STEP_COUNT && unit.stepImage[n] != 0); }

// Replaces all six direction bits and keeps the corner and shown bits, so a caller may pass a
// value with stray higher bits.
void setDirection(UnitRecord& unit, uint8_t direction) {
  unit.facing = static_cast<uint8_t>((unit.facing & ~DIRECTION_BITS) | (direction & DIRECTION_BITS));
}

}  // namespace

// The search ends at step 1, so a unit drops to step 0 only when 0 itself is asked for. With steps
// 0, 1 and 5, asking for 3 tries 3 and 2 and takes 1. A number outside the range changes nothing.
void selectStep(UnitRecord& unit, int n) {
  if (n < 0 || n >= STEP_COUNT) return;
  for (int k = n; k >= 1; --k)
    if (stepExists(unit, k)) {
      unit.step = static_cast<uint8_t>(k);
      return;
    }
  if (n == 0) unit.step = 0;
}

void faceLeft(UnitRecord& unit) {
  if (!(unit.facing & FACING_SHOWN_BIT)) return;
  const uint8_t d = unit.facing & DIRECTION_BITS;
  // Rotates right within six bits: 0x04 becomes 0x02, and 0x01 wraps to 0x20.
  setDirection(unit, d == 0 ? 0x01 : static_cast<uint8_t>((d >> 1) | ((d & 0x01) << 5)));
}

void faceRight(UnitRecord& unit) {
  if (!(unit.facing & FACING_SHOWN_BIT)) return;
  const uint8_t d = unit.facing & DIRECTION_BITS;
  // Rotates left within six bits. For 0x20 the shift gives 0x40 and the wrap 0x01; setDirection
  // drops the 0x40, which would otherwise set the corner bit.
  setDirection(unit, d == 0 ? 0x01 : static_cast<uint8_t>((d << 1) | (d >> 5)));
}

void setFacingShown(UnitRecord& unit, bool shown) {
  if (!shown) {
    unit.facing &= static_cast<uint8_t>(~FACING_SHOWN_BIT);
    return;
  }
  unit.facing |= FACING_SHOWN_BIT;
  // A shown facing must have a direction, so 0x40 becomes 0xC1. Turning the facing off keeps the
  // direction, and it comes back when the facing is shown again.
  if ((unit.facing & DIRECTION_BITS) == 0) setDirection(unit, 0x01);
}

void setFaceCorner(UnitRecord& unit, bool corner) {
  if (corner)
    unit.facing |= FACE_CORNER_BIT;
  else
    unit.facing &= static_cast<uint8_t>(~FACE_CORNER_BIT);
}

void flipFaceUp(UnitRecord& unit) {
  // A face without its front side stays as it is: a missing step draws no counter.
  if (unit.step < STEP_COUNT && unit.step % 2 == 1 && stepExists(unit, unit.step - 1)) --unit.step;
}

// Only an even step moves, so a unit that is already face-down on step 1 does not run on to step
// 2.
void flipFaceDown(UnitRecord& unit) {
  if (unit.step < STEP_COUNT && unit.step % 2 == 0 && stepExists(unit, unit.step + 1)) ++unit.step;
}

int nextValueTotalMode(int mode) {
  switch (mode & 3) {
    case 1: return 2;
    case 2: return 3;
    default: return 1;
  }
}

std::string valueMenuText(const Module& module, int v) {
  std::string text(fixedText(module.ValueNames[v], VALUE_NAME_LENGTH));
  switch (module.valueTotalMode(v)) {
    case 1: return text + "\tLowest";
    case 2: return text + "\tHighest";
    default: return text + "\tTotal";
  }
}

// The first visible unit sets each figure, so the lowest is not held at the initial 0. Values 3, 5
// and 4 give 3 as lowest, 5 as highest and 12 as total.
ValueTotals valueTotals(const Module& module, uint16_t head, const Viewer& viewer) {
  ValueTotals totals;
  for (const int n : listUnits(module, head)) {
    const UnitRecord& unit = module.unit(n);
    if (!isVisible(unit, viewer)) continue;
    for (int v = 0; v < VALUE_COUNT; ++v) {
      const int mode = module.valueTotalMode(v);
      const int value = currentValue(unit, v);
      int& figure = totals.figures[static_cast<size_t>(v)];
      if (mode == 0)
        figure = 0;
      else if (totals.units == 0)
        figure = value;
      else if (mode == 1)
        figure = std::min(figure, value);
      else if (mode == 2)
        figure = std::max(figure, value);
      else
        figure += value;
    }
    // Counted only after all values of the unit are in, because units == 0 marks the first visible
    // unit for every value. A hidden unit at the head therefore does not take that place.
    ++totals.units;
  }
  return totals;
}

std::string unitCountText(int units) { return std::to_string(units) + (units == 1 ? " unit" : " units"); }

void showValueTotals(Player& player, Dialog& window, uint16_t head) {
  const ValueTotals totals = valueTotals(player.module, head, player.viewer());
  for (int v = 0; v < VALUE_COUNT; ++v)
    window.setText(ID_VALUE_TOTAL_1 + v, std::to_string(totals.figures[static_cast<size_t>(v)]));
  window.setText(ID_UNIT_COUNT, unitCountText(totals.units));
}

UnitCommands::UnitCommands(Player& player, Dialog& window, MapView& map, Movement& movement)
    : player_(player), window_(window), map_(map), movement_(movement) {}

// The result says whether the id belongs here, not whether anything changed: a carried-unit
// command with nothing carried still returns true. The ranges rely on consecutive ids, so
// CMD_STEP_1 + 3 selects step 3.
bool UnitCommands::handleMenu(int id) {
  if (id >= CMD_STEP_1 && id <= CMD_STEP_6) {
    selectStepCommand(id - CMD_STEP_1);
    return true;
  }
  if (id >= CMD_VALUE_1 && id <= CMD_VALUE_6) {
    cycleValueMode(id - CMD_VALUE_1);
    return true;
  }
  switch (id) {
    // The six facing commands share one order: beginCarried, the change, endCarried with the
    // marker. Returning early leaves the units, the list and the record alone.
    case CMD_FACE_LEFT:
      if (!beginCarried()) return true;
      forEachCarried([](UnitRecord& u) { faceLeft(u); });
      endCarried(record::FACE_LEFT);
      return true;
    case CMD_FACE_RIGHT:
      if (!beginCarried()) return true;
      forEachCarried([](UnitRecord& u) { faceRight(u); });
      endCarried(record::FACE_RIGHT);
      return true;
    case CMD_FACE_CORNER:
      if (!beginCarried()) return true;
      forEachCarried([](UnitRecord& u) { setFaceCorner(u, true); });
      endCarried(record::FACE_CORNER);
      return true;
    case CMD_FACE_SIDE:
      if (!beginCarried()) return true;
      forEachCarried([](UnitRecord& u) { setFaceCorner(u, false); });
      endCarried(record::FACE_SIDE);
      return true;
    case CMD_FACING_ON:
      if (!beginCarried()) return true;
      forEachCarried([](UnitRecord& u) { setFacingShown(u, true); });
      endCarried(record::FACING_ON);
      return true;
    case CMD_FACING_OFF:
      if (!beginCarried()) return true;
      forEachCarried([](UnitRecord& u) { setFacingShown(u, false); });
      endCarried(record::FACING_OFF);
      return true;
    case CMD_FLIP_CARRIED_UP: flipCarried(true); return true;
    case CMD_FLIP_CARRIED_DOWN: flipCarried(false); return true;
    case CMD_FLIP_ALL_UP: flipAll(true); return true;
    case CMD_FLIP_ALL_DOWN: flipAll(false); return true;
    case CMD_CLEAR_MOVEMENT_FLAGS: clearFlags(FLAG_MOVED); return true;
    case CMD_CLEAR_COMBAT_FLAGS: clearFlags(FLAG_COMBAT); return true;
    case CMD_ALT_UNIT_NAMES: toggleAltUnitNames(); return true;
    case CMD_ALT_HEX_NAMES: toggleAltHexNames(); return true;
    case CMD_SHOW_HELD_UNITS: showHeldUnits(); return true;
    case CMD_CHANGE_FACING_COLOUR: changeFacingColour(); return true;
    case CMD_HIDE_UNITS: hideCarriedUnits(player_, movement_); return true;
    case CMD_UNHIDE_UNITS: unhideCarriedUnits(player_, movement_); return true;
    default: return false;
  }
}

template <typename F>
void UnitCommands::forEachCarried(F&& f) {
  Module& m = player_.module;
  for (const int n : listUnits(m, player_.state.carriedHead)) f(m.unit(n));
}

bool UnitCommands::beginCarried() {
  // In combat mode the items are grayed, but their keys still arrive: units in the boxes
  // are not moving, so no move may be opened for them.
  if (player_.state.carriedHead == 0 || player_.state.phase == Phase::Combat) return false;
  // The markers carry no unit numbers, so the move start that names the units has to stand before
  // them in the record.
  movement_.recorder().flushPendingMoveStart();
  return true;
}

// Without a marker only the display is refreshed, as for the carried flips, which are recorded
// later.
void UnitCommands::endCarried(std::optional<uint8_t> marker, std::optional<uint8_t> value) {
  GameState& s = player_.state;
  movement_.showStack(s.carriedHead);
  // The counter under the mouse shows the head's new image and facing.
  movement_.redrawCarriedCounter();
  if (!marker) return;
  PlaybackRecorder& recorder = movement_.recorder();
  if (value)
    recorder.appendMarkerWithValue(*marker, *value);
  else
    recorder.appendMarker(*marker);
}

// The record gets the step asked for, not the one reached, since each unit may end on a different
// step.
void UnitCommands::selectStepCommand(int n) {
  if (!beginCarried()) return;
  forEachCarried([n](UnitRecord& u) { selectStep(u, n); });
  endCarried(record::STEP_SELECTED, static_cast<uint8_t>(n));
}

void UnitCommands::flipCarried(bool faceUp) {
  if (!beginCarried()) return;
  forEachCarried([faceUp](UnitRecord& u) { faceUp ? flipFaceUp(u) : flipFaceDown(u); });
  // Only the last flip of a move is recorded, at the put-down.
  player_.state.flippedUp = faceUp;
  // Both flags are written each time, so up followed by down leaves only flippedDown set.
  player_.state.flippedDown = !faceUp;
  endCarried(std::nullopt);
}

// Works without carried units and in combat mode too, and writes its marker at once. Unit numbers
// start at 1; a list head of 0 means no units.
void UnitCommands::flipAll(bool faceUp) {
  GameState& s = player_.state;
  Module& m = player_.module;
  for (int n = 1; n <= m.unitCount; ++n) faceUp ? flipFaceUp(m.unit(n)) : flipFaceDown(m.unit(n));
  movement_.recorder().appendMarker(faceUp ? record::ALL_FACE_UP : record::ALL_FACE_DOWN);
  movement_.showStack(s.shownStackHead);
  map_.repaint();
}

// Clears the flag on every unit, on the map or not, and appends no marker. The cell under the
// cursor is looked up only when both coordinates are nonzero.
void UnitCommands::clearFlags(uint8_t flag) {
  Module& m = player_.module;
  for (int n = 1; n <= m.unitCount; ++n) m.unit(n).flags &= static_cast<uint8_t>(~flag);
  const GameState& s = player_.state;
  if (s.cursorCol != 0 && s.cursorRow != 0) movement_.showStack(m.cell(s.cursorCol, s.cursorRow).stackHead);
}

void UnitCommands::toggleAltUnitNames() {
  GameState& s = player_.state;
  s.useAltUnitNames = !s.useAltUnitNames;
  // The menu text offers the opposite of what is now in use.
  window_.setMenuText(CMD_ALT_UNIT_NAMES, s.useAltUnitNames ? "Use Primary Unit Names" : "Use Alternate Unit Names");
  movement_.showStack(s.shownStackHead);
}

void UnitCommands::toggleAltHexNames() {
  GameState& s = player_.state;
  s.useAltHexNames = !s.useAltHexNames;
  window_.setMenuText(CMD_ALT_HEX_NAMES, s.useAltHexNames ? "Use Primary Hex Names" : "Use Alternate Hex Names");
}

// Changes no unit and writes nothing to the record, so it does without beginCarried and also runs
// in combat mode.
void UnitCommands::showHeldUnits() {
  GameState& s = player_.state;
  if (s.carriedHead == 0) return;
  if (map_.outlineOnScreen()) map_.redrawAround(s.cursorCol, s.cursorRow);
  s.stackScroll = 1;
  movement_.showStack(s.carriedHead);
}

void UnitCommands::cycleValueMode(int v) {
  Module& m = player_.module;
  const int shift = 2 * v;
  const int mode = nextValueTotalMode(m.valueTotalMode(v));
  // Each value has two bits, and the old mode is masked out before the new one goes in. With modes
  // 0x0F and v = 1 the shift is 2 and mode 3 becomes 1: 0x03 | 0x04 gives 0x07.
  m.ValueTotalModes = static_cast<uint16_t>((m.ValueTotalModes & ~(3 << shift)) | (mode << shift));
  setValueMenuTexts();
  updateValueTotals(player_.state.shownStackHead);
}

void UnitCommands::changeFacingColour() {
  GameState& s = player_.state;
  // The index wraps to 0 after the last colour. Index and colour are set together, before the
  // save, so that the new choice is what gets stored.
  s.facingColourIndex = static_cast<uint8_t>((s.facingColourIndex + 1) % FACING_COLOUR_COUNT);
  s.facingColour = tableColour(s.facingColourIndex);
  map_.repaint();
  savePreferences(player_);
}

void UnitCommands::updateValueTotals(uint16_t head) { showValueTotals(player_, window_, head); }

void UnitCommands::setValueMenuTexts() {
  for (int v = 0; v < VALUE_COUNT; ++v) window_.setMenuText(CMD_VALUE_1 + v, valueMenuText(player_.module, v));
}

}  // namespace brx
