#pragma once

#include "common/editable_sheet.h"
#include "common/module_file.h"
#include "common/sheet_layout.h"

namespace brx {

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

// The sheet layout a module's content describes (a loaded module's own numbers).
SheetLayout layoutOf(const ModuleContent& content);

// The sheet of a new module (the editor's new sheet of its layout).
inline EditableSheet newModuleSheet(const ModuleContent& content) { return newSheet(layoutOf(content)); }

}  // namespace brx
