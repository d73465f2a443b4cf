/*
 * Numbers the cells of a module and saves, restores and rebuilds its positions for a replay. A
 * caller backs up the live position, resets the module to the start of the record and later
 * restores the backup. Flat cell indexes let the stack heads be kept in plain lists. The reset
 * rebuilds the stacks from the start links and cuts links that would not form proper lists.
 */
#include "player/replay/replay_position.h"

#include <algorithm>

namespace brx {

int cellCount(const Module& module) { return module.hexes.columns() * module.hexes.holdingRow() + 1; }

int cellIndex(const Module& module, int col, int row) {
  const HexTable& t = module.hexes;
  // The attack box, column 0 of the holding row, takes the last index; the formula would give it
  // that of the last cell one row above. With 6 columns, (2,3) gets 2 * 6 + 1 = 13.
  if (row == t.holdingRow() && col == 0) return cellCount(module) - 1;
  return (row - 1) * t.columns() + (col - 1);
}

HexRecord& cellAt(Module& module, int index) {
  HexTable& t = module.hexes;
  if (index == cellCount(module) - 1) return t.attackBox();
  return t.cell(index % t.columns() + 1, index / t.columns() + 1);
}

UnitSnapshot snapshotOf(const UnitRecord& u) {
  // The values go in by position, so their order must match the fields of UnitSnapshot, and
  // restoreUnit must cover the same ones.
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
  // The smaller size is the bound, so a backup of another size does not reach past either table.
  const size_t units = std::min(module.units.size(), b.units.size());
  for (size_t n = 0; n < units; ++n) {
    restoreUnit(module.units[n], b.units[n]);
    module.units[n].pickupNext = b.pickupNext[n];
  }
  const int cells = std::min(cellCount(module), static_cast<int>(b.heads.size()));
  for (int i = 0; i < cells; ++i) cellAt(module, i).stackHead = b.heads[static_cast<size_t>(i)];
  carriedHead = b.carriedHead;
}

namespace {

// The nearest table cell to a start cell read from a file.
void bringIntoTable(const HexTable& t, uint8_t& col, uint8_t& row) {
  // The row is settled first, because column 0 is kept in the holding row alone. On a 6 x 5 map
  // (200,9) becomes (6,5).
  if (row > t.holdingRow()) row = static_cast<uint8_t>(t.rows());
  if (row == 0) row = 1;
  if (col > t.columns()) col = static_cast<uint8_t>(t.columns());
  if (col == 0 && row != t.holdingRow()) col = 1;
}

}  // namespace

void resetToStartOfRecord(Module& module) {
  const int count = module.unitCount;
  for (int n = 1; n <= count; ++n) {
    UnitRecord& u = module.unit(n);
    u.posCol = u.startCol;
    u.posRow = u.startRow;
    bringIntoTable(module.hexes, u.posCol, u.posRow);
    u.facing = u.startFacing;
    u.step = u.startStep;
    u.next = u.startNext;
    // The high nibble, the visibility at the start, replaces the current low one: 0x2F becomes
    // 0x22.
    u.visibility = static_cast<uint8_t>((u.visibility & 0xF0) | (u.visibility >> 4));
  }
  module.hexes.forEach([](HexRecord& c) { c.stackHead = 0; });

  // Each unit keeps at most one predecessor, in its own cell.
  const auto sameCell = [&](int a, int b) {
    const UnitRecord& x = module.unit(a);
    const UnitRecord& y = module.unit(b);
    return x.posCol == y.posCol && x.posRow == y.posRow;
  };
  std::vector<uint8_t> linked(static_cast<size_t>(count) + 1, 0);
  for (int n = 1; n <= count; ++n) {
    UnitRecord& u = module.unit(n);
    const int to = u.next;
    // The first unit in number order to claim a successor keeps it. Cutting links between cells
    // keeps each chain in one cell, so one tail per cell is enough.
    if (module.isUnit(to) && to != n && !linked[static_cast<size_t>(to)] && sameCell(n, to))
      linked[static_cast<size_t>(to)] = 1;
    else
      u.next = 0;
  }

  std::vector<uint16_t> tail(static_cast<size_t>(cellCount(module)), 0);
  std::vector<uint8_t> placed(static_cast<size_t>(count) + 1, 0);
  // Hangs the chain from `first` below its cell's stack; a link back into a placed unit
  // (only inside a loop) is cut.
  const auto place = [&](int first) {
    const UnitRecord& top = module.unit(first);
    const size_t c = static_cast<size_t>(cellIndex(module, top.posCol, top.posRow));
    if (tail[c] == 0)
      module.cell(top.posCol, top.posRow).stackHead = static_cast<uint16_t>(first);
    else
      module.unit(tail[c]).next = static_cast<uint16_t>(first);
    int n = first;
    placed[static_cast<size_t>(n)] = 1;
    while (module.isUnit(module.unit(n).next) && !placed[module.unit(n).next]) {
      n = module.unit(n).next;
      placed[static_cast<size_t>(n)] = 1;
    }
    module.unit(n).next = 0;
    tail[c] = static_cast<uint16_t>(n);
  };
  // Tops go first. Since each unit has at most one predecessor, those still unplaced lie in loops,
  // which the second loop enters at their lowest number.
  for (int n = 1; n <= count; ++n)
    if (!linked[static_cast<size_t>(n)]) place(n);
  for (int n = 1; n <= count; ++n)
    if (!placed[static_cast<size_t>(n)]) place(n);
}

}  // namespace brx
