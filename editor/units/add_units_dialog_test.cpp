/*
 * Runs the Add Units dialog from scripted steps and checks the unit count and the message boxes it
 * leaves. One editor serves the cases in turn, so the boxes pile up on the host and are checked by
 * index.
 */
#include "editor/units/add_units_dialog.h"

#include <gtest/gtest.h>

#include "editor/core/editor.h"
#include "editor/test_support/headless_editor.h"
#include "platform/dialog.h"
#include "platform/headless/headless_host.h"
#include "resources/editor_unit_dialogs.h"

namespace brx {
namespace {

TEST(AddUnitsDialogTest, AddsAndCapsAtTheModelsLimit) {
  editor_testing::HeadlessEditor rig;
  HeadlessHost& host = rig.host;
  Editor& editor = rig.editor;
  editor.content.columns = editor.content.rows = 4;
  editor.content.unitCount = 40;
  editor.content.allocate();
  std::string prompt;
  // 9968 is one more than the dialog accepts, so the first OK only brings up a message and the
  // dialog stays open; the second entry then makes 40 + 10 = 50.
  host.queueDialog(DLG_ADD_UNITS, {step::Call([&](Dialog& d) { prompt = d.text(ID_ADD_UNITS_PROMPT); }),
                                   step::SetText{ID_ADD_UNITS_COUNT, "9968"}, step::Press{ID_OK},
                                   step::SetText{ID_ADD_UNITS_COUNT, "10"}, step::Press{ID_OK}});
  runAddUnitsDialog(editor);
  EXPECT_EQ(prompt, "There are currently 40 units in the module.  How many more do you wish to add?");
  EXPECT_EQ(editor.content.unitCount, 50);
  ASSERT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_EQ(host.messageBoxes()[0].text, "Please enter an integer between 0 and 9967.");

  // At the cap: the caution box, and the table holds 32,767.
  editor.content.unitCount = 32760;
  editor.content.allocate();
  // 100 is a valid entry, but 32,760 + 100 passes the limit, so this reaches the cut of the total
  // rather than the check of the field.
  host.queueDialog(DLG_ADD_UNITS, {step::SetText{ID_ADD_UNITS_COUNT, "100"}, step::Press{ID_OK}});
  runAddUnitsDialog(editor);
  EXPECT_EQ(editor.content.unitCount, MAX_UNITS);
  ASSERT_EQ(host.messageBoxes().size(), 2u);
  EXPECT_EQ(host.messageBoxes()[1].caption, "Caution");
  EXPECT_EQ(host.messageBoxes()[1].text, "Too many units.  Number truncated to 32,767.");
  // Cancel changes nothing.
  host.queueDialog(DLG_ADD_UNITS, {step::SetText{ID_ADD_UNITS_COUNT, "5"}, step::Press{ID_CANCEL}});
  editor.content.unitCount = 100;
  editor.content.allocate();
  runAddUnitsDialog(editor);
  EXPECT_EQ(editor.content.unitCount, 100);
}

}  // namespace
}  // namespace brx
