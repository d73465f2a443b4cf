#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/module_file.h"
#include "platform/surface.h"
#include "common/sheet_layout.h"

namespace brx::demo {

// The bundled demo module, built in memory.
struct DemoModule {
  SheetLayout layout;
  ModuleContent content;
  Surface sheet;  // every pixel a colour of the 216-colour palette
};

DemoModule buildDemoModule();

// The graphics file: the sheet as the 8-bit bitmap the editor saves.
std::vector<uint8_t> encodeDemoGraphics(const Surface& sheet);

// Writes <folder>/Demo.kzf and its graphics file beside it, and the sheet as a PNG when
// pngPath is not empty. On failure returns false and says why in `error`.
bool writeDemoModule(const std::string& folder, const std::string& pngPath, std::string& error);

}  // namespace brx::demo
