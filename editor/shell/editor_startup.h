#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/host.h"

namespace brx {

struct Editor;

struct EditorOptions {
  std::string modulePath;             // opened first instead of the start dialog
  std::optional<uint32_t> seed;       // the module identity's generator; else the clock
};

// BRXEdit from start to end: the start dialog (New or Load), the module, the main window
// until it closes. A load that fails goes back to the start dialog. Returns the exit code.
int runEditor(Host& host, const EditorOptions& options);
// The same with a caller's Editor, so that a test or the tool can look at it afterwards.
int runEditor(Editor& editor, const EditorOptions& options);

// The New Module dialog and the empty module it asks for; false on Cancel.
bool createModule(Editor& editor);
// Asks for a module file to open; empty when the dialog gave none (its error shown).
std::string chooseModule(Editor& editor);
// Loads a module file and its sheet, showing every message; false when it cannot open,
// and the module being edited stays as it was. A loaded module is the newest recent one.
bool loadModule(Editor& editor, const std::string& path);

}  // namespace brx
