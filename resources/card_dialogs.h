#pragma once

#include "platform/dialog_template.h"

namespace brx {

// The card dialogs of the player. Dialog and control ids are the numbers the handlers and
// the `brx play` scripts are written in: do not renumber.
inline constexpr int DLG_DEAL_CARD = 159;
inline constexpr int DLG_YOUR_CARDS = 160;
inline constexpr int DLG_GIVE_CARD = 161;
inline constexpr int DLG_PLACE_CARD = 162;

// Deal a Card (159).
inline constexpr int ID_DEAL_SOURCES = 1261;
inline constexpr int ID_DEAL_RECEIVERS = 1263;

// Your Cards (160).
inline constexpr int ID_CARD_TEXT = 1270;
inline constexpr int ID_CARD_RETURN = 1271;
inline constexpr int ID_CARD_DISCARD = 1272;
inline constexpr int ID_CARD_SHOW = 1273;
inline constexpr int ID_CARD_GIVE = 1274;
inline constexpr int ID_CARD_PLACE = 1275;
inline constexpr int ID_CARD_SHOW_RETURN = 1276;
inline constexpr int ID_CARD_NEXT = 1277;
inline constexpr int ID_CARD_DONE = 1278;

// Give a Card (161) and Place a Card (162).
inline constexpr int ID_GIVE_RECEIVERS = 1281;
inline constexpr int ID_PLACE_LOCATIONS = 1291;

DialogTemplate dealCardTemplate();
DialogTemplate yourCardsTemplate();
DialogTemplate giveCardTemplate();
DialogTemplate placeCardTemplate();

}  // namespace brx
