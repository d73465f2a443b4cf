#pragma once

#include "platform/dialog_template.h"
#include "platform/geometry.h"

namespace brx {

class Surface;

// The player's small dialogs. Dialog and control ids are the numbers the handlers and the
// `brx play` scripts are written in: do not renumber.
inline constexpr int DLG_ABOUT = 100;
inline constexpr int DLG_PREFERENCES = 146;
inline constexpr int DLG_MODULE_INFO = 150;
inline constexpr int DLG_INFORMATION = 156;

// Preferences (146).
inline constexpr int ID_PREFS_AUTO_REPLAY = 1060;
inline constexpr int ID_PREFS_REPLAY_SPEED = 1061;
inline constexpr int ID_PREFS_REPLAY_SPEED_SPIN = 1062;
inline constexpr int ID_PREFS_REPLAY_DELAY = 1063;
inline constexpr int ID_PREFS_REPLAY_DELAY_SPIN = 1064;
inline constexpr int ID_PREFS_NO_DIE_ROLLS = 1065;
inline constexpr int ID_PREFS_COMMENT_BEFORE_ROLLS = 1066;
inline constexpr int ID_PREFS_DEFINE_DIE_BEFORE_ROLL = 1067;
inline constexpr int ID_PREFS_FACING_LINES = 1069;
inline constexpr int ID_PREFS_NOTE = 1160;  // "Preferences will be saved when you press OK"

// Information (156).
inline constexpr int ID_INFO_TEXT = 1043;
inline constexpr int ID_INFO_DONT_SHOW = 1078;

// About This Module (150).
inline constexpr int ID_MODULE_INFO_TEXT = 1150;
inline constexpr int ID_MODULE_INFO_NOTICE = 1151;

// About (100).
inline constexpr int ID_ABOUT_PICTURE = 1100;
inline constexpr int ID_ABOUT_VERSION = 1101;
inline constexpr int ID_ABOUT_SUBTITLE = 1102;

inline constexpr const char* ABOUT_VERSION_TEXT = "BRX Version 2.0b";
inline constexpr const char* MODULE_INFO_NOTICE_TEXT =
    "Brindlemark Modules which are based on commercial board Wargames are not complete games.  "
    "You MUST own the board game version for the module to be useful.";

DialogTemplate preferencesTemplate();
DialogTemplate informationTemplate();
DialogTemplate moduleInformationTemplate();
// Draws its picture into a client surface: see drawAboutPicture.
DialogTemplate aboutTemplate();

// The program's picture of the About box, drawn into `area` of a surface: a few map hexes
// with a counter on them.
void drawAboutPicture(Surface& surface, const Rect& area);

}  // namespace brx
