#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "common/module_file.h"
#include "editor/core/edit_history.h"
#include "common/editable_sheet.h"
#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/host.h"
#include "platform/random.h"

namespace brx {

// Help contexts of the editor: the topic F1 opens.
inline constexpr int HELP_EDITOR_MAIN = 35;
inline constexpr int HELP_EDITOR_FORCEPOOLS = 42;
inline constexpr int HELP_EDITOR_COORDINATES = 43;
inline constexpr int HELP_EDITOR_DEFINE_UNITS = 45;
inline constexpr int HELP_EDITOR_UNIT_IMAGES = 46;

// The three edit modes of the main window; the numbers are those of the radio buttons'
// order.
enum class EditMode { Terrain = 1, HexCopy = 2, EditNames = 3 };

// The editor's program-wide state besides the module itself: what the windows and the
// map editing share. Cells are (column, row), 1-based, as in the module.
struct EditorState {
  std::string programFolder;  // ends in a separator
  // Where the file dialogs of Save, the reports and the unit table start.
  std::string rememberedFolder;
  // The module file last loaded or saved: Save offers its name.
  std::string modulePath;
  bool moduleLoaded = false;  // came from a file (not New)
  // Drawn at the first save of a run and kept for the rest of it.
  std::array<uint8_t, 3> runModuleId = {0, 0, 0};
  // Something changed since the module was opened or last saved.
  bool changed = false;

  EditMode editMode = EditMode::Terrain;
  int helpContext = HELP_EDITOR_MAIN;
  bool keyScroll = true;  // arrow keys scroll, Enter is Undo
  bool nameKeys = true;   // C and V copy and paste names

  // Something waits for a click (the Coordinates double click, a pending fill or colour
  // pick): Save and the other long commands refuse with message 16 meanwhile.
  bool busy = false;
  bool awaitingClick = false;  // the Coordinates procedure waits for its double click
  bool fillPending = false;
  bool pickPending = false;
  bool painting = false;

  // The view onto the map: columns and rows scrolled off (the row always even).
  int scrollCol = 0;
  int scrollRow = 0;
  int visibleCols = 0;
  int visibleRows = 0;

  int mouseCol = 1, mouseRow = 1;  // under the mouse, or last clicked
  int prevCol = 1, prevRow = 1;    // before the last click
  int selCol = 1, selRow = 1;      // the selected hex, drawn with an outline
  int editCol = 1, editRow = 1;    // the edited hex
  Point editBox;                   // its 27 x 27 box in the sheet: what Hex Copy stamps

  Colour foreColour = colours::white;  // left button
  Colour backColour = colours::black;  // right button

  int coordinateScheme = 1;  // the Automatic Coordinates dialog starts here
  // The first image the Define Units palette and the Unit Editor's grid show, and the image
  // last picked in the palette (the Unit Editor opens on it).
  int imagePaletteStart = 1;
  int lastPickedImage = 1;
  std::string clipboardPrimary;
  std::string clipboardAlternate;
};

// The editor's one program-wide object: the host, the module being edited and the state.
// Created by start-up and passed by reference to every room.
struct Editor {
  explicit Editor(Host& h) : host(h) {}
  Editor(const Editor&) = delete;
  Editor& operator=(const Editor&) = delete;

  Host& host;
  ModuleContent content;  // the whole module, card texts included, in memory
  EditableSheet sheet;     // the picture sheet being painted
  EditHistory history;    // Ctrl+Z and Ctrl+Y
  EditorState state;
  Random random;  // serves only the module identity
};

}  // namespace brx
