#include "editor/map/sheet_picture_import.h"

#include <string>

#include "common/sheet_import.h"
#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"
#include "platform/small_file.h"
#include "resources/editor_messages.h"
#include "resources/shared_texts.h"

namespace brx {

bool importSheetPictureCommand(Editor& editor) {
  if (editor.state.busy) {
    showEditorMessage(editor, EMSG_BUSY);
    return false;
  }
  if (editor.sheet.empty()) return false;
  FileDialogRequest request;
  request.filters = {{"Pictures(*.png;*.bmp)", "*.png;*.bmp"}, {"All Files", "*.*"}};
  request.initialFolder = editor.state.rememberedFolder;
  request.pathMustExist = true;
  request.fileMustExist = true;
  const FileDialogResult chosen = editor.host.fileDialog(request);
  if (!chosen.accepted) return false;
  const std::optional<std::vector<uint8_t>> bytes =
      readSmallFile(chosen.path, largestPictureFile(Size{editor.sheet.width(), editor.sheet.height()})).bytes;
  if (!bytes) {
    showEditorMessage(editor, EMSG_COULD_NOT_OPEN);
    return false;
  }
  WaitCursor wait(editor.host);
  const PictureReadResult picture = readPicture(*bytes, Size{editor.sheet.width(), editor.sheet.height()});
  if (!picture.ok) {
    editor.host.messageBox(picture.error, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }
  EditableSheet& sheet = editor.sheet;
  if (picture.picture.width() != sheet.width() || picture.picture.height() != sheet.height()) {
    editor.host.messageBox("The picture is " + std::to_string(picture.picture.width()) + " x " +
                               std::to_string(picture.picture.height()) + " pixels; the sheet is " +
                               std::to_string(sheet.width()) + " x " + std::to_string(sheet.height()) + ".",
                           MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }
  const SheetImportResult result = importToPalette(picture.picture, sheet.palette());
  EditableSheet before = sheet;
  const int width = sheet.width();
  for (int y = 0; y < sheet.height(); ++y)
    for (int x = 0; x < width; ++x) sheet.setIndex(x, y, result.sheet.pixels[static_cast<size_t>(y) * width + x]);
  PixelChange change{sheet.bounds(), std::move(before), sheet};
  if (change.unchanged()) return false;
  EditStep step;
  step.pixels.push_back(std::move(change));
  editor.history.record(std::move(step));
  editor.state.changed = true;
  editor.host.messageBox(describeImport(result), "Import Sheet Picture", MessageIcon::Information, MessageButtons::Ok);
  return true;
}

}  // namespace brx
