/*
 * Sizes the tables of a loaded module and puts its units in the start position: one chain through
 * next, from cell (1, 1) through units 1..unitCount, ended by 0.
 */
#include "common/module_model.h"

namespace brx {

HexTable::HexTable(int columns, int rows)
    : columns_(columns), rows_(rows), cells_(static_cast<size_t>(columns) * (rows + 1)) {}

void Module::allocate() {
  hexes = HexTable(columns, rows);
  units.assign(static_cast<size_t>(unitCount) + 1, UnitRecord{});
  images = ImageTable(imageRows, imageCols);
  resetUnitsToStart();
}

void Module::resetUnitsToStart() {
  for (int n = 1; n <= unitCount; ++n) {
    UnitRecord& u = units[static_cast<size_t>(n)];
    u.step = 0;
    u.facing = 0;
    u.visibility = VISIBILITY_INITIAL;
    u.flags = 0;
    u.declaration = 0;
    u.combatLink = 0;
    u.posCol = u.posRow = u.startCol = u.startRow = 1;
    u.startStep = 0;
    u.startFacing = 0;
    u.next = static_cast<uint16_t>(n < unitCount ? n + 1 : 0);
    u.startNext = u.next;
    u.pickupNext = 0;
  }
  // unit(n) gives entry 0 for a number outside 1..unitCount, so a stray write may have landed
  // there; this blanks it again.
  if (!units.empty()) units[0] = UnitRecord{};
  hexes.forEach([](HexRecord& c) { c.stackHead = 0; });
  if (unitCount > 0) hexes.cell(1, 1).stackHead = 1;
}

int currentValue(const UnitRecord& unit, int v) {
  // step is unsigned, so the upper check is enough: step 200 gives 0.
  if (v < 0 || v >= VALUE_COUNT || unit.step >= STEP_COUNT) return 0;
  return unit.stepValue[v][unit.step];
}

int currentImage(const UnitRecord& unit) {
  return unit.step < STEP_COUNT ? unit.stepImage[unit.step] : 0;
}

}  // namespace brx
