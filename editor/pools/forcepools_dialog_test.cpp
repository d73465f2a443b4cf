/*
 * Runs the Edit Forcepools dialog from scripted steps on a headless host and checks what it shows,
 * stores and refuses. Each test queues its steps before opening the dialog, then looks at the
 * module and at the message boxes the host has collected.
 */
#include "editor/pools/forcepools_dialog.h"

#include <gtest/gtest.h>

#include "editor/core/editor.h"
#include "editor/test_support/headless_editor.h"
#include "platform/dialog.h"
#include "platform/headless/headless_host.h"
#include "resources/editor_unit_dialogs.h"

namespace brx {
namespace {

// The sizes must be set before allocate, which makes the hexes for them.
struct Rig : editor_testing::HeadlessEditor {
  explicit Rig(int columns) {
    editor.content.columns = columns;
    editor.content.rows = 10;
    editor.content.allocate();
  }
};

TEST(ForcepoolsDialogTest, AddsNamesAndStopsAtTheMapsRoom) {
  // Ten columns have room for min(18, 10 - 2) = 8 forcepools.
  Rig rig(10);
  std::vector<std::string> seen;
  // Notes current number, count and unused: "1/0/8" at the start, "8/8/0" when full.
  auto note = [&](Dialog& d) { seen.push_back(d.text(ID_POOL_NUMBER) + "/" + d.text(ID_POOL_COUNT) + "/" + d.text(ID_POOL_UNUSED)); };
  std::vector<DialogStep> steps = {step::Call{note}};
  for (int i = 0; i < 9; ++i) steps.push_back(step::Press{ID_POOL_ADD});
  steps.push_back(step::Call{note});
  // Sixteen characters, so the last two are cut. Going to forcepool 7 and back then shows the name
  // as it was stored.
  steps.push_back(step::SetText{ID_POOL_NAME, "Eliminated units"});
  steps.push_back(step::Press{ID_POOL_PREVIOUS});
  steps.push_back(step::Call{note});
  steps.push_back(step::Press{ID_POOL_NEXT});
  steps.push_back(step::Call([&](Dialog& d) { seen.push_back(d.text(ID_POOL_NAME)); }));
  steps.push_back(step::Press{ID_OK});
  rig.host.queueDialog(DLG_EDIT_FORCEPOOLS, steps);
  rig.editor.state.nameKeys = true;
  runForcepoolsDialog(rig.editor);
  EXPECT_EQ(seen, (std::vector<std::string>{"1/0/8", "8/8/0", "7/8/0", "Eliminated uni"}));
  EXPECT_EQ(rig.editor.content.forcepoolCount, 8);
  // Index 7 is the eighth forcepool, as the array counts from 0.
  EXPECT_STREQ(rig.editor.content.ForcepoolNames[7], "Eliminated uni");
  // The ninth press found no room: message 35, once.
  ASSERT_EQ(rig.host.messageBoxes().size(), 1u);
  EXPECT_EQ(rig.host.messageBoxes()[0].caption, "WARNING");
  EXPECT_NE(rig.host.messageBoxes()[0].text.find("all the available forcepools"), std::string::npos);
  EXPECT_TRUE(rig.editor.state.nameKeys);
  EXPECT_EQ(rig.host.helpRequests().size(), 0u);
}

TEST(ForcepoolsDialogTest, NoneIsAcceptedOnlyWhereNoneFits) {
  // A 2-column map has no room: OK closes with none.
  Rig narrow(2);
  narrow.host.queueDialog(DLG_EDIT_FORCEPOOLS, {step::Press{ID_OK}});
  runForcepoolsDialog(narrow.editor);
  EXPECT_TRUE(narrow.host.messageBoxes().empty());
  EXPECT_EQ(narrow.host.defaultsUsed(), 0);
  // A wider map needs one before OK closes.
  Rig wide(12);
  // The first OK is refused with a message and the dialog stays open, so the same script can add a
  // forcepool and close with the second OK.
  wide.host.queueDialog(DLG_EDIT_FORCEPOOLS, {step::Press{ID_OK}, step::Press{ID_POOL_ADD}, step::Press{ID_OK}});
  runForcepoolsDialog(wide.editor);
  ASSERT_EQ(wide.host.messageBoxes().size(), 1u);
  EXPECT_EQ(wide.host.messageBoxes()[0].text, "Please enter an integer between 1 and 248.");
  EXPECT_EQ(wide.editor.content.forcepoolCount, 1);
  // Refused while the Coordinates procedure waits.
  Rig busy(12);
  busy.editor.state.awaitingClick = true;
  runForcepoolsDialog(busy.editor);
  EXPECT_TRUE(busy.host.dialogsOpened().empty());
  ASSERT_EQ(busy.host.messageBoxes().size(), 1u);
}

}  // namespace
}  // namespace brx
