#pragma once

// The left panel and the map of the main window without the window's routing: the real
// template and menu, the map view, the stack list and the unit commands over a small module
// in a fresh folder, for the tests of the unit commands and of undo.

#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "common/module_file.h"
#include "platform/headless/headless_host.h"
#include "player/map/map_geometry.h"
#include "player/map/map_view.h"
#include "player/map/movement.h"
#include "player/map/unit_commands.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "resources/player_main_window.h"

namespace brx::testing {

struct UnitRig {
  explicit UnitRig(int units = MIN_UNITS) {
    module.units = units;
    const std::string path = module.write(folder.str(), "units.kzf");
    openTestModule(player, path, folder.str());
    // Every unit starts off the map so that each test builds the stacks it needs.
    for (int col = 1; col <= player.module.columns; ++col)
      for (int row = 1; row <= player.module.rows; ++row) player.module.cell(col, row).stackHead = 0;
    movement.setUnitCommands(&commands);
    window.resizeClient({632, 409});
    map.repaint();
  }

  Module& m() { return player.module; }
  GameState& s() { return player.state; }
  UnitRecord& unit(int n) { return player.module.unit(n); }

  // The units, top first, become the stack of the cell, which is also their start cell.
  void stack(int col, int row, const std::vector<int>& units) {
    m().cell(col, row).stackHead = static_cast<uint16_t>(units.empty() ? 0 : units[0]);
    for (size_t i = 0; i < units.size(); ++i) {
      UnitRecord& u = unit(units[i]);
      u.next = static_cast<uint16_t>(i + 1 < units.size() ? units[i + 1] : 0);
      u.posCol = u.startCol = static_cast<uint8_t>(col);
      u.posRow = u.startRow = static_cast<uint8_t>(row);
    }
  }

  Point centre(int col, int row) {
    const MapGeometry& g = map.geometry();
    return hexCentre(col, row, g.scrollCol, g.scrollRow);
  }
  void click(int col, int row) {
    const Point at = centre(col, row);
    map.mouseMove(at.x, at.y);
    movement.mapClick(at.x, at.y, false);
  }
  // A double-click: its first click, then the double-click itself.
  void doubleClick(int col, int row) {
    click(col, row);
    movement.mapDoubleClick();
  }

  std::vector<int> stackOf(int col, int row) { return listUnitsOf(m().cell(col, row).stackHead); }
  std::vector<int> carried() { return listUnitsOf(s().carriedHead); }
  std::vector<int> listUnitsOf(uint16_t head) {
    std::vector<int> units;
    for (int n = head; m().isUnit(n) && units.size() <= static_cast<size_t>(m().unitCount); n = unit(n).next)
      units.push_back(n);
    return units;
  }

  std::vector<uint8_t> record() {
    std::ifstream in(movement.recorder().path(), std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  TempFolder folder;
  TestModule module;
  HeadlessHost host{folder.str()};
  Player player{host};
  Dialog window{mainWindowTemplate(), &mainMenuTemplate()};
  MapView map{player, window};
  Movement movement{player, window, map};
  UnitCommands commands{player, window, map, movement};
};

}  // namespace brx::testing
