/*
 * Turns a warning number into its text, looking through the editor's own five entries first and
 * then asking the shared texts.
 */
#include "resources/editor_messages.h"

#include <array>
#include <utility>

namespace brx {

namespace {

const std::array<std::pair<int, std::string_view>, 5> EDITOR_MESSAGES = {{
    {EMSG_DECK_FULL, "No more cards may be added to this deck."},
    {EMSG_BUSY, "You cannot perform this function until you finish the Coordinate function."},
    {EMSG_CARD_DATA, "Error Saving Card data."},
    {EMSG_NO_CARD, "You first have to add a card to the deck before you can edit it."},
    {EMSG_NO_FORCEPOOLS, "Sorry, you have used all the available forcepools for this module."},
}};

}  // namespace

std::string_view editorMessageText(int number) {
  for (const auto& [n, text] : EDITOR_MESSAGES)
    if (n == number) return text;
  // Numbers such as 4 or 32 have no entry above and end here; an entry added for one would hide
  // the shared text.
  return sharedMessageText(number);
}

}  // namespace brx
