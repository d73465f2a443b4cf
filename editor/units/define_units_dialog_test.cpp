/*
 * Drives the Define Units dialog without a screen. A test queues dialog steps on the headless
 * host, runs the dialog to its end, and then checks the module, the message boxes and whatever
 * step::Call captured while it was open. The Rig supplies a module of 40 units that can be told
 * apart, which the dialog edits in place.
 */
#include "editor/units/define_units_dialog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "common/sheet_layout.h"
#include "editor/core/editor.h"
#include "editor/core/new_module.h"
#include "editor/units/unit_table.h"
#include "editor/units/unit_rules.h"
#include "editor/test_support/headless_editor.h"
#include "platform/dialog.h"
#include "platform/headless/headless_host.h"
#include "resources/editor_unit_dialogs.h"

namespace brx {
namespace {

// Unit n is named "Un", has n as its first value and uses four steps with images 1 to 4, so a
// copied or misplaced unit shows at once. The sheet is laid out before the constructor body runs,
// that is, before the unit count is set.
struct Rig : editor_testing::HeadlessEditor {
  EditableSheet sheet = editor_testing::layOutModule(editor.content, 20, 20);
  Rig() {
    ModuleContent& m = editor.content;
    m.unitCount = 40;
    // The unit count must be set first, since the loop below relies on slots 1 to 40 being there.
    m.allocate();
    for (int n = 1; n <= 40; ++n) {
      std::snprintf(m.units[n].name, sizeof m.units[n].name, "U%d", n);
      for (int s = 0; s < 4; ++s) m.units[n].stepImage[s] = static_cast<uint16_t>(s + 1);
      m.units[n].stepValue[0][0] = static_cast<uint8_t>(n);
    }
  }
  void run(std::vector<DialogStep> steps) {
    // The steps must be queued before the dialog starts, because the call below returns only after
    // it has closed.
    host.queueDialog(DLG_DEFINE_UNITS, std::move(steps));
    runDefineUnitsDialog(editor, sheet);
  }
  UnitDefinition& unit(int n) { return editor.content.units[static_cast<size_t>(n)]; }
};

MouseEvent press(int x, int y, MouseButton button, bool shift = false) {
  MouseEvent e;
  e.kind = MouseEvent::Kind::Down;
  e.button = button;
  e.x = x;
  e.y = y;
  e.shift = shift;
  return e;
}

TEST(DefineUnitsDialogTest, OpensOnUnitOneWithTheWholeList) {
  Rig rig;
  std::vector<std::string> lines;
  std::string number, name, used2;
  rig.run({step::Call([&](Dialog& d) {
             lines = d.items(ID_UNIT_LIST);
             number = d.text(ID_UNIT_NUMBER);
             name = d.text(ID_PRIMARY_NAME);
             used2 = d.checked(usedBoxId(2)) ? "used" : "unused";
           }),
           step::Press{ID_OK}});
  ASSERT_EQ(lines.size(), 40u);
  // Number, name, the six values of step 1 and the image of step 1, separated by tabs.
  EXPECT_EQ(lines[39], "40\tU40\t40\t0\t0\t0\t0\t0\t1");
  EXPECT_EQ(number, "1");
  EXPECT_EQ(name, "U1");
  EXPECT_EQ(used2, "used");
  EXPECT_EQ(rig.host.helpRequests().size(), 0u);
}

TEST(DefineUnitsDialogTest, UsedBoxesAskBeforeLaterStepsGo) {
  Rig rig;
  // The answers are used in order: the first untick of step 2 is declined, the second accepted.
  rig.host.queueMessageAnswer(MessageAnswer::No);
  rig.host.queueMessageAnswer(MessageAnswer::Yes);
  int stepsAfterNo = 0;
  rig.run({step::SetChecked{usedBoxId(2), false},
           step::Call([&](Dialog&) { stepsAfterNo = stepsInUse(rig.unit(1)); }),
           step::SetChecked{usedBoxId(2), false}, step::SelectIndex{ID_UNIT_LIST, 1},
           step::SetChecked{usedBoxId(6), true},  // step 5 is unused: no effect
           step::Press{ID_OK}});
  // Ticking step 6 asked nothing, so the two questions come from the two unticks.
  ASSERT_EQ(rig.host.messageBoxes().size(), 2u);
  EXPECT_EQ(rig.host.messageBoxes()[0].text, "This will remove steps 3-6 as well!  Are you sure you want to continue?");
  // After No the box is ticked again, which is what lets the next step untick it a second time.
  EXPECT_EQ(stepsAfterNo, 4);
  EXPECT_EQ(stepsInUse(rig.unit(1)), 1);
  EXPECT_EQ(stepsInUse(rig.unit(2)), 4);
}

TEST(DefineUnitsDialogTest, PalettePicksCopyPasteAndValues) {
  Rig rig;
  std::string totalLabel, line5;
  rig.run({
      // Tile (column 1, row 2) is image 9: left gives step 1, Shift+right step 4.
      step::Mouse{press(PALETTE_LEFT + 24 + 5, PALETTE_TOP + 40 + 5, MouseButton::Left)},
      step::Mouse{press(PALETTE_LEFT + 24 * 2 + 5, PALETTE_TOP + 5, MouseButton::Right, true)},
      // Past the last of 126 images: a blank tile picks nothing.
      step::Press{ID_UNIT_COPY},
      step::SelectIndex{ID_UNIT_LIST, 4},
      step::Press{ID_UNIT_PASTE},
      step::Call([&](Dialog& d) { line5 = d.items(ID_UNIT_LIST)[4]; }),
      step::Press{ID_TOTAL_MODE_FIRST + 2},
      step::Call([&](Dialog& d) { totalLabel = d.text(ID_TOTAL_MODE_FIRST + 2); }),
      step::SetText{ID_UNIT_VALUE_FIRST + 1, "300"},
      step::Press{ID_OK},  // refused: 300 is more than a byte
      step::SetText{ID_UNIT_VALUE_FIRST + 1, "200"},
      // Copy to Next on unit 39 reaches the last unit.
      step::SelectIndex{ID_UNIT_LIST, 38},
      step::Press{ID_UNIT_COPY_TO_NEXT},
      step::Press{ID_OK},
  });
  // Tiles run down the columns, six to a column: column 1, row 2 is 1 * 6 + 2 + 1 = 9, and column
  // 2, row 0 is 2 * 6 + 0 + 1 = 13.
  EXPECT_EQ(rig.unit(1).stepImage[0], 9);
  EXPECT_EQ(rig.unit(1).stepImage[3], 13);
  EXPECT_EQ(rig.editor.state.lastPickedImage, 13);
  EXPECT_STREQ(rig.unit(5).name, "U1");
  EXPECT_EQ(rig.unit(5).stepImage[0], 9);
  // Paste takes over the name, values and images of unit 1, but the line keeps its own number 5.
  EXPECT_EQ(line5, "5\tU1\t1\t0\t0\t0\t0\t0\t9");
  EXPECT_EQ(totalLabel, "Min");
  // One press moves value 2 on by one mode, and the mode of value 2 starts at bit 4 of the packed
  // field.
  EXPECT_EQ(rig.editor.content.ValueTotalModes, 1u << 4);
  // A single box shows that the first OK was refused for the 300 and the last one passed.
  ASSERT_EQ(rig.host.messageBoxes().size(), 1u);
  EXPECT_EQ(rig.host.messageBoxes()[0].text, "Please enter an integer between 0 and 255.");
  EXPECT_EQ(rig.unit(5).stepValue[1][0], 200);
  EXPECT_STREQ(rig.unit(40).name, "U39");
  EXPECT_TRUE(rig.editor.state.changed);
}

TEST(DefineUnitsDialogTest, PaletteScrollsToShowTheLastImage) {
  Rig rig;
  int start = 0;
  std::vector<DialogStep> steps;
  for (int i = 0; i < 30; ++i) steps.push_back(step::Spin{ID_PALETTE_SPIN, 1});
  steps.push_back(step::Call([&](Dialog&) { start = rig.editor.state.imagePaletteStart; }));
  // The last tile is now the last image, 126.
  steps.push_back(step::Mouse{press(PALETTE_LEFT + 24 * 13 + 3, PALETTE_TOP + 20 * 5 + 3, MouseButton::Left)});
  steps.push_back(step::Press{ID_OK});
  rig.run(steps);
  // The palette shows 14 columns of 6, that is 84 tiles. Starting at 43, the last tile is 43 + 83
  // = 126, and further turns of the spin go no higher.
  EXPECT_EQ(start, 126 - 83);
  EXPECT_EQ(rig.unit(1).stepImage[0], 126);
}

// The field shows a name without its padding, so typing after it adds to the name; what is
// stored is padded to 11 again. A new module's names are NUL and stay so until typed into.
TEST(DefineUnitsDialogTest, TypedNamesAreStoredForNewAndLoadedUnits) {
  Rig rig;
  rig.editor.content = newModuleContent({20, 20, 33, 126});
  ModuleContent& m = rig.editor.content;
  for (int u = 1; u <= m.unitCount; ++u) {
    // A name field is 12 bytes: 11 characters and the closing zero.
    EXPECT_EQ(std::string(m.units[u].name, sizeof m.units[u].name), std::string(12, '\0'));
    EXPECT_EQ(std::string(m.units[u].altName, sizeof m.units[u].altName), std::string(12, '\0'));
  }
  const std::string table = [&] {
    const std::vector<uint8_t> bytes = encodeUnitTable(m);
    return std::string(bytes.begin(), bytes.begin() + 30);
  }();
  // Untouched names must be saved as empty fields, without zero bytes or blanks between the
  // commas. These are the first 30 bytes of unit 1's line.
  EXPECT_EQ(table, ",,000,00,00,00,00,00,00,N,00,0");
  // Unit 2 as a load gives it back: blank-padded.
  std::memcpy(m.units[2].name, "Old        ", 12);
  std::string shownNew, shownLoaded;
  rig.run({step::Call([&](Dialog& d) { shownNew = d.text(ID_PRIMARY_NAME); }),
           step::SetText{ID_PRIMARY_NAME, "1 Inf Div"}, step::SetText{ID_ALTERNATE_NAME, "Abc"},
           step::SelectIndex{ID_UNIT_LIST, 1},
           step::Call([&](Dialog& d) { shownLoaded = d.text(ID_PRIMARY_NAME); }),
           step::SetText{ID_PRIMARY_NAME, "Old Tank"}, step::SelectIndex{ID_UNIT_LIST, 2},
           step::SetText{ID_PRIMARY_NAME, "x"}, step::SetText{ID_PRIMARY_NAME, ""}, step::Press{ID_OK}});
  EXPECT_EQ(shownNew, "");
  EXPECT_EQ(shownLoaded, "Old");
  EXPECT_STREQ(rig.unit(1).name, "1 Inf Div  ");
  EXPECT_STREQ(rig.unit(1).altName, "Abc        ");
  EXPECT_STREQ(rig.unit(2).name, "Old Tank   ");
  // Typing "x" and deleting it again returns the field to zero bytes and does not leave 11 blanks.
  EXPECT_EQ(std::string(rig.unit(3).name, 12), std::string(12, '\0'));
  EXPECT_EQ(rig.editor.state.changed, true);
}

}  // namespace
}  // namespace brx
