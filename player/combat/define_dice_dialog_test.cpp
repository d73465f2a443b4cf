#include "player/combat/define_dice_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/file_io.h"
#include "player/map/unit_test_rig.h"
#include "resources/combat_dialogs.h"

namespace brx {
namespace {

TEST(DefineDice, SpinsStopAtTheLimitsAndEveryAcceptedChangeIsStoredAtOnce) {
  testing::UnitRig rig;
  const std::optional<FileBytes> prefsBefore = readFile(rig.folder.file("prefs.cfg"));
  std::vector<DialogStep> steps;
  for (int i = 0; i < 100; ++i) steps.push_back(step::Spin{ID_DICE_SIDES_SPIN, +1});
  steps.push_back(step::Spin{ID_DICE_COUNT_SPIN, -1});
  steps.push_back(step::Spin{ID_DICE_COUNT_SPIN, -1});
  std::string sides;
  steps.push_back(step::Call{[&](Dialog& d) { sides = d.text(ID_DICE_SIDES); }});
  steps.push_back(step::Close{});
  rig.host.queueDialog(DLG_DEFINE_DICE, steps);
  defineDice(rig.player);
  EXPECT_EQ(sides, "100");
  EXPECT_EQ(rig.player.prefs.diceSides, 100);
  EXPECT_EQ(rig.player.prefs.diceCount, 1);
  // Only the Preferences dialog makes it the default.
  EXPECT_EQ(readFile(rig.folder.file("prefs.cfg")), prefsBefore);

  // Down to the lowest side count; a typed value outside the range is refused with the
  // field keeping the focus, one inside is taken when the field is left.
  steps.clear();
  for (int i = 0; i < 120; ++i) steps.push_back(step::Spin{ID_DICE_SIDES_SPIN, -1});
  steps.push_back(step::SetText{ID_DICE_COUNT, "21"});
  steps.push_back(step::Focus{ID_DICE_SIDES});
  int focused = 0;
  steps.push_back(step::Call{[&](Dialog& d) { focused = d.focus(); }});
  steps.push_back(step::SetText{ID_DICE_COUNT, "20"});
  steps.push_back(step::Focus{ID_DICE_SIDES});
  steps.push_back(step::Press{ID_OK});
  rig.host.queueDialog(DLG_DEFINE_DICE, steps);
  defineDice(rig.player);
  EXPECT_EQ(rig.player.prefs.diceSides, 2);
  EXPECT_EQ(rig.player.prefs.diceCount, 20);
  EXPECT_EQ(focused, ID_DICE_COUNT);
  ASSERT_EQ(rig.host.messageBoxes().size(), 1u);
  EXPECT_EQ(rig.host.messageBoxes()[0].text, "Please enter an integer between 1 and 20.");
}

}  // namespace
}  // namespace brx
