/*
 * Moves cards between decks, player slots and card locations, and records each action for
 * playback. The shared state is one holder byte per card, which is a slot number, CARD_IN_DECK or
 * CARD_DISCARDED; the queries scan those bytes and the actions change them. A deal takes a source
 * number from dealSources, resolves it through availableCards and picks at random. Each action
 * appends one record whose last byte is the viewer's slot.
 */
#include "player/cards/card_actions.h"

#include <cstdint>

#include "common/byte_codec.h"
#include "player/core/player.h"
#include "player/playback/playback_reader.h"
#include "player/playback/playback_record.h"
#include "player/core/playback_recorder.h"

namespace brx {

namespace {

uint8_t byteOf(int v) { return static_cast<uint8_t>(v); }

uint8_t viewerByte(const Player& player) { return byteOf(player.state.viewer); }

void append(Player& player, uint8_t code, std::initializer_list<uint8_t> arguments) {
  PlaybackItem card;
  card.kind = PlaybackItem::Kind::Card;
  card.code = code;
  card.values.assign(arguments.begin(), arguments.end());
  player.recorder.appendAction(card);
}

// A card number outside the deck, negative ones included, changes nothing, but the deck number
// must be a valid index.
void setHolder(Player& player, CardRef card, uint8_t holder) {
  std::vector<uint8_t>& deck = player.cards.cardHolder[static_cast<size_t>(card.deck)];
  if (static_cast<size_t>(card.card) < deck.size()) deck[static_cast<size_t>(card.card)] = holder;
}

// Results run by deck, then by card number; dealCard's random index depends on this order.
std::vector<CardRef> cardsWhere(const CardState& cards, uint8_t holder) {
  std::vector<CardRef> out;
  for (int d = 0; d < DECK_COUNT; ++d) {
    const std::vector<uint8_t>& deck = cards.cardHolder[static_cast<size_t>(d)];
    for (size_t c = 0; c < deck.size(); ++c)
      if (deck[c] == holder) out.push_back({d, static_cast<int>(c)});
  }
  return out;
}

}  // namespace

// Decks keep their own number as source, while locations get LOCATION_SOURCE_BASE added so the two
// ranges stay apart; availableCards subtracts it again. Empty decks are skipped, and a location
// appears once placeCard has set its flag.
std::vector<CardSource> dealSources(const Player& player) {
  std::vector<CardSource> out;
  const Module& m = player.module;
  for (int d = 0; d < DECK_COUNT; ++d)
    if (m.DeckSizes[d] != 0) out.push_back({d, std::string(fixedText(m.DeckNames[d], DECK_NAME_LENGTH))});
  for (int s = 2; s < PLAYER_SLOT_COUNT; ++s)
    if (player.cards.locationHasCards[static_cast<size_t>(s)])
      out.push_back({LOCATION_SOURCE_BASE + s, player.players.slots[static_cast<size_t>(s)].nameText()});
  return out;
}

// The viewer's own slot is left out, so a card cannot be offered to the one who gives it.
std::vector<int> cardReceivers(const Player& player) {
  std::vector<int> out;
  for (int s = 0; s < PLAYER_SLOT_COUNT; ++s)
    if (s != player.state.viewer && player.players.slots[static_cast<size_t>(s)].role == PlayerRole::Player)
      out.push_back(s);
  return out;
}

std::vector<int> cardLocationSlots(const Player& player) {
  std::vector<int> out;
  for (int s = 2; s < PLAYER_SLOT_COUNT; ++s)
    if (player.players.slots[static_cast<size_t>(s)].role == PlayerRole::CardLocation) out.push_back(s);
  return out;
}

// For a deck only cards still in it count. For a location, cards from every deck that its slot
// holds count. Other source numbers give an empty list.
std::vector<CardRef> availableCards(const CardState& cards, int source) {
  if (source >= 0 && source < DECK_COUNT) {
    std::vector<CardRef> out;
    const std::vector<uint8_t>& deck = cards.cardHolder[static_cast<size_t>(source)];
    for (size_t c = 0; c < deck.size(); ++c)
      if (deck[c] == CARD_IN_DECK) out.push_back({source, static_cast<int>(c)});
    return out;
  }
  const int slot = source - LOCATION_SOURCE_BASE;
  if (slot < 0 || slot >= PLAYER_SLOT_COUNT) return {};
  return cardsWhere(cards, byteOf(slot));
}

std::vector<CardRef> cardsHeldBy(const CardState& cards, int slot) {
  if (slot < 0 || slot >= PLAYER_SLOT_COUNT) return {};
  return cardsWhere(cards, byteOf(slot));
}

// With nothing available it returns before drawing a random number, so neither the generator nor
// the recording advances. Otherwise the draw is reduced to an index: 41 with 3 cards gives 41 % 3
// = 2, the third card. The record names source and receiver but not the card.
std::optional<CardRef> dealCard(Player& player, int source, int receiver) {
  const std::vector<CardRef> available = availableCards(player.cards, source);
  if (available.empty()) return std::nullopt;
  const CardRef card = available[static_cast<size_t>(player.random.next()) % available.size()];
  setHolder(player, card, byteOf(receiver));
  append(player, record::CARD_DEALT, {byteOf(source), byteOf(receiver), viewerByte(player)});
  return card;
}

void returnCardToDeck(Player& player, CardRef card) {
  setHolder(player, card, CARD_IN_DECK);
  append(player, record::CARD_RETURNED, {viewerByte(player)});
}

void discardCard(Player& player, CardRef card) {
  setHolder(player, card, CARD_DISCARDED);
  append(player, record::CARD_DISCARDED, {viewerByte(player)});
}

// Showing only adds a record; the holder stays the same.
void showCard(Player& player, CardRef card) {
  append(player, record::CARD_SHOWN, {byteOf(card.deck), byteOf(card.card), viewerByte(player)});
}

void showAndReturnCard(Player& player, CardRef card) {
  append(player, record::CARD_SHOWN_RETURNED, {byteOf(card.deck), byteOf(card.card), viewerByte(player)});
  setHolder(player, card, CARD_IN_DECK);
}

// Unlike a deal, the record names the card itself by deck and number.
void giveCard(Player& player, CardRef card, int receiver) {
  setHolder(player, card, byteOf(receiver));
  append(player, record::CARD_GIVEN, {byteOf(card.deck), byteOf(card.card), byteOf(receiver), viewerByte(player)});
}

// The flag makes dealSources list this location from now on. The record holds the location but not
// which card went there.
void placeCard(Player& player, CardRef card, int location) {
  append(player, record::CARD_PLACED, {byteOf(location), viewerByte(player)});
  setHolder(player, card, byteOf(location));
  if (location >= 0 && location < PLAYER_SLOT_COUNT) player.cards.locationHasCards[static_cast<size_t>(location)] = true;
}

}  // namespace brx
