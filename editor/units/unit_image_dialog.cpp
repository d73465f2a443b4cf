/*
 * Edits one image of the working sheet directly, using stamps, glyphs, single pixels, fill,
 * border, colour swap and paste. A change usually saves the cell in undo_, alters the sheet, calls
 * recordStep() to add the difference to the editor's history, and redraws. Actions that need a
 * further click set busy_ with a flag for their kind, and the next mouse press completes them.
 * undo_ serves the dialog's own Undo button, apart from that history.
 */
#include "editor/units/unit_image_dialog.h"

#include <algorithm>
#include <string>

#include "common/editable_sheet.h"
#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"
#include "editor/units/image_cell.h"
#include "editor/units/unit_rules.h"
#include "resources/editor_unit_dialogs.h"
#include "resources/editor_unit_pictures.h"

namespace brx {

namespace {

// Client pixels of the dialog's drawn areas.
constexpr Point STAMPS_AT{12, 12};
constexpr Point GLYPHS_AT{12, 172};
constexpr Rect COLOUR_OUTER{10, 110, 90, 140};
constexpr Rect COLOUR_INNER{35, 120, 65, 130};
// Images are drawn 2 pixels inside their tiles; the clickable area starts at (123, 18).
constexpr Point GRID_AT{125, 20};
constexpr Point ENLARGED_AT{100, 170};
// A 19 by 16 image becomes 190 by 160 pixels, which fills the area from (100, 170) to (290, 330)
// that inEnlarged tests.
constexpr int ZOOM = 10;

// The edges themselves are outside: for the enlarged image, x = 101 to 289 counts, which gives
// columns 0 to 18.
bool inside(int x, int y, int left, int top, int right, int bottom) { return x > left && x < right && y > top && y < bottom; }

// Stamps and glyphs are read from what the dialog shows, as the user sees them.
Surface shownPixels(const Surface& from, const Rect& r) {
  // White is neutral when combined by AND, so a part that is not covered by the copy would leave
  // the cell unchanged.
  Surface piece(r.width(), r.height(), colours::white);
  piece.copyFrom(from, piece.bounds(), r);
  return piece;
}

class UnitImageDialog : public EditorDialog {
 public:
  // The inner max keeps the bounds of clamp in order when the grid has no images: the range is
  // then 1 to 1.
  UnitImageDialog(Editor& editor, EditableSheet& sheet, int image, const std::function<void()>& pickColours)
      : EditorDialog(editor, unitEditorTemplate()),
        sheet_(sheet),
        images_(editor.content.imageRows, editor.content.imageCols),
        image_(std::clamp(image, 1, std::max(images_.count(), 1))),
        pickColours_(pickColours) {}

  void onInit() override {
    editor().state.imagePaletteStart = clampPaletteStart(editor().state.imagePaletteStart, images_.count());
    drawAll();
  }
  void onPaint() override {
    drawAll();
    // Only the button's permission goes. The saved pixels stay, so a glyph being placed can still
    // be lifted and moved.
    undo_.setValid(false);
  }
  // The dialog can't be closed with OK halfway through a glyph, a fill or a colour pick.
  bool onOk() override { return !busy_; }

  void onCommand(int id, ControlEvent event, int value) override {
    if (id == ID_PALETTE_SPIN && event == ControlEvent::SpinDelta) {
      if (busy_) return;
      editor().state.imagePaletteStart = scrollPalette(editor().state.imagePaletteStart, value, images_.count());
      drawViews();
      return;
    }
    if (event != ControlEvent::Click || busy_) return;
    const Rect c = cell();
    switch (id) {
      case ID_IMAGE_BORDER:
        // Must precede the painting: recordStep() takes this copy as the state before the change.
        undo_.save(sheet_, c);
        paintCellBorder(sheet_, c, editor().state.foreColour);
        recordStep();
        painting_ = false;
        drawViews();
        undo_.setValid(true);
        break;
      case ID_IMAGE_FILL:
        // Nothing is filled yet. The press in the enlarged image that follows supplies the place
        // and the colour, and pressEnlarged() finishes the job.
        fillPending_ = busy_ = true;
        undo_.save(sheet_, c);
        updateCursor();
        break;
      case ID_SWAP_COLOURS: {
        undo_.setValid(false);
        // The swap takes its own copy for the history and leaves the button's undo switched off.
        EditableSheet before = sheet_.copyRect(c);
        swapCellColours(sheet_, c, editor().state.foreColour, editor().state.backColour);
        recordStep(std::move(before), c);
        painting_ = false;
        drawViews();
        break;
      }
      case ID_UNIT_COPY:
        // Only the number is kept, so Paste copies the source image as it looks at that moment.
        copySource_ = image_;
        break;
      case ID_UNIT_PASTE:
        if (copySource_ == 0) break;
        undo_.save(sheet_, c);
        copyCell(sheet_, images_.rect(copySource_), c);
        recordStep();
        drawViews();
        undo_.setValid(true);
        break;
      case ID_IMAGE_UNDO:
        if (!undo_.valid()) break;
        {
          // The saved place may belong to an image other than the one now displayed.
          const Rect area = undo_.where();
          // Copied before restoring, so that the undo is itself a step in the history and can be
          // reversed there.
          EditableSheet before = sheet_.copyRect(area);
          undo_.restore(sheet_);
          recordStep(std::move(before), area);
        }
        drawViews();
        // One level only: a second press of Undo does nothing until another change is saved.
        undo_.setValid(false);
        break;
      default:
        break;
    }
  }

  void onMouse(const MouseEvent& m) override {
    switch (m.kind) {
      case MouseEvent::Kind::Down:
        if (m.button == MouseButton::Left) leftDown(m);
        if (m.button == MouseButton::Right) rightDown(m);
        break;
      case MouseEvent::Kind::Move:
        // A glyph follows the mouse with no button held, until a left press fixes it. With both
        // buttons held while painting, the foreground is painted last and wins.
        if (placing_) {
          placeGlyph(m.x, m.y);
        } else if (painting_ && inEnlarged(m.x, m.y)) {
          if (m.rightHeld) paintPixel(m.x, m.y, editor().state.backColour);
          if (m.leftHeld) paintPixel(m.x, m.y, editor().state.foreColour);
        }
        break;
      case MouseEvent::Kind::Up:
        // The stroke becomes a single step on release, measured against the copy made when the
        // button went down.
        if (painting_) recordStep();
        painting_ = false;
        // During a stroke only the enlarged image is redrawn, so the small one catches up here.
        drawGrid();
        presentAll();
        break;
      case MouseEvent::Kind::DoubleClick:
        break;
    }
  }

 private:
  Rect cell() const { return images_.rect(image_); }
  static bool inEnlarged(int x, int y) { return inside(x, y, 100, 170, 290, 330); }

  void leftDown(const MouseEvent& m) {
    // A pending fill is let through, since it is completed further down by a press in the enlarged
    // image.
    if (busy_ && !fillPending_) {
      if (placing_) {
        // placeGlyph() has already put the glyph in the sheet, so fixing it needs no more drawing.
        placing_ = busy_ = false;
        recordStep();
        undo_.setValid(true);
      } else if (pickPending_) {
        // The colour is read from the dialog's surface, so any pixel on display can be picked.
        editor().state.foreColour = surface().pixel(m.x, m.y);
        pickPending_ = busy_ = false;
        updateCursor();
        drawAll();
      }
      return;
    }
    if (!fillPending_ && inside(m.x, m.y, 10, 110, 90, 140)) {
      if (pickColours_) pickColours_();
      // Redraws the colour box as well, in case the callback changed the colours.
      drawAll();
    } else if (!fillPending_ && inside(m.x, m.y, 123, 18, 459, 138)) {
      // For example, x = 150 and y = 60 give 27 / 24 = 1 and 42 / 20 = 2: column 1, row 2.
      const int image = paletteImage(editor().state.imagePaletteStart, (m.x - 123) / 24, (m.y - 18) / 20, images_.count());
      if (image == 0) return;  // past the last image
      image_ = image;
      drawAll();
    } else if (!fillPending_ && inside(m.x, m.y, 12, 12, 92, 92)) {
      // Stamps stand in four rows of four, 20 pixels apart. A press at (50, 30) gives i = 1 and j
      // = 0, and the stamp is read from (35, 16).
      const int i = (m.x - 12) / 20, j = (m.y - 12) / 20;
      undo_.save(sheet_, cell());
      andIntoCell(sheet_, cell(), shownPixels(surface(), Rect::fromSize(20 * i + 15, 20 * j + 16, STAMP_SIZE.width, STAMP_SIZE.height)),
                  STAMP_OFFSET);
      recordStep();
      drawViews();
      undo_.setValid(true);
    } else if (!fillPending_ && inside(m.x, m.y, 12, 172, 92, 185)) {
      // x = 40 gives 26 / 8 + 1 = 4, and placeGlyph() then reads glyph 4 from x = 8 * 4 + 7 = 39.
      glyph_ = std::clamp((m.x - 14) / 8 + 1, 1, GLYPH_COUNT);
      placing_ = busy_ = true;
      // Needed before the first placeGlyph(), which begins by restoring this copy.
      undo_.save(sheet_, cell());
      placeGlyph(m.x, m.y);
    } else if (inEnlarged(m.x, m.y)) {
      pressEnlarged(m.x, m.y, editor().state.foreColour);
    }
  }

  void rightDown(const MouseEvent& m) {
    if (busy_ && !fillPending_) {
      // A right press during a glyph placement is ignored; only a left one ends it.
      if (pickPending_) {
        editor().state.backColour = surface().pixel(m.x, m.y);
        pickPending_ = busy_ = false;
        updateCursor();
        drawAll();
      }
      return;
    }
    if (!fillPending_ && inside(m.x, m.y, 10, 110, 110, 140)) {
      // The next press takes the colour under the mouse: left for the foreground, right for the
      // background.
      pickPending_ = busy_ = true;
      updateCursor();
    } else if (inEnlarged(m.x, m.y)) {
      pressEnlarged(m.x, m.y, editor().state.backColour);
    }
  }

  void pressEnlarged(int x, int y, Colour colour) {
    if (fillPending_) {
      // Turns dialog pixels into cell pixels: (135, 214) becomes (3, 4).
      fillInCell(sheet_, cell(), {(x - 100) / ZOOM, (y - 170) / ZOOM}, colour);
      recordStep();
      fillPending_ = busy_ = false;
      updateCursor();
      drawViews();
      undo_.setValid(true);
      return;
    }
    // Saved once per stroke, so Undo removes the whole stroke, not just its last pixel.
    undo_.save(sheet_, cell());
    undo_.setValid(true);
    paintPixel(x, y, colour);
    painting_ = true;
  }

  void updateCursor() {
    editor().host.setCursorShape(*this, fillPending_   ? CursorShape::Fill
                                        : pickPending_ ? CursorShape::Pick
                                                       : CursorShape::Normal);
  }

  // Each finished change of the cell is one step of the window's Undo and Redo, taken
  // against the undo copy saved before it, or against `before` where none is saved.
  void recordStep() { recordStep(undo_.saved(), undo_.where()); }
  // Call it after the sheet has changed, as the new pixels are read here. If they equal the old
  // ones, no step is recorded and the module isn't marked as changed.
  void recordStep(EditableSheet before, const Rect& area) {
    PixelChange change{area, std::move(before), sheet_.copyRect(area)};
    if (change.unchanged()) return;
    EditStep step;
    step.pixels.push_back(std::move(change));
    editor().history.record(std::move(step));
    editor().state.changed = true;
  }

  void paintPixel(int x, int y, Colour colour) {
    const int cx = (x - 100) / ZOOM, cy = (y - 170) / ZOOM;
    sheet_.setPixel(cell().left + cx, cell().top + cy, colour);
    drawEnlarged();
    presentAll();
  }

  void placeGlyph(int x, int y) {
    const Point at = glyphOffset(glyph_, (x - 100) / ZOOM, (y - 170) / ZOOM);
    // Lifts the glyph from its previous position first; otherwise a move would leave a trail of
    // copies in the cell.
    undo_.restore(sheet_);
    andIntoCell(sheet_, cell(), shownPixels(surface(), Rect::fromSize(8 * glyph_ + 7, 176, GLYPH_SIZE.width, GLYPH_SIZE.height)), at);
    drawViews();
  }

  void drawGrid() {
    Surface& out = surface();
    // Tiles past the last image draw nothing, so the old contents have to be cleared.
    out.fillRect({123, 18, 459, 138}, DIALOG_FACE);
    const int first = editor().state.imagePaletteStart;
    for (int i = 0; i < PALETTE_COLUMNS; ++i)
      for (int j = 0; j < PALETTE_ROWS; ++j)
        if (const int image = paletteImage(first, i, j, images_.count()))
          sheet_.draw(out, Rect::fromSize(GRID_AT.x + 24 * i, GRID_AT.y + 20 * j, IMAGE_WIDTH, IMAGE_HEIGHT), images_.rect(image));
  }

  void drawEnlarged() {
    sheet_.draw(surface(), Rect::fromSize(ENLARGED_AT.x, ENLARGED_AT.y, IMAGE_WIDTH * ZOOM, IMAGE_HEIGHT * ZOOM), cell());
  }

  void drawViews() {
    drawGrid();
    drawEnlarged();
    setText(ID_IMAGE_NUMBER, std::to_string(image_));
    presentAll();
  }

  void drawAll() {
    Surface& out = surface();
    if (out.width() == 0) return;
    out.copyFrom(stamps_, Rect::fromSize(STAMPS_AT.x, STAMPS_AT.y, stamps_.width(), stamps_.height()), stamps_.bounds());
    out.copyFrom(glyphs_, Rect::fromSize(GLYPHS_AT.x, GLYPHS_AT.y, glyphs_.width(), glyphs_.height()), glyphs_.bounds());
    // The larger background box goes first, as the foreground box is drawn on top of it.
    out.fillRect(COLOUR_OUTER, editor().state.backColour);
    out.fillRect(COLOUR_INNER, editor().state.foreColour);
    drawViews();
  }

  EditableSheet& sheet_;
  ImageTable images_;
  int image_;
  std::function<void()> pickColours_;
  Surface stamps_ = unitStampPicture();
  Surface glyphs_ = unitGlyphStrip();
  CellUndo undo_;
  // 0 until Copy is pressed, which makes Paste do nothing.
  int copySource_ = 0;
  int glyph_ = 1;
  // busy_ accompanies placing_, fillPending_ and pickPending_, and both are set and cleared
  // together. painting_ stands apart: a stroke doesn't block the buttons.
  bool busy_ = false, placing_ = false, fillPending_ = false, pickPending_ = false, painting_ = false;
};

}  // namespace

void runUnitImageEditor(Editor& editor, EditableSheet& sheet, int image, const std::function<void()>& pickColours) {
  UnitImageDialog dialog(editor, sheet, image, pickColours);
  runEditorDialog(editor, dialog, HELP_EDITOR_UNIT_IMAGES);
}

}  // namespace brx
