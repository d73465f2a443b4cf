#pragma once

#include "platform/dialog_template.h"

namespace brx {

// ASCII Save Preferences (165). Ids are the numbers the handlers and the `brx play`
// scripts are written in: do not renumber.
inline constexpr int DLG_ASCII_PREFERENCES = 165;
inline constexpr int ID_ASCII_ALT_UNIT_NAMES = 1106;
inline constexpr int ID_ASCII_ALT_HEX_NAMES = 1107;
inline constexpr int ID_ASCII_STEP = 1108;
inline constexpr int ID_ASCII_HIDDEN_MOVEMENT = 1109;
inline constexpr int ID_ASCII_MAP_ORDER = 1110;
inline constexpr int ID_ASCII_FACING = 1111;
inline constexpr int ID_ASCII_SHOW_HIDDEN = 1112;

DialogTemplate asciiPreferencesTemplate();

}  // namespace brx
