#pragma once

#include <functional>

namespace brx {

struct Editor;
class EditableSheet;

// Unit Functions / Edit Units: the Define Units dialog (155) on the module's units, with
// the counter images taken from the working sheet, which Unit Images edits
// (`pickColours` as for the Unit Editor). Refused with message 16 while the Coordinates
// procedure waits for its click. Every change applies at once.
void runDefineUnitsDialog(Editor& editor, EditableSheet& sheet, const std::function<void()>& pickColours = {});

}  // namespace brx
