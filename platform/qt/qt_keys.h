#pragma once

#include <Qt>

#include "platform/keys.h"

class QKeyEvent;

namespace brx {

// The vk code the programs' key tables use for a Qt key, or 0 when they have none.
// Shifted symbols of the main keyboard give the code of their key ('!' is '1', '+' is the
// = key), as the key-down codes of the platform the programs were written for do.
int vkFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers);

// key 0 when the key has no code, and for Alt combinations.
KeyEvent keyEventFromQt(const QKeyEvent& event);

}  // namespace brx
