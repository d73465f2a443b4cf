/*
 * Turns the controls of the Edit Cards window into calls on a CardDeckEditor and, after each spin
 * or Add Card, refills the four fields from its state. Accepted typing needs no refill, since the
 * field already holds it. The text of a card stays in the editor until a spin, Add Card or OK
 * stores it, while a deck name goes to the module on each change.
 */
#include "editor/cards/card_deck_dialog.h"

#include <string>

#include "editor/cards/card_deck_editor.h"
#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"
#include "resources/editor_messages.h"
#include "resources/editor_unit_dialogs.h"

namespace brx {

namespace {

class CardDeckDialog : public EditorDialog {
 public:
  explicit CardDeckDialog(Editor& editor) : EditorDialog(editor, editCardsTemplate()), cards_(editor.content) {}

  void onInit() override { show(); }

  void onCommand(int id, ControlEvent event, int value) override {
    if (id == ID_CARD_TEXT && event == ControlEvent::Change) {
      // A Change raised by show() itself must stop here: in a deck without cards it would be
      // refused and bring up the message although nobody typed.
      if (showing_) return;
      if (!cards_.setText(text(ID_CARD_TEXT))) {
        showEditorMessage(editor(), EMSG_NO_CARD);
        show();
      }
      return;
    }
    if (id == ID_DECK_NAME && event == ControlEvent::Change) {
      if (!showing_) cards_.setDeckName(text(ID_DECK_NAME));
      return;
    }
    if (id == ID_CARD_SPIN && event == ControlEvent::SpinDelta) cards_.spinCard(value);
    else if (id == ID_DECK_SPIN && event == ControlEvent::SpinDelta) cards_.spinDeck(value);
    else if (id == ID_CARD_ADD && event == ControlEvent::Click) {
      // A refusal still goes on to show(), because addCard() has moved to the deck's last card.
      if (!cards_.addCard()) showEditorMessage(editor(), EMSG_DECK_FULL);
    } else {
      return;
    }
    show();
  }

  bool onOk() override {
    cards_.finish();
    return true;
  }

 private:
  void show() {
    showing_ = true;
    setText(ID_CARD_TEXT, cards_.text());
    setText(ID_CARD_NUMBER, std::to_string(cards_.card()));
    setText(ID_DECK_NUMBER, std::to_string(cards_.deck()));
    setText(ID_DECK_NAME, cards_.deckName());
    showing_ = false;
  }

  CardDeckEditor cards_;
  bool showing_ = false;  // the fields being filled are not the user's typing
};

}  // namespace

void runCardDeckDialog(Editor& editor) {
  CardDeckDialog dialog(editor);
  runEditorDialog(editor, dialog, editor.state.helpContext);
}

}  // namespace brx
