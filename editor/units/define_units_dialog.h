#pragma once

namespace brx {

struct Editor;
class EditableSheet;

// Unit Functions / Edit Units: the Define Units dialog (155) on the module's units, with
// the counter images taken from the working sheet. Refused with message 16 while the
// Coordinates procedure waits for its click. Every change applies at once.
void runDefineUnitsDialog(Editor& editor, const EditableSheet& sheet);

}  // namespace brx
