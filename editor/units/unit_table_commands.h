#pragma once

namespace brx {

struct Editor;

// File / Save Unit Table: the unit table written as text where the user chooses. Refused
// with message 16 while something waits for a click; a name holding a comma or a tab is
// named in a warning first, and an existing file is replaced only when the new one is
// complete.
void saveUnitTableCommand(Editor& editor);

// File / Load Unit Table: a table read back into the units' names, spare bytes and values.
void loadUnitTableCommand(Editor& editor);

}  // namespace brx
