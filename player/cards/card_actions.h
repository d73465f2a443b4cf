#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/core/card_state.h"

namespace brx {

struct Player;
struct Players;

// A source of Deal a Card: a deck 0..19, or LOCATION_SOURCE_BASE + a card-location slot.
struct CardSource {
  int source = 0;
  std::string name;
};

// Every action here changes CardState first and then appends its record; `v` in a record
// is the viewer. The caller checks that the viewer is identified.

// Decks with cards (deck order), then the card locations 2..7 that have had cards placed.
std::vector<CardSource> dealSources(const Player& player);
// Slots of role Player except the viewer: never the game master or a card location.
std::vector<int> cardReceivers(const Player& player);
// Slots 2..7 of role Card Location.
std::vector<int> cardLocationSlots(const Player& player);

// The cards a source can deal: for a deck those still in it, for a location those it
// holds; in deck order, within a deck in card order.
std::vector<CardRef> availableCards(const CardState& cards, int source);
// The cards a slot holds, in the same order.
std::vector<CardRef> cardsHeldBy(const CardState& cards, int slot);

// Deals the r-th available card of `source` (r drawn from the program's generator) to
// `receiver` and records it. Nothing when the source has no card left.
std::optional<CardRef> dealCard(Player& player, int source, int receiver);

void returnCardToDeck(Player& player, CardRef card);
void discardCard(Player& player, CardRef card);
void showCard(Player& player, CardRef card);
void showAndReturnCard(Player& player, CardRef card);
void giveCard(Player& player, CardRef card, int receiver);
void placeCard(Player& player, CardRef card, int location);

}  // namespace brx
