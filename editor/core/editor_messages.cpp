/*
 * Shows the editor's message boxes and runs its file questions and modal dialogs through the host.
 * A picture import passes from the file dialog through a size-limited read to the decoder, and an
 * empty result tells the caller to stop, with any message already shown. Dialogs share the help
 * context in the editor state, which F1 reads.
 */
#include "editor/core/editor_messages.h"

#include <string_view>

#include "common/sheet_import.h"
#include "editor/core/editor.h"
#include "platform/file_io.h"
#include "platform/small_file.h"
#include "platform/host.h"
#include "resources/editor_messages.h"
#include "resources/shared_texts.h"

namespace brx {

void showEditorMessage(Editor& editor, int number) {
  // A number without a text shows no box.
  const std::string_view text = editorMessageText(number);
  if (text.empty()) return;
  editor.host.messageBox(text, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
}

void showFileDialogError(Editor& editor, unsigned code) {
  const std::string_view text = fileDialogErrorText(code);
  if (text.empty()) return;
  editor.host.messageBox(text, FILE_ERROR_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
}

std::string chooseFile(Editor& editor, const FileDialogRequest& request) {
  const FileDialogResult answer = editor.host.fileDialog(request);
  if (answer.accepted) return answer.path;
  showFileDialogError(editor, answer.errorCode);
  return {};
}

std::optional<ChosenPicture> askForPicture(Editor& editor, std::optional<Size> exactSize) {
  // Busy is tested first, so a busy editor gets its message even without a sheet; an idle one
  // without a sheet returns silently.
  if (editor.state.busy) {
    showEditorMessage(editor, EMSG_BUSY);
    return std::nullopt;
  }
  if (editor.sheet.empty()) return std::nullopt;
  FileDialogRequest request;
  request.filters = {{"Pictures(*.png;*.bmp)", "*.png;*.bmp"}, {"All Files", "*.*"}};
  request.initialFolder = editor.state.rememberedFolder;
  request.pathMustExist = true;
  request.fileMustExist = true;
  const std::string path = chooseFile(editor, request);
  if (path.empty()) return std::nullopt;
  // A picture no import takes is refused before it is read whole or decoded.
  const Size largest = exactSize.value_or(Size{1 << 13, static_cast<int>(MAX_IMPORT_PIXELS >> 13)});
  const std::optional<std::vector<uint8_t>> bytes = readSmallFile(path, largestPictureFile(largest)).bytes;
  if (!bytes) {
    showEditorMessage(editor, EMSG_COULD_NOT_OPEN);
    return std::nullopt;
  }
  // Lasts until the function returns, so it also covers the error box below.
  WaitCursor wait(editor.host);
  PictureReadResult read = readPicture(*bytes, exactSize);
  if (!read.ok) {
    editor.host.messageBox(read.error, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
    return std::nullopt;
  }
  const size_t slash = path.find_last_of("/\\");
  return ChosenPicture{slash == std::string::npos ? path : path.substr(slash + 1), std::move(read.picture)};
}

int runEditorDialog(Editor& editor, Dialog& dialog, int helpContext) {
  // Kept so that a dialog opened from another gives the outer one its topic back.
  const int was = editor.state.helpContext;
  editor.state.helpContext = helpContext;
  const int result = editor.host.runModal(dialog);
  editor.state.helpContext = was;
  return result;
}

bool EditorDialog::onKeyDown(const KeyEvent& key) {
  // Shift+F1 and Ctrl+F1 are left unhandled, like every other key.
  if (key.key != vk::F1 || key.shift || key.ctrl) return false;
  editor_.host.showHelp(editor_.state.helpContext);
  return true;
}

}  // namespace brx
