#pragma once

#include "common/module_file.h"
#include "editor/core/working_sheet.h"

namespace brx {

inline constexpr Colour SHEET_GREY{204, 204, 204};
inline constexpr Colour NEW_HEX_COLOUR{255, 255, 204};
inline constexpr Colour MARKER_COLOUR{1, 1, 1};

// What the New Module dialog asks for.
struct NewModuleRequest {
  int columns = 20;
  int rows = 20;
  int units = MIN_UNITS;
  int images = 126;  // unit images wanted
};

// The smallest map the editor makes and the most images it grows the grid for.
inline constexpr int NEW_MODULE_MIN_SIZE = 20;
inline constexpr int NEW_MODULE_MAX_IMAGES_REQUEST = 1000;

// The request as a new module takes it: columns at least 20, rows at least 20 and even,
// units 33..32,767, images at most 1000.
NewModuleRequest clampedRequest(NewModuleRequest request);

// The empty module of a request: sizes and image grid of the new-sheet layout, default hex
// names, units with image 1 in step 1, the "Dead Pile" forcepool, every value's total mode
// 01.
ModuleContent newModuleContent(const NewModuleRequest& request);

// The sheet of a new module: grey ground, every map hex a pale hexagon with a black ring,
// white unit image cells, the red strips the view frame is copied from and the stack
// marker. The 216-colour cube is its palette. The overview stays grey until Make Overview.
WorkingSheet newModuleSheet(const ModuleContent& content);

}  // namespace brx
