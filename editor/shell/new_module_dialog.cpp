/*
 * Turns the text of four number fields into a NewModuleRequest and keeps the derived fields in
 * step while the user types. onCommand() takes each change into request_, and imageCount() works
 * out the images from a clamped copy of it. onOk() checks the field texts and clamps the result.
 * Field and request_ may differ meanwhile: a typed 5 stays on screen while request_.columns holds
 * the minimum.
 */
#include "editor/shell/new_module_dialog.h"

#include <algorithm>
#include <charconv>
#include <string>

#include "editor/core/editor.h"
#include "common/sheet_layout.h"
#include "resources/editor_dialogs.h"
#include "resources/editor_ids.h"

namespace brx {

namespace {

// The count is kept in 16 signed bits; the field's own range of 0..65000 is narrowed to
// what the module can hold.
constexpr int UNITS_FIELD_MAX = MAX_UNITS;

// The whole text must be a number: "12a" stops early and fails, as do an empty text, a leading
// space and a value too big for int. On failure out may still have been overwritten.
bool parseNumber(const std::string& text, int& out) {
  if (text.empty()) return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

int numberOr(const std::string& text, int fallback) {
  int v = 0;
  return parseNumber(text, v) ? v : fallback;
}

}  // namespace

NewModuleDialog::NewModuleDialog(Editor& editor) : EditorDialog(editor, newModuleTemplate()) {}

void NewModuleDialog::onInit() {
  request_ = NewModuleRequest{};
  setText(ID_NEW_UNITS, std::to_string(request_.units));
  setText(ID_NEW_COLUMNS, std::to_string(request_.columns));
  setText(ID_NEW_ROWS, std::to_string(request_.rows));
  // Needs the default columns and rows already in request_, since imageCount() reads them.
  request_.images = imageCount();
  setText(ID_NEW_IMAGES, std::to_string(request_.images));
  setText(ID_NEW_FORCEPOOLS, std::to_string(std::min(MAX_FORCEPOOLS, request_.columns - 2)));
  setFocus(ID_NEW_UNITS);
}

// Rounds up to full rows of the sheet: 200 images on a 20-column module give 18 * 12 = 216.
int NewModuleDialog::imageCount() const {
  const NewModuleRequest r = clampedRequest(request_);
  const SheetLayout s = newSheetLayout(r.columns, r.rows, r.images);
  return s.imageCols * s.imageRows;
}

void NewModuleDialog::showImageCount() {
  const int count = imageCount();
  setText(ID_NEW_IMAGES, std::to_string(count));
  setText(ID_NEW_IMAGES_LABEL,
          "There are currently " + std::to_string(count) +
              " unit images available.  If you think you will need more than this to represent all your units, "
              "enter the desired number of images here.  Remember, images may be used by more than one unit.");
}

void NewModuleDialog::recomputeImages() { showImageCount(); }

void NewModuleDialog::onCommand(int id, ControlEvent event, int /*value*/) {
  if (event == ControlEvent::Change) {
    switch (id) {
      case ID_NEW_UNITS:
        request_.units = numberOr(text(id), request_.units);
        break;
      case ID_NEW_COLUMNS:
        request_.columns = std::max(numberOr(text(id), request_.columns), NEW_MODULE_MIN_SIZE);
        recomputeImages();
        // request_.columns has only its lower bound here, so MAX_COLUMNS is applied before the 2
        // are taken off: 20 columns give at most 18 forcepools.
        setText(ID_NEW_FORCEPOOLS,
                std::to_string(std::min(MAX_FORCEPOOLS, std::min(request_.columns, MAX_COLUMNS) - 2)));
        break;
      case ID_NEW_ROWS:
        request_.rows = std::max(numberOr(text(id), request_.rows), NEW_MODULE_MIN_SIZE);
        if (request_.rows % 2 == 1) ++request_.rows;
        break;
      case ID_NEW_IMAGES:
        request_.images = std::min(numberOr(text(id), request_.images), NEW_MODULE_MAX_IMAGES_REQUEST);
        break;
      default:
        break;
    }
  } else if (event == ControlEvent::FocusOut && id == ID_NEW_IMAGES) {
    // Waits until the field is left, so the rounded count does not replace a number still being
    // typed.
    showImageCount();
  }
}

bool NewModuleDialog::onOk() {
  struct Range {
    int id;
    int minValue;
    int maxValue;
  };
  static constexpr Range RANGES[] = {
      {ID_NEW_UNITS, 0, UNITS_FIELD_MAX},
      {ID_NEW_COLUMNS, 0, MAX_COLUMNS},
      {ID_NEW_ROWS, 0, MAX_ROWS},
      {ID_NEW_IMAGES, 0, 65000},
  };
  for (const Range& r : RANGES) {
    int v = 0;
    if (!parseNumber(text(r.id), v) || v < r.minValue || v > r.maxValue) {
      editor().host.messageBox(numberRangeText(r.minValue, r.maxValue), {}, MessageIcon::Warning, MessageButtons::Ok);
      setFocus(r.id);
      return false;
    }
  }
  // The image count is not read again; request_.images keeps what onCommand() stored.
  request_.units = numberOr(text(ID_NEW_UNITS), request_.units);
  request_.columns = numberOr(text(ID_NEW_COLUMNS), request_.columns);
  request_.rows = numberOr(text(ID_NEW_ROWS), request_.rows);
  request_ = clampedRequest(request_);
  return true;
}

}  // namespace brx
