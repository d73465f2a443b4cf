/*
 * Describes the four card dialogs as data: each public function returns a new template with its
 * size, captions and placed controls. Small helpers fix the heights and styles the dialogs share,
 * and the two that only pick from one list come from a single chooser. The ids are the link to the
 * code that handles the dialogs.
 */
#include "resources/card_dialogs.h"

#include "resources/template_builder.h"

namespace brx {

namespace {

using templates::cancelButton;
using templates::control;
using templates::dialog;
using templates::okButton;

// Labels nobody addresses still get ids of their own, so that no two controls share a state.
constexpr int ID_DEAL_SOURCES_LABEL = 1260;
// These numbers fill the gaps between the public ids of the same dialog: labels 1260 and 1262
// stand beside lists 1261 and 1263.
constexpr int ID_DEAL_RECEIVERS_LABEL = 1262;
constexpr int ID_GIVE_LABEL = 1280;
constexpr int ID_PLACE_LABEL = 1290;

// The height is that of one line, so the text has to fit the width. Lists start 12 below their
// label's top, for example 8 and 20.
ControlSpec label(int id, const char* text, int x, int y, int width) {
  return control(id, ControlKind::Label, text, x, y, width, 8);
}

ControlSpec list(int id, int x, int y, int width, int height) {
  return control(id, ControlKind::ListBox, "", x, y, width, height, STYLE_TAB_STOP | STYLE_VSCROLL);
}

// The width suits the right-hand column of Your Cards: 176 + 78 = 254, inside a width of 264.
ControlSpec button(int id, const char* text, int x, int y) {
  return control(id, ControlKind::PushButton, text, x, y, 78, 14, STYLE_TAB_STOP);
}

// One list to choose from, OK and Cancel.
DialogTemplate chooser(int dialogId, const char* caption, int labelId, const char* text, int listId) {
  // The list ends at 20 + 72 = 92, above the buttons at 98; a taller list means moving the buttons
  // and enlarging the dialog.
  DialogTemplate t = dialog(dialogId, caption, 200, 120);
  t.controls = {
      label(labelId, text, 8, 8, 184),
      list(listId, 8, 20, 184, 72),
      okButton(40, 98),
      cancelButton(110, 98),
  };
  return t;
}

}  // namespace

DialogTemplate dealCardTemplate() {
  DialogTemplate t = dialog(DLG_DEAL_CARD, "Deal a Card", 180, 190);
  t.controls = {
      label(ID_DEAL_SOURCES_LABEL, "Select a Deck to deal a card from:", 8, 8, 164),
      list(ID_DEAL_SOURCES, 8, 20, 164, 64),
      label(ID_DEAL_RECEIVERS_LABEL, "Select a player to deal a card to:", 8, 92, 164),
      list(ID_DEAL_RECEIVERS, 8, 104, 164, 56),
      okButton(30, 168),
      cancelButton(100, 168),
  };
  return t;
}

// The six card actions are 19 apart, and a wider gap sets off Next Card and Done. Done ends at 148
// + 14 = 162, level with the text's bottom edge at 8 + 154. It takes the place of OK and Cancel,
// which this dialog lacks.
DialogTemplate yourCardsTemplate() {
  DialogTemplate t = dialog(DLG_YOUR_CARDS, "Your Cards", 264, 170);
  t.controls = {
      control(ID_CARD_TEXT, ControlKind::MultiLineEdit, "", 8, 8, 160, 154, STYLE_READ_ONLY | STYLE_VSCROLL),
      button(ID_CARD_RETURN, "Return to Deck", 176, 8),
      button(ID_CARD_DISCARD, "Discard", 176, 27),
      button(ID_CARD_SHOW, "Show to Others", 176, 46),
      button(ID_CARD_GIVE, "Give Away", 176, 65),
      button(ID_CARD_PLACE, "Place in Location", 176, 84),
      button(ID_CARD_SHOW_RETURN, "Show then Return", 176, 103),
      button(ID_CARD_NEXT, "Next Card", 176, 128),
      button(ID_CARD_DONE, "Done", 176, 148),
  };
  return t;
}

DialogTemplate giveCardTemplate() {
  return chooser(DLG_GIVE_CARD, "Give a Card", ID_GIVE_LABEL, "Select a player to give the card to:",
                 ID_GIVE_RECEIVERS);
}

DialogTemplate placeCardTemplate() {
  return chooser(DLG_PLACE_CARD, "Place a Card", ID_PLACE_LABEL, "Select the location where the card will go:",
                 ID_PLACE_LOCATIONS);
}

}  // namespace brx
