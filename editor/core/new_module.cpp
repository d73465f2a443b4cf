/*
 * Turns a request for a new module into its empty content, and any module's content back into the
 * layout of its sheet. newModuleContent clamps the request itself, so raw dialog values may go in,
 * then takes sizes from newSheetLayout, allocates, and fills in names and units. layoutOf starts
 * from the stored numbers alone, so it serves loaded modules as well.
 */
#include "editor/core/new_module.h"

#include <algorithm>
#include <cstring>

#include "common/byte_codec.h"
#include "common/sheet_layout.h"

namespace brx {

NewModuleRequest clampedRequest(NewModuleRequest r) {
  r.columns = std::clamp(r.columns, NEW_MODULE_MIN_SIZE, MAX_COLUMNS);
  r.rows = std::clamp(r.rows, NEW_MODULE_MIN_SIZE, MAX_ROWS);
  // An odd count goes up by one (21 becomes 22), except at MAX_ROWS, where it goes down to stay in
  // range.
  if (r.rows % 2 == 1) r.rows = r.rows == MAX_ROWS ? r.rows - 1 : r.rows + 1;
  r.units = std::clamp(r.units, MIN_UNITS, MAX_UNITS);
  r.images = std::clamp(r.images, 0, NEW_MODULE_MAX_IMAGES_REQUEST);
  return r;
}

ModuleContent newModuleContent(const NewModuleRequest& request) {
  const NewModuleRequest r = clampedRequest(request);
  const SheetLayout sizes = newSheetLayout(r.columns, r.rows, r.images);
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
  // The counts must be set before this; the loops below write into what it makes.
  m.allocate();
  for (int row = 1; row <= m.rows; ++row)
    for (int c = 1; c <= m.columns; ++c) setFixedText(m.hex(c, row).hexName, defaultHexName(c, row));
  // Starts at 1 because unit 0 stays the blank dummy.
  for (int u = 1; u <= m.unitCount; ++u) {
    UnitDefinition& unit = m.units[static_cast<size_t>(u)];
    // Names stay empty (NUL); only a loaded module's names come blank-padded.
    unit.stepImage[0] = 1;
  }
  return m;
}

SheetLayout layoutOf(const ModuleContent& m) {
  SheetLayout l;
  l.columns = m.columns;
  l.rows = m.rows;
  l.mapWidth = (m.columns + 2) * COLUMN_PITCH;
  l.mapHeight = (m.rows + 3) * ROW_PITCH;
  l.imageCols = m.imageCols;
  l.imageRows = m.imageRows;
  l.mapTop = m.mapTop;
  // The reverse of band + 1: mapTop 121 gives a band of 120.
  l.imageBandHeight = m.mapTop - 1;
  l.overviewWidth = m.overviewWidth;
  l.overviewHeight = m.overviewHeight;
  return l;
}

}  // namespace brx
