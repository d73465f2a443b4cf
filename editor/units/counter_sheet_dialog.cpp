/*
 * Lets the user describe how a picture of counters is cut into unit images, previews that cut, and
 * then applies it to the editor's sheet and units as one undo step. A changed field goes from
 * onCommand to readFields, which fills grid and assignment, rewrites the status line and repaints
 * the preview. The dialog itself leaves the module alone: importCounterSheetCommand reads grid and
 * assignment after OK and runs the import. An empty assignment.unitByCounter means units in order,
 * and tableName_ is kept empty or filled along with it.
 */
#include "editor/units/counter_sheet_dialog.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstring>

#include "common/sheet_import.h"
#include "editor/core/editor.h"
#include "editor/core/editor_files.h"
#include "resources/editor_messages.h"
#include "resources/editor_dialogs.h"
#include "resources/editor_ids.h"
#include "resources/shared_texts.h"

namespace brx {

namespace {

constexpr const char* CAPTION = "Import Counter Sheet";

// Reads the leading digits and ignores what follows, so "12ab" gives 12. Empty text, text that
// starts with a letter or a blank, and a number too large for int all leave v at 0.
int number(const std::string& text) {
  int v = 0;
  std::from_chars(text.data(), text.data() + text.size(), v);
  return v;
}

// Right and bottom lie just outside the rectangle, hence the - 1. The first corner is repeated to
// close the line.
void outline(Surface& s, const Rect& r, Colour c) {
  const std::array<Point, 5> p = {Point{r.left, r.top}, Point{r.right - 1, r.top}, Point{r.right - 1, r.bottom - 1},
                                  Point{r.left, r.bottom - 1}, Point{r.left, r.top}};
  s.drawPolyline(p, Pen{c, 1});
}

}  // namespace

// The picture is held by reference, so the caller's Surface must outlive the dialog; the name is
// the dialog's own.
CounterSheetDialog::CounterSheetDialog(Editor& editor, const Surface& picture, std::string name)
    : EditorDialog(editor, counterSheetTemplate()), picture_(picture), name_(std::move(name)) {}

void CounterSheetDialog::onInit() {
  setText(ID_COUNTER_FILE, name_ + ", " + std::to_string(picture_.width()) + " x " + std::to_string(picture_.height()) +
                               " pixels, into unit images of 19 x 16.");
  if (const ControlSpec* view = dialogTemplate().control(ID_COUNTER_VIEW)) {
    const Rect r = dialogTemplate().pixelRect(*view);
    // fittedPicture also sets fit_, the scale that onPaint needs to place the cut over the reduced
    // picture.
    shown_ = fittedPicture(picture_, {r.width(), r.height()}, fit_);
  }
  // A first guess: ten by six counters over the whole picture.
  loading_ = true;
  // The division drops the remainder: a picture 385 pixels wide gets cells of 38, and 5 pixels at
  // the right stay uncut. The lower bound of 1 keeps a picture narrower than ten pixels from
  // starting with cells of width 0.
  const std::array<std::pair<int, int>, 8> start = {{{ID_COUNTER_COLUMNS, 10},
                                                     {ID_COUNTER_ROWS, 6},
                                                     {ID_COUNTER_CELL_W, std::max(1, picture_.width() / 10)},
                                                     {ID_COUNTER_CELL_H, std::max(1, picture_.height() / 6)},
                                                     {ID_COUNTER_ORIGIN_X, 0},
                                                     {ID_COUNTER_ORIGIN_Y, 0},
                                                     {ID_COUNTER_GAP_X, 0},
                                                     {ID_COUNTER_GAP_Y, 0}}};
  for (const auto& [id, value] : start) setText(id, std::to_string(value));
  setText(ID_COUNTER_FIRST_UNIT, "1");
  setText(ID_COUNTER_FIRST_IMAGE, "1");
  loading_ = false;
  checkRadio(ID_COUNTER_BACKS_NONE);
  checkRadio(ID_COUNTER_UNITS_IN_ORDER);
  // Events were ignored while loading_ was set, so grid, assignment and the status line are filled
  // here for the first time.
  readFields();
}

void CounterSheetDialog::chooseUnitTable() {
  FileDialogRequest request;
  request.filters = {{"Text files(*.txt)", "*.txt"}, {"All Files", "*.*"}};
  request.initialFolder = editor().state.rememberedFolder;
  request.pathMustExist = true;
  request.fileMustExist = true;
  const std::string path = chooseFile(editor(), request);
  std::optional<std::vector<uint8_t>> bytes;
  // A cancelled file choice leaves path empty and bytes unset, and so ends in the fallback to
  // units in order without a message.
  if (!path.empty()) {
    bytes = readFileAtMost(path, COUNTER_TABLE_MAX_BYTES);
    if (!bytes) {
      showEditorMessage(editor(), EMSG_COULD_NOT_OPEN);
    } else if (bytes->size() > COUNTER_TABLE_MAX_BYTES) {
      editor().host.messageBox("This file is larger than any unit table.", CAPTION, MessageIcon::Warning, MessageButtons::Ok);
      // Dropping the bytes sends an oversized file down the same fallback as a file that could not
      // be read.
      bytes.reset();
    }
  }
  if (!bytes) {
    // No table: the units stay in order.
    assignment.unitByCounter.clear();
    tableName_.clear();
    checkRadio(ID_COUNTER_UNITS_IN_ORDER);
    return;
  }
  CountersByTable byTable = countersByUnitTable(*bytes, editor().content);
  // A table that names no unit would leave the assignment empty, which is "in order": the
  // designer asked for the table, so he is told instead.
  if (std::none_of(byTable.unitByCounter.begin(), byTable.unitByCounter.end(), [](int unit) { return unit != 0; })) {
    editor().host.messageBox("The unit table names no unit of the module.", CAPTION, MessageIcon::Warning,
                             MessageButtons::Ok);
    assignment.unitByCounter.clear();
    tableName_.clear();
    checkRadio(ID_COUNTER_UNITS_IN_ORDER);
    return;
  }
  assignment.unitByCounter = std::move(byTable.unitByCounter);
  // Read by readFields while tableName_ is set, so the paths that clear tableName_ can leave this
  // count as it is.
  tableUnknown_ = byTable.unknown;
  const size_t slash = path.find_last_of("/\\");
  tableName_ = slash == std::string::npos ? path : path.substr(slash + 1);
}

void CounterSheetDialog::readFields() {
  grid.columns = number(text(ID_COUNTER_COLUMNS));
  grid.rows = number(text(ID_COUNTER_ROWS));
  grid.cell = {number(text(ID_COUNTER_CELL_W)), number(text(ID_COUNTER_CELL_H))};
  grid.origin = {number(text(ID_COUNTER_ORIGIN_X)), number(text(ID_COUNTER_ORIGIN_Y))};
  grid.gap = {number(text(ID_COUNTER_GAP_X)), number(text(ID_COUNTER_GAP_Y))};
  const int backs = checkedRadio(ID_COUNTER_BACKS_NONE);
  grid.backs = backs == ID_COUNTER_BACKS_RIGHT ? CounterBacks::RightHalf
               : backs == ID_COUNTER_BACKS_BELOW ? CounterBacks::LowerHalf
                                                 : CounterBacks::None;
  assignment.firstUnit = number(text(ID_COUNTER_FIRST_UNIT));
  assignment.firstImage = number(text(ID_COUNTER_FIRST_IMAGE));
  std::string error;
  const std::vector<CounterCut> cuts = cut(error);
  if (cuts.empty()) {
    setText(ID_COUNTER_STATUS, "The grid does not fit: " + error + ".");
  } else {
    const ModuleContent& m = editor().content;
    const int per = grid.backs == CounterBacks::None ? 1 : 2;
    // Counters that still find image cells from firstImage on. With 126 images, a first image of
    // 11 and backs, 116 cells remain, enough for 58 counters.
    const int cells = std::max(0, (m.imageRows * m.imageCols - assignment.firstImage + 1) / per);
    std::string who;
    if (tableName_.empty()) {
      // The shortest supply decides. 60 cuts from unit 3 in a module of 40 units, with cells
      // enough, give 38 units, shown as "units 3 to 40".
      const int units = std::max(0, std::min({static_cast<int>(cuts.size()), m.unitCount - assignment.firstUnit + 1, cells}));
      who = units > 0 ? "units " + std::to_string(assignment.firstUnit) + " to " +
                            std::to_string(assignment.firstUnit + units - 1) + " get them."
                      : "no unit or image cell is left for them.";
    } else {
      int named = 0;
      // The table may have fewer or more lines than there are cuts, so both lengths bound the
      // loop. Entries of 0 are counters without a unit and are not counted.
      for (size_t i = 0; i < cuts.size() && i < assignment.unitByCounter.size(); ++i) named += assignment.unitByCounter[i] > 0;
      who = tableName_ + " names " + std::to_string(std::min(named, cells)) + " of their units" +
            (tableUnknown_ > 0 ? " (" + std::to_string(tableUnknown_) + " names match no unit)." : ".");
    }
    setText(ID_COUNTER_STATUS, std::to_string(cuts.size()) + " counters" + (per == 2 ? " with backs" : "") + "; " + who);
  }
  onPaint();
}

// An empty result means that the grid does not fit, and error then says why. The status line, the
// preview and OK all ask here, so they agree on the same grid.
std::vector<CounterCut> CounterSheetDialog::cut(std::string& error) const { return counterCuts(grid, picture_.size(), error); }

void CounterSheetDialog::onCommand(int id, ControlEvent event, int) {
  if (loading_ || (event != ControlEvent::Change && event != ControlEvent::Click)) return;
  // This runs before readFields so that the status line below already describes the new table.
  // Cancelling the file choice here also drops a table chosen earlier.
  if (event == ControlEvent::Click && id == ID_COUNTER_UNITS_BY_TABLE) chooseUnitTable();
  if (event == ControlEvent::Click && id == ID_COUNTER_UNITS_IN_ORDER) {
    assignment.unitByCounter.clear();
    tableName_.clear();
  }
  readFields();
}

void CounterSheetDialog::onPaint() {
  Surface& s = surface();
  const ControlSpec* view = dialogTemplate().control(ID_COUNTER_VIEW);
  // readFields calls this directly, from onInit too, so it has to cope with a surface that is
  // still empty.
  if (s.empty() || !view) return;
  const Rect r = Rect::fromSize(dialogTemplate().pixelRect(*view).left, dialogTemplate().pixelRect(*view).top,
                                shown_.width(), shown_.height());
  // Copying the picture again wipes the outlines of the previous grid.
  s.copyFrom(shown_, r, shown_.bounds());
  std::string error;
  auto onView = [&](const Rect& p) {
    // Scales picture pixels to the view and keeps a width and height of at least 2, so that
    // outline still has two distinct edges. At a fit of 0.25, a cut from 100 to 105 becomes 25 to
    // 26 and is widened to 27.
    return Rect{r.left + static_cast<int>(p.left * fit_), r.top + static_cast<int>(p.top * fit_),
                r.left + std::max(static_cast<int>(p.right * fit_), static_cast<int>(p.left * fit_) + 2),
                r.top + std::max(static_cast<int>(p.bottom * fit_), static_cast<int>(p.top * fit_) + 2)};
  };
  for (const CounterCut& c : cut(error)) {
    outline(s, onView(c.front), Colour{0, 200, 0});
    if (!c.back.empty()) outline(s, onView(c.back), Colour{0, 80, 255});
  }
  present(r);
}

bool CounterSheetDialog::onOk() {
  // Takes the fields as they stand now, since the caller imports from grid and assignment once the
  // dialog closes.
  readFields();
  std::string error;
  if (cut(error).empty()) {
    editor().host.messageBox("The counters cannot be cut: " + error + ".", CAPTION, MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }
  return true;
}

bool importCounterSheetCommand(Editor& editor) {
  const std::optional<ChosenPicture> picture = askForPicture(editor);
  if (!picture) return false;
  CounterSheetDialog dialog(editor, picture->picture, picture->name);
  if (runEditorDialog(editor, dialog, editor.state.helpContext) != ID_OK) return false;

  WaitCursor wait(editor.host);
  // The import writes into the sheet and the units in place, so the old state has to be copied
  // first; the undo step is built from the difference.
  const EditableSheet sheetBefore = editor.sheet;
  const std::vector<UnitDefinition> unitsBefore = editor.content.units;
  const CounterSheetResult result =
      importCounterSheet(picture->picture, dialog.grid, dialog.assignment, editor.content, editor.sheet);
  if (!result.ok) {
    editor.host.messageBox("The counters cannot be cut: " + result.error + ".", CAPTION, MessageIcon::Warning,
                           MessageButtons::Ok);
    return false;
  }
  EditStep step;
  PixelChange images{result.imageArea, sheetBefore.copyRect(result.imageArea), editor.sheet.copyRect(result.imageArea)};
  if (!images.unchanged()) step.pixels.push_back(std::move(images));
  for (const int n : result.units) {
    const size_t u = static_cast<size_t>(n);
    // Unit numbers index the units vector directly. A unit whose bytes came out the same is left
    // out of the undo step.
    if (std::memcmp(&unitsBefore[u], &editor.content.units[u], sizeof(UnitDefinition)) != 0)
      step.units.push_back({u, unitsBefore[u], editor.content.units[u]});
  }
  // Importing the same counters again changes nothing: no undo step is recorded and the module is
  // not marked as changed.
  if (step.empty()) return false;
  editor.history.record(std::move(step));
  editor.state.changed = true;
  editor.host.messageBox(describeCounterImport(result), CAPTION, MessageIcon::Information, MessageButtons::Ok);
  return true;
}

}  // namespace brx
