#pragma once

// Small modules built in code for the player's tests: a module file and its picture sheet
// in a fresh temporary folder, with colours that tell the sheet's areas apart on screen.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "common/dib.h"
#include "common/hex_geometry.h"
#include "common/module_file.h"
#include "platform/dialog_template.h"
#include "platform/file_io.h"
#include "platform/test_support/temp_folder.h"
#include "player/core/player.h"

namespace brx::testing {

// The control `id` of a template; a missing one fails the test and reads as a blank control.
inline const ControlSpec& controlOf(const DialogTemplate& t, int id) {
  static const ControlSpec missing;
  const ControlSpec* c = t.control(id);
  if (c == nullptr) ADD_FAILURE() << "no control " << id << " in template " << t.id;
  return c != nullptr ? *c : missing;
}

// A hex's centre on the main window's map, the map scrolled by (scrollCol, scrollRow).
inline Point hexCentre(int col, int row, int scrollCol = 0, int scrollRow = 0) {
  const Point corner = screenHexCorner(col, row, scrollCol, scrollRow);
  return {corner.x + 12, corner.y + 12};
}

// Sheet colours (palette entries of the 8-bit sheet).
inline constexpr Colour SHEET_GROUND{128, 128, 128};
inline constexpr Colour SHEET_MAP{0, 160, 0};
inline constexpr Colour SHEET_OVERVIEW{0, 0, 200};
inline constexpr Colour SHEET_FRAME{255, 0, 0};
inline constexpr Colour SHEET_MARKER{255, 255, 255};
inline constexpr Colour SHEET_UNIT_1{255, 0, 255};  // image 1: unit 1
inline constexpr Colour SHEET_UNIT_2{0, 255, 255};  // image 2: every other unit

struct TestModule {
  int columns = 10;
  int rows = 8;
  int units = MIN_UNITS;
  int version = MODULE_VERSION_CURRENT;  // anything above 122 is written into the header
  int mapTop = 120;
  int overviewWidth = 60;
  int overviewHeight = 40;
  bool withGraphics = true;

  ModuleContent content() const {
    ModuleContent c;
    c.ModuleId[0] = 'T';
    c.ModuleId[1] = 'S';
    c.ModuleId[2] = 1;
    c.columns = columns;
    c.rows = rows;
    c.unitCount = units;
    std::strcpy(c.ModuleInfo, "A module made by the shell's tests.\r\nSecond line.");
    const char* names[VALUE_COUNT] = {"Att", "Def", "Mov", "Rng", "Mor", "Sup"};
    for (int v = 0; v < VALUE_COUNT; ++v) std::strcpy(c.ValueNames[v], names[v]);
    // total, lowest, highest, none, total, total
    c.ValueTotalModes = 3 | (1 << 2) | (2 << 4) | (0 << 6) | (3 << 8) | (3 << 10);
    c.mapTop = mapTop;
    c.imageRows = 4;
    c.imageCols = 5;
    c.overviewWidth = overviewWidth;
    c.overviewHeight = overviewHeight;
    c.forcepoolCount = 2;
    std::strcpy(c.ForcepoolNames[0], "Reinforcements");
    std::strcpy(c.ForcepoolNames[1], "Eliminated");
    c.allocate();
    for (int r = 1; r <= rows; ++r)
      for (int col = 1; col <= columns; ++col) {
        const std::string at = std::to_string(col) + "." + std::to_string(r);
        setFixedText(c.hex(col, r).hexName, "Hex " + at);
        setFixedText(c.hex(col, r).altHexName, "Alt " + at);
      }
    for (int n = 1; n <= c.unitCount; ++n) {
      UnitDefinition& u = c.units[static_cast<size_t>(n)];
      std::string name = "Unit " + std::to_string(n), alt = "U" + std::to_string(n);
      name.resize(UNIT_NAME_LENGTH, ' ');
      alt.resize(UNIT_NAME_LENGTH, ' ');
      setFixedText(u.name, name);
      setFixedText(u.altName, alt);
      u.stepImage[0] = n == 1 ? 1 : 2;
      u.stepValue[0][0] = static_cast<uint8_t>(n % 7);
    }
    return c;
  }

  int sheetWidth() const { return std::max(24 * columns + 13, 151 + 20 * 5); }
  int sheetHeight() const { return mapTop + 18 * rows + 7; }

  IndexedImage sheet() const {
    IndexedImage im;
    im.width = sheetWidth();
    im.height = sheetHeight();
    im.palette = {SHEET_GROUND, SHEET_MAP, SHEET_OVERVIEW, SHEET_FRAME, SHEET_MARKER, SHEET_UNIT_1, SHEET_UNIT_2};
    im.pixels.assign(static_cast<size_t>(im.width) * im.height, 0);
    auto fill = [&](int x0, int y0, int w, int h, uint8_t index) {
      for (int y = y0; y < y0 + h && y < im.height; ++y)
        for (int x = x0; x < x0 + w && x < im.width; ++x) im.pixels[static_cast<size_t>(y) * im.width + x] = index;
    };
    fill(0, 0, overviewWidth, overviewHeight, 2);
    fill(0, 100, 144, 2, 3);   // the horizontal frame strip
    fill(144, 0, 2, 100, 3);   // the vertical one
    fill(0, 102, 19, 16, 4);   // the stack marker
    fill(151, 1, 19, 16, 5);   // image 1
    fill(171, 1, 19, 16, 6);   // image 2
    fill(0, mapTop, im.width, im.height - mapTop, 1);
    return im;
  }

  // Writes <folder>/<name> and, unless left out, its graphics file; returns the module's path.
  std::string write(const std::string& folder, const std::string& name) const {
    const std::string path = folder + name;
    std::vector<uint8_t> bytes = encodeModule(content());
    bytes[6] = static_cast<uint8_t>(version);
    replaceFile(path, bytes);
    if (withGraphics) replaceFile(graphicsPathFor(path), encodeBmp8(sheet()));
    return path;
  }
};

// Loads a module written by TestModule::write into the player as start-up would, with
// every prompt off and nothing recorded yet. False when the sheet did not load.
inline bool openTestModule(Player& player, const std::string& path, const std::string& programFolder) {
  buildModel(readModuleFile(path).content, player.module);
  player.module.modulePath = path;
  player.module.moduleTitle = "test";
  const bool sheet = player.sheet.load(graphicsPathFor(path)).ok;
  player.prefs.promptFlags.fill(0);
  player.state.programFolder = programFolder;
  player.state.savedFlag = true;
  return sheet;
}

}  // namespace brx::testing
