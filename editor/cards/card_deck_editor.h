#pragma once

#include <string>

#include "common/module_file.h"

namespace brx {

inline constexpr int MAX_CARDS_PER_DECK = 250;

// The card text of (card, deck) in the module's card records: the first record that
// matches, or empty when none does (never the text shown before).
std::string loadCard(const ModuleContent& content, int card, int deck);
// Writes the text into the first record of (card, deck), or appends a record. The text
// is cut to CARD_TEXT_MAX bytes.
void storeCard(ModuleContent& content, int card, int deck, const std::string& text);

// The Edit Cards dialog's rules on the in-memory cards: the current deck and card, the
// text being written, the spins and Add Card. The text reaches the records when the
// current card changes or OK is pressed.
class CardDeckEditor {
 public:
  explicit CardDeckEditor(ModuleContent& content);

  int deck() const { return deck_; }
  int card() const { return card_; }  // 0: the deck has no cards
  int deckSize() const { return content_.DeckSizes[deck_ - 1]; }
  const std::string& text() const { return text_; }
  std::string deckName() const;

  // The text typed into the card field. Refused while there is no card: returns false
  // (the dialog shows message 34 and empties the field).
  bool setText(const std::string& text);
  // Stores at once, cut to 20 characters.
  void setDeckName(const std::string& name);

  void spinCard(int delta);
  void spinDeck(int delta);
  // One more card in the deck, made current with an empty text. False when the deck
  // already holds 250 (message 1; it keeps 250 and shows its last card's text).
  bool addCard();
  // OK: the current card is stored.
  void finish() { storeCurrent(); }

 private:
  void storeCurrent();
  void show(int card);

  ModuleContent& content_;
  int deck_ = 1;
  int card_ = 0;
  std::string text_;
};

}  // namespace brx
