#pragma once

namespace brx {

struct Player;

inline constexpr const char* CARD_ERROR_CAPTION = "Error";
inline constexpr const char* NOT_IDENTIFIED_DEAL_TEXT = "You must be an identified player to deal a card.";
inline constexpr const char* NOT_IDENTIFIED_HAND_TEXT = "You must be an identified player to have cards.";
inline constexpr const char* NO_CARDS_LEFT_CAPTION = "Error!";
inline constexpr const char* NO_CARDS_LEFT_TEXT = "This deck has no cards left to deal!";
inline constexpr const char* NO_LOCATIONS_TEXT = "This game has no card locations defined.";
inline constexpr const char* EMPTY_HAND_TEXT = "You have no cards in your hand";

// Cards -> "Deal a Card": for an identified viewer (the command table refuses others): dialog 159 deals
// one card, drawn at random from the chosen deck or location, to the chosen player.
void dealACard(Player& player);

// Cards -> "View Your Hand": for an identified viewer: Your Cards
// (160) shows the viewer's cards one at a time and plays them. Esc and the close box are
// Done: closing never gives a card away.
void viewYourHand(Player& player);

}  // namespace brx
