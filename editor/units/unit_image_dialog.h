#pragma once

#include <functional>

namespace brx {

struct Editor;
class EditableSheet;

// The Unit Editor (dialog 156): a pixel editor for the image cells of the working sheet,
// opened on `image`. `pickColours` opens the colour picker on the editor's two colours
// (a left click on the colour display). Changes go straight into the sheet.
void runUnitImageEditor(Editor& editor, EditableSheet& sheet, int image, const std::function<void()>& pickColours);

}  // namespace brx
