#pragma once

#include <optional>
#include <string>

#include "platform/dialog.h"
#include "platform/host.h"
#include "platform/surface.h"

namespace brx {

struct Editor;

// Message `number` of the editor's table in a modal box captioned "WARNING" with a warning
// icon and OK.
void showEditorMessage(Editor& editor, int number);

// A file dialog that returned without a file: the text for its extended error code in a
// box captioned "Error!"; a cancel (code 0) and unknown codes show nothing.
void showFileDialogError(Editor& editor, unsigned code);

// The editor's one way to ask for a file: the chosen path, or empty when the dialog gave
// none (its error shown, a cancel shows nothing).
std::string chooseFile(Editor& editor, const FileDialogRequest& request);

// The picture imports' question, asked only of an idle editor with a sheet (busy: the busy
// message): a PNG or BMP from the remembered folder. With `exactSize`
// a picture of another size is refused by its header, before it is decoded; without it the
// largest picture an import takes is the limit. Every failure is shown (cannot open:
// message 4; not a picture or too large: the reader's reason).
struct ChosenPicture {
  std::string name;  // the file's name without its folder
  Surface picture;
};
std::optional<ChosenPicture> askForPicture(Editor& editor, std::optional<Size> exactSize = std::nullopt);

// Runs one of the editor's modal dialogs with `helpContext` as the F1 topic while it is
// open; the context is as it was afterwards.
int runEditorDialog(Editor& editor, Dialog& dialog, int helpContext);

// A dialog of the editor: F1 opens help at the current context.
class EditorDialog : public Dialog {
 public:
  EditorDialog(Editor& editor, DialogTemplate tmpl, const MenuTemplate* menu = nullptr)
      : Dialog(std::move(tmpl), menu), editor_(editor) {}
  bool onKeyDown(const KeyEvent& key) override;

 protected:
  Editor& editor() { return editor_; }
  const Editor& editor() const { return editor_; }

 private:
  Editor& editor_;
};

}  // namespace brx
