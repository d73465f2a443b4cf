/*
 * Numbers a module's cells, copies its position out and back, and resets it to the start of the
 * record. A backup stores stack heads by cell number, so taking and restoring one both go through
 * the same numbering. Restoring writes links and heads back as they were, while the reset rewrites
 * unit fields and then has the stacks rebuilt from them. The rest places and draws a lifted
 * counter.
 */
#include "player/replay/replay_position.h"

#include <algorithm>

#include "player/map/map_view.h"
#include "player/map/stacks_rebuild.h"

namespace brx {

int cellCount(const Module& module) { return module.hexes.columns() * module.hexes.holdingRow() + 1; }

// With 10 columns and holding row 8, cell (3, 2) gets 1 * 10 + 2 = 12 and the attack box, column 0
// of the holding row, gets 80. Without its own case the box would get 69, the number of cell (10,
// 7).
int cellIndex(const Module& module, int col, int row) {
  const HexTable& t = module.hexes;
  if (row == t.holdingRow() && col == 0) return cellCount(module) - 1;
  return (row - 1) * t.columns() + (col - 1);
}

// Undoes cellIndex: with 10 columns, 12 gives column 12 % 10 + 1 = 3 and row 12 / 10 + 1 = 2.
HexRecord& cellAt(Module& module, int index) {
  HexTable& t = module.hexes;
  if (index == cellCount(module) - 1) return t.attackBox();
  return t.cell(index % t.columns() + 1, index / t.columns() + 1);
}

UnitSnapshot snapshotOf(const UnitRecord& u) {
  return {u.posCol, u.posRow, u.facing, u.visibility, u.step, u.next, u.flags};
}

void restoreUnit(UnitRecord& u, const UnitSnapshot& s) {
  u.posCol = s.posCol;
  u.posRow = s.posRow;
  u.facing = s.facing;
  u.visibility = s.visibility;
  u.step = s.step;
  u.next = s.next;
  u.flags = s.flags;
}

ReplayBackup takeBackup(const Module& module, uint16_t carriedHead) {
  ReplayBackup b;
  b.units.reserve(module.units.size());
  b.pickupNext.reserve(module.units.size());
  for (const UnitRecord& u : module.units) {
    b.units.push_back(snapshotOf(u));
    b.pickupNext.push_back(u.pickupNext);
  }
  Module& m = const_cast<Module&>(module);  // cellAt only reads here
  const int cells = cellCount(module);
  b.heads.resize(static_cast<size_t>(cells));
  for (int i = 0; i < cells; ++i) b.heads[static_cast<size_t>(i)] = cellAt(m, i).stackHead;
  b.carriedHead = carriedHead;
  return b;
}

void restoreBackup(Module& module, const ReplayBackup& b, uint16_t& carriedHead) {
  const size_t units = std::min(module.units.size(), b.units.size());
  for (size_t n = 0; n < units; ++n) {
    restoreUnit(module.units[n], b.units[n]);
    module.units[n].pickupNext = b.pickupNext[n];
  }
  const int cells = std::min(cellCount(module), static_cast<int>(b.heads.size()));
  for (int i = 0; i < cells; ++i) cellAt(module, i).stackHead = b.heads[static_cast<size_t>(i)];
  carriedHead = b.carriedHead;
}

void resetToStartOfRecord(Module& module) {
  for (int n = 1; n <= module.unitCount; ++n) {
    UnitRecord& u = module.unit(n);
    u.posCol = u.startCol;
    u.posRow = u.startRow;
    u.facing = u.startFacing;
    u.step = u.startStep;
    u.next = u.startNext;
    // The high four bits keep the start visibility, so the reset can be repeated: 0x21 becomes
    // 0x22.
    u.visibility = static_cast<uint8_t>((u.visibility & 0xF0) | (u.visibility >> 4));
  }
  rebuildCellStacks(module);
}

Point replayCellPoint(const MapView& map, const Module& module, int col, int row, Point holding) {
  if (!module.hexes.isMapCell(col, row)) return holding;
  const MapGeometry g = map.geometry();
  const Point at = g.screenCorner(col, row);
  const Rect view = g.mapDestination();
  // std::clamp requires an upper bound not below the lower one; std::max keeps that true for an
  // inverted view.
  return {std::clamp(at.x, view.left, std::max(view.left, view.right)),
          std::clamp(at.y, view.top, std::max(view.top, view.bottom))};
}

void drawLiftedStack(MapView& map, const Module& module, int unit, int col, int row) {
  if (!module.isUnit(unit) || !module.hexes.contains(col, row)) return;
  const Point at = replayCellPoint(map, module, col, row);
  map.drawCounter(unit, at.x, at.y);
}

}  // namespace brx
