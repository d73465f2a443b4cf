/*
 * Fixes the integers by which the editor's templates and handlers refer to the same dialog,
 * control, menu or command: a template gives a control its number, and the code that runs the
 * dialog finds the control by it. A number is unique only within its own scope, so control ids
 * repeat between dialogs and mean nothing without their dialog. As compile-time constants the ids
 * can serve as case labels, where two equal values in one switch do not compile. The player's
 * headers give many of these numbers other meanings, so the two sets must not be mixed.
 */
#pragma once

// Dialog, control, menu and command ids of the module editor. The numbers are those the
// editor's behaviour is written in.

namespace brx {

// Dialogs.
inline constexpr int DLG_EDITOR_ABOUT = 100;
// The player's main window is also dialog 102 and its menu also 129, so a number alone does not
// tell which program's template is meant.
inline constexpr int DLG_EDITOR_WINDOW = 102;
inline constexpr int DLG_START = 148;
inline constexpr int DLG_COLOUR_PICKER = 150;
inline constexpr int DLG_COORDINATES = 163;
inline constexpr int DLG_NEW_MODULE = 165;
inline constexpr int DLG_MODULE_INFORMATION = 172;
inline constexpr int DLG_DEFAULT_NAMES = 173;
// In the player 190 is the game history's window. The highest dialog id here, 191, stands further
// down beside its controls, so look there too before choosing a new number.
inline constexpr int DLG_MAP_PICTURE = 190;

inline constexpr int MENU_EDITOR = 129;

// Start dialog (148).
inline constexpr int ID_START_NEW = 1066;
inline constexpr int ID_START_LOAD = 1067;
inline constexpr int ID_START_TEXT = 1200;

// New Module (165).
inline constexpr int ID_NEW_COLUMNS = 131;
inline constexpr int ID_NEW_ROWS = 132;
inline constexpr int ID_NEW_UNITS = 133;
inline constexpr int ID_NEW_IMAGES = 134;
// The label has an id because its text is recomputed; NEW_MODULE_IMAGES_TEXT is only what it holds
// before the first recomputation.
inline constexpr int ID_NEW_IMAGES_LABEL = 1110;
inline constexpr int ID_NEW_FORCEPOOLS = 1140;
inline constexpr int ID_NEW_UNITS_PROMPT = 1201;
inline constexpr int ID_NEW_COLUMNS_PROMPT = 1202;
inline constexpr int ID_NEW_ROWS_PROMPT = 1203;
inline constexpr int ID_NEW_FORCEPOOLS_PROMPT = 1204;
inline constexpr int ID_NEW_TIPS = 1205;
inline constexpr int ID_NEW_TIP_1 = 1206;
inline constexpr int ID_NEW_TIP_2 = 1207;

// Main window (102).
inline constexpr int ID_NAME_PRIMARY = 1002;
inline constexpr int ID_NAME_ALTERNATE = 1003;
inline constexpr int ID_SWAP_COLOURS = 1022;
inline constexpr int ID_FILL = 1023;
inline constexpr int ID_BORDER = 1024;
inline constexpr int ID_UNDO_PAINT = 1025;
inline constexpr int ID_LABEL_PRIMARY = 1068;
inline constexpr int ID_LABEL_ALTERNATE = 1069;
inline constexpr int ID_MODE_TERRAIN = 1113;
inline constexpr int ID_MODE_HEX_COPY = 1114;
inline constexpr int ID_MODE_EDIT_NAMES = 1115;
inline constexpr int ID_EDIT_MODE_LABEL = 1210;

// About (100).
inline constexpr int ID_EDITOR_ABOUT_PICTURE = 1057;
inline constexpr int ID_EDITOR_ABOUT_FIELD_1 = 1058;
inline constexpr int ID_EDITOR_ABOUT_VERSION = 1059;
inline constexpr int ID_EDITOR_ABOUT_FIELD_2 = 1060;

// Colour Picker (150).
inline constexpr int ID_PICKER_PALETTE = 1220;
// The same 1022 as ID_SWAP_COLOURS of the main window; a switch that served both dialogs could not
// name both constants as cases.
inline constexpr int ID_PICKER_REVERSE = 1022;

// Automatic Coordinates (163).
inline constexpr int ID_COORD_SPIN = 1053;
inline constexpr int ID_COORD_DESCRIPTION = 1104;
inline constexpr int ID_COORD_HEX1 = 1105;
inline constexpr int ID_COORD_HEX2 = 1106;
inline constexpr int ID_COORD_HEX3 = 1107;
inline constexpr int ID_COORD_NUMBER = 1109;
inline constexpr int ID_COORD_PICTURE = 1230;
inline constexpr int ID_COORD_TEXT = 1231;
inline constexpr int ID_COORD_NOTE = 1232;
// The preview of the names a scheme would give, from a start hex the dialog asks for.
inline constexpr int ID_COORD_START_LABEL = 1233;
inline constexpr int ID_COORD_START_COLUMN = 1234;
inline constexpr int ID_COORD_START_ROW = 1235;
inline constexpr int ID_COORD_PREVIEW = 1236;
inline constexpr int ID_COORD_WARNING = 1237;

// Enter Module Information (172).
inline constexpr int ID_MODULE_INFO_EDIT = 1240;

// Select Default Names (173).
inline constexpr int ID_DEFAULT_PRIMARY = 1002;
inline constexpr int ID_DEFAULT_ALTERNATE = 1003;
inline constexpr int ID_DEFAULT_CANCEL = 1127;

// Menu commands (129).
inline constexpr int CMD_MODULE_INFORMATION = 32771;
// The command ids are all above 32767: a signed 16-bit variable would turn 57603 into 57603 -
// 65536 = -7933, so keep them in an int.
inline constexpr int CMD_EDITOR_SAVE = 57603;
inline constexpr int CMD_SAVE_UNIT_TABLE = 32835;
inline constexpr int CMD_LOAD_UNIT_TABLE = 32834;
inline constexpr int CMD_EDITOR_QUIT = 32780;
inline constexpr int CMD_CLEAR_HEX_NAMES = 32819;
inline constexpr int CMD_COPY_HEX_NAME = 32822;
inline constexpr int CMD_PASTE_HEX_NAME = 32823;
inline constexpr int CMD_MAP_COLUMN_1 = 32824;
inline constexpr int CMD_COORDINATES = 32829;
inline constexpr int CMD_REPORT_HEX_NAMES = 32826;
inline constexpr int CMD_MAKE_OVERVIEW = 32830;
// Not CMD_MAP_COLUMN_1 + 1: 32824 + 1 is 32825, which is CMD_ADD_UNITS. The two column commands
// have to be told apart by name, not by an offset.
inline constexpr int CMD_MAP_COLUMN_2 = 32833;
inline constexpr int CMD_EDIT_FORCEPOOLS = 32828;
inline constexpr int CMD_EDIT_UNITS = 32827;
inline constexpr int CMD_ADD_UNITS = 32825;
inline constexpr int CMD_EDIT_CARDS = 32832;
inline constexpr int CMD_EDITOR_HELP = 57670;
inline constexpr int CMD_EDITOR_ABOUT = 32816;
// Our own additions to the menu: multi-level undo and redo (Ctrl+Z, Ctrl+Y).
inline constexpr int CMD_EDITOR_UNDO = 32900;
inline constexpr int CMD_EDITOR_REDO = 32901;
// The map view at 1 x, 2 x and 3 x (Ctrl++, Ctrl+-), as in the player.
inline constexpr int CMD_EDITOR_ZOOM_MAP = 32902;
inline constexpr int CMD_EDITOR_UNZOOM_MAP = 32903;
// File / Import Sheet Picture.
inline constexpr int CMD_IMPORT_SHEET_PICTURE = 32904;
// Import Map Picture (dialog 190).
inline constexpr int ID_MAP_FILE = 1250;
inline constexpr int ID_MAP_VIEW = 1251;
inline constexpr int ID_MAP_NEXT_CLICK = 1252;
inline constexpr int ID_MAP_HEX1_COLUMN = 1253;
inline constexpr int ID_MAP_HEX1_ROW = 1254;
inline constexpr int ID_MAP_HEX1_X = 1255;
inline constexpr int ID_MAP_HEX1_Y = 1256;
// The four fields of hex 2 repeat those of hex 1 in the same order, each 4 higher, as in 1253 + 4
// = 1257 for the column; an id inserted inside either group breaks that step.
inline constexpr int ID_MAP_HEX2_COLUMN = 1257;
inline constexpr int ID_MAP_HEX2_ROW = 1258;
inline constexpr int ID_MAP_HEX2_X = 1259;
inline constexpr int ID_MAP_HEX2_Y = 1260;
inline constexpr int ID_MAP_BY_HEXES = 1261;
inline constexpr int ID_MAP_GRID_BLACK = 1262;
inline constexpr int ID_MAP_GRID_FORE = 1263;
inline constexpr int ID_MAP_GRID_NONE = 1264;
inline constexpr int ID_MAP_PALETTE_SHEET = 1265;
inline constexpr int ID_MAP_PALETTE_NEW = 1266;
inline constexpr int ID_MAP_LABEL_1 = 1267;
inline constexpr int ID_MAP_LABEL_2 = 1268;
inline constexpr int ID_MAP_LABEL_3 = 1269;
inline constexpr int ID_MAP_LABEL_4 = 1270;

// Import Counter Sheet (191).
inline constexpr int DLG_COUNTER_SHEET = 191;
inline constexpr int ID_COUNTER_FILE = 1400;
inline constexpr int ID_COUNTER_VIEW = 1401;
inline constexpr int ID_COUNTER_STATUS = 1402;
inline constexpr int ID_COUNTER_COLUMNS = 1403;
inline constexpr int ID_COUNTER_ROWS = 1404;
inline constexpr int ID_COUNTER_CELL_W = 1405;
inline constexpr int ID_COUNTER_CELL_H = 1406;
inline constexpr int ID_COUNTER_ORIGIN_X = 1407;
inline constexpr int ID_COUNTER_ORIGIN_Y = 1408;
inline constexpr int ID_COUNTER_GAP_X = 1409;
inline constexpr int ID_COUNTER_GAP_Y = 1410;
inline constexpr int ID_COUNTER_BACKS_NONE = 1411;
inline constexpr int ID_COUNTER_BACKS_RIGHT = 1412;
inline constexpr int ID_COUNTER_BACKS_BELOW = 1413;
inline constexpr int ID_COUNTER_FIRST_UNIT = 1414;
inline constexpr int ID_COUNTER_FIRST_IMAGE = 1415;
inline constexpr int ID_COUNTER_UNITS_IN_ORDER = 1416;
inline constexpr int ID_COUNTER_UNITS_BY_TABLE = 1417;

// File / New, Open, Save As, and the recent modules (the newest first).
inline constexpr int CMD_EDITOR_NEW = 32905;
inline constexpr int CMD_EDITOR_OPEN = 32906;
inline constexpr int CMD_EDITOR_SAVE_AS = 32907;
// Base of a run of RECENT_MODULE_ITEMS ids: 32910 + 0 is the newest module and 32910 + 3 = 32913
// the last. A new command must stay out of that run, and raising the count claims 32914 and up.
inline constexpr int CMD_RECENT_MODULE_FIRST = 32910;
inline constexpr int RECENT_MODULE_ITEMS = 4;
// File / Import Map Picture and Import Counter Sheet.
inline constexpr int CMD_IMPORT_MAP_PICTURE = 32908;
inline constexpr int CMD_IMPORT_COUNTER_SHEET = 32909;

}  // namespace brx
