#pragma once

// Ids of the player's main window: its template, its menu, the menu commands and the
// controls. The numbers are those the handlers and the `brx play` scripts are written in
// (1027 is REPLAY everywhere): do not renumber.

namespace brx {

inline constexpr int DLG_MAIN_WINDOW = 102;
inline constexpr int MENU_MAIN = 129;
inline constexpr int ICON_MAIN = 128;

// Menu 129.
// File
inline constexpr int CMD_LOAD = 32771;
inline constexpr int CMD_SAVE_NORMAL = 32774;
inline constexpr int CMD_SAVE_INTERNET = 32775;
inline constexpr int CMD_ASCII_MOVE = 32776;
inline constexpr int CMD_ASCII_POSITIONS = 32777;
inline constexpr int CMD_ASCII_SORTED_POSITIONS = 32819;
inline constexpr int CMD_ASCII_COMMENTS = 32778;
inline constexpr int CMD_CHANGE_PASSWORD = 32837;
inline constexpr int CMD_REPLAY_MOVE = 32779;
inline constexpr int CMD_PREFERENCES = 32818;
inline constexpr int CMD_QUIT = 32780;
// Handing a move to the opponent through the clipboard or the mail program (ours).
inline constexpr int CMD_COPY_MOVE_AS_TEXT = 32950;
inline constexpr int CMD_LOAD_FROM_CLIPBOARD = 32951;
inline constexpr int CMD_SEND_BY_EMAIL = 32952;
// The last games loaded or saved, newest first; an item without a game is not shown.
inline constexpr int CMD_RECENT_GAME_1 = 32970;  // 32970..32977
inline constexpr int RECENT_GAME_ITEMS = 8;
// Interface
inline constexpr int CMD_RESET_RECORDER = 32803;
inline constexpr int CMD_DEFINE_DICE = 32782;
inline constexpr int CMD_ALT_HEX_NAMES = 32835;
inline constexpr int CMD_SHOW_TERRAIN = 32781;
inline constexpr int CMD_SHOW_HELD_UNITS = 32798;
inline constexpr int CMD_ZOOM_MAP = 32830;
inline constexpr int CMD_UNZOOM_MAP = 32831;
inline constexpr int CMD_VALUE_1 = 32809;  // 32809..32814: value 1..6
inline constexpr int CMD_VALUE_6 = 32814;
// Unit Control
inline constexpr int CMD_ALT_UNIT_NAMES = 32836;
inline constexpr int CMD_HIDE_UNITS = 32828;
inline constexpr int CMD_UNHIDE_UNITS = 32829;
inline constexpr int CMD_SHOW_ONLY_UNHIDDEN = 32840;
inline constexpr int CMD_FLIP_CARRIED_UP = 32801;
inline constexpr int CMD_FLIP_CARRIED_DOWN = 32802;
inline constexpr int CMD_FLIP_ALL_UP = 32799;
inline constexpr int CMD_FLIP_ALL_DOWN = 32800;
inline constexpr int CMD_CLEAR_MOVEMENT_FLAGS = 32796;
inline constexpr int CMD_CLEAR_COMBAT_FLAGS = 32797;
// Steps
inline constexpr int CMD_STEP_1 = 32820;  // 32820..32825: step 1..6
inline constexpr int CMD_STEP_6 = 32825;
// Facing
inline constexpr int CMD_FACING_ON = 32839;
inline constexpr int CMD_FACING_OFF = 32844;
inline constexpr int CMD_FACE_CORNER = 32834;
inline constexpr int CMD_FACE_SIDE = 32843;
inline constexpr int CMD_FACE_LEFT = 32832;
inline constexpr int CMD_FACE_RIGHT = 32833;
inline constexpr int CMD_CHANGE_FACING_COLOUR = 32845;
// Cards
inline constexpr int CMD_DEAL_CARD = 32826;
inline constexpr int CMD_VIEW_HAND = 32827;
// Help
inline constexpr int CMD_HELP = 57670;
inline constexpr int CMD_PROMPTS_ON = 32841;
inline constexpr int CMD_ABOUT = 32816;
inline constexpr int CMD_MODULE_INFO = 32838;

// Controls of dialog 102.
inline constexpr int ID_STACK_SLOT_1 = 1000;
inline constexpr int ID_STACK_SLOT_2 = 1021;  // 1021..1025: slots 2..6
inline constexpr int ID_STACK_SLOT_6 = 1025;
inline constexpr int ID_REPLAY = 1027;
inline constexpr int ID_COMMENT = 1028;
inline constexpr int ID_DIE_ROLL = 1029;
inline constexpr int ID_PHASE = 1030;         // "MOVEMENT" / "COMBAT"
inline constexpr int ID_COMBAT_STYLE = 1031;  // "1 BY 1", "DECLARE", "RESOLVE"
inline constexpr int ID_UNDO = 1032;          // "UNDO", "RELEASE" in combat
inline constexpr int ID_RESOLVE = 1033;       // the default button
inline constexpr int ID_ATTACK = 1034;
inline constexpr int ID_DEFEND = 1035;
inline constexpr int ID_FORCEPOOL = 1039;
inline constexpr int ID_FORCEPOOL_LIST = 1070;
inline constexpr int ID_HEX_NAME = 1002;
inline constexpr int ID_NUM_COMBATS = 1015;
inline constexpr int ID_UNIT_COUNT = 1020;
inline constexpr int ID_VALUE_NAME_1 = 1003;  // 1003..1008: names of values 1..6
inline constexpr int ID_VALUE_TOTAL_1 = 1009;  // 1009..1014: totals of values 1..6
inline constexpr int ID_STACK_SCROLL = 1053;

// The stack list slot of position i (0..5).
constexpr int stackSlotId(int i) { return i == 0 ? ID_STACK_SLOT_1 : ID_STACK_SLOT_2 + i - 1; }

}  // namespace brx
