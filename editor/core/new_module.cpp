#include "editor/core/new_module.h"

#include <algorithm>
#include <cstring>

#include "common/byte_codec.h"
#include "editor/core/hex_box.h"
#include "editor/core/sheet_sizes.h"

namespace brx {

NewModuleRequest clampedRequest(NewModuleRequest r) {
  r.columns = std::clamp(r.columns, NEW_MODULE_MIN_SIZE, MAX_COLUMNS);
  r.rows = std::clamp(r.rows, NEW_MODULE_MIN_SIZE, MAX_ROWS);
  if (r.rows % 2 == 1) r.rows = r.rows == MAX_ROWS ? r.rows - 1 : r.rows + 1;
  r.units = std::clamp(r.units, MIN_UNITS, MAX_UNITS);
  r.images = std::clamp(r.images, 0, NEW_MODULE_MAX_IMAGES_REQUEST);
  return r;
}

ModuleContent newModuleContent(const NewModuleRequest& request) {
  const NewModuleRequest r = clampedRequest(request);
  const NewSheetSizes sizes = newSheetSizes(r.columns, r.rows, r.images);
  ModuleContent m;
  m.version = MODULE_VERSION_CURRENT;
  m.columns = r.columns;
  m.rows = r.rows;
  m.unitCount = r.units;
  m.mapTop = sizes.mapTop;
  m.imageRows = sizes.imageRows;
  m.imageCols = sizes.imageCols;
  m.overviewWidth = sizes.overviewWidth;
  m.overviewHeight = sizes.overviewHeight;
  m.forcepoolCount = 1;
  setFixedText(m.ForcepoolNames[0], "Dead Pile");
  m.ValueTotalModes = 0x555;
  m.allocate();
  for (int row = 1; row <= m.rows; ++row)
    for (int c = 1; c <= m.columns; ++c) setFixedText(m.hex(c, row).hexName, defaultHexName(c, row));
  for (int u = 1; u <= m.unitCount; ++u) {
    UnitDefinition& unit = m.units[static_cast<size_t>(u)];
    // Names are kept blank-padded, as a load gives them back.
    setFixedText(unit.name, paddedUnitName({}));
    setFixedText(unit.altName, paddedUnitName({}));
    unit.stepImage[0] = 1;
  }
  return m;
}

WorkingSheet newModuleSheet(const ModuleContent& m) {
  const int width = (m.columns + 2) * 24;
  const int height = (m.mapTop - 1) + (m.rows + 3) * 18;
  WorkingSheet sheet(width, height, webPalette216(), 0);
  const uint8_t grey = sheet.nearest(SHEET_GREY);
  sheet.fill(sheet.bounds(), grey);

  // Hex (1, 1) is painted once and then stamped everywhere, itself included.
  const Point first = hexBoxCorner(m.mapTop, 1, 1);
  const uint8_t pale = sheet.nearest(NEW_HEX_COLOUR);
  for (int j = 0; j < HEX_BOX_SIZE; ++j)
    for (int i = 0; i < HEX_BOX_SIZE; ++i)
      if (inHexMask(i, j)) sheet.set(first.x + i, first.y + j, onHexBorder(i, j) ? sheet.nearest(colours::black) : pale);
  const std::vector<uint8_t> tile = sheet.read(hexBoxRect(first));
  for (int row = 1; row <= m.rows; ++row)
    for (int column = 1; column <= m.columns; ++column) stampHexMask(sheet, hexBoxCorner(m.mapTop, column, row), tile);

  const uint8_t white = sheet.nearest(colours::white);
  const ImageTable images(m.imageRows, m.imageCols);
  for (int i = 1; i <= m.imageRows * m.imageCols; ++i) sheet.fill(images.rect(i), white);

  // What a two-pixel pen draws from (0, 101) to (145, 101) and on to (145, 0): the view
  // frame's strips are copied from here.
  const uint8_t red = sheet.nearest(colours::red);
  sheet.fill({0, 100, 145, 102}, red);
  sheet.fill({144, 0, 146, 102}, red);
  // The stack marker, a one-pixel polyline (16, 102) (18, 102) (18, 117) (0, 117) (0, 114).
  const uint8_t marker = sheet.nearest(MARKER_COLOUR);
  sheet.fill({16, 102, 18, 103}, marker);
  sheet.fill({18, 102, 19, 117}, marker);
  sheet.fill({1, 117, 19, 118}, marker);
  sheet.fill({0, 115, 1, 118}, marker);
  return sheet;
}

}  // namespace brx
