/*
 * Measures whether the texts of a dialog template fit their controls when drawn in the dialog
 * font, and gathers that with other layout faults as readable lines. templateLayoutFaults walks
 * the controls and asks controlTextOverflow about each one, putting the control's id and text in
 * front of what it returns. Positions are compared in dialog units, texts in pixels.
 */
#include "platform/qt/qt_text_fit.h"

#include <map>

#include <QCheckBox>
#include <QFontMetrics>
#include <QRadioButton>

#include "platform/qt/qt_font.h"
#include "platform/qt/qt_text.h"

namespace brx {

namespace {

// A push button's frame takes a few pixels on each side of its text.
constexpr int BUTTON_MARGIN = 4;

}  // namespace

std::string controlTextOverflow(const ControlSpec& control, const DialogUnits& units) {
  if (control.text.empty()) return {};
  const Rect pixels = units.toPixels(control.rect);
  const int width = pixels.right - pixels.left, height = pixels.bottom - pixels.top;
  const QString text = toQt(control.text);
  const QFont font = dialogFont();
  const QFontMetrics metrics(font);
  // neededHeight stays 0 except for labels, so the other kinds are judged by width alone.
  int needed = 0, neededHeight = 0;
  switch (control.kind) {
    case ControlKind::Label: {
      // The height offered is practically endless, so only the width shapes the wrapping. A single
      // word wider than the label cannot be broken and makes the bounds wider than the control,
      // which is reported as missing width.
      const QRect bounds = metrics.boundingRect(QRect(0, 0, width, 1 << 20), Qt::TextWordWrap, text);
      needed = bounds.width();
      // A line shows when the control is as high as the font; the leading may be cut.
      const int lines = (bounds.height() + metrics.lineSpacing() / 2) / metrics.lineSpacing();
      neededHeight = metrics.height() + (lines - 1) * metrics.lineSpacing();
      break;
    }
    case ControlKind::PushButton:
    case ControlKind::DefaultButton:
      needed = metrics.horizontalAdvance(text) + 2 * BUTTON_MARGIN;
      break;
    case ControlKind::CheckBox: {
      // A real widget is asked for its size, since the indicator and its gap depend on the style.
      // The font is set first because the hint is worked out from it.
      QCheckBox box(text);
      box.setFont(font);
      needed = box.sizeHint().width();
      break;
    }
    case ControlKind::RadioButton: {
      QRadioButton radio(text);
      radio.setFont(font);
      needed = radio.sizeHint().width();
      break;
    }
    default:
      return {};
  }
  if (needed > width) return "needs " + std::to_string(needed) + " pixels of width, has " + std::to_string(width);
  if (neededHeight > height)
    return "needs " + std::to_string(neededHeight) + " pixels of height, has " + std::to_string(height);
  return {};
}

std::vector<std::string> templateLayoutFaults(const DialogTemplate& dialog) {
  std::vector<std::string> faults;
  const int width = dialog.rect.right - dialog.rect.left, height = dialog.rect.bottom - dialog.rect.top;
  std::map<int, int> uses;
  for (const ControlSpec& c : dialog.controls) {
    const std::string control = "control " + std::to_string(c.id) + " \"" + c.text + "\": ";
    // Comparing with exactly 2 gives one line even when an id occurs three times. Ids of 0 and
    // below may repeat freely.
    if (c.id > 0 && ++uses[c.id] == 2) faults.push_back(control + "id used twice");
    // A dropped list's height is that of its open list, which may pass the dialog's edge.
    const int bottom = c.kind == ControlKind::DropDownList ? c.rect.top + 1 : c.rect.bottom;
    // Control rectangles count from the dialog's corner, so they are held against its width and
    // height; touching the edge is allowed. In a dialog 225 high, a drop-down list from 212 to 258
    // counts as ending at 213 and passes.
    if (c.rect.left < 0 || c.rect.top < 0 || c.rect.right > width || bottom > height)
      faults.push_back(control + "outside the dialog's " + std::to_string(width) + " x " + std::to_string(height) +
                       ": " + std::to_string(c.rect.left) + ", " + std::to_string(c.rect.top) + " - " +
                       std::to_string(c.rect.right) + ", " + std::to_string(c.rect.bottom));
    const std::string overflow = controlTextOverflow(c, dialog.units);
    if (!overflow.empty()) faults.push_back(control + overflow);
  }
  return faults;
}

}  // namespace brx
