/*
 * Runs the modal dialogs for dealing a card and for playing the viewer's own hand. The dialogs
 * gather choices and confirmations, while the functions of card_actions.h change the card state
 * and write the record. Giving and placing open a second dialog on top of the hand to pick a slot.
 * After an action that takes the card away, the hand is read again from the card state, so the
 * action must come before the step to the next card.
 */
#include "player/cards/card_dialogs.h"

#include <string>
#include <vector>

#include "platform/host.h"
#include "player/cards/card_actions.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "resources/card_dialogs.h"
#include "resources/player_messages.h"
#include "resources/shared_texts.h"

namespace brx {

namespace {

constexpr const char* DISCARD_QUESTION = "This card will no longer be playable.";
constexpr const char* CAUTION_CAPTION = "CAUTION";
constexpr const char* SHOW_QUESTION = "Are you sure you want to show this card to everyone?";
constexpr const char* SHOW_RETURN_QUESTION =
    "Are you sure you want to show this card to everyone and then put it back in the deck?";
constexpr const char* GIVE_QUESTION = "Are you sure you want to give this card away?";

// A box covers the map: it must be painted again.
MessageAnswer box(Player& player, std::string_view text, std::string_view caption, MessageButtons buttons) {
  const MessageAnswer answer = player.host.messageBox(text, caption, MessageIcon::Warning, buttons);
  if (player.window) player.window->mapNoLongerPainted();
  return answer;
}

void errorBox(Player& player, std::string_view text, std::string_view caption) { box(player, text, caption, MessageButtons::Ok); }

// Any answer other than Ok counts as a refusal.
bool confirmed(Player& player, std::string_view question, std::string_view caption) {
  return box(player, question, caption, MessageButtons::OkCancel) == MessageAnswer::Ok;
}

// The index is not checked; the callers pass slots that cardReceivers or cardLocationSlots
// returned.
std::string slotName(const Player& player, int slot) { return player.players.slots[static_cast<size_t>(slot)].nameText(); }

// Its list starts on the first entry; the entry chosen at OK, or nothing.
template <typename T>
const T* chosen(const Dialog& dialog, int listId, const std::vector<T>& entries) {
  // The result points into entries and is valid only while that vector lives unchanged. A
  // selection of -1 gives null.
  const int index = dialog.selection(listId);
  return index >= 0 && static_cast<size_t>(index) < entries.size() ? &entries[static_cast<size_t>(index)] : nullptr;
}

// Source and receiver lists are taken once at construction. List rows and vector indices match
// because onInit adds the items in vector order, and onOk relies on that to turn a row back into a
// deck or slot.
class DealCardDialog final : public PlayerDialog {
 public:
  explicit DealCardDialog(Player& player)
      : PlayerDialog(player, dealCardTemplate()), sources_(dealSources(player)), receivers_(cardReceivers(player)) {}

  void onInit() override {
    clearItems(ID_DEAL_SOURCES);
    for (const CardSource& s : sources_) addItem(ID_DEAL_SOURCES, s.name);
    clearItems(ID_DEAL_RECEIVERS);
    for (const int slot : receivers_) addItem(ID_DEAL_RECEIVERS, slotName(player(), slot));
    setSelection(ID_DEAL_SOURCES, sources_.empty() ? -1 : 0);
    setSelection(ID_DEAL_RECEIVERS, receivers_.empty() ? -1 : 0);
    // Nothing to deal from, or nobody to deal to.
    setEnabled(ID_OK, !sources_.empty() && !receivers_.empty());
  }

  bool onOk() override {
    const CardSource* source = chosen(*this, ID_DEAL_SOURCES, sources_);
    const int* receiver = chosen(*this, ID_DEAL_RECEIVERS, receivers_);
    if (!source || !receiver) return true;
    // A listed source may still be empty: a deck can run out, and a card location stays listed
    // after its last card has gone. dealCard then returns nothing and the box explains why.
    if (!dealCard(player(), source->source, *receiver))
      errorBox(player(), NO_CARDS_LEFT_TEXT, NO_CARDS_LEFT_CAPTION);
    return true;
  }

 private:
  std::vector<CardSource> sources_;
  std::vector<int> receivers_;
};

// Give a Card (161) and Place a Card (162): one list of slots to choose from.
class SlotChoiceDialog final : public PlayerDialog {
 public:
  SlotChoiceDialog(Player& player, DialogTemplate tmpl, int listId, std::vector<int> slots)
      : PlayerDialog(player, std::move(tmpl)), listId_(listId), slots_(std::move(slots)) {}

  void onInit() override {
    clearItems(listId_);
    for (const int slot : slots_) addItem(listId_, slotName(player(), slot));
    setSelection(listId_, slots_.empty() ? -1 : 0);
    setEnabled(ID_OK, !slots_.empty());
  }
  bool onOk() override {
    const int* slot = chosen(*this, listId_, slots_);
    // choice_ starts at -1 and is set only here, so a cancelled dialog also reports -1.
    choice_ = slot ? *slot : -1;
    return true;
  }
  // The slot chosen with OK, or -1.
  int choice() const { return choice_; }

 private:
  int listId_;
  std::vector<int> slots_;
  int choice_ = -1;
};

// Shows one held card at a time. position_ counts from 1 and is 0 for an empty hand; total_ is
// counted once in onInit and then lowered by leftHand, so each action that removes a card must
// call leftHand exactly once.
class YourCardsDialog final : public PlayerDialog {
 public:
  explicit YourCardsDialog(Player& player) : PlayerDialog(player, yourCardsTemplate()) {}

  void onInit() override {
    total_ = static_cast<int>(held().size());
    // nextCard steps forward first, so starting at 0 shows card 1.
    position_ = 0;
    nextCard();
  }

  void onCommand(int id, ControlEvent event, int) override {
    if (event != ControlEvent::Click) return;
    if (id == ID_CARD_NEXT) {
      nextCard();
      return;
    }
    if (id == ID_CARD_DONE) {
      endDialog(ID_OK);
      return;
    }
    // With no card shown, current_ names nothing in the hand, so the actions below must not be
    // reached. Next and Done are handled above and still work.
    if (position_ == 0) return;  // an empty hand: nothing to play
    Player& p = player();
    switch (id) {
      case ID_CARD_RETURN:
        returnCardToDeck(p, current_);
        leftHand();
        break;
      case ID_CARD_DISCARD:
        if (!confirmed(p, DISCARD_QUESTION, MESSAGE_CAPTION)) return;
        discardCard(p, current_);
        leftHand();
        break;
      case ID_CARD_SHOW:
        // A shown card stays in the hand, so position and total are left alone.
        if (confirmed(p, SHOW_QUESTION, CAUTION_CAPTION)) showCard(p, current_);
        break;
      case ID_CARD_SHOW_RETURN:
        if (!confirmed(p, SHOW_RETURN_QUESTION, CAUTION_CAPTION)) return;
        showAndReturnCard(p, current_);
        leftHand();
        break;
      case ID_CARD_GIVE: {
        if (!confirmed(p, GIVE_QUESTION, CAUTION_CAPTION)) return;
        SlotChoiceDialog give(p, giveCardTemplate(), ID_GIVE_RECEIVERS, cardReceivers(p));
        // Cancelling the slot list, or a choice of -1, leaves the card in the hand and writes no
        // record.
        if (runPlayerDialog(p, give, HELP_CARDS) != ID_OK || give.choice() < 0) return;
        giveCard(p, current_, give.choice());
        leftHand();
        break;
      }
      case ID_CARD_PLACE: {
        std::vector<int> locations = cardLocationSlots(p);
        // Checked before the dialog opens, so the user gets an explanation instead of an empty
        // list with OK disabled.
        if (locations.empty()) {
          errorBox(p, NO_LOCATIONS_TEXT, CARD_ERROR_CAPTION);
          return;
        }
        SlotChoiceDialog place(p, placeCardTemplate(), ID_PLACE_LOCATIONS, std::move(locations));
        if (runPlayerDialog(p, place, HELP_CARDS) != ID_OK || place.choice() < 0) return;
        placeCard(p, current_, place.choice());
        leftHand();
        break;
      }
      default:
        break;
    }
  }

 private:
  std::vector<CardRef> held() { return cardsHeldBy(player().cards, player().state.viewer); }

  // Reads the hand afresh and moves one card on, wrapping at the end. With 3 cards at position 3,
  // Next makes 4, which exceeds 3, so card 1 is shown again. When the last card of the hand is
  // played, position goes from 1 to 0 and back to 1, the hand is empty, and the caption becomes
  // "Card 0 of 0".
  void nextCard() {
    ++position_;
    const std::vector<CardRef> cards = held();
    if (static_cast<size_t>(position_) <= cards.size()) {
      show(cards[static_cast<size_t>(position_) - 1]);
    } else if (position_ == 1 || cards.empty()) {
      position_ = 0;
      setText(ID_CARD_TEXT, EMPTY_HAND_TEXT);
    } else {
      position_ = 1;
      show(cards.front());
    }
    setCaption("Card " + std::to_string(position_) + " of " + std::to_string(total_));
  }

  // A card that the module has no text for shows nothing rather than the previous card's.
  void show(CardRef card) {
    // Set before the text lookup, so a card without a text can still be played.
    current_ = card;
    const CardTextLookup found = player().cardTexts.find(player().host, player().module, card.deck, card.card);
    setText(ID_CARD_TEXT, found.status == CardTextStatus::Found ? std::string(found.text) : std::string());
    if (found.status != CardTextStatus::Found) showMessage(player(), MSG_CARD_DATA_MISSING);
  }

  // The card shown has left the hand: the one after it takes its place.
  void leftHand() {
    // nextCard adds the one back. Discarding card 2 of 3 gives position 1, then 2, where the
    // former third card now stands: "Card 2 of 2".
    --position_;
    --total_;
    nextCard();
  }

  int position_ = 0;  // 0: no card shown
  int total_ = 0;
  CardRef current_;
};

}  // namespace

void dealACard(Player& player) {
  // The result of the run is not needed, because the deal happens inside the dialog's onOk.
  DealCardDialog dialog(player);
  runPlayerDialog(player, dialog, HELP_CARDS);
}

void viewYourHand(Player& player) {
  YourCardsDialog dialog(player);
  runPlayerDialog(player, dialog, HELP_CARDS);
}

}  // namespace brx
