#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "common/hex_geometry.h"
#include "common/sheet_layout.h"

namespace brx::demo {

// Terrain numbers the demo module stores with its hexes.
enum class Terrain : uint8_t { Clear = 1, Woods = 2, Hills = 3, Town = 4 };

struct Town {
  std::string name;  // the hex's alternate name
  Cell hex;
};

// The battlefield of the demo scenario.
struct DemoMap {
  int columns = 0;
  int rows = 0;
  std::vector<Terrain> terrain;     // row by row from (1, 1)
  std::vector<Town> towns;
  std::vector<int> riverWestColumn;  // per row (index row - 1): the last hex west of the river
  std::vector<std::vector<Cell>> roads;  // waypoints; the ends may lie one hex off the map
  std::vector<std::vector<Cell>> streams;  // waypoints, from the source to a hex across the river

  bool onMap(Cell h) const { return h.onMap(columns, rows); }
  Terrain at(Cell h) const { return terrain[static_cast<size_t>(h.row - 1) * columns + (h.col - 1)]; }
  bool westOfRiver(Cell h) const { return h.col <= riverWestColumn[static_cast<size_t>(h.row - 1)]; }
};

DemoMap makeDemoMap();

// Paints every hex of the map into the sheet's map area, then the streams, roads, river,
// bridges and towns over them.
void paintMap(Surface& sheet, const SheetLayout& layout, const DemoMap& map);

}  // namespace brx::demo
