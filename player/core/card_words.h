#pragma once

#include <string>

#include "player/core/card_state.h"

namespace brx {

struct Module;
struct Players;
struct PlaybackItem;

// A card record in words, as the reports and the replay tell it.
struct CardWords {
  std::string sentence;    // Windows-1252 bytes; empty for what is no complete card record
  bool showsCard = false;  // the card's text follows the sentence
  CardRef card;
};

// The sentence for one card record. `viewerSlot` decides whether a gift names its card:
// only the giver and the receiver learn which card changed hands.
CardWords sayCardRecord(const PlaybackItem& item, const Module& module, const Players& players, int viewerSlot);

}  // namespace brx
