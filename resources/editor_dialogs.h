#pragma once

#include "platform/dialog_template.h"

// The module editor's dialog and menu templates.
namespace brx {

const DialogTemplate& editorStartTemplate();           // 148
const DialogTemplate& newModuleTemplate();             // 165
const DialogTemplate& editorWindowTemplate();          // 102
const MenuTemplate& editorMenuTemplate();              // 129
const DialogTemplate& editorModuleInfoTemplate();      // 172
const DialogTemplate& editorAboutTemplate();           // 100
const DialogTemplate& coordinatesTemplate();           // 163
const DialogTemplate& defaultNamesTemplate();          // 173
const DialogTemplate& colourPickerTemplate();          // 150
const DialogTemplate& mapPictureTemplate();            // 190
const DialogTemplate& counterSheetTemplate();          // 191

// The label under the image field of dialog 165 as the template has it (before the first
// recomputation).
inline constexpr const char* NEW_MODULE_IMAGES_TEXT =
    "There are currently 154 unit images available.  If you think you will need more than this to represent "
    "all your units, enter the desired number of images here.  Remember, images may be used by more than one "
    "unit.";

}  // namespace brx
