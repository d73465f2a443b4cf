#include "player/core/card_words.h"

#include "common/byte_codec.h"
#include "common/module_model.h"
#include "player/playback/playback_reader.h"
#include "player/playback/playback_record.h"
#include "player/core/player_slots.h"

namespace brx {

namespace {

// A slot number out of range (a damaged record) names nobody.
std::string playerName(const Players& players, int slot) {
  const PlayerSlot* s = players.slot(slot);
  return s ? s->nameText() : std::string();
}

}  // namespace

CardWords sayCardRecord(const PlaybackItem& item, const Module& module, const Players& players, int viewerSlot) {
  CardWords words;
  if (item.kind != PlaybackItem::Kind::Card || item.truncated) return words;
  const std::vector<uint8_t>& v = item.values;
  const auto name = [&](size_t i) { return playerName(players, v[i]); };
  const auto withCard = [&](std::string sentence) {
    words.sentence = std::move(sentence);
    words.showsCard = true;
    words.card = {v[0], v[1]};
  };
  switch (item.code) {
    case record::CARD_DEALT: {
      const int source = v[0];
      const std::string from = source < DECK_COUNT
                                   ? std::string(fixedText(module.DeckNames[source], DECK_NAME_LENGTH))
                                   : playerName(players, source - LOCATION_SOURCE_BASE);
      words.sentence = name(2) + " has dealt a card from deck " + from + " to " + name(1);
      break;
    }
    case record::CARD_SHOWN:
      withCard(name(2) + " has shown but kept the following card from his hand.");
      break;
    case record::CARD_GIVEN:
      if (viewerSlot == v[2] || viewerSlot == v[3])
        withCard(name(3) + " has given the following card from his hand to " + name(2));
      else
        words.sentence = name(3) + " has given a card from his hand to " + name(2);
      break;
    case record::CARD_RETURNED:
      words.sentence = name(0) + " has returned a card from his hand back to the deck.";
      break;
    case record::CARD_SHOWN_RETURNED:
      withCard(name(2) + " has replaced the following card from his hand back in the deck:");
      break;
    case record::CARD_DISCARDED:
      words.sentence = name(0) + " has discarded a card from his hand.";
      break;
    case record::CARD_PLACED:
      words.sentence = name(1) + " has placed a card at the following location: " + name(0);
      break;
    default:
      break;
  }
  return words;
}

}  // namespace brx
