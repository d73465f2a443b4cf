#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "common/module_model.h"
#include "player/core/player_slots.h"

namespace brx {

// cardHolder values besides the slots 0..7. Stored in saved games: do not change.
inline constexpr uint8_t CARD_IN_DECK = 10;
inline constexpr uint8_t CARD_DISCARDED = 50;

// A card by its 0-based deck (0..19) and card (0..254) numbers.
struct CardRef {
  int deck = 0;
  int card = 0;
  bool operator==(const CardRef&) const = default;
};

// The source byte of a deal record: a deck 0..19, or this + a card-location slot. Stored in
// playback records: do not change.
inline constexpr int LOCATION_SOURCE_BASE = DECK_COUNT;

// Who holds each card, and which card locations have had cards placed at them. Only the
// ownership is game state: the texts stay in the module file.
struct CardState {
  // Per deck one byte a card (DeckSizes[d] of them): a slot 0..7, CARD_IN_DECK or
  // CARD_DISCARDED.
  std::array<std::vector<uint8_t>, DECK_COUNT> cardHolder;
  // Per slot: a card has been placed there, so the slot is offered as a source to deal from.
  std::array<bool, PLAYER_SLOT_COUNT> locationHasCards{};

  // A new game: every card of the module in its deck, no location holding any.
  void reset(const Module& module) {
    for (int d = 0; d < DECK_COUNT; ++d) cardHolder[static_cast<size_t>(d)].assign(module.DeckSizes[d], CARD_IN_DECK);
    locationHasCards.fill(false);
  }
};

}  // namespace brx
