#pragma once

namespace brx {

struct Editor;

// Map Functions / Edit Forcepools: the Edit Forcepools dialog (147) on the module. Refused
// with message 16 while the Coordinates procedure waits for its click.
void runForcepoolsDialog(Editor& editor);

}  // namespace brx
