#include "editor/cards/card_deck_editor.h"

#include <gtest/gtest.h>

namespace brx {
namespace {

TEST(CardDeckEditorTest, SpinsStayWithinTheDeck) {
  ModuleContent m;
  m.DeckSizes[0] = 3;
  m.cards = {{1, 1, "one"}, {2, 1, "two"}, {3, 1, "three"}};
  CardDeckEditor cards(m);
  EXPECT_EQ(cards.card(), 1);
  EXPECT_EQ(cards.text(), "one");
  for (int i = 0; i < 5; ++i) cards.spinCard(1);
  EXPECT_EQ(cards.card(), 3);
  EXPECT_EQ(cards.text(), "three");
  for (int i = 0; i < 5; ++i) cards.spinCard(-1);
  EXPECT_EQ(cards.card(), 1);
  // Deck 2 is empty: no card, no text, and typing is refused.
  cards.spinDeck(1);
  EXPECT_EQ(cards.deck(), 2);
  EXPECT_EQ(cards.card(), 0);
  EXPECT_FALSE(cards.setText("x"));
  EXPECT_EQ(cards.text(), "");
  cards.spinDeck(-5);
  EXPECT_EQ(cards.deck(), 1);
  EXPECT_EQ(cards.text(), "one");
  cards.spinDeck(30);
  EXPECT_EQ(cards.deck(), DECK_COUNT);
}

TEST(CardDeckEditorTest, CountBeyondTheRecordsShowsEmptyTexts) {
  // The count says 3, the module has records for 2: card 3 must not take card 2's text.
  ModuleContent m;
  m.DeckSizes[0] = 3;
  m.cards = {{1, 1, "one"}, {2, 1, "two"}};
  CardDeckEditor cards(m);
  cards.spinCard(1);
  EXPECT_EQ(cards.text(), "two");
  cards.spinCard(1);
  EXPECT_EQ(cards.card(), 3);
  EXPECT_EQ(cards.text(), "");
  cards.finish();
  EXPECT_EQ(loadCard(m, 3, 1), "");
  EXPECT_EQ(loadCard(m, 2, 1), "two");
}

TEST(CardDeckEditorTest, NewCardsAndStoresKeepOneRecordEach) {
  ModuleContent m;
  CardDeckEditor cards(m);
  ASSERT_EQ(cards.card(), 0);
  ASSERT_TRUE(cards.addCard());
  EXPECT_EQ(cards.card(), 1);
  ASSERT_TRUE(cards.setText("Ambush!"));
  // The new text survives a change of deck and back.
  cards.spinDeck(1);
  cards.spinDeck(-1);
  EXPECT_EQ(cards.text(), "Ambush!");
  // Storing the same card twice replaces its record.
  cards.setText("Ambush, again");
  cards.finish();
  cards.finish();
  ASSERT_EQ(m.cards.size(), 1u);
  EXPECT_EQ(m.cards[0].text, "Ambush, again");
  // Texts are cut to what the record holds.
  cards.setText(std::string(2000, 'x'));
  cards.finish();
  EXPECT_EQ(m.cards[0].text.size(), static_cast<size_t>(CARD_TEXT_MAX));
  // A deck name of 20 characters stays whole.
  cards.setDeckName("Twenty characters!!!and more");
  EXPECT_EQ(cards.deckName(), "Twenty characters!!!");
}

TEST(CardDeckEditorTest, TheFullDeckKeepsItsLastCard) {
  ModuleContent m;
  m.DeckSizes[4] = MAX_CARDS_PER_DECK;
  storeCard(m, MAX_CARDS_PER_DECK, 5, "last");
  CardDeckEditor cards(m);
  cards.spinDeck(4);
  EXPECT_FALSE(cards.addCard());
  EXPECT_EQ(cards.deckSize(), MAX_CARDS_PER_DECK);
  EXPECT_EQ(cards.card(), MAX_CARDS_PER_DECK);
  EXPECT_EQ(cards.text(), "last");
  cards.finish();
  EXPECT_EQ(loadCard(m, MAX_CARDS_PER_DECK, 5), "last");
}

}  // namespace
}  // namespace brx
