#pragma once

#include "platform/dialog_template.h"

namespace brx {

// Dialog 102, the player's main window: the left panel, the mode buttons along the top
// and the client surface the map is drawn on. Its caption is set to the module title when
// it opens.
const DialogTemplate& mainWindowTemplate();

// Menu 129 of the main window, with the key texts after the tabs and the items that start
// grayed.
const MenuTemplate& mainMenuTemplate();

}  // namespace brx
