/*
 * Lets the user add, name and step through a module's forcepools. The dialog turns button presses
 * and typing into calls on a ForcepoolEditor, then copies its numbers back into the controls. The
 * editor works on the module content directly, so a name is in the module as soon as it is typed.
 */
#include "editor/pools/forcepools_dialog.h"

#include <string>

#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"
#include "editor/pools/forcepool_editor.h"
#include "resources/editor_messages.h"
#include "resources/editor_unit_dialogs.h"

namespace brx {

namespace {

class ForcepoolsDialog : public EditorDialog {
 public:
  explicit ForcepoolsDialog(Editor& editor) : EditorDialog(editor, editForcepoolsTemplate()), pools_(editor.content) {}

  void onInit() override { show(); }

  void onCommand(int id, ControlEvent event, int /*value*/) override {
    if (id == ID_POOL_NAME && event == ControlEvent::Change) {
      pools_.setName(text(ID_POOL_NAME));
      return;
    }
    if (event != ControlEvent::Click) return;
    if (id == ID_POOL_PREVIOUS) pools_.previous();
    if (id == ID_POOL_NEXT) pools_.next();
    if (id == ID_POOL_ADD && !pools_.add()) showEditorMessage(editor(), EMSG_NO_FORCEPOOLS);
    // Typing does not come through here, so the name field is not rewritten under the user's
    // hands.
    if (id == ID_POOL_PREVIOUS || id == ID_POOL_NEXT || id == ID_POOL_ADD) show();
  }

  bool onOk() override {
    // Returning false keeps the dialog open after the warning.
    if (pools_.countAcceptable()) return true;
    editor().host.messageBox(numberRangeText(1, 248), {}, MessageIcon::Warning, MessageButtons::Ok);
    return false;
  }

 private:
  void show() {
    setText(ID_POOL_NAME, pools_.name());
    setText(ID_POOL_NUMBER, std::to_string(pools_.current()));
    setText(ID_POOL_COUNT, std::to_string(pools_.count()));
    setText(ID_POOL_UNUSED, std::to_string(pools_.unused()));
  }

  ForcepoolEditor pools_;
};

}  // namespace

void runForcepoolsDialog(Editor& editor) {
  if (editor.state.awaitingClick) {
    showEditorMessage(editor, EMSG_BUSY);
    return;
  }
  // The C and V keys of the main window name hexes; not while forcepools are named.
  editor.state.nameKeys = false;
  ForcepoolsDialog dialog(editor);
  runEditorDialog(editor, dialog, HELP_EDITOR_FORCEPOOLS);
  // Worked out from the mode, not restored: in names mode the keys stay off.
  editor.state.nameKeys = editor.state.editMode != EditMode::EditNames;
}

}  // namespace brx
