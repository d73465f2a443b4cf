#pragma once

namespace brx {

struct Editor;

// Unit Functions / Add additional units: the Add Units dialog (169). The table grows to at
// most 32,767 units; beyond, a "Caution" box says the number was cut.
void runAddUnitsDialog(Editor& editor);

}  // namespace brx
