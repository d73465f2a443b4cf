/*
 * Turns message numbers and file dialog error codes into warning boxes, and links dialogs to help:
 * runEditorDialog sets the shared help context that EditorDialog reads when F1 is pressed.
 */
#include "editor/core/editor_messages.h"

#include <string_view>

#include "editor/core/editor.h"
#include "platform/host.h"
#include "resources/editor_messages.h"
#include "resources/shared_texts.h"

namespace brx {

void showEditorMessage(Editor& editor, int number) {
  const std::string_view text = editorMessageText(number);
  if (text.empty()) return;
  editor.host.messageBox(text, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
}

void showFileDialogError(Editor& editor, unsigned code) {
  const std::string_view text = fileDialogErrorText(code);
  if (text.empty()) return;
  editor.host.messageBox(text, FILE_ERROR_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
}

int runEditorDialog(Editor& editor, Dialog& dialog, int helpContext) {
  // The old context is kept on the stack, so a dialog opened from within another puts the outer
  // one's topic back when it closes.
  const int was = editor.state.helpContext;
  editor.state.helpContext = helpContext;
  const int result = editor.host.runModal(dialog);
  editor.state.helpContext = was;
  return result;
}

bool EditorDialog::onKeyDown(const KeyEvent& key) {
  if (key.key != vk::F1 || key.shift || key.ctrl) return false;
  editor_.host.showHelp(editor_.state.helpContext);
  return true;
}

}  // namespace brx
