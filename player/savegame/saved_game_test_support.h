#pragma once

#include <string>
#include <vector>

#include "common/module_model.h"
#include "player/savegame/stack_repair.h"

namespace brx::test {

// A small module: 5 x 4 hexes, 40 units, decks 0 and 3 with cards.
inline Module smallModule() {
  Module m;
  m.ModuleId[0] = 'a';
  m.ModuleId[1] = 'b';
  m.ModuleId[2] = 'c';
  m.columns = 5;
  m.rows = 4;
  m.unitCount = 40;
  m.forcepoolCount = 2;
  m.DeckSizes[0] = 3;
  m.DeckSizes[3] = 2;
  m.allocate();
  return m;
}

// What is unsound about the stacks, empty when nothing: every unit must be in exactly one
// list, on the cell it stands on.
inline std::string liveStackFault(const Module& m) {
  const int n = m.unitCount;
  const auto at = [&m](int k) -> const UnitRecord& { return m.units[static_cast<size_t>(k)]; };
  std::vector<int> listed(static_cast<size_t>(n) + 1, 0);
  for (int row = 1; row <= m.rows + 1; ++row)
    for (int col = row == m.rows + 1 ? 0 : 1; col <= m.columns; ++col) {
      int steps = 0;
      for (int k = m.cell(col, row).stackHead; k; k = at(k).next) {
        if (k > n || ++steps > n) return "the list on " + std::to_string(col) + "," + std::to_string(row) + " loops";
        if (++listed[static_cast<size_t>(k)] > 1) return "unit " + std::to_string(k) + " is in two lists";
        if (at(k).posCol != col || at(k).posRow != row)
          return "unit " + std::to_string(k) + " is listed on " + std::to_string(col) + "," + std::to_string(row);
      }
    }
  for (int k = 1; k <= n; ++k)
    if (listed[static_cast<size_t>(k)] == 0) return "unit " + std::to_string(k) + " is in no list";
  return {};
}

// The same for the start-of-record lists after a load: none may loop or share a tail, each
// stays on one start cell, and the head mark is on exactly their heads.
inline std::string startStackFault(const Module& m) {
  const int n = m.unitCount;
  const auto at = [&m](int k) -> const UnitRecord& { return m.units[static_cast<size_t>(k)]; };
  std::vector<int> startLinked(static_cast<size_t>(n) + 1, 0);
  for (int k = 1; k <= n; ++k) {
    const int s = at(k).startNext;
    if (s > n) return "a start link leaves the table";
    if (s == 0) continue;
    if (++startLinked[static_cast<size_t>(s)] > 1) return "two start links into unit " + std::to_string(s);
    if (at(s).startCol != at(k).startCol || at(s).startRow != at(k).startRow) return "a start link into another start cell";
  }
  int reached = 0;
  for (int k = 1; k <= n; ++k) {
    if (at(k).flags & FLAG_VISITED_MARK) return "unit " + std::to_string(k) + " keeps the visited mark";
    const bool head = startLinked[static_cast<size_t>(k)] == 0;
    if (head != ((at(k).flags & FLAG_HEAD_MARK) != 0)) return "unit " + std::to_string(k) + " has a wrong head mark";
    if (head)
      for (int u = k; u && reached <= n; u = at(u).startNext) ++reached;
  }
  return reached == n ? std::string() : "a start list loops";
}

inline std::string stackFault(const Module& m) {
  std::string fault = liveStackFault(m);
  return fault.empty() ? startStackFault(m) : fault;
}

}  // namespace brx::test
