#pragma once

#include <functional>

#include "common/module_file.h"
#include "editor/core/working_sheet.h"

namespace brx {

// Rebuilds the overview in the sheet's top-left corner: the 21 x 13 middle of every hex
// shrunk to 7 x 6 on a grey scratch sheet (odd rows 3 pixels further right), then the
// scratch stretched onto overviewWidth x overviewHeight. `rowStarted` hears each map row
// (from 1) before it is shrunk. Colour-on-colour throughout: pixels dropped, never blended.
void makeOverview(const ModuleContent& content, WorkingSheet& sheet,
                  const std::function<void(int row)>& rowStarted = {});

}  // namespace brx
