/*
 * Edits the module's units in place: what the user types, clicks or picks from the image palette
 * is written straight to editor.content, and touched() marks the module as changed. onCommand
 * sorts the control events and onMouse handles the palette. Both mostly end in show(), which
 * reloads the fields from the current unit, so the dialog displays what was really stored. The
 * palette start and the last picked image live in the editor state, where the unit image editor
 * shares them.
 */
#include "editor/units/define_units_dialog.h"

#include <charconv>
#include <cstring>
#include <optional>
#include <string>

#include "common/editable_sheet.h"
#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"
#include "editor/units/unit_image_dialog.h"
#include "editor/units/unit_rules.h"
#include "resources/editor_messages.h"
#include "resources/editor_unit_dialogs.h"
#include "resources/shared_texts.h"

namespace brx {

namespace {

// The whole text must be a number in range: "", "12a" and "300" all give nullopt. This is stricter
// than from_chars alone, which would accept the 12.
std::optional<int> parseValue(const std::string& text) {
  int v = -1;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (error != std::errc() || end != text.data() + text.size() || v < UNIT_VALUE_MIN || v > UNIT_VALUE_MAX)
    return std::nullopt;
  return v;
}

// The field must have room for width + 1 bytes. Clearing all of them first keeps the last byte
// zero even when the text is cut: with width 3, "ABCDE" is stored as "ABC" and a zero.
void storeText(char* field, size_t width, const std::string& text) {
  std::memset(field, 0, width + 1);
  std::memcpy(field, text.data(), std::min(text.size(), width));
}

class DefineUnitsDialog : public EditorDialog {
 public:
  DefineUnitsDialog(Editor& editor, EditableSheet& sheet, const std::function<void()>& pickColours)
      : EditorDialog(editor, defineUnitsTemplate()),
        sheet_(sheet),
        images_(editor.content.imageRows, editor.content.imageCols),
        pickColours_(pickColours) {}

  void onInit() override {
    ModuleContent& m = content();
    for (int v = 0; v < VALUE_COUNT; ++v) {
      // strnlen stops at the field's length, so a name that fills it without a closing zero is
      // still read correctly.
      setText(ID_VALUE_NAME_FIRST + v, std::string(m.ValueNames[v], strnlen(m.ValueNames[v], VALUE_NAME_LENGTH)));
      setText(ID_TOTAL_MODE_FIRST + v, std::string(totalModeLabel(totalMode(m.ValueTotalModes, v))));
    }
    // The start is kept in the editor state between dialogs, so it may not suit the number of
    // images in this module.
    editor().state.imagePaletteStart = clampPaletteStart(editor().state.imagePaletteStart, images_.count());
    // Nothing to pick or edit in a grid without images.
    setEnabled(ID_PALETTE_SPIN, images_.count() > 0);
    setEnabled(ID_UNIT_IMAGES, images_.count() > 0);
    setItems(ID_UNIT_LIST, unitListLines(m));
    show(0);
  }

  void onCommand(int id, ControlEvent event, int value) override {
    // While show() fills the fields, events must not write half-loaded values back. Without units,
    // unit() would have nothing to refer to.
    if (loading_ || unitCount() <= 0) return;
    ModuleContent& m = content();
    if (event == ControlEvent::Change) {
      changed(id);
      return;
    }
    if (id == ID_UNIT_LIST && (event == ControlEvent::SelectionChange || event == ControlEvent::DoubleClick)) {
      if (selection(ID_UNIT_LIST) >= 0) show(selection(ID_UNIT_LIST));
      return;
    }
    if (id == ID_UNIT_LIST && event == ControlEvent::FocusIn) {
      setSelection(ID_UNIT_LIST, current_);
      return;
    }
    if (id == ID_PALETTE_SPIN && event == ControlEvent::SpinDelta) {
      editor().state.imagePaletteStart = scrollPalette(editor().state.imagePaletteStart, value, images_.count());
      paint();
      return;
    }
    if (event != ControlEvent::Click) return;
    if (id >= ID_TOTAL_MODE_FIRST && id < ID_TOTAL_MODE_FIRST + VALUE_COUNT) {
      const int v = id - ID_TOTAL_MODE_FIRST;
      m.ValueTotalModes = nextTotalMode(m.ValueTotalModes, v);
      setText(id, std::string(totalModeLabel(totalMode(m.ValueTotalModes, v))));
      touched();
    } else if (id == ID_SELECT_NEXT_UNIT) {
      if (current_ + 1 < unitCount()) show(current_ + 1);
    } else if (id == ID_UNIT_IMAGES) {
      runUnitImageEditor(editor(), sheet_, editor().state.lastPickedImage, pickColours_);
      paint();  // the palette follows the start the image editor left
    } else if (id == ID_UNIT_COPY) {
      // Copy remembers the unit's number and not its contents, so Paste takes whatever that unit
      // holds at the time of pasting.
      copied_ = current_ + 1;
    } else if (id == ID_UNIT_PASTE) {
      if (copied_ == 0) return;
      copyUnitDefinition(m.units[static_cast<size_t>(copied_)], unit());
      touched();
      show(current_);
    } else if (id == ID_UNIT_COPY_TO_NEXT) {
      // copyToNext counts units from 1 and current_ from 0, hence the + 1 and - 1. On unit 39,
      // current_ is 38, the call returns 40 and next is 39. An unchanged number means nothing was
      // copied.
      const int next = copyToNext(m, current_ + 1) - 1;
      if (next == current_) return;
      touched();
      show(next);
    } else {
      // Step 1 has no box, so the search starts at 2.
      for (int s = 2; s <= STEP_COUNT; ++s)
        if (id == usedBoxId(s)) usedBoxClicked(s);
    }
  }

  void onMouse(const MouseEvent& mouse) override {
    if (mouse.kind != MouseEvent::Kind::Down || images_.count() == 0 || unitCount() <= 0) return;
    const int x = mouse.x - PALETTE_LEFT, y = mouse.y - PALETTE_TOP;
    // This test must come before the division, which rounds towards zero: -5 / 24 is 0 and would
    // pick a tile of the first column.
    if (x < 0 || y < 0) return;
    // A point 29 right and 45 down gives column 1, row 2. The pitch is wider than an image, so a
    // click in the gap counts for the tile to its left.
    const int image = paletteImage(editor().state.imagePaletteStart, x / IMAGE_PITCH, y / ROW_PITCH_PX, images_.count());
    if (image == 0) return;  // a blank tile past the last image
    editor().state.lastPickedImage = image;
    if (assignStepImage(unit(), pickedStep(mouse.button == MouseButton::Right, mouse.shift, mouse.ctrl), image)) touched();
    show(current_);
  }

  void onPaint() override { paint(); }

  bool onOk() override {
    // Out-of-range text is refused by changed() and stays in its box, so the texts are checked
    // here and not the stored values. The shown unit is enough: moving to another unit refills the
    // boxes from stored values.
    for (int id = ID_UNIT_VALUE_FIRST; id < ID_UNIT_VALUE_FIRST + VALUE_COUNT * STEP_COUNT; ++id)
      if (!parseValue(text(id))) {
        editor().host.messageBox(numberRangeText(UNIT_VALUE_MIN, UNIT_VALUE_MAX), {}, MessageIcon::Warning,
                                 MessageButtons::Ok);
        setFocus(id);
        return false;
      }
    return true;
  }

 private:
  static constexpr int IMAGE_PITCH = 24;
  static constexpr int ROW_PITCH_PX = 20;

  ModuleContent& content() { return editor().content; }
  // Slot 0 of units is not a unit, hence the - 1. An empty vector gives -1, which is why callers
  // test for <= 0.
  int unitCount() const { return std::min<int>(editor().content.unitCount, static_cast<int>(editor().content.units.size()) - 1); }
  UnitDefinition& unit() { return content().units[static_cast<size_t>(current_ + 1)]; }
  void touched() { editor().state.changed = true; }

  void changed(int id) {
    ModuleContent& m = content();
    if (id == ID_PRIMARY_NAME || id == ID_ALTERNATE_NAME) {
      if (!storeTypedUnitName(id == ID_PRIMARY_NAME ? unit().name : unit().altName, text(id))) return;
      rewriteLine();
    } else if (id >= ID_VALUE_NAME_FIRST && id < ID_VALUE_NAME_FIRST + VALUE_COUNT) {
      storeText(m.ValueNames[id - ID_VALUE_NAME_FIRST], VALUE_NAME_LENGTH, text(id));
    } else if (id >= ID_UNIT_VALUE_FIRST && id < ID_UNIT_VALUE_FIRST + VALUE_COUNT * STEP_COUNT) {
      // A value outside 0..255 is not stored; OK names it.
      const int k = id - ID_UNIT_VALUE_FIRST;
      // The boxes run through the six values of one step before the next step, as show() fills
      // them. Box 13 is value 13 % 6 = 1 of step index 13 / 6 = 2.
      if (const std::optional<int> v = parseValue(text(id))) unit().stepValue[k % VALUE_COUNT][k / VALUE_COUNT] = static_cast<uint8_t>(*v);
      rewriteLine();
    } else {
      return;
    }
    touched();
  }

  void usedBoxClicked(int step) {
    UnitDefinition& u = unit();
    // The click has already flipped the box, so checked() tells what the user wants, not what the
    // unit has.
    if (checked(usedBoxId(step))) {
      if (tickStep(u, step)) touched();
    } else if (const std::optional<std::string_view> question = untickQuestion(u, step)) {
      if (editor().host.messageBox(*question, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::YesNo) ==
          MessageAnswer::Yes) {
        untickStep(u, step);
        touched();
      }
    } else {
      untickStep(u, step);
      touched();
    }
    // Sets the box back to the unit's real state when the user answered No or the step could not
    // be ticked.
    show(current_);
  }

  void rewriteLine() { setItem(ID_UNIT_LIST, current_, unitListLine(unit(), current_ + 1)); }

  // Makes unit `index` (0-based) current and shows it; the line of the unit left is
  // rewritten first.
  void show(int index) {
    if (unitCount() <= 0) return;
    rewriteLine();
    current_ = std::clamp(index, 0, unitCount() - 1);
    loading_ = true;
    const UnitDefinition& u = unit();
    setText(ID_UNIT_NUMBER, std::to_string(current_ + 1));
    setText(ID_PRIMARY_NAME, shownUnitName(u.name));
    setText(ID_ALTERNATE_NAME, shownUnitName(u.altName));
    for (int s = 0; s < STEP_COUNT; ++s) {
      for (int v = 0; v < VALUE_COUNT; ++v) setText(ID_UNIT_VALUE_FIRST + 6 * s + v, std::to_string(u.stepValue[v][s]));
      setText(ID_STEP_IMAGE_FIRST + s, std::to_string(u.stepImage[s]));
      if (s > 0) setChecked(usedBoxId(s + 1), stepInUse(u, s + 1));
    }
    rewriteLine();
    setSelection(ID_UNIT_LIST, current_);
    loading_ = false;
    paint();
  }

  void drawImage(int image, Point at) {
    Surface& out = surface();
    const Rect cell = Rect::fromSize(at.x, at.y, IMAGE_WIDTH, IMAGE_HEIGHT);
    // The background is cleared first, so image 0, used for blank tiles and unused steps, wipes
    // what was drawn there before.
    out.fillRect(cell, DIALOG_FACE);
    if (images_.contains(image)) sheet_.draw(out, cell, images_.rect(image));
  }

  void paint() {
    if (surface().width() == 0) return;
    const int first = editor().state.imagePaletteStart;
    for (int c = 0; c < PALETTE_COLUMNS; ++c)
      for (int r = 0; r < PALETTE_ROWS; ++r)
        drawImage(paletteImage(first, c, r, images_.count()), {PALETTE_LEFT + IMAGE_PITCH * c, PALETTE_TOP + ROW_PITCH_PX * r});
    if (unitCount() <= 0) {
      presentAll();
      return;
    }
    const UnitDefinition& u = unit();
    for (int s = 1; s <= STEP_COUNT; ++s)
      drawImage(stepInUse(u, s) ? u.stepImage[s - 1] : 0,
                {STEP_IMAGE_LEFT, dialogTemplate().units.toPixelsY(STEP_ROW_TOP + STEP_ROW_PITCH * (s - 1))});
    presentAll();
  }

  EditableSheet& sheet_;
  ImageTable images_;
  std::function<void()> pickColours_;
  // Counted from 0 like the list's lines, while the units themselves and copied_ count from 1.
  int current_ = 0;
  int copied_ = 0;  // the unit Copy remembered, from 1; 0 before any Copy
  bool loading_ = false;
};

}  // namespace

void runDefineUnitsDialog(Editor& editor, EditableSheet& sheet, const std::function<void()>& pickColours) {
  if (editor.state.awaitingClick) {
    showEditorMessage(editor, EMSG_BUSY);
    return;
  }
  DefineUnitsDialog dialog(editor, sheet, pickColours);
  runEditorDialog(editor, dialog, HELP_EDITOR_DEFINE_UNITS);
}

}  // namespace brx
