/*
 * Tests card dealing and the hand dialogs against a module of two filled decks, using a host
 * without a screen. Each test sets card holders directly, queues dialog steps and message answers,
 * and then runs the modal call, which consumes them. Results are checked in three places: the
 * holder of each card, the bytes appended to the playback file, and the message boxes the host
 * collected. Queuing must come before the call, because the call returns only when the dialog has
 * closed.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "common/module_file.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/cards/card_actions.h"
#include "player/cards/card_dialogs.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "resources/card_dialogs.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using Bytes = std::vector<uint8_t>;
using testing::TempFolder;
using testing::TestModule;

// Slot numbers; they must match the order of the slots array in open.
constexpr int GM = 0, ANN = 1, BOB = 2, DEPOT = 3;

// Deck 0 "Events" of three cards, deck 1 unused, deck 2 "Supply" of two, of which only the
// first has a text in the module.
ModuleContent cardModule() {
  // The card entries count from 1, card before deck, while CardRef counts from 0, deck before
  // card. So {1, 3, "Fuel"} is CardRef{2, 0}, and {2, 1, "Ambush"} is CardRef{0, 1}. CardRef{2, 1}
  // exists by deck size but has no entry here.
  ModuleContent c = TestModule{}.content();
  c.DeckSizes[0] = 3;
  c.DeckSizes[2] = 2;
  std::strcpy(c.DeckNames[0], "Events");
  std::strcpy(c.DeckNames[1], "Unused");
  std::strcpy(c.DeckNames[2], "Supply");
  c.cards = {{1, 1, "Storm"}, {2, 1, "Ambush"}, {3, 1, "Bridge out"}, {1, 3, "Fuel"}};
  return c;
}

class CardsTest : public ::testing::Test {
 protected:
  void SetUp() override { open(encodeModule(cardModule())); }

  // Builds a new host and player around the given module bytes. A test may call it again with a
  // changed module, and whatever it had set on the previous player is then gone.
  void open(const Bytes& moduleBytes) {
    modulePath_ = folder_.file("cards.kzf");
    ASSERT_TRUE(replaceFile(modulePath_, moduleBytes));
    host_ = std::make_unique<HeadlessHost>(folder_.str());
    player_ = std::make_unique<Player>(*host_);
    testing::openTestModule(*player_, modulePath_, folder_.str());
    Player& p = *player_;
    // The cards are reset from the module, so the module must have been opened first.
    p.cards.reset(p.module);
    Players& players = p.players;
    const std::pair<PlayerRole, const char*> slots[] = {{PlayerRole::GameMaster, "Umpire"},
                                                        {PlayerRole::Player, "Ann"},
                                                        {PlayerRole::Player, "Bob"},
                                                        {PlayerRole::CardLocation, "Depot"}};
    for (size_t s = 0; s < std::size(slots); ++s) {
      players.slots[s].role = slots[s].first;
      players.slots[s].setName(slots[s].second);
    }
    players.setupStage = SETUP_DONE;
    p.state.viewer = ANN;
    // A fixed seed makes the draws repeatable; the draw test seeds a second generator with the
    // same 7.
    p.random.seed(7);
  }

  Player& player() { return *player_; }
  HeadlessHost& host() { return *host_; }
  // A missing playback file reads as no bytes, so an empty result means that nothing was recorded.
  Bytes record() const { return toVector(readFile(playbackPath(*player_)).value_or(FileBytes{})); }
  void forget() { removeFile(playbackPath(*player_)); }
  uint8_t holder(int deck, int card) const {
    return player_->cards.cardHolder[static_cast<size_t>(deck)][static_cast<size_t>(card)];
  }
  // Writes the holder directly, without a record and without touching savedFlag or
  // locationHasCards, so a test's setup does not show up in what it checks.
  void hold(int deck, int card, int slot) {
    player_->cards.cardHolder[static_cast<size_t>(deck)][static_cast<size_t>(card)] = static_cast<uint8_t>(slot);
  }
  std::string lastBox() const { return host_->messageBoxes().empty() ? "" : host_->messageBoxes().back().text; }
  std::string lastCaption() const {
    return host_->messageBoxes().empty() ? "" : host_->messageBoxes().back().caption;
  }

  // The indices are list rows, not deck or slot numbers: in the usual module row 1 of the sources
  // is deck 2, because the empty deck 1 is not listed.
  void queueDeal(int sourceIndex, int receiverIndex) {
    host_->queueDialog(DLG_DEAL_CARD, {step::SelectIndex{ID_DEAL_SOURCES, sourceIndex},
                                       step::SelectIndex{ID_DEAL_RECEIVERS, receiverIndex}, step::Press{ID_OK}});
  }
  // Caption and text are captured by value, since the step runs later, when this function's
  // arguments no longer exist.
  static step::Call expect(std::string caption, std::string text) {
    return step::Call{[caption, text](Dialog& d) {
      EXPECT_EQ(d.caption(), caption);
      EXPECT_EQ(d.text(ID_CARD_TEXT), text);
    }};
  }

  TempFolder folder_;
  std::string modulePath_;
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Player> player_;
};

TEST_F(CardsTest, EachCardActionChangesTheHolderAndWritesItsRecord) {
  struct Case {
    const char* name;
    void (*act)(Player&);
    Bytes bytes;
    uint8_t holderAfter;  // of deck 0, card 1
  };
  // Each record is 0xFF, a code, the operands and last the viewer. Show, show then return, and
  // give carry deck and card; return and discard carry only the viewer; place carries the location
  // and the viewer.
  const Case cases[] = {
      {"return", [](Player& p) { returnCardToDeck(p, {0, 1}); }, {0xFF, 0xE8, ANN}, CARD_IN_DECK},
      {"discard", [](Player& p) { discardCard(p, {0, 1}); }, {0xFF, 0xEA, ANN}, CARD_DISCARDED},
      {"show", [](Player& p) { showCard(p, {0, 1}); }, {0xFF, 0xEC, 0, 1, ANN}, ANN},
      {"show then return", [](Player& p) { showAndReturnCard(p, {0, 1}); }, {0xFF, 0xE7, 0, 1, ANN}, CARD_IN_DECK},
      {"give", [](Player& p) { giveCard(p, {0, 1}, BOB); }, {0xFF, 0xEB, 0, 1, BOB, ANN}, BOB},
      {"place", [](Player& p) { placeCard(p, {0, 1}, DEPOT); }, {0xFF, 0xE9, DEPOT, ANN}, DEPOT},
  };
  for (const Case& c : cases) {
    // Dropping the file first leaves just this case's bytes to compare.
    forget();
    hold(0, 1, ANN);
    // Set to true so that the check below proves the action itself cleared it.
    player().state.savedFlag = true;
    c.act(player());
    EXPECT_EQ(record(), c.bytes) << c.name;
    EXPECT_EQ(holder(0, 1), c.holderAfter) << c.name;
    // The card move lives only in the next saved game: Quit must ask.
    EXPECT_FALSE(player().state.savedFlag) << c.name;
  }
  EXPECT_TRUE(player().cards.locationHasCards[DEPOT]);
}

TEST_F(CardsTest, DealingWritesSourceReceiverAndDealer) {
  // With Bob as viewer, the dealer byte differs from the receiver byte, so swapping the two would
  // be noticed.
  player().state.viewer = BOB;
  ASSERT_TRUE(dealCard(player(), 2, ANN));
  player().cards.locationHasCards[DEPOT] = true;
  hold(0, 0, DEPOT);
  const std::optional<CardRef> fromDepot = dealCard(player(), LOCATION_SOURCE_BASE + DEPOT, ANN);
  ASSERT_TRUE(fromDepot);
  EXPECT_EQ(*fromDepot, (CardRef{0, 0}));
  // Source 23 is LOCATION_SOURCE_BASE, 20, plus slot 3. The card dealt is not part of the record,
  // so the unchecked draw from deck 2 does not affect these bytes.
  EXPECT_EQ(record(), (Bytes{0xFF, 0xED, 2, ANN, BOB, 0xFF, 0xED, 23, ANN, BOB}));
}

TEST_F(CardsTest, TheDealtCardIsTheDrawnOneAmongTheAvailable) {
  hold(0, 0, BOB);
  hold(0, 2, CARD_DISCARDED);
  // Only card 1 is left in deck 0; of deck 2 both are: the draw modulo 2 picks.
  EXPECT_EQ(dealCard(player(), 0, BOB), (CardRef{0, 1}));
  // Replays the player's generator from the same seed. The first next() stands for the deal from
  // deck 0, which uses up a draw even with a single card left; the second is the draw for deck 2.
  Random copy;
  copy.seed(7);
  copy.next();
  const int r = copy.next();
  EXPECT_EQ(dealCard(player(), 2, BOB), (CardRef{2, r % 2}));
  // Deck 0 is now used up: Bob holds cards 0 and 1, and card 2 is discarded.
  EXPECT_EQ(dealCard(player(), 0, BOB), std::nullopt);
}

TEST_F(CardsTest, DealingEveryCardThenOnceMoreSaysTheDeckIsEmpty) {
  // Row 0 is the deck "Events" and row 0 of the receivers is Bob. Three deals empty the deck and
  // the fourth finds nothing.
  for (int i = 0; i < 4; ++i) queueDeal(0, 0);
  for (int i = 0; i < 4; ++i) dealACard(player());
  for (int c = 0; c < 3; ++c) EXPECT_EQ(holder(0, c), BOB) << c;
  ASSERT_EQ(host().messageBoxes().size(), 1u);
  EXPECT_EQ(lastBox(), "This deck has no cards left to deal!");
  EXPECT_EQ(lastCaption(), "Error!");
  // Three deals of five bytes each; the failed fourth adds none.
  EXPECT_EQ(record().size(), 3u * 5u);
}

TEST_F(CardsTest, DealListsOfferDecksAndFilledLocationsAndOnlyOtherPlayers) {
  player().players.slots[4].role = PlayerRole::Player;
  player().players.slots[4].setName("Cid");
  std::vector<std::string> sources, receivers;
  // Opens the dialog, copies both lists out and cancels, so looking at the lists deals nothing.
  // Capturing by reference works because the step runs inside the dealACard call below.
  const auto lists = [&] {
    host().queueDialog(DLG_DEAL_CARD, {step::Call{[&](Dialog& d) {
                                         sources = d.items(ID_DEAL_SOURCES);
                                         receivers = d.items(ID_DEAL_RECEIVERS);
                                         EXPECT_EQ(d.selection(ID_DEAL_SOURCES), 0);
                                         EXPECT_EQ(d.selection(ID_DEAL_RECEIVERS), 0);
                                       }},
                                       step::Press{ID_CANCEL}});
    dealACard(player());
  };
  lists();
  EXPECT_EQ(sources, (std::vector<std::string>{"Events", "Supply"}));
  // Never the viewer, the game master or a card location.
  EXPECT_EQ(receivers, (std::vector<std::string>{"Bob", "Cid"}));

  // A location once placed at stays a source, even when it is empty again.
  hold(0, 0, ANN);
  placeCard(player(), {0, 0}, DEPOT);
  // Row 2 is "Depot", after "Events" and "Supply". This deal takes its single card and leaves the
  // location empty for the next look at the lists.
  queueDeal(2, 0);
  dealACard(player());
  EXPECT_EQ(holder(0, 0), BOB);
  lists();
  EXPECT_EQ(sources, (std::vector<std::string>{"Events", "Supply", "Depot"}));
  EXPECT_EQ(host().messageBoxes().size(), 0u);
}

TEST_F(CardsTest, NothingToDealFromMeansNothingIsDealt) {
  ModuleContent c = cardModule();
  // Clears just the sizes. The deck names remain, so the empty list shows that a deck is offered
  // by its size and not its name.
  std::memset(c.DeckSizes, 0, sizeof c.DeckSizes);
  open(encodeModule(c));
  host().queueDialog(DLG_DEAL_CARD, {step::Call{[](Dialog& d) {
                                       EXPECT_TRUE(d.items(ID_DEAL_SOURCES).empty());
                                       EXPECT_FALSE(d.enabled(ID_OK));
                                     }},
                                     step::Press{ID_CANCEL}});
  dealACard(player());
  EXPECT_TRUE(record().empty());
  EXPECT_EQ(host().messageBoxes().size(), 0u);
}

TEST_F(CardsTest, HandViewWalksTheHandAndPlaysCards) {
  for (int c = 0; c < 3; ++c) hold(0, c, ANN);
  // Discarding card 2 puts the former third card in its place, and Next from the last card wraps
  // to the first.
  host().queueDialog(DLG_YOUR_CARDS, {step::Call{[this](Dialog&) { EXPECT_EQ(player().state.helpContext, HELP_CARDS); }},
                                      expect("Card 1 of 3", "Storm"),
                                      step::Press{ID_CARD_NEXT}, expect("Card 2 of 3", "Ambush"),
                                      step::Press{ID_CARD_DISCARD},  // asks first: Cancel keeps it
                                      expect("Card 2 of 3", "Ambush"),
                                      step::Press{ID_CARD_DISCARD}, expect("Card 2 of 2", "Bridge out"),
                                      step::Press{ID_CARD_NEXT}, expect("Card 1 of 2", "Storm"),
                                      step::Press{ID_CARD_DONE}});
  // Answers are used in the order the questions appear: the first discard is refused, the second
  // confirmed.
  host().queueMessageAnswer(MessageAnswer::Cancel);
  host().queueMessageAnswer(MessageAnswer::Ok);
  viewYourHand(player());
  EXPECT_EQ(holder(0, 1), CARD_DISCARDED);
  // A single record shows that the refused discard wrote nothing.
  EXPECT_EQ(record(), (Bytes{0xFF, 0xEA, ANN}));
  ASSERT_EQ(host().messageBoxes().size(), 2u);
  EXPECT_EQ(host().messageBoxes()[0].caption, "WARNING");
  EXPECT_EQ(host().messageBoxes()[0].text, "This card will no longer be playable.");
}

TEST_F(CardsTest, AnEmptyHandShowsSoAndNoActionDoesAnything) {
  // Next is pressed as well: position goes to 1 and falls back to 0, so caption and text stay the
  // same.
  host().queueDialog(DLG_YOUR_CARDS,
                     {expect("Card 0 of 0", "You have no cards in your hand"), step::Press{ID_CARD_RETURN},
                      step::Press{ID_CARD_DISCARD}, step::Press{ID_CARD_SHOW}, step::Press{ID_CARD_GIVE},
                      step::Press{ID_CARD_PLACE}, step::Press{ID_CARD_SHOW_RETURN}, step::Press{ID_CARD_NEXT},
                      expect("Card 0 of 0", "You have no cards in your hand"), step::Press{ID_CARD_DONE}});
  viewYourHand(player());
  EXPECT_TRUE(record().empty());
  // The actions stop before they ask anything, so not even a confirmation or the missing-locations
  // box appears.
  EXPECT_TRUE(host().messageBoxes().empty());
}

TEST_F(CardsTest, EscAndTheCloseBoxKeepTheCard) {
  hold(0, 0, ANN);
  host().queueDialog(DLG_YOUR_CARDS, {step::Escape{}});
  viewYourHand(player());
  host().queueDialog(DLG_YOUR_CARDS, {step::Close{}});
  viewYourHand(player());
  EXPECT_EQ(holder(0, 0), ANN);
  EXPECT_TRUE(record().empty());
}

TEST_F(CardsTest, GiveAndPlaceAskAndOfferTheRightSlots) {
  hold(0, 0, ANN);
  hold(0, 1, ANN);
  // Two Give presses but one queued slot dialog: the first gift ends at its question and never
  // opens the list. After the second, "Ambush" is the one card left, and placing it empties the
  // hand.
  host().queueDialog(DLG_YOUR_CARDS, {step::Press{ID_CARD_GIVE}, step::Press{ID_CARD_GIVE},
                                      expect("Card 1 of 1", "Ambush"), step::Press{ID_CARD_PLACE},
                                      expect("Card 0 of 0", "You have no cards in your hand")});
  host().queueMessageAnswer(MessageAnswer::Cancel);  // the first gift is called off
  // Two answers are enough, because placing a card asks no question.
  host().queueMessageAnswer(MessageAnswer::Ok);
  host().queueDialog(DLG_GIVE_CARD, {step::Call{[](Dialog& d) {
                                       EXPECT_EQ(d.items(ID_GIVE_RECEIVERS), std::vector<std::string>{"Bob"});
                                     }},
                                     step::Press{ID_OK}});
  host().queueDialog(DLG_PLACE_CARD, {step::Call{[](Dialog& d) {
                                        EXPECT_EQ(d.items(ID_PLACE_LOCATIONS), std::vector<std::string>{"Depot"});
                                      }},
                                      step::Press{ID_OK}});
  viewYourHand(player());
  EXPECT_EQ(holder(0, 0), BOB);
  EXPECT_EQ(holder(0, 1), DEPOT);
  EXPECT_EQ(record(), (Bytes{0xFF, 0xEB, 0, 0, BOB, ANN, 0xFF, 0xE9, DEPOT, ANN}));
  EXPECT_EQ(host().messageBoxes()[0].text, "Are you sure you want to give this card away?");
  EXPECT_EQ(host().messageBoxes()[0].caption, "CAUTION");
}

TEST_F(CardsTest, PlacingWithoutCardLocationsSaysSo) {
  // Depot is the fixture's sole card location, so taking its role away leaves none.
  player().players.slots[DEPOT].role = PlayerRole::NotUsed;
  hold(0, 0, ANN);
  // The card is still shown as 1 of 1 after the error, so the failed placing did not move on
  // through the hand.
  host().queueDialog(DLG_YOUR_CARDS, {step::Press{ID_CARD_PLACE}, expect("Card 1 of 1", "Storm")});
  viewYourHand(player());
  EXPECT_EQ(lastBox(), "This game has no card locations defined.");
  EXPECT_EQ(lastCaption(), "Error");
  EXPECT_EQ(holder(0, 0), ANN);
}

TEST_F(CardsTest, ACardWithoutTextShowsNothingRatherThanAnotherCard) {
  hold(0, 0, ANN);
  hold(2, 1, ANN);  // no record in the module
  // The second card's text must be blank, not the "Storm" shown just before it. It still counts in
  // the caption, because the hand comes from the holders and not from the texts.
  host().queueDialog(DLG_YOUR_CARDS,
                     {expect("Card 1 of 2", "Storm"), step::Press{ID_CARD_NEXT}, expect("Card 2 of 2", "")});
  viewYourHand(player());
  EXPECT_EQ(lastBox(), std::string(playerMessageText(MSG_CARD_DATA_MISSING)));
}

TEST_F(CardsTest, ACardRecordOfLengthZeroEndsTheLookup) {
  Bytes bytes = encodeModule(cardModule());
  // The offset is read back from the encoded module, so the test need not know where the card
  // section begins.
  const uint32_t section = readModule(bytes).content.cardSectionOffset;
  ASSERT_LT(section + 3, bytes.size());
  // These two bytes make up the length of the first card record. The lookup must treat the zero as
  // the end and report the card as missing, just as it does for a card without a record.
  bytes[section + 2] = 0;
  bytes[section + 3] = 0;
  open(bytes);
  hold(0, 0, ANN);
  host().queueDialog(DLG_YOUR_CARDS, {expect("Card 1 of 1", "")});
  viewYourHand(player());
  EXPECT_EQ(lastBox(), std::string(playerMessageText(MSG_CARD_DATA_MISSING)));
}

TEST_F(CardsTest, TheModuleFileIsReadOnceForAllLookups) {
  CardTexts& texts = player().cardTexts;
  // The first lookup loads the file, so it has to come before the file is removed.
  EXPECT_EQ(texts.find(host(), player().module, 0, 2).text, "Bridge out");
  removeFile(modulePath_);
  EXPECT_EQ(texts.find(host(), player().module, 2, 0).text, "Fuel");
  // A card without a text is NotFound even though the file is gone; Unreadable is kept for a
  // module that could not be read, as with the new CardTexts below.
  EXPECT_EQ(texts.find(host(), player().module, 2, 1).status, CardTextStatus::NotFound);
  CardTexts fresh;
  EXPECT_EQ(fresh.find(host(), player().module, 0, 0).status, CardTextStatus::Unreadable);
}

}  // namespace
}  // namespace brx
