#pragma once

namespace brx {

struct Editor;

// Card Functions / Edit Cards: the Edit Cards dialog (174) on the module's card records.
void runCardDeckDialog(Editor& editor);

}  // namespace brx
