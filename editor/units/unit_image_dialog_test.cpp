#include "editor/units/unit_image_dialog.h"

#include <gtest/gtest.h>

#include "common/sheet_layout.h"
#include "editor/core/editor.h"
#include "editor/test_support/headless_editor.h"
#include "platform/dialog.h"
#include "platform/headless/headless_host.h"
#include "resources/editor_unit_dialogs.h"

namespace brx {
namespace {

struct Rig : editor_testing::HeadlessEditor {
  EditableSheet sheet = editor_testing::layOutModule(editor.content, 20, 20);
  ImageTable images;
  Rig() {
    const ModuleContent& m = editor.content;
    images = ImageTable(m.imageRows, m.imageCols);
    sheet.fillRect(images.rect(1), sheet.nearestIndex(colours::red));
  }
  Colour at(int image, int x, int y) const { return sheet.pixel(images.rect(image).left + x, images.rect(image).top + y); }
  void run(int image, std::vector<DialogStep> steps) {
    host.queueDialog(DLG_UNIT_EDITOR, std::move(steps));
    runUnitImageEditor(editor, sheet, image, [this] { ++pickerOpened; });
  }
  int pickerOpened = 0;
};

// The left button counts as held on Down and on Move, so a Move built here acts as a drag; only
// Up, or another button, clears it.
MouseEvent mouse(MouseEvent::Kind kind, int x, int y, MouseButton button = MouseButton::Left) {
  MouseEvent e;
  e.kind = kind;
  e.button = button;
  e.x = x;
  e.y = y;
  e.leftHeld = kind != MouseEvent::Kind::Up && button == MouseButton::Left;
  return e;
}
step::Mouse down(int x, int y, MouseButton b = MouseButton::Left) { return {mouse(MouseEvent::Kind::Down, x, y, b)}; }

// The three pixels are saved before the Undo step, which takes the stamp off again. Black on red
// gives black and white on red gives red, so a stamp's white parts leave the image as it was.
TEST(UnitImageDialogTest, StampsCombineByColourAndUndoGoesBack) {
  Rig rig;
  Colour afterStamp[3];
  rig.run(1, {
                 down(17, 17),  // the first stamp: a framed cross
                 step::Call([&](Dialog&) {
                   afterStamp[0] = rig.at(1, 1, 1);  // the frame's corner
                   afterStamp[1] = rig.at(1, 7, 2);  // white in the stamp
                   afterStamp[2] = rig.at(1, 0, 0);  // outside the stamp
                 }),
                 step::Press{ID_IMAGE_UNDO},
                 step::Press{ID_OK},
             });
  EXPECT_EQ(afterStamp[0], colours::black);
  EXPECT_EQ(afterStamp[1], colours::red);  // white on red stays red
  EXPECT_EQ(afterStamp[2], colours::red);
  EXPECT_EQ(rig.at(1, 1, 1), colours::red);
}

TEST(UnitImageDialogTest, FillAndPickShowTheirCursorsAndEachChangeIsAWindowUndoStep) {
  Rig rig;
  rig.run(1, {
                 down(17, 17),  // a stamp
                 step::Press{ID_IMAGE_FILL},
                 down(105, 175, MouseButton::Right),  // fills the red with black
                 down(20, 125, MouseButton::Right),   // a pick starts in the colour display
                 down(105, 175, MouseButton::Right),  // and takes the black
                 step::Press{ID_IMAGE_UNDO},          // undoes the fill
                 step::Press{ID_OK},
             });
  // Fill and Pick each show their cursor while they wait for a click, and the click that ends them
  // brings Normal back.
  EXPECT_EQ(rig.host.cursorShapes(), (std::vector<CursorShape>{CursorShape::Fill, CursorShape::Normal, CursorShape::Pick,
                                                        CursorShape::Normal}));
  // The stamp, the fill and the Undo button count one step each; picking a colour changes no pixel
  // and adds none.
  EXPECT_EQ(rig.editor.history.undoSteps(), 3u);
  EXPECT_TRUE(rig.editor.state.changed);
  EXPECT_EQ(rig.at(1, 0, 0), colours::red);
  // The window's Undo walks back over the Undo button, the fill and the stamp.
  rig.editor.history.undo(rig.editor.content, rig.sheet);
  // The first window undo reverts the Undo button's own step, so the fill's black returns.
  EXPECT_EQ(rig.at(1, 0, 0), colours::black);
  rig.editor.history.undo(rig.editor.content, rig.sheet);
  rig.editor.history.undo(rig.editor.content, rig.sheet);
  EXPECT_EQ(rig.at(1, 1, 1), colours::red);
  EXPECT_FALSE(rig.editor.history.canUndo());
}

TEST(UnitImageDialogTest, AGlyphDraggedToTheEdgeStaysInItsCell) {
  Rig rig;
  // Read before the dialog runs, since edits go straight into the sheet.
  const Colour neighbourBefore = rig.at(18, 0, 15);
  rig.run(17, {
                  down(16, 178),  // glyph 1
                  step::Mouse{mouse(MouseEvent::Kind::Move, 289, 329)},
                  down(289, 329),  // ends the placement
                  step::Press{ID_OK},
              });
  EXPECT_EQ(rig.at(17, 18, 10), colours::black);  // column 16 + 2 of the digit
  EXPECT_EQ(rig.at(17, 18, 15), colours::black);
  // Compares the column at the cell's right edge, in a row the glyph covers, with the same column
  // in the sheet's top row; a digit that spilled over would make them differ.
  EXPECT_EQ(rig.sheet.pixel(rig.images.rect(17).right, rig.images.rect(17).top + 15), rig.sheet.pixel(rig.images.rect(17).right, 0));
  EXPECT_EQ(rig.at(18, 0, 15), neighbourBefore);
}

TEST(UnitImageDialogTest, GridPaintingFillAndCopyPaste) {
  Rig rig;
  // Left painting takes the fore colour and a right-button fill the back colour, so both are set
  // before the dialog opens.
  rig.editor.state.foreColour = colours::black;
  rig.editor.state.backColour = colours::white;
  std::string shownImage;
  rig.run(2, {
                 step::Press{ID_UNIT_PASTE},  // nothing copied: nothing happens
                 down(105, 175),              // paints cell pixel (0, 0) black
                 step::Mouse{mouse(MouseEvent::Kind::Move, 125, 175)},
                 step::Mouse{mouse(MouseEvent::Kind::Up, 125, 175)},
                 step::Press{ID_IMAGE_FILL},
                 step::Press{ID_OK},  // refused while the fill waits
                 down(200, 250, MouseButton::Right),  // fills the white with the back colour: no change
                 step::Press{ID_SWAP_COLOURS},        // black <-> white
                 step::Press{ID_UNIT_COPY},
                 down(123 + 5, 18 + 5),  // image 1 in the grid
                 step::Call([&](Dialog& d) { shownImage = d.text(ID_IMAGE_NUMBER); }),
                 step::Press{ID_UNIT_PASTE},
                 down(50, 125),  // the colour display opens the picker
                 step::Press{ID_OK},
             });
  // Cell pixels (0, 0) and (2, 0) were painted black by the drag and turned white by the swap,
  // while the untouched (5, 5) went from white to black. The swap comes after the refused OK, so
  // these values also show that the dialog stayed open.
  EXPECT_EQ(rig.at(2, 0, 0), colours::white);
  EXPECT_EQ(rig.at(2, 2, 0), colours::white);
  EXPECT_EQ(rig.at(2, 5, 5), colours::black);
  EXPECT_EQ(shownImage, "1");
  EXPECT_EQ(rig.at(1, 5, 5), colours::black);  // image 2 pasted over image 1
  EXPECT_EQ(rig.at(1, 0, 0), colours::white);
  EXPECT_EQ(rig.pickerOpened, 1);
  EXPECT_EQ(rig.host.scriptProblems(), 0);
}

// OK is refused while a fill waits, but Escape still closes the dialog, and the waiting fill is
// dropped without touching the image.
TEST(UnitImageDialogTest, EscapeClosesWhileAFillWaits) {
  Rig rig;
  rig.run(1, {step::Press{ID_IMAGE_FILL}, step::Escape{}});
  EXPECT_EQ(rig.host.defaultsUsed(), 0);
  EXPECT_EQ(rig.at(1, 5, 5), colours::red);
}

}  // namespace
}  // namespace brx
