#pragma once

// A headless editor for one dialog's tests, and the module sizes those tests start from.

#include "common/sheet_layout.h"
#include "editor/core/editor.h"
#include "editor/test_support/temp_folder.h"
#include "platform/headless/headless_host.h"

namespace brx::editor_testing {

// The editor on the scripted backend, its program folder a fresh temporary folder.
struct HeadlessEditor {
  TempFolder folder;
  HeadlessHost host{folder.str()};
  Editor editor{host};
};

// Gives `m` a map of columns x rows and the image band a new sheet of that map has (126
// images), and returns that sheet; the records are the caller's to allocate.
inline EditableSheet layOutModule(ModuleContent& m, int columns, int rows) {
  m.columns = columns;
  m.rows = rows;
  const SheetLayout layout = newSheetLayout(columns, rows, 126);
  m.imageRows = layout.imageRows;
  m.imageCols = layout.imageCols;
  m.mapTop = layout.mapTop;
  return newSheet(layout);
}

}  // namespace brx::editor_testing
