#pragma once

#include <optional>
#include <string>
#include <vector>

#include "common/editable_sheet.h"
#include "common/sheet_import.h"
#include "common/sheet_layout.h"
#include "platform/surface.h"

namespace brx {

// A map picture (a scanned or drawn board) put into the map area of a module's sheet: the
// image band with the counter images stays as it is, the hex grid is drawn over the
// picture as a new sheet has it, and the overview is made again from the new map.

// The centre of a module hex as it lies on the picture, in picture pixels.
struct HexOnPicture {
  int column = 0;
  int row = 0;
  double x = 0;
  double y = 0;
};

// Where the picture goes: sheet = picture x scale + offset, each way.
struct MapPlacement {
  double scaleX = 1, scaleY = 1;
  double offsetX = 0, offsetY = 0;
};

// The centre of hex (c, r)'s box in the sheet.
Point sheetHexCentre(int mapTop, int column, int row);
// The map area of the sheet: below the image band, the whole width.
Rect mapArea(const SheetLayout& layout);

// The picture scaled and moved so that the centres of the two hexes land on the module's
// hex centres. One scale serves both ways when the hexes share a column or a row on the
// picture. An error names what is wrong (a hex off the map, the same hex twice, a
// mirrored picture, or a scale beyond reason).
std::optional<MapPlacement> placementFromHexes(const SheetLayout& layout, const HexOnPicture& first,
                                               const HexOnPicture& second, std::string& error);
// Without hexes: the picture stretched over the whole map area.
MapPlacement placementToFill(const SheetLayout& layout, Size picture);

// Where a sheet point lands on the picture under a placement.
inline double pictureX(const MapPlacement& p, double sheetX) { return (sheetX - p.offsetX) / p.scaleX; }
inline double pictureY(const MapPlacement& p, double sheetY) { return (sheetY - p.offsetY) / p.scaleY; }

enum class MapPalette { Sheet, MadeForPicture };

struct MapImportOptions {
  MapPlacement placement;
  MapPalette palette = MapPalette::Sheet;
  std::optional<Colour> gridColour = colours::black;  // none: no grid drawn
};

struct MapImportResult {
  bool ok = false;
  std::string error;
  EditableSheet sheet;  // the whole new sheet
  bool paletteChanged = false;
  SheetImportResult colours;  // how the map's colours met the palette (its sheet is empty)
};

// The picture in the map area of `sheet`, onto the sheet's palette, or onto a palette made
// for the picture that keeps every colour the image band uses at its index (so the
// counter images keep their bytes and their colours) and the sheet's own colours.
// Pixels of the map area the picture does not cover get the sheet's ground grey.
MapImportResult importMapPicture(const Surface& picture, const EditableSheet& sheet, const SheetLayout& layout,
                                 const MapImportOptions& options);

// One line for the user: how many colours, the largest colour change.
std::string describeMapImport(const MapImportResult& result);

}  // namespace brx
