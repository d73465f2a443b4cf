#pragma once

#include "platform/dialog_template.h"

// The editor's dialogs for units, forcepools and cards, with their control ids.
namespace brx {

inline constexpr int DLG_EDIT_FORCEPOOLS = 147;
inline constexpr int DLG_ADD_UNITS = 169;
inline constexpr int DLG_EDIT_CARDS = 174;

inline constexpr int DLG_DEFINE_UNITS = 155;

// Define Units (155). Values of step s (1..6), value v (1..6): ID_UNIT_VALUE_FIRST + 6(s-1) + v-1.
inline constexpr int ID_VALUE_NAME_FIRST = 1003;  // .. 1008
inline constexpr int ID_TOTAL_MODE_FIRST = 1095;  // .. 1100
inline constexpr int ID_UNIT_VALUE_FIRST = 1009;  // .. 1044
inline constexpr int ID_STEP_IMAGE_FIRST = 1055;  // .. 1060, the image numbers
inline constexpr int ID_STEP2_USED = 1117;        // steps 3..6: 1119..1122
inline constexpr int ID_UNIT_NUMBER = 1093;
inline constexpr int ID_SELECT_NEXT_UNIT = 1142;
inline constexpr int ID_PRIMARY_NAME = 1092;
inline constexpr int ID_ALTERNATE_NAME = 1108;
inline constexpr int ID_UNIT_LIST = 1123;
inline constexpr int ID_UNIT_COPY = 1090;
inline constexpr int ID_UNIT_PASTE = 1101;
inline constexpr int ID_UNIT_COPY_TO_NEXT = 1091;
inline constexpr int ID_UNIT_IMAGES = 1126;
inline constexpr int ID_PALETTE_SPIN = 1103;
inline constexpr int usedBoxId(int step) { return step == 2 ? ID_STEP2_USED : 1119 + (step - 3); }
// Client pixels of the image palette (14 x 6 tiles on a 24 x 20 pitch) and of the step
// images (one beside each step's row).
inline constexpr int PALETTE_LEFT = 24;
inline constexpr int PALETTE_TOP = 96;
// The step rows in dialog units; each step's image is drawn right of its row.
inline constexpr int STEP_ROW_TOP = 140;
inline constexpr int STEP_ROW_PITCH = 18;
inline constexpr int STEP_IMAGE_LEFT = 960;  // client pixels

inline constexpr int DLG_UNIT_EDITOR = 156;

// Unit Editor (156); the spin is ID_PALETTE_SPIN (1103), Copy and Paste those of 155.
inline constexpr int ID_IMAGE_NUMBER = 1141;
inline constexpr int ID_SWAP_COLOURS = 1022;
inline constexpr int ID_IMAGE_FILL = 1023;
inline constexpr int ID_IMAGE_BORDER = 1024;
inline constexpr int ID_IMAGE_UNDO = 1025;

// Edit Forcepools (147).
inline constexpr int ID_POOL_NAME = 1065;
inline constexpr int ID_POOL_NUMBER = 1137;
inline constexpr int ID_POOL_COUNT = 1138;
inline constexpr int ID_POOL_UNUSED = 1140;
inline constexpr int ID_POOL_PREVIOUS = 1135;
inline constexpr int ID_POOL_NEXT = 1136;
inline constexpr int ID_POOL_ADD = 1139;

// Add Units (169).
inline constexpr int ID_ADD_UNITS_PROMPT = 1201;
inline constexpr int ID_ADD_UNITS_COUNT = 1202;

// Edit Cards (174).
inline constexpr int ID_CARD_TEXT = 1134;
inline constexpr int ID_CARD_NUMBER = 1128;
inline constexpr int ID_CARD_SPIN = 1131;
inline constexpr int ID_DECK_NUMBER = 1130;
inline constexpr int ID_DECK_SPIN = 1132;
inline constexpr int ID_DECK_NAME = 1055;
inline constexpr int ID_CARD_ADD = 1129;

DialogTemplate defineUnitsTemplate();
DialogTemplate unitEditorTemplate();
DialogTemplate editForcepoolsTemplate();
DialogTemplate addUnitsTemplate();
DialogTemplate editCardsTemplate();

}  // namespace brx
