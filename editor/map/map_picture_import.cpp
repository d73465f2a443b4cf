/*
 * Places a chosen picture on the map area of the sheet and records the result as one step of Undo.
 * The command asks for the picture, runs the dialog, hands the dialog's options to the importer
 * and swaps the new sheet in only after the old pixels are in the step. In the dialog the edit
 * fields are the one store of the two hex centres: clicks write them, and painting and OK read
 * them back, so typed and clicked centres take the same path. Two states steer the clicks: which
 * hex comes next, and whether the picture is shown fitted or as a full-size part.
 */
#include "editor/map/map_picture_import.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "common/sheet_layout.h"
#include "editor/core/editor.h"
#include "editor/core/new_module.h"
#include "resources/editor_dialogs.h"
#include "resources/editor_ids.h"
#include "resources/editor_messages.h"
#include "resources/shared_texts.h"

namespace brx {

namespace {

constexpr const char* CAPTION = "Import Map Picture";
// One row for each hex, in the order column, row, x, y; the code below picks fields by these
// positions, so the order must stay.
constexpr std::array<std::array<int, 4>, 2> HEX_FIELDS = {{{ID_MAP_HEX1_COLUMN, ID_MAP_HEX1_ROW, ID_MAP_HEX1_X, ID_MAP_HEX1_Y},
                                                           {ID_MAP_HEX2_COLUMN, ID_MAP_HEX2_ROW, ID_MAP_HEX2_X, ID_MAP_HEX2_Y}}};

// Text that doesn't start with a number, is empty or overflows gives 0, as v then keeps its start
// value; digits before other characters still count, so "12a" gives 12.
int number(const std::string& text) {
  int v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

}  // namespace

// The picture is held by reference and must outlive the dialog.
MapPictureDialog::MapPictureDialog(Editor& editor, const Surface& picture, std::string name)
    : EditorDialog(editor, mapPictureTemplate()), picture_(picture), name_(std::move(name)) {}

Rect MapPictureDialog::viewRect() const {
  const ControlSpec* view = dialogTemplate().control(ID_MAP_VIEW);
  return view ? dialogTemplate().pixelRect(*view) : Rect{};
}

// At full size the smaller of view and picture counts, so that onPaint never copies from beyond
// the picture's edge.
Rect MapPictureDialog::shownRect() const {
  const Rect r = viewRect();
  if (fullSize_)
    return Rect::fromSize(r.left, r.top, std::min(r.width(), picture_.width()), std::min(r.height(), picture_.height()));
  return Rect::fromSize(r.left, r.top, shown_.width(), shown_.height());
}

// In the fitted view half a pixel is added to aim at the middle of the view pixel: with fit_ 0.25,
// offset 10 gives 10.5 / 0.25 = 42. The clamp keeps the result on the picture, which must be at
// least one pixel each way.
Point MapPictureDialog::toPicture(int x, int y) const {
  const Rect r = shownRect();
  const Point p = fullSize_ ? Point{cropOrigin_.x + x - r.left, cropOrigin_.y + y - r.top}
                            : Point{static_cast<int>((x - r.left + 0.5) / fit_), static_cast<int>((y - r.top + 0.5) / fit_)};
  return {std::clamp(p.x, 0, picture_.width() - 1), std::clamp(p.y, 0, picture_.height() - 1)};
}

// The inverse of toPicture: with fit_ 0.25, picture pixel 42 gives 10.5, cut to view offset 10
// again. The result may lie outside the shown part, so the caller checks.
Point MapPictureDialog::toView(double x, double y) const {
  const Rect r = shownRect();
  if (fullSize_) return {r.left + static_cast<int>(x) - cropOrigin_.x, r.top + static_cast<int>(y) - cropOrigin_.y};
  return {r.left + static_cast<int>(x * fit_), r.top + static_cast<int>(y * fit_)};
}

void MapPictureDialog::onInit() {
  const ModuleContent& m = editor().content;
  setText(ID_MAP_FILE, name_ + ", " + std::to_string(picture_.width()) + " x " + std::to_string(picture_.height()) +
                           " pixels, into the map of " + std::to_string(m.columns) + " x " + std::to_string(m.rows) +
                           " hexes.");
  if (const ControlSpec* view = dialogTemplate().control(ID_MAP_VIEW)) {
    const Rect r = dialogTemplate().pixelRect(*view);
    shown_ = fittedPicture(picture_, {r.width(), r.height()}, fit_);
  }
  // While this is set onCommand ignores changes, so half-filled fields cause no repainting.
  loading_ = true;
  // The first hex and one well inside the map; their centres wait for the clicks.
  const std::array<Point, 2> hexes = {Point{1, 1}, Point{std::min(m.columns, 20), std::min(m.rows, 10)}};
  for (int k = 0; k < 2; ++k) {
    setText(HEX_FIELDS[k][0], std::to_string(hexes[k].x));
    setText(HEX_FIELDS[k][1], std::to_string(hexes[k].y));
    // An empty x field marks a centre not yet given; onPaint draws no cross for it.
    setText(HEX_FIELDS[k][2], "");
    setText(HEX_FIELDS[k][3], "");
  }
  loading_ = false;
  checkRadio(ID_MAP_GRID_BLACK);
  checkRadio(ID_MAP_PALETTE_SHEET);
  showNextClick();
}

// The text depends on both fullSize_ and nextHex_, so call this after they have changed.
void MapPictureDialog::showNextClick() {
  const std::string which = nextHex_ == 0 ? "first" : "second";
  setText(ID_MAP_NEXT_CLICK, fullSize_ ? "Now click the exact centre of the " + which + " hex (shown at full size)."
                                       : "Click the centre of the " + which +
                                             " hex on the picture. Unticked, the picture covers the whole map.");
}

HexOnPicture MapPictureDialog::hex(int which) const {
  const std::array<int, 4>& f = HEX_FIELDS[static_cast<size_t>(which)];
  return {number(text(f[0])), number(text(f[1])), static_cast<double>(number(text(f[2]))),
          static_cast<double>(number(text(f[3])))};
}

// Writes both fields under loading_, as a repaint between the two would show the new x with the
// old y. The caller repaints afterwards.
void MapPictureDialog::setHexCentre(int which, int x, int y) {
  loading_ = true;
  setText(HEX_FIELDS[static_cast<size_t>(which)][2], std::to_string(x));
  setText(HEX_FIELDS[static_cast<size_t>(which)][3], std::to_string(y));
  loading_ = false;
}

// A change in any of the eight hex fields repaints the view, so the crosses follow the typing.
void MapPictureDialog::onCommand(int id, ControlEvent event, int) {
  if (loading_ || event != ControlEvent::Change) return;
  for (const std::array<int, 4>& f : HEX_FIELDS)
    if (std::find(f.begin(), f.end(), id) != f.end()) onPaint();
}

// On a shrunk picture each hex takes two clicks: the first stores a rough centre and switches to
// full size, the second overwrites it with the exact one and goes on to the other hex. A picture
// that isn't shrunk needs one click for each hex.
void MapPictureDialog::onMouse(const MouseEvent& mouse) {
  if (mouse.kind != MouseEvent::Kind::Down || mouse.button != MouseButton::Left) return;
  if (!shownRect().contains({mouse.x, mouse.y})) return;
  // Converted before fullSize_ changes below, because toPicture reads the click by the view it was
  // made in.
  const Point p = toPicture(mouse.x, mouse.y);
  setHexCentre(nextHex_, p.x, p.y);
  if (!fullSize_ && fit_ < 1) {
    // A shrunk picture is only good for finding the hex: show its part at full size.
    const Rect view = viewRect();
    fullSize_ = true;
    // Centres the part on the click but keeps it inside the picture: with a view 400 wide and a
    // picture 1000 wide, a click at 900 asks for 700 and gets 600. The inner max holds the upper
    // bound at 0 when the picture is narrower than the view.
    cropOrigin_ = {std::clamp(p.x - view.width() / 2, 0, std::max(0, picture_.width() - view.width())),
                   std::clamp(p.y - view.height() / 2, 0, std::max(0, picture_.height() - view.height()))};
  } else {
    fullSize_ = false;
    // Once the second hex is placed, OK takes the placement from the hexes instead of filling the
    // map.
    if (nextHex_ == 1) setChecked(ID_MAP_BY_HEXES, true);
    // After the second hex the turn goes back to the first, so further clicks correct the centres.
    nextHex_ = 1 - nextHex_;
  }
  showNextClick();
  onPaint();
}

void MapPictureDialog::onPaint() {
  Surface& s = surface();
  if (s.empty()) return;
  const Rect view = viewRect();
  // The shown part can be smaller than the view, so what an earlier paint left around it has to be
  // cleared.
  s.fillRect(view, DIALOG_FACE);
  const Rect r = shownRect();
  if (fullSize_)
    s.copyFrom(picture_, r, Rect::fromSize(cropOrigin_.x, cropOrigin_.y, r.width(), r.height()));
  else
    s.copyFrom(shown_, r, shown_.bounds());
  // A cross on each hex's centre as typed or clicked.
  for (int k = 0; k < 2; ++k) {
    const HexOnPicture h = hex(k);
    // The text is tested, not the number, since an empty field also reads as 0 and would put a
    // cross on the picture's edge.
    if (text(HEX_FIELDS[static_cast<size_t>(k)][2]).empty()) continue;
    const auto [x, y] = toView(h.x, h.y);
    // At full size the other hex's centre may lie outside the part shown.
    if (!r.contains({x, y})) continue;
    const Colour mark = k == 0 ? colours::red : colours::yellow;
    const std::array<Point, 2> across = {Point{x - 6, y}, Point{x + 7, y}}, down = {Point{x, y - 6}, Point{x, y + 7}};
    s.drawPolyline(across, Pen{mark, 2});
    s.drawPolyline(down, Pen{mark, 2});
  }
  present(view);
}

// Fills options for the command to use; false refuses OK, with the reason in a message.
bool MapPictureDialog::onOk() {
  const ModuleContent& m = editor().content;
  const SheetLayout layout = layoutOf(m);
  if (checked(ID_MAP_BY_HEXES)) {
    std::string error;
    const std::optional<MapPlacement> placement = placementFromHexes(layout, hex(0), hex(1), error);
    if (!placement) {
      editor().host.messageBox("The picture cannot be placed: " + error + ".", CAPTION, MessageIcon::Warning,
                               MessageButtons::Ok);
      return false;
    }
    options.placement = *placement;
  } else {
    options.placement = placementToFill(layout, picture_.size());
  }
  const int grid = checkedRadio(ID_MAP_GRID_BLACK);
  if (grid == ID_MAP_GRID_NONE)
    options.gridColour.reset();
  else
    options.gridColour = grid == ID_MAP_GRID_FORE ? editor().state.foreColour : colours::black;
  options.palette = checkedRadio(ID_MAP_PALETTE_SHEET) == ID_MAP_PALETTE_NEW ? MapPalette::MadeForPicture : MapPalette::Sheet;
  return true;
}

// Cancelling, a failed import and a result equal to the present sheet all return false with the
// sheet and the history as they were.
bool importMapPictureCommand(Editor& editor) {
  const std::optional<ChosenPicture> picture = askForPicture(editor);
  if (!picture) return false;
  MapPictureDialog dialog(editor, picture->picture, picture->name);
  if (runEditorDialog(editor, dialog, editor.state.helpContext) != ID_OK) return false;

  WaitCursor wait(editor.host);
  const SheetLayout layout = layoutOf(editor.content);
  MapImportResult result = importMapPicture(picture->picture, editor.sheet, layout, dialog.options);
  if (!result.ok) {
    editor.host.messageBox(result.error, CAPTION, MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }
  // One step: the map area and the overview, or the whole sheet when its palette changed
  // (Undo then gives the old palette back with the old pixels).
  EditStep step;
  if (result.paletteChanged) {
    step.pixels.push_back({editor.sheet.bounds(), editor.sheet, result.sheet});
  } else {
    // Only these two areas are compared, and one without a difference stays out of the step.
    for (const Rect& area : {Rect{0, 0, editor.content.overviewWidth, editor.content.overviewHeight}, mapArea(layout)}) {
      PixelChange change{area, editor.sheet.copyRect(area), result.sheet.copyRect(area)};
      if (!change.unchanged()) step.pixels.push_back(std::move(change));
    }
  }
  if (step.empty()) return false;
  editor.history.record(std::move(step));
  // Comes after the step is built, since its old pixels are read from editor.sheet.
  editor.sheet = std::move(result.sheet);
  editor.state.changed = true;
  editor.host.messageBox(describeMapImport(result), CAPTION, MessageIcon::Information, MessageButtons::Ok);
  return true;
}

}  // namespace brx
