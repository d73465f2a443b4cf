#pragma once

namespace brx {

struct Editor;

// File / Import Sheet Picture: a PNG or BMP of the sheet's size, drawn in any paint
// program, becomes the working sheet with each colour at its nearest entry of the sheet's
// palette; a message says how far the colours moved. One step of Undo and Redo. Refused
// with message 16 while something waits for a click. True when the sheet changed.
bool importSheetPictureCommand(Editor& editor);

}  // namespace brx
