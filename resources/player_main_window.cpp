/*
 * Describes the player's main window and its menu as data: controls and menu items that carry ids,
 * texts, places and starting flags, but no behaviour. Each description is assembled once, on the
 * first request, and afterwards handed out as the same read-only object. The window refers to its
 * menu by number only. Several ids are computed as a first id plus an index, which ties the loops
 * and menu lists to unbroken runs of numbers.
 */
#include "resources/player_main_window.h"

#include "resources/history_dialogs.h"
#include "resources/player_ids.h"
#include "resources/template_builder.h"

namespace brx {

namespace {

using templates::cancelButton;
using templates::control;
using templates::dialog;
using templates::item;
using templates::okButton;
using templates::popup;

// The placeholder texts size the controls as the layout was drawn; the window replaces
// them when it opens.
constexpr const char* STACK_TEXT = "WWWWWWWWWgWW CM";

// The controls keep to two places: a strip along the top from x = 80 to 315, and a column at the
// left that ends at x = 79. The rest of the 320 x 225 area holds none, so a control added there
// takes space from the client surface.
DialogTemplate buildMainWindow() {
  using K = ControlKind;
  DialogTemplate t;
  t.id = DLG_MAIN_WINDOW;
  t.rect = Rect::fromSize(50, 0, 320, 225);
  t.menuId = MENU_MAIN;
  t.resizable = true;
  t.hasClientSurface = true;

  auto& c = t.controls;
  c.push_back(control(ID_STACK_SLOT_1, K::PushButton, STACK_TEXT, 0, 112, 65, 10));
  // Slot ids do not run on from the first one: stackSlotId gives 1000 for index 0, placed above,
  // and 1021..1025 for 1..5. For i = 5 that is id 1025 at y = 112 + 50 = 162, so the last slot
  // ends at 172, clear of the buttons at 175.
  for (int i = 1; i < 6; ++i) c.push_back(control(stackSlotId(i), K::PushButton, STACK_TEXT, 0, 112 + 10 * i, 65, 10));

  c.push_back(control(ID_REPLAY, K::PushButton, "REPLAY", 80, 0, 47, 9, STYLE_NOTIFY));
  c.push_back(control(ID_COMMENT, K::PushButton, "COMMENT", 127, 0, 47, 9));
  c.push_back(control(ID_DIE_ROLL, K::PushButton, "DIE ROLL", 174, 0, 47, 9));
  c.push_back(control(ID_PHASE, K::PushButton, "MOVEMENT", 221, 0, 47, 9));
  c.push_back(control(ID_COMBAT_STYLE, K::PushButton, "DECLARE", 268, 0, 47, 9));

  c.push_back(control(ID_UNDO, K::PushButton, "UNDO", 0, 175, 39, 9));
  c.push_back(control(ID_RESOLVE, K::DefaultButton, "", 39, 175, 39, 9));
  c.push_back(control(ID_ATTACK, K::PushButton, "ATTACK", 0, 184, 39, 14, STYLE_NOTIFY));
  c.push_back(control(ID_DEFEND, K::PushButton, "DEFEND", 39, 184, 39, 14, STYLE_NOTIFY));
  c.push_back(control(ID_FORCEPOOL, K::PushButton, "Forcepool", 0, 197, 78, 15, STYLE_NOTIFY));
  // The height is that of the dropped list.
  c.push_back(control(ID_FORCEPOOL_LIST, K::DropDownList, "", 0, 212, 78, 46));

  c.push_back(control(ID_HEX_NAME, K::Label, "IDC_HexName", 1, 53, 78, 9));
  c.push_back(control(ID_NUM_COMBATS, K::Label, "IDC_NumCbts", 1, 61, 78, 9));
  c.push_back(control(ID_UNIT_COUNT, K::Label, "10000 units", 1, 69, 49, 9));
  // A table, since the rows are not evenly spaced: the steps are 7 and 8, both less than the label
  // height of 9, so neighbouring rows overlap slightly.
  constexpr int VALUE_ROW_Y[3] = {77, 84, 92};
  // One pass fills a row with two values, i + 1 at the left and i + 4 at the right. For i = 1
  // these are values 2 and 5: names 1004 and 1007, totals 1010 and 1013, all at y = 84.
  for (int i = 0; i < 3; ++i) {
    c.push_back(control(ID_VALUE_NAME_1 + i, K::Label, "WWWW", 1, VALUE_ROW_Y[i], 17, 9));
    c.push_back(control(ID_VALUE_NAME_1 + 3 + i, K::Label, "WWWW", 44, VALUE_ROW_Y[i], 17, 9));
    c.push_back(control(ID_VALUE_TOTAL_1 + i, K::Label, "4444", 19, VALUE_ROW_Y[i], 17, 9));
    c.push_back(control(ID_VALUE_TOTAL_1 + 3 + i, K::Label, "4444", 62, VALUE_ROW_Y[i], 17, 9));
  }
  c.push_back(control(ID_STACK_SCROLL, K::UpDown, "", 1, 101, 64, 10, STYLE_HORIZONTAL | STYLE_ARROW_KEYS));
  return t;
}

// A key named after a tab is only text, and nothing here binds it: changing the T of Show Terrain
// leaves the key handling as it was.
MenuTemplate buildMainMenu() {
  constexpr bool GRAYED = true;
  MenuTemplate m;
  m.id = MENU_MAIN;
  // The eight empty items are the places for recent games, 32970..32977. They are written out one
  // by one, so they must be kept in step with RECENT_GAME_ITEMS by hand. The values and steps also
  // count up from a first id; a seventh step would be 32820 + 6 = 32826, which is CMD_DEAL_CARD.
  m.items = {
      popup("File",
            {
                item(CMD_LOAD, "Load"),
                popup("Save", {item(CMD_SAVE_NORMAL, "Normal"), item(CMD_SAVE_INTERNET, "Internet Encoded")}),
                popup("ASCII Output",
                      {item(CMD_ASCII_MOVE, "Move"), item(CMD_ASCII_POSITIONS, "Positions"),
                       item(CMD_ASCII_SORTED_POSITIONS, "Sorted Positions"), item(CMD_ASCII_COMMENTS, "Comments only")}),
                item(CMD_COPY_MOVE_AS_TEXT, "Copy Move as E-mail Text"),
                item(CMD_LOAD_FROM_CLIPBOARD, "Load from Clipboard"),
                item(CMD_SEND_BY_EMAIL, "Send by E-mail..."),
                item(CMD_GAME_HISTORY, "Game History"),
                item(CMD_CHANGE_PASSWORD, "Change Password"),
                item(CMD_REPLAY_MOVE, "Replay move"),
                item(CMD_PREFERENCES, "Preferences"),
                item(CMD_RECENT_GAME_1 + 0, ""),
                item(CMD_RECENT_GAME_1 + 1, ""),
                item(CMD_RECENT_GAME_1 + 2, ""),
                item(CMD_RECENT_GAME_1 + 3, ""),
                item(CMD_RECENT_GAME_1 + 4, ""),
                item(CMD_RECENT_GAME_1 + 5, ""),
                item(CMD_RECENT_GAME_1 + 6, ""),
                item(CMD_RECENT_GAME_1 + 7, ""),
                item(CMD_QUIT, "Quit"),
            }),
      popup("Interface",
            {
                item(CMD_RESET_RECORDER, "Reset Playback Recorder"),
                item(CMD_RECORD_LIST, "Record List"),
                item(CMD_DEFINE_DICE, "Define Dice"),
                item(CMD_ALT_HEX_NAMES, "Use Alternate Hex Names"),
                item(CMD_SHOW_TERRAIN, "Show Terrain\t      T"),
                item(CMD_SHOW_HELD_UNITS, "Show Held Units\t      H"),
                item(CMD_ZOOM_MAP, "Zoom Map\t      Z", GRAYED),
                item(CMD_UNZOOM_MAP, "Unzoom Map\t      X", GRAYED),
                item(CMD_VALUE_1 + 0, "Value 1\tTotal"),
                item(CMD_VALUE_1 + 1, "Value 2\tTotal"),
                item(CMD_VALUE_1 + 2, "Value 3\tTotal"),
                item(CMD_VALUE_1 + 3, "Value 4\tTotal"),
                item(CMD_VALUE_1 + 4, "Value 5\tTotal"),
                item(CMD_VALUE_1 + 5, "Value 6\tTotal"),
            }),
      popup("Unit Control",
            {
                item(CMD_ALT_UNIT_NAMES, "Use Alternate Unit Names"),
                item(CMD_HIDE_UNITS, "Hide Units\tC", GRAYED),
                item(CMD_UNHIDE_UNITS, "Unhide Units\tD", GRAYED),
                item(CMD_SHOW_ONLY_UNHIDDEN, "Show Only Unhidden Units", GRAYED),
                item(CMD_FLIP_CARRIED_UP, "Flip Carried Units Face-up\tF", GRAYED),
                item(CMD_FLIP_CARRIED_DOWN, "Flip Carried Units Face-down\tB", GRAYED),
                item(CMD_FLIP_ALL_UP, "Flip All Units Face-up"),
                item(CMD_FLIP_ALL_DOWN, "Flip All Units Face-down"),
                item(CMD_CLEAR_MOVEMENT_FLAGS, "Clear Movement Flags"),
                item(CMD_CLEAR_COMBAT_FLAGS, "Clear Combat Flags"),
            }),
      popup("Steps",
            {
                item(CMD_STEP_1 + 0, "Select step 1       \t1", GRAYED),
                item(CMD_STEP_1 + 1, "Select step 2\t2", GRAYED),
                item(CMD_STEP_1 + 2, "Select step 3\t3", GRAYED),
                item(CMD_STEP_1 + 3, "Select step 4\t4", GRAYED),
                item(CMD_STEP_1 + 4, "Select step 5\t5", GRAYED),
                item(CMD_STEP_1 + 5, "Select step 6\t6", GRAYED),
            }),
      popup("Facing",
            {
                item(CMD_FACING_ON, "Facing On", GRAYED),
                item(CMD_FACING_OFF, "Facing Off", GRAYED),
                item(CMD_FACE_CORNER, "Face Corner", GRAYED),
                item(CMD_FACE_SIDE, "Face Side", GRAYED),
                item(CMD_FACE_LEFT, "Face Left\t<", GRAYED),
                item(CMD_FACE_RIGHT, "Face Right\t>", GRAYED),
                item(CMD_CHANGE_FACING_COLOUR, "Change Facing Color\t+"),
            }),
      popup("Cards", {item(CMD_DEAL_CARD, "Deal a Card"), item(CMD_VIEW_HAND, "View Your Hand")}),
      popup("Help",
            {
                item(CMD_HELP, "Help\tF1"),
                item(CMD_PROMPTS_ON, "Turn all prompts on"),
                item(CMD_ABOUT, "About"),
                item(CMD_MODULE_INFO, "Module Information"),
            }),
  };
  return m;
}

}  // namespace

// The local static is built on the first call, once even if several threads arrive together, and
// lives until the program ends, so callers may keep the reference. To change anything they have to
// copy it.
const DialogTemplate& mainWindowTemplate() {
  static const DialogTemplate t = buildMainWindow();
  return t;
}

// Being const, this menu keeps its empty recent-game texts for good; real names have to go into a
// copy or into the menu made from it.
const MenuTemplate& mainMenuTemplate() {
  static const MenuTemplate m = buildMainMenu();
  return m;
}

}  // namespace brx
