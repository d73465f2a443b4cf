/*
 * Replaces the pixels of the whole sheet with those of a chosen picture, matched to the palette
 * the sheet already has. A picture of another size is refused before anything is touched; after
 * that the sheet is rewritten in place and the change recorded.
 */
#include "editor/map/sheet_picture_import.h"

#include <string>

#include "common/sheet_import.h"
#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"
#include "resources/editor_messages.h"
#include "resources/shared_texts.h"

namespace brx {

bool importSheetPictureCommand(Editor& editor) {
  const std::optional<ChosenPicture> chosen = askForPicture(editor, Size{editor.sheet.width(), editor.sheet.height()});
  if (!chosen) return false;
  const Surface& picture = chosen->picture;
  EditableSheet& sheet = editor.sheet;
  if (picture.width() != sheet.width() || picture.height() != sheet.height()) {
    editor.host.messageBox("The picture is " + std::to_string(picture.width()) + " x " +
                               std::to_string(picture.height()) + " pixels; the sheet is " +
                               std::to_string(sheet.width()) + " x " + std::to_string(sheet.height()) + ".",
                           MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }
  const SheetImportResult result = importToPalette(picture, sheet.palette());
  // Taken before the loop overwrites the sheet; it becomes the old half of the step.
  EditableSheet before = sheet;
  const int width = sheet.width();
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < width; ++x) sheet.setIndex(x, y, result.sheet.pixels[static_cast<size_t>(y) * width + x]);
  PixelChange change{sheet.bounds(), std::move(before), sheet};
  // A picture that gives the same pixels leaves no step and shows no message.
  if (change.unchanged()) return false;
  EditStep step;
  step.pixels.push_back(std::move(change));
  editor.history.record(std::move(step));
  editor.state.changed = true;
  editor.host.messageBox(describeImport(result), "Import Sheet Picture", MessageIcon::Information, MessageButtons::Ok);
  return true;
}

}  // namespace brx
