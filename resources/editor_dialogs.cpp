/*
 * Builds the templates of the editor's windows, dialogs and menu bar: which controls each has,
 * with their ids, texts, styles and places. A builder fills a template from the shared helpers,
 * and a public accessor keeps the finished result in a function-local static, so the work is done
 * at the first request and later callers get the same constant object. The only state is those
 * statics. The templates say how things look at the start; what a control or command does is
 * decided by the code that handles its id. Positions are dialog units, not pixels, except where a
 * comment says pixels.
 */
#include "resources/editor_dialogs.h"

#include "resources/editor_ids.h"
#include "resources/template_builder.h"

namespace brx {

namespace {

using templates::cancelButton;
using templates::control;
using templates::dialog;
using templates::item;
using templates::okButton;
using templates::popup;
using K = ControlKind;

// Static texts that nobody addresses still get ids of their own, so that no two controls
// of a dialog share a state.
constexpr int ID_STATIC_1 = 1300;
// These numbers need to be unique only within one dialog: ID_STATIC_1 serves both the About box
// and the colour picker. A dialog that gets another unaddressed text needs a number that none of
// its own controls has.
constexpr int ID_STATIC_2 = 1301;
constexpr int ID_STATIC_3 = 1302;
constexpr int ID_STATIC_4 = 1303;

// A number box that carries its permitted range along with its id and place. The limit of five
// characters fits the largest bound used here, 65000, but cannot replace the range: 99999 also has
// five digits, and so does 00251 in a box that ends at 250. A bound above 99999 would need a
// larger textLimit as well.
ControlSpec numberField(int id, int x, int y, int width, int minValue, int maxValue) {
  ControlSpec c = control(id, K::Edit, "", x, y, width, 12, STYLE_NUMBER | STYLE_TAB_STOP);
  c.textLimit = 5;
  c.minValue = minValue;
  c.maxValue = maxValue;
  return c;
}

// Load is the default button, so Enter chooses it and not New. There is no Cancel button among the
// controls. The two buttons are centred in the width of 190: 35 units are free to the left of New
// (35 to 85) and to the right of Load (105 to 155).
DialogTemplate buildStart() {
  DialogTemplate t = dialog(DLG_START, "Brindlemark Editor", 190, 62);
  t.controls = {
      control(ID_START_TEXT, K::Label, "Would you like to start a new module or load an existing one?", 10, 8, 170,
              20),
      control(ID_START_NEW, K::PushButton, "New", 35, 38, 50, 14, STYLE_TAB_STOP),
      control(ID_START_LOAD, K::DefaultButton, "Load", 105, 38, 50, 14, STYLE_TAB_STOP),
  };
  return t;
}

// Prompts fill the left column (8 to 228) and number boxes the right one (236 to 286), so a longer
// prompt has to wrap within 220 units or it runs into its box. Zero lies within each range, so the
// ranges alone do not rule out a map without columns or rows. The forcepool count is read-only: it
// shows 18 and is not an input.
DialogTemplate buildNewModule() {
  DialogTemplate t = dialog(DLG_NEW_MODULE, "New Module", 300, 226);
  t.controls = {
      control(ID_NEW_UNITS_PROMPT, K::Label, "How many unit counters are in this module? ", 8, 10, 220, 10),
      numberField(ID_NEW_UNITS, 236, 8, 50, 0, 65000),
      control(ID_NEW_COLUMNS_PROMPT, K::Label,
              "One row of hexes is parallel to the map edge.  How many hexes are in this row?", 8, 28, 220, 18),
      numberField(ID_NEW_COLUMNS, 236, 28, 50, 0, 250),
      control(ID_NEW_ROWS_PROMPT, K::Label, "How many rows of hexes are there along the other edge? ", 8, 52, 220,
              10),
      numberField(ID_NEW_ROWS, 236, 50, 50, 0, 250),
      control(ID_NEW_IMAGES_LABEL, K::Label, NEW_MODULE_IMAGES_TEXT, 8, 70, 220, 34),
      numberField(ID_NEW_IMAGES, 236, 72, 50, 0, 65000),
      control(ID_NEW_FORCEPOOLS_PROMPT, K::Label, "Forcepools Avail.:", 8, 110, 80, 10),
      control(ID_NEW_FORCEPOOLS, K::Edit, "18", 90, 108, 30, 12, STYLE_READ_ONLY),
      control(ID_NEW_TIPS, K::GroupBox, "Tips", 6, 126, 288, 74),
      control(ID_NEW_TIP_1, K::Label,
              "Be sure to give yourself a few extra hexes to play with in all directions.  This could save a lot of "
              "time and effort if you discover you need more room.  ",
              12, 136, 276, 28),
      control(ID_NEW_TIP_2, K::Label,
              "Also give yourself a few dozen extra units.  The cardboard games are limited by budget to the number "
              "of units, but extra counters can usually find employment.",
              12, 166, 276, 28),
      okButton(180, 206),
      cancelButton(240, 206),
  };
  return t;
}

// Fills the template by hand rather than through dialog(), since this is the resizable main window
// with a menu and a place of its own. The radio buttons for the edit mode form one group: only
// Terrain, the first, has STYLE_GROUP, so a new mode belongs after it and without that style.
DialogTemplate buildWindow() {
  DialogTemplate t;
  t.id = DLG_EDITOR_WINDOW;
  t.caption = "BRX Editor";
  // 700 x 500 client pixels.
  t.rect = Rect::fromSize(20, 0, 350, 267);
  // Only the menu's id is kept here. It has to be the id that buildMenu() gives its template,
  // which is how the two belong together.
  t.menuId = MENU_EDITOR;
  t.resizable = true;
  // The size above gives the scale for placing controls beside drawn areas: 350 units for 700
  // pixels is 2 pixels a unit across, and 267 units for 500 is about 1.875 down. The name boxes,
  // for example, end at 2 + 51 = 53 units, which is pixel 106, just left of the colour display at
  // 110. A wider box would cover it.
  t.hasClientSurface = true;
  // The drawn areas (overview, colour display, magnified hex, map view) lie around these.
  t.controls = {
      control(ID_LABEL_PRIMARY, K::Label, "", 88, 1, 120, 8),
      control(ID_LABEL_ALTERNATE, K::Label, "", 212, 1, 120, 8),
      control(ID_EDIT_MODE_LABEL, K::Label, "Edit Mode:", 2, 55, 50, 8),
      control(ID_MODE_TERRAIN, K::RadioButton, "Terrain", 2, 63, 56, 8, STYLE_GROUP | STYLE_TAB_STOP),
      control(ID_MODE_HEX_COPY, K::RadioButton, "Hex Copy", 2, 72, 56, 8),
      control(ID_MODE_EDIT_NAMES, K::RadioButton, "Edit Names", 2, 81, 56, 8),
      // Below the modes, left of the colour display (client pixels 110..170, 205..260).
      control(ID_NAME_PRIMARY, K::Edit, "", 2, 90, 51, 10, STYLE_TAB_STOP, 16),
      control(ID_NAME_ALTERNATE, K::Edit, "", 2, 101, 51, 10, STYLE_TAB_STOP, 16),
      control(ID_SWAP_COLOURS, K::PushButton, "F<>B", 2, 113, 25, 10),
      control(ID_UNDO_PAINT, K::DefaultButton, "Undo", 28, 113, 25, 10),
      control(ID_BORDER, K::PushButton, "Border", 2, 124, 29, 10),
      control(ID_FILL, K::PushButton, "Fill", 32, 124, 21, 10),
  };
  return t;
}

// Makes the menu bar in two steps: the File entries first, because the number of recent modules
// comes from a constant and needs a loop, then the popups in the order they appear. Keys named in
// an entry's text, after the tab or in brackets, are only part of the text given here, so a
// changed shortcut has to be changed in the key handling too.
MenuTemplate buildMenu() {
  // Gives the bare flag a name at the calls that start a new menu column.
  constexpr bool NEW_COLUMN = true;
  MenuTemplate m;
  m.id = MENU_EDITOR;
  // Unzoom Map starts grayed: the map opens at 1 x.
  auto later = [](MenuItemSpec entry) {
    // The entry came in by value, so graying it changes this copy alone, and the copy is what goes
    // into the menu.
    entry.grayed = true;
    return entry;
  };
  // One separator is made and copied wherever the File menu needs a line. It gets no command id,
  // as it cannot be chosen.
  MenuItemSpec separator;
  separator.separator = true;
  // The recent modules' texts are set when the window opens; unused ones stay grayed.
  std::vector<MenuItemSpec> file = {
      item(CMD_EDITOR_NEW, "New..."),
      item(CMD_EDITOR_OPEN, "Open..."),
      separator,
      item(CMD_MODULE_INFORMATION, "Enter Module Information"),
      item(CMD_EDITOR_SAVE, "Save"),
      item(CMD_EDITOR_SAVE_AS, "Save As..."),
      item(CMD_SAVE_UNIT_TABLE, "Save Unit Table"),
      item(CMD_LOAD_UNIT_TABLE, "Load Unit Table"),
      item(CMD_IMPORT_SHEET_PICTURE, "Import Sheet Picture"),
      item(CMD_IMPORT_MAP_PICTURE, "Import Map Picture..."),
      item(CMD_IMPORT_COUNTER_SHEET, "Import Counter Sheet..."),
      separator,
  };
  // Command ids run on from CMD_RECENT_MODULE_FIRST while the shown numbers start at 1: k = 0
  // gives the first id and the text "1 (none)". The ids up to CMD_RECENT_MODULE_FIRST +
  // RECENT_MODULE_ITEMS - 1 must therefore stay free of other commands, also when the count is
  // raised.
  for (int k = 0; k < RECENT_MODULE_ITEMS; ++k)
    file.push_back(item(CMD_RECENT_MODULE_FIRST + k, std::to_string(k + 1) + " (none)", true));
  // Closes the recent modules off from Quit, which stays last however many entries the loop added.
  file.push_back(separator);
  file.push_back(item(CMD_EDITOR_QUIT, "Quit"));
  // The File list is moved into its popup and must not be used after this point.
  m.items = {
      popup("File", std::move(file)),
      popup("Edit",
            {
                item(CMD_EDITOR_UNDO, "Undo\tCtrl+Z"),
                item(CMD_EDITOR_REDO, "Redo\tCtrl+Y"),
            }),
      popup("Map Functions",
            {
                item(CMD_CLEAR_HEX_NAMES, "Clear Hex Names"),
                item(CMD_COPY_HEX_NAME, "Copy Hex Name [C]"),
                item(CMD_PASTE_HEX_NAME, "Paste Hex Name  [V]"),
                item(CMD_MAP_COLUMN_1, "", NEW_COLUMN),
                item(CMD_COORDINATES, "Coordinates"),
                item(CMD_REPORT_HEX_NAMES, "Report Hex Names"),
                item(CMD_MAKE_OVERVIEW, "Make Overview"),
                item(CMD_MAP_COLUMN_2, "", NEW_COLUMN),
                item(CMD_EDIT_FORCEPOOLS, "Edit Forcepools"),
            }),
      popup("Unit Functions",
            {
                item(CMD_EDIT_UNITS, "Edit Units"),
                item(CMD_ADD_UNITS, "Add additional units"),
            }),
      popup("Card Functions", {item(CMD_EDIT_CARDS, "Edit Cards")}),
      popup("View",
            {
                item(CMD_EDITOR_ZOOM_MAP, "Zoom Map\tCtrl++"),
                later(item(CMD_EDITOR_UNZOOM_MAP, "Unzoom Map\tCtrl+-")),
            }),
      popup("Help",
            {
                item(CMD_EDITOR_HELP, "Help", NEW_COLUMN),
                item(CMD_EDITOR_ABOUT, "About"),
            }),
  };
  return m;
}

// The text box takes all the room above the buttons, 6 to 124 of the 150 units, and scrolls
// vertically because the text may have more lines than fit there.
DialogTemplate buildModuleInfo() {
  DialogTemplate t = dialog(DLG_MODULE_INFORMATION, "Enter Module Information", 260, 150);
  t.controls = {
      control(ID_MODULE_INFO_EDIT, K::MultiLineEdit, "", 6, 6, 248, 118, STYLE_TAB_STOP | STYLE_VSCROLL, 500),
      okButton(140, 130),
      cancelButton(200, 130),
  };
  return t;
}

// Version and description are read-only edit boxes rather than labels. The two lines at the bottom
// start at 56, below the picture's end at 8 + 43 = 51, and use the whole width; a taller picture
// would run into them.
DialogTemplate buildAbout() {
  DialogTemplate t = dialog(DLG_EDITOR_ABOUT, "The Brindlemark Editor for Windows", 220, 90);
  t.hasClientSurface = true;
  t.controls = {
      control(ID_EDITOR_ABOUT_PICTURE, K::Picture, "", 8, 8, 42, 43),
      control(ID_EDITOR_ABOUT_VERSION, K::Edit, "BRX Editor Version 2.0a", 58, 8, 154, 12, STYLE_READ_ONLY),
      control(ID_EDITOR_ABOUT_FIELD_1, K::Edit, "Builds the modules BRX2 plays", 58, 22, 154, 12,
              STYLE_READ_ONLY),
      control(ID_EDITOR_ABOUT_FIELD_2, K::Edit, "Hex-map wargames by e-mail", 58, 36, 154, 12, STYLE_READ_ONLY),
      control(ID_STATIC_1, K::Label, "Paint the map, name the hexes, save the module.", 8, 56, 204, 8),
      control(ID_STATIC_2, K::Label, "F1 opens the help at the topic of the open window.", 8, 65, 204, 8),
      okButton(162, 74),
  };
  return t;
}

// The preview list is made before the other controls because its tab stops have to be set before
// it is copied into the control list; a change to the local variable after that would be lost.
DialogTemplate buildCoordinates() {
  DialogTemplate t = dialog(DLG_COORDINATES, "Automatic Coordinates", 330, 250);
  t.hasClientSurface = true;
  // The row's number, then one column per map column.
  ControlSpec preview = control(ID_COORD_PREVIEW, K::ListBox, "", 8, 112, 314, 92, STYLE_VSCROLL);
  // Six stops make seven cells: the row number up to 30, then six map columns 48 units apart, at
  // 30, 78 and so on to 270. The list is 314 wide, so the last column has at most 44 units, less
  // the scroll bar. Showing a seventh map column takes another stop and a wider list or narrower
  // cells.
  preview.tabStops = {30, 78, 126, 174, 222, 270};
  t.controls = {
      control(ID_COORD_TEXT, K::Label,
              "Use the arrow buttons to choose the coordinate system to use on your map.  Press OK when you have "
              "the system you want.",
              8, 4, 314, 20),
      control(ID_COORD_PICTURE, K::Picture, "", 8, 28, 90, 62),
      // The sample labels sit on the three hexes of the picture.
      control(ID_COORD_HEX1, K::Label, "A2", 20, 44, 20, 8),
      control(ID_COORD_HEX2, K::Label, "A1", 48, 44, 20, 8),
      control(ID_COORD_HEX3, K::Label, "B2", 34, 70, 20, 8),
      control(ID_COORD_DESCRIPTION, K::Label, "Numbers will be computed diagonally.", 106, 28, 216, 20),
      control(ID_COORD_NUMBER, K::Edit, "1", 130, 56, 24, 12, STYLE_READ_ONLY),
      control(ID_COORD_SPIN, K::UpDown, "", 156, 56, 22, 12, STYLE_HORIZONTAL | STYLE_ARROW_KEYS),
      control(ID_COORD_NOTE, K::Label,
              "After OK, double-click the hex the box names; Esc gives up the wait without a change.", 106, 74, 216,
              18),
      control(ID_COORD_START_LABEL, K::Label, "Preview from hex (column, row):", 8, 98, 160, 10),
      control(ID_COORD_START_COLUMN, K::Edit, "1", 170, 96, 28, 12, STYLE_NUMBER | STYLE_TAB_STOP, 3),
      control(ID_COORD_START_ROW, K::Edit, "1", 202, 96, 28, 12, STYLE_NUMBER | STYLE_TAB_STOP, 3),
      preview,
      control(ID_COORD_WARNING, K::Label, "", 8, 208, 314, 18),
      okButton(212, 230),
      cancelButton(272, 230),
  };
  return t;
}

// Cancel is written out with ID_DEFAULT_CANCEL instead of coming from cancelButton(), so the
// dialog's handler has to answer that id. Its right edge, 110 + 50 = 160, lines up with that of
// the two name boxes.
DialogTemplate buildDefaultNames() {
  DialogTemplate t = dialog(DLG_DEFAULT_NAMES, "Select Default Names", 170, 74);
  t.controls = {
      control(ID_STATIC_3, K::Label, "Primary", 8, 10, 40, 8),
      control(ID_DEFAULT_PRIMARY, K::Edit, "Off Map", 52, 8, 108, 12, STYLE_TAB_STOP, 16),
      control(ID_STATIC_4, K::Label, "Alternate", 8, 28, 40, 8),
      control(ID_DEFAULT_ALTERNATE, K::Edit, "", 52, 26, 108, 12, STYLE_TAB_STOP, 16),
      okButton(52, 52),
      control(ID_DEFAULT_CANCEL, K::PushButton, "Cancel", 110, 52, 50, 14, STYLE_TAB_STOP),
  };
  return t;
}

// Controls have to keep clear of what is drawn on the client surface. At 2 pixels a unit across,
// Reverse ends at 8 + 40 = 48 units, or pixel 96, just left of the colour rectangles that begin at
// 100. OK starts at pixel 280, right of their end at 240.
DialogTemplate buildColourPicker() {
  DialogTemplate t = dialog(DLG_COLOUR_PICKER, "Color Picker", 195, 104);
  t.hasClientSurface = true;
  // The palette picture covers client pixels (14, 14)-(374, 74); the two colour
  // rectangles are drawn at (100, 100)-(240, 150).
  t.controls = {
      control(ID_PICKER_PALETTE, K::Picture, "", 7, 7, 181, 33),
      control(ID_STATIC_1, K::Label, "Left (foreground)", 16, 45, 69, 8),
      control(ID_STATIC_2, K::Label, "Right (background)", 86, 45, 96, 8),
      control(ID_PICKER_REVERSE, K::PushButton, "Reverse", 8, 60, 40, 14, STYLE_TAB_STOP),
      okButton(140, 84),
  };
  return t;
}

// The picture and the hint for the next click take the left side (8 to 248), the settings the
// right side (256 to 402). Two hexes, each with its column, row and centre, describe how the grid
// lies on the picture. The grid colour and the palette are separate choices: STYLE_GROUP on the
// first button of each set keeps them apart, and without the second one all five buttons would be
// a single choice.
DialogTemplate buildMapPicture() {
  DialogTemplate t = dialog(DLG_MAP_PICTURE, "Import Map Picture", 410, 262);
  t.hasClientSurface = true;
  // Unlike numberField(), this sets a length but no range, so the template does not bound the
  // values. Three digits are enough for a column or row, which ends at 250 in the New Module
  // dialog; the picture's coordinates get five.
  auto field = [](int id, int x, int y, int width, int limit) {
    ControlSpec c = control(id, K::Edit, "", x, y, width, 12, STYLE_NUMBER | STYLE_TAB_STOP);
    c.textLimit = limit;
    return c;
  };
  t.controls = {
      control(ID_MAP_FILE, K::Label, "", 8, 4, 394, 10),
      control(ID_MAP_VIEW, K::Picture, "", 8, 18, 240, 190),
      control(ID_MAP_NEXT_CLICK, K::Label, "", 8, 212, 240, 20),
      control(ID_MAP_LABEL_1, K::Label, "First hex, column and row:", 256, 18, 146, 10),
      field(ID_MAP_HEX1_COLUMN, 256, 30, 32, 3),
      field(ID_MAP_HEX1_ROW, 292, 30, 32, 3),
      control(ID_MAP_LABEL_2, K::Label, "Its centre on the picture, x and y:", 256, 46, 146, 10),
      field(ID_MAP_HEX1_X, 256, 58, 40, 5),
      field(ID_MAP_HEX1_Y, 300, 58, 40, 5),
      control(ID_MAP_LABEL_3, K::Label, "Second hex, column and row:", 256, 76, 146, 10),
      field(ID_MAP_HEX2_COLUMN, 256, 88, 32, 3),
      field(ID_MAP_HEX2_ROW, 292, 88, 32, 3),
      control(ID_MAP_LABEL_4, K::Label, "Its centre on the picture, x and y:", 256, 104, 146, 10),
      field(ID_MAP_HEX2_X, 256, 116, 40, 5),
      field(ID_MAP_HEX2_Y, 300, 116, 40, 5),
      control(ID_MAP_BY_HEXES, K::CheckBox, "Fit the grid to these two hexes", 256, 134, 146, 10, STYLE_TAB_STOP),
      control(ID_MAP_GRID_BLACK, K::RadioButton, "Hex grid in black", 256, 152, 146, 10, STYLE_GROUP | STYLE_TAB_STOP),
      control(ID_MAP_GRID_FORE, K::RadioButton, "Hex grid in the left-button colour", 256, 164, 146, 10),
      control(ID_MAP_GRID_NONE, K::RadioButton, "No hex grid", 256, 176, 146, 10),
      control(ID_MAP_PALETTE_SHEET, K::RadioButton, "The sheet's palette", 256, 194, 146, 10, STYLE_GROUP | STYLE_TAB_STOP),
      control(ID_MAP_PALETTE_NEW, K::RadioButton, "A palette made for the picture", 256, 206, 146, 10),
      okButton(292, 240),
      cancelButton(350, 240),
  };
  return t;
}

// Laid out like the map picture dialog, with picture and status on the left and settings on the
// right. The captions have the bare ids 1421 to 1425, so a control added to this dialog must not
// take one of those numbers. The backs and the choice of units are two radio groups, each begun by
// STYLE_GROUP on its first button.
DialogTemplate buildCounterSheet() {
  DialogTemplate t = dialog(DLG_COUNTER_SHEET, "Import Counter Sheet", 410, 262);
  t.hasClientSurface = true;
  auto label = [](int id, const char* text, int x, int y) { return control(id, ControlKind::Label, text, x, y, 146, 10); };
  // Boxes stand in pairs at 256 and 300: with a width of 40 the first ends at 296, which leaves a
  // gap of 4. A wider box would need the second column moved.
  auto field = [](int id, int x, int y) {
    return control(id, ControlKind::Edit, "", x, y, 40, 12, STYLE_NUMBER | STYLE_TAB_STOP, 5);
  };
  t.controls = {
      control(ID_COUNTER_FILE, ControlKind::Label, "", 8, 4, 394, 10),
      control(ID_COUNTER_VIEW, ControlKind::Picture, "", 8, 18, 240, 190),
      control(ID_COUNTER_STATUS, ControlKind::Label, "", 8, 212, 240, 20),
      label(1421, "Columns and rows of counters:", 256, 18),
      field(ID_COUNTER_COLUMNS, 256, 30),
      field(ID_COUNTER_ROWS, 300, 30),
      label(1422, "One counter, width and height:", 256, 46),
      field(ID_COUNTER_CELL_W, 256, 58),
      field(ID_COUNTER_CELL_H, 300, 58),
      label(1423, "The first counter's corner, x and y:", 256, 74),
      field(ID_COUNTER_ORIGIN_X, 256, 86),
      field(ID_COUNTER_ORIGIN_Y, 300, 86),
      label(1424, "Gap between counters, x and y:", 256, 102),
      field(ID_COUNTER_GAP_X, 256, 114),
      field(ID_COUNTER_GAP_Y, 300, 114),
      control(ID_COUNTER_BACKS_NONE, ControlKind::RadioButton, "Fronts only", 256, 132, 146, 10, STYLE_GROUP | STYLE_TAB_STOP),
      control(ID_COUNTER_BACKS_RIGHT, ControlKind::RadioButton, "Backs on the right half, mirrored", 256, 144, 146, 10),
      control(ID_COUNTER_BACKS_BELOW, ControlKind::RadioButton, "Backs on the lower half", 256, 156, 146, 10),
      label(1425, "First unit and first image:", 256, 172),
      field(ID_COUNTER_FIRST_UNIT, 256, 184),
      field(ID_COUNTER_FIRST_IMAGE, 300, 184),
      control(ID_COUNTER_UNITS_IN_ORDER, ControlKind::RadioButton, "Units in order from the first", 256, 202, 146, 10,
              STYLE_GROUP | STYLE_TAB_STOP),
      control(ID_COUNTER_UNITS_BY_TABLE, ControlKind::RadioButton, "Units the unit table names...", 256, 214, 146, 10),
      okButton(292, 240),
      cancelButton(350, 240),
  };
  return t;
}

}  // namespace

// The static is initialised once, at the first call, even if several threads make that call
// together. The returned reference stays good until the program's statics are destroyed, and as it
// is const, a caller who wants other texts or values has to work on a copy.
const DialogTemplate& counterSheetTemplate() {
  static const DialogTemplate t = buildCounterSheet();
  return t;
}

const DialogTemplate& mapPictureTemplate() {
  static const DialogTemplate t = buildMapPicture();
  return t;
}

const DialogTemplate& editorStartTemplate() {
  static const DialogTemplate t = buildStart();
  return t;
}
const DialogTemplate& newModuleTemplate() {
  static const DialogTemplate t = buildNewModule();
  return t;
}
// Brings the menu's id but not its entries; those come from editorMenuTemplate().
const DialogTemplate& editorWindowTemplate() {
  static const DialogTemplate t = buildWindow();
  return t;
}
// Holds the menu as it is at the start. Later changes, such as the names of recent modules or
// Unzoom Map becoming available, belong to the open window and do not alter this template.
const MenuTemplate& editorMenuTemplate() {
  static const MenuTemplate m = buildMenu();
  return m;
}
const DialogTemplate& editorModuleInfoTemplate() {
  static const DialogTemplate t = buildModuleInfo();
  return t;
}
const DialogTemplate& editorAboutTemplate() {
  static const DialogTemplate t = buildAbout();
  return t;
}
const DialogTemplate& coordinatesTemplate() {
  static const DialogTemplate t = buildCoordinates();
  return t;
}
const DialogTemplate& defaultNamesTemplate() {
  static const DialogTemplate t = buildDefaultNames();
  return t;
}
const DialogTemplate& colourPickerTemplate() {
  static const DialogTemplate t = buildColourPicker();
  return t;
}

}  // namespace brx
