#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"
#include "tools/demo_module/sheet_layout.h"

namespace brx::demo {

// Terrain numbers the demo module stores with its hexes.
enum class Terrain : uint8_t { Clear = 1, Woods = 2, Hills = 3, Town = 4 };

// A map hex by column and row, both from 1; odd rows sit half a hex to the right.
struct Hex {
  int column = 0;
  int row = 0;
  friend bool operator==(const Hex&, const Hex&) = default;
};

// The six hexes around h, whether on the map or not.
std::vector<Hex> neighbours(Hex h);

struct Town {
  std::string name;  // the hex's alternate name
  Hex hex;
};

// The battlefield of the demo scenario.
struct DemoMap {
  int columns = 0;
  int rows = 0;
  std::vector<Terrain> terrain;     // row by row from (1, 1)
  std::vector<Town> towns;
  std::vector<int> riverWestColumn;  // per row (index row - 1): the last hex west of the river
  std::vector<std::vector<Hex>> roads;  // waypoints; the ends may lie one hex off the map
  std::vector<std::vector<Hex>> streams;  // waypoints, from the source to a hex across the river

  bool onMap(Hex h) const { return h.column >= 1 && h.column <= columns && h.row >= 1 && h.row <= rows; }
  Terrain at(Hex h) const { return terrain[static_cast<size_t>(h.row - 1) * columns + (h.column - 1)]; }
  bool westOfRiver(Hex h) const { return h.column <= riverWestColumn[static_cast<size_t>(h.row - 1)]; }
};

DemoMap makeDemoMap();

// Paints every hex of the map into the sheet's map area, then the streams, roads, river,
// bridges and towns over them.
void paintMap(Surface& sheet, const SheetLayout& layout, const DemoMap& map);

}  // namespace brx::demo
