/*
 * Runs the editor's smaller dialogs: the start choice, the coordinate schemes, the default hex
 * names, the colour picker, the module information and About. Each is built from its template,
 * fills its controls in onInit() where it has any to fill, and answers later events in its
 * overrides. They hand back results in different ways. The start dialog returns the clicked
 * button's id, while the scheme and name dialogs keep their choice in members for the caller to
 * read. The colour picker and the module information write into the shared Editor themselves.
 */
#include "editor/shell/editor_dialogs.h"

#include <algorithm>
#include <array>

#include "common/byte_codec.h"
#include "editor/core/editor.h"
#include "editor/map/coordinate_schemes.h"
#include "resources/editor_dialogs.h"
#include "resources/editor_ids.h"

namespace brx {

namespace {

// The two colour samples lie below the palette, which ends at y 74, so a click on them picks
// nothing. The right edge of a rectangle is not part of it, so the samples meet at x 170 without
// overlapping.
constexpr Rect PICKER_LEFT{100, 100, 170, 150};
constexpr Rect PICKER_RIGHT{170, 100, 240, 150};
constexpr int PICKER_CELL = 10;

}  // namespace

StartDialog::StartDialog(Editor& editor) : EditorDialog(editor, editorStartTemplate()) {}

void StartDialog::onCommand(int id, ControlEvent event, int) {
  if (event == ControlEvent::Click && (id == ID_START_NEW || id == ID_START_LOAD)) endDialog(id);
}

// ---------------------------------------------------------------------------------------

CoordinatesDialog::CoordinatesDialog(Editor& editor, int scheme, Point startHex)
    : EditorDialog(editor, coordinatesTemplate()), scheme_(std::clamp(scheme, 1, COORDINATE_SCHEME_COUNT)), start_(startHex) {}

void CoordinatesDialog::onInit() {
  // The spin keeps no scheme number of its own: onCommand() looks at the sign of its step and
  // counts in scheme_.
  setRange(ID_COORD_SPIN, -1, 1);
  setText(ID_COORD_START_COLUMN, std::to_string(start_.x));
  setText(ID_COORD_START_ROW, std::to_string(start_.y));
  show();
}

// Turns the preview into tab-separated lines. Three cells a row give the header "Row", "Column 1",
// "Column 2", "Column 3", and each line below starts with its own row number from 1. The column
// count comes from the first row, so an empty preview leaves just the word "Row".
void CoordinatesDialog::showPreview() {
  const ModuleContent& m = editor().content;
  const CoordinatePreview preview = previewCoordinateScheme(m, scheme_, start_.x, start_.y);
  std::vector<std::string> lines;
  std::string header = "Row";
  for (size_t c = 1; c <= (preview.cells.empty() ? 0 : preview.cells[0].size()); ++c) header += "\tColumn " + std::to_string(c);
  lines.push_back(std::move(header));
  for (size_t r = 0; r < preview.cells.size(); ++r) {
    std::string line = std::to_string(r + 1);
    for (const std::string& cell : preview.cells[r]) line += "\t" + cell;
    lines.push_back(std::move(line));
  }
  setItems(ID_COORD_PREVIEW, std::move(lines));
  std::string warning;
  if (preview.duplicates > 0)
    warning = "Warning: " + std::to_string(preview.duplicates) + (preview.duplicates == 1 ? " hex" : " hexes") +
              " would get a name another hex already has (marked *). OK still names the map.";
  // The note about an adjustment goes after the duplicate warning, two blanks apart, or stands
  // alone. With neither, the empty text clears a warning left by the scheme shown before.
  if (!preview.adjustment.empty()) warning += (warning.empty() ? "" : "  ") + preview.adjustment;
  setText(ID_COORD_WARNING, warning);
}

// Shows all that depends on scheme_, so it has to be called after every change of the scheme. A
// new start hex needs only showPreview().
void CoordinatesDialog::show() {
  const CoordinateSchemeInfo& info = coordinateSchemeInfo(scheme_);
  setText(ID_COORD_NUMBER, std::to_string(scheme_));
  setText(ID_COORD_HEX1, std::string(info.hex1));
  setText(ID_COORD_HEX2, std::string(info.hex2));
  setText(ID_COORD_HEX3, std::string(info.hex3));
  if (!info.description.empty()) setText(ID_COORD_DESCRIPTION, std::string(info.description));
  showPreview();
}

void CoordinatesDialog::onCommand(int id, ControlEvent event, int value) {
  if ((id == ID_COORD_START_COLUMN || id == ID_COORD_START_ROW) && event == ControlEvent::Change) {
    const ModuleContent& m = editor().content;
    // An empty or unreadable field gives 0, which the clamp raises to 1. On a map of 40 columns a
    // typed 55 counts as 40. The upper limit is kept at 1 or more because std::clamp needs a range
    // that is not reversed, even for a module without columns or rows. The field itself keeps what
    // was typed.
    const int typed = std::atoi(text(id).c_str());
    if (id == ID_COORD_START_COLUMN)
      start_.x = std::clamp(typed, 1, std::max(m.columns, 1));
    else
      start_.y = std::clamp(typed, 1, std::max(m.rows, 1));
    showPreview();
    return;
  }
  if (id != ID_COORD_SPIN || event != ControlEvent::SpinDelta) return;
  // Only the direction counts, not the size of the step. The two checks below join the ends: one
  // down from 1 gives the last scheme, and one up from the last gives 1.
  scheme_ += value > 0 ? 1 : -1;
  if (scheme_ < 1) scheme_ = COORDINATE_SCHEME_COUNT;
  if (scheme_ > COORDINATE_SCHEME_COUNT) scheme_ = 1;
  show();
}

void CoordinatesDialog::onPaint() {
  // The three sample hexes, two side by side and the third below between them, each around
  // its sample label.
  Surface& s = surface();
  const ControlSpec* picture = dialogTemplate().control(ID_COORD_PICTURE);
  if (s.empty() || !picture) return;
  const Rect r = dialogTemplate().pixelRect(*picture);
  s.fillRect(r, colours::white);
  // Half the width is 28 and a quarter of the height 16, so the corners run from (cx, cy - 32) to
  // (cx + 28, cy - 16) and on around: a hex standing on its point. The seventh point repeats the
  // first to close the line.
  constexpr int W = 56, H = 64;
  for (const int label : {ID_COORD_HEX1, ID_COORD_HEX2, ID_COORD_HEX3}) {
    const ControlSpec* hexLabel = dialogTemplate().control(label);
    if (!hexLabel) continue;
    const Rect l = dialogTemplate().pixelRect(*hexLabel);
    const int cx = l.left + 14, cy = (l.top + l.bottom) / 2;
    const std::array<Point, 7> p = {Point{cx, cy - H / 2},     Point{cx + W / 2, cy - H / 4}, Point{cx + W / 2, cy + H / 4},
                                    Point{cx, cy + H / 2},     Point{cx - W / 2, cy + H / 4}, Point{cx - W / 2, cy - H / 4},
                                    Point{cx, cy - H / 2}};
    s.drawPolyline(p, Pen{colours::black, 1});
  }
  present(r);
}

// ---------------------------------------------------------------------------------------

DefaultNamesDialog::DefaultNamesDialog(Editor& editor) : EditorDialog(editor, defaultNamesTemplate()) {}

void DefaultNamesDialog::onInit() {
  setText(ID_DEFAULT_PRIMARY, "Off Map");
  setText(ID_DEFAULT_ALTERNATE, "");
  setFocus(ID_DEFAULT_PRIMARY);
}

void DefaultNamesDialog::onCommand(int id, ControlEvent event, int) {
  // The button has an id of its own. Ending with ID_CANCEL gives the caller the usual cancel
  // result to test for.
  if (id == ID_DEFAULT_CANCEL && event == ControlEvent::Click) endDialog(ID_CANCEL);
}

// Nothing is written to the module here. The names are cut to one character less than
// HEX_NAME_LENGTH and left in the public members for the caller to apply.
bool DefaultNamesDialog::onOk() {
  primary = text(ID_DEFAULT_PRIMARY).substr(0, HEX_NAME_LENGTH - 1);
  alternate = text(ID_DEFAULT_ALTERNATE).substr(0, HEX_NAME_LENGTH - 1);
  return true;
}

// ---------------------------------------------------------------------------------------

Colour pickerPaletteColour(int x, int y) {
  // Maps a client pixel to its palette cell. For (97, 37) the offsets are 83 and 23, which is
  // column 8, row 2. Red is then level 2, green 8 % 6 = 2 and blue 8 / 6 = 1, giving the colour
  // (102, 102, 51).
  const int cx = x - PICKER_PALETTE_AREA.left, cy = y - PICKER_PALETTE_AREA.top;
  if (cx < 0 || cy < 0 || x >= PICKER_PALETTE_AREA.right || y >= PICKER_PALETTE_AREA.bottom) return colours::black;
  if (cx % PICKER_CELL == 0 || cy % PICKER_CELL == 0) return colours::black;  // grid line
  const int column = cx / PICKER_CELL, row = cy / PICKER_CELL;
  // Rows run through red and blue, columns through green within each block of six.
  const int r = row, g = column % 6, b = column / 6;
  static constexpr uint8_t LEVEL[6] = {0, 51, 102, 153, 204, 255};
  return {LEVEL[r], LEVEL[g], LEVEL[b]};
}

ColourPickerDialog::ColourPickerDialog(Editor& editor) : EditorDialog(editor, colourPickerTemplate()) {}

void ColourPickerDialog::onInit() { draw(); }
void ColourPickerDialog::onSize(Size) { draw(); }
void ColourPickerDialog::onPaint() { draw(); }

void ColourPickerDialog::draw() {
  Surface& s = surface();
  if (s.empty()) return;
  for (int y = PICKER_PALETTE_AREA.top; y < PICKER_PALETTE_AREA.bottom; ++y)
    for (int x = PICKER_PALETTE_AREA.left; x < PICKER_PALETTE_AREA.right; ++x) s.setPixel(x, y, pickerPaletteColour(x, y));
  s.fillRect(PICKER_LEFT, editor().state.foreColour);
  s.fillRect(PICKER_RIGHT, editor().state.backColour);
  presentAll();
}

void ColourPickerDialog::onMouse(const MouseEvent& mouse) {
  if (mouse.kind != MouseEvent::Kind::Down) return;
  // The outermost grid lines are left out too: the first ones have no cell to their left or above
  // them that the click could take.
  if (mouse.x <= PICKER_PALETTE_AREA.left || mouse.x >= PICKER_PALETTE_AREA.right ||
      mouse.y <= PICKER_PALETTE_AREA.top || mouse.y >= PICKER_PALETTE_AREA.bottom)
    return;
  Colour c = surface().pixel(mouse.x, mouse.y);
  // A click on a black grid line takes the cell it borders.
  if (c == colours::black) c = surface().pixel(mouse.x - 3, mouse.y - 3);
  // Without a sheet there is no palette to snap to, so the colour is kept as picked.
  c = editor().sheet.empty() ? c : editor().sheet.snapped(c);
  // A pick goes straight into the editor's state. There is no copy to go back to, so it holds
  // however the dialog is closed.
  if (mouse.button == MouseButton::Left) editor().state.foreColour = c;
  if (mouse.button == MouseButton::Right) editor().state.backColour = c;
  draw();
}

void ColourPickerDialog::onCommand(int id, ControlEvent event, int) {
  if (id == ID_PICKER_REVERSE && event == ControlEvent::Click) {
    std::swap(editor().state.foreColour, editor().state.backColour);
    draw();
  }
}

// ---------------------------------------------------------------------------------------

ModuleInformationDialog::ModuleInformationDialog(Editor& editor)
    : EditorDialog(editor, editorModuleInfoTemplate()) {}

void ModuleInformationDialog::onInit() {
  setText(ID_MODULE_INFO_EDIT, std::string(fixedText(editor().content.ModuleInfo, MODULE_INFO_LENGTH)));
  setFocus(ID_MODULE_INFO_EDIT);
}

bool ModuleInformationDialog::onOk() {
  const std::string info = text(ID_MODULE_INFO_EDIT).substr(0, MODULE_INFO_LENGTH);
  // The comparison must come before the stored text is overwritten. It uses the text already cut
  // to length, so characters typed past the limit do not count as a change.
  changed = info != fixedText(editor().content.ModuleInfo, MODULE_INFO_LENGTH);
  // The whole array is cleared first, so nothing of a longer old text can remain behind a shorter
  // new one.
  std::fill(std::begin(editor().content.ModuleInfo), std::end(editor().content.ModuleInfo), '\0');
  setFixedText(editor().content.ModuleInfo, info);
  return true;
}

// ---------------------------------------------------------------------------------------

EditorAboutDialog::EditorAboutDialog(Editor& editor) : EditorDialog(editor, editorAboutTemplate()) {}

void EditorAboutDialog::onPaint() {
  Surface& s = surface();
  const ControlSpec* picture = dialogTemplate().control(ID_EDITOR_ABOUT_PICTURE);
  if (s.empty() || !picture) return;
  const Rect r = dialogTemplate().pixelRect(*picture);
  s.fillRect(r, {255, 255, 204});
  // The margin of 4 keeps the two-pixel line inside the picture. A picture of 100 x 80 gives w 46
  // and h 36.
  const int cx = (r.left + r.right) / 2, cy = (r.top + r.bottom) / 2, w = r.width() / 2 - 4, h = r.height() / 2 - 4;
  const std::array<Point, 7> p = {Point{cx, cy - h},     Point{cx + w, cy - h / 2}, Point{cx + w, cy + h / 2},
                                  Point{cx, cy + h},     Point{cx - w, cy + h / 2}, Point{cx - w, cy - h / 2},
                                  Point{cx, cy - h}};
  s.drawPolyline(p, Pen{colours::black, 2});
  present(r);
}

}  // namespace brx
