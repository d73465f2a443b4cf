/*
 * Drives the Edit Cards dialog through a scripted headless host and then inspects the module's
 * card records. Each script is queued before runCardDeckDialog, which plays it through to OK or
 * Escape. The tests cover when typed text reaches the records and what happens when a deck has no
 * card to type on.
 */
#include "editor/cards/card_deck_dialog.h"

#include <gtest/gtest.h>

#include "editor/cards/card_deck_editor.h"
#include "editor/core/editor.h"
#include "editor/test_support/headless_editor.h"
#include "platform/dialog.h"
#include "platform/headless/headless_host.h"
#include "resources/editor_unit_dialogs.h"

namespace brx {
namespace {

TEST(CardDeckDialogTest, WritesCardsAndRefusesTypingWithoutOne) {
  editor_testing::HeadlessEditor rig;
  HeadlessHost& host = rig.host;
  Editor& editor = rig.editor;
  // The deck counts three cards but only two have records, so card 3 exists without a text.
  editor.content.DeckSizes[0] = 3;
  editor.content.cards = {{1, 1, "one"}, {2, 1, "two"}};
  std::vector<std::string> shown;
  // Notes what the fields show at that moment as number:text, so "3:" is card 3 with an empty text
  // and "0:" a deck without cards.
  auto note = [&](Dialog& d) { shown.push_back(d.text(ID_CARD_NUMBER) + ":" + d.text(ID_CARD_TEXT)); };
  host.queueDialog(DLG_EDIT_CARDS, {
                                       step::Call{note},
                                       step::Spin{ID_CARD_SPIN, 1},
                                       step::Spin{ID_CARD_SPIN, 1},
                                       step::Call{note},  // card 3 has no record: empty, not "two"
                                       step::SetText{ID_CARD_TEXT, "three"},
                                       step::Spin{ID_DECK_SPIN, 1},
                                       step::Call{note},
                                       step::SetText{ID_CARD_TEXT, "x"},  // deck 2 has no card
                                       step::Call{note},
                                       step::Press{ID_CARD_ADD},
                                       step::SetText{ID_CARD_TEXT, "first of deck 2"},
                                       step::SetText{ID_DECK_NAME, "Events"},
                                       step::Press{ID_OK},
                                   });
  runCardDeckDialog(editor);
  EXPECT_EQ(shown, (std::vector<std::string>{"1:one", "3:", "0:", "0:"}));
  // Only the "x" typed in the empty deck 2 may raise a message; the same step after Add Card must
  // be accepted.
  ASSERT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_NE(host.messageBoxes()[0].text.find("add a card"), std::string::npos) << host.messageBoxes()[0].text;
  EXPECT_EQ(loadCard(editor.content, 3, 1), "three");
  EXPECT_EQ(loadCard(editor.content, 1, 2), "first of deck 2");
  EXPECT_EQ(editor.content.DeckSizes[1], 1);
  EXPECT_STREQ(editor.content.DeckNames[1], "Events");
  // Two records from the start, one appended for card 3 when the deck spin leaves it, and one for
  // the new card of deck 2. The refused "x" adds none.
  EXPECT_EQ(editor.content.cards.size(), 4u);
}

TEST(CardDeckDialogTest, EscapeKeepsWhatWasStoredBefore) {
  editor_testing::HeadlessEditor rig;
  HeadlessHost& host = rig.host;
  Editor& editor = rig.editor;
  editor.content.DeckSizes[0] = 2;
  // The spin to card 2 stores "kept" at once. "lost" is still only the text being written when
  // Escape closes the dialog, so it never reaches a record; Escape does not roll back the earlier
  // store.
  host.queueDialog(DLG_EDIT_CARDS, {step::SetText{ID_CARD_TEXT, "kept"}, step::Spin{ID_CARD_SPIN, 1},
                                    step::SetText{ID_CARD_TEXT, "lost"}, step::Escape{}});
  runCardDeckDialog(editor);
  EXPECT_EQ(loadCard(editor.content, 1, 1), "kept");
  EXPECT_EQ(loadCard(editor.content, 2, 1), "");
}

}  // namespace
}  // namespace brx
