#pragma once

#include "platform/dialog_template.h"

// The editor's dialogs for units, forcepools and cards, with their control ids.
namespace brx {

inline constexpr int DLG_EDIT_FORCEPOOLS = 147;
inline constexpr int DLG_ADD_UNITS = 169;
inline constexpr int DLG_EDIT_CARDS = 174;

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

DialogTemplate editForcepoolsTemplate();
DialogTemplate addUnitsTemplate();
DialogTemplate editCardsTemplate();

}  // namespace brx
