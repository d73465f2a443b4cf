/*
 * Turns one playback card record into an English sentence and tells the caller whether the card's
 * text belongs after it. The record code picks the wording and also which of the values are player
 * slots, because the layouts differ from code to code.
 */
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
  std::string& out = words.sentence;
  out.reserve(96);
  // Each sentence is a name, a fixed text and at most one name more.
  const auto say = [&](size_t who, std::string_view text) {
    // `who` is a position in the record's values, not a slot number; the slot is what stands
    // there.
    out += playerName(players, v[who]);
    out += text;
  };
  const auto withCard = [&] {
    words.showsCard = true;
    words.card = {v[0], v[1]};
  };
  switch (item.code) {
    case record::CARD_DEALT:
      say(2, " has dealt a card from deck ");
      // One value holds two kinds of source: below DECK_COUNT it is a deck, otherwise a player
      // slot raised by LOCATION_SOURCE_BASE, so base + 3 names slot 3.
      if (v[0] < DECK_COUNT)
        out += fixedText(module.DeckNames[v[0]], DECK_NAME_LENGTH);
      else
        out += playerName(players, v[0] - LOCATION_SOURCE_BASE);
      out += " to ";
      out += playerName(players, v[1]);
      break;
    case record::CARD_SHOWN:
      say(2, " has shown but kept the following card from his hand.");
      withCard();
      break;
    case record::CARD_GIVEN:
      // v[3] gives and v[2] receives. For other viewers showsCard stays false, so the caller has
      // no card to print.
      if (viewerSlot == v[2] || viewerSlot == v[3]) {
        say(3, " has given the following card from his hand to ");
        withCard();
      } else {
        say(3, " has given a card from his hand to ");
      }
      out += playerName(players, v[2]);
      break;
    case record::CARD_RETURNED:
      say(0, " has returned a card from his hand back to the deck.");
      break;
    case record::CARD_SHOWN_RETURNED:
      say(2, " has replaced the following card from his hand back in the deck:");
      withCard();
      break;
    case record::CARD_DISCARDED:
      say(0, " has discarded a card from his hand.");
      break;
    case record::CARD_PLACED:
      say(1, " has placed a card at the following location: ");
      out += playerName(players, v[0]);
      break;
    default:
      // An unknown code leaves the sentence empty, the same answer as for an incomplete record.
      break;
  }
  return words;
}

}  // namespace brx
