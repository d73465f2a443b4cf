/*
 * Holds the current card's text as a working copy and writes it back to the module's records
 * before another card or deck becomes current. Cards and decks count from 1, while DeckSizes and
 * DeckNames are indexed from 0. Card 0 stands for a deck without cards, and nothing is stored for
 * it.
 */
#include "editor/cards/card_deck_editor.h"

#include <algorithm>
#include <cstring>

namespace brx {

namespace {

CardRecord* findCard(ModuleContent& content, int card, int deck) {
  for (CardRecord& r : content.cards)
    if (r.card == card && r.deck == deck) return &r;
  return nullptr;
}

}  // namespace

std::string loadCard(const ModuleContent& content, int card, int deck) {
  for (const CardRecord& r : content.cards)
    if (r.card == card && r.deck == deck) return r.text;
  return {};
}

void storeCard(ModuleContent& content, int card, int deck, const std::string& text) {
  // The record keeps both numbers in a byte: without this check card 256 would be stored as card
  // 0.
  if (card < 1 || card > 255 || deck < 1 || deck > DECK_COUNT) return;
  std::string kept = text.substr(0, CARD_TEXT_MAX);
  if (CardRecord* r = findCard(content, card, deck)) {
    r->text = std::move(kept);
    return;
  }
  content.cards.push_back({static_cast<uint8_t>(card), static_cast<uint8_t>(deck), std::move(kept)});
}

CardDeckEditor::CardDeckEditor(ModuleContent& content) : content_(content) { show(deckSize() > 0 ? 1 : 0); }

std::string CardDeckEditor::deckName() const {
  const char* name = content_.DeckNames[deck_ - 1];
  return {name, strnlen(name, DECK_NAME_LENGTH)};
}

bool CardDeckEditor::setText(const std::string& text) {
  if (card_ == 0) {
    text_.clear();
    return false;
  }
  text_ = text.substr(0, CARD_TEXT_MAX);
  return true;
}

void CardDeckEditor::setDeckName(const std::string& name) {
  char* field = content_.DeckNames[deck_ - 1];
  // The whole field is zeroed first, so a shorter name leaves no tail of the old one and a
  // full-length name still ends in a zero.
  std::memset(field, 0, DECK_NAME_LENGTH + 1);
  std::memcpy(field, name.data(), std::min(name.size(), static_cast<size_t>(DECK_NAME_LENGTH)));
}

void CardDeckEditor::storeCurrent() {
  if (deckSize() > 0 && card_ >= 1) storeCard(content_, card_, deck_, text_);
}

void CardDeckEditor::show(int card) {
  card_ = card;
  text_ = card_ > 0 ? loadCard(content_, card_, deck_) : std::string();
}

void CardDeckEditor::spinCard(int delta) {
  storeCurrent();
  const int size = deckSize();
  if (size == 0) {
    show(0);
    return;
  }
  int next = card_ + delta;
  // One step down from card 1 gives 0, the mark of an empty deck, so it goes back to 1.
  if (next == 0) next = 1;
  if (next < 0 || next > size) next = size;
  show(next);
}

void CardDeckEditor::spinDeck(int delta) {
  // Must come before deck_ changes, or the text would be stored under the new deck.
  storeCurrent();
  deck_ = std::clamp(deck_ + delta, 1, DECK_COUNT);
  show(deckSize() > 0 ? 1 : 0);
}

bool CardDeckEditor::addCard() {
  storeCurrent();
  uint8_t& size = content_.DeckSizes[deck_ - 1];
  if (size >= MAX_CARDS_PER_DECK) {
    // The last card keeps its text: emptied here, the next store would wipe it.
    show(size);
    return false;
  }
  ++size;
  // No record is made yet: the next storeCurrent() writes it, even with an empty text.
  card_ = size;
  text_.clear();
  return true;
}

}  // namespace brx
