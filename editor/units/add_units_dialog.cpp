/*
 * Asks how many units to add to the open module and adds them at OK. The dialog lives only for the
 * run of runAddUnitsDialog(); its results go straight into the editor's content and state.
 */
#include "editor/units/add_units_dialog.h"

#include <charconv>
#include <string>

#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"
#include "editor/units/unit_rules.h"
#include "resources/editor_unit_dialogs.h"

namespace brx {

namespace {

class AddUnitsDialog : public EditorDialog {
 public:
  explicit AddUnitsDialog(Editor& editor) : EditorDialog(editor, addUnitsTemplate()) {}

  void onInit() override {
    setText(ID_ADD_UNITS_PROMPT, addUnitsPrompt(editor().content.unitCount));
    setText(ID_ADD_UNITS_COUNT, "0");
  }

  bool onOk() override {
    const std::string entered = text(ID_ADD_UNITS_COUNT);
    // Text that is empty, too large or followed by other characters is refused like a number out
    // of range, and the dialog stays open.
    int more = -1;
    const auto [end, error] = std::from_chars(entered.data(), entered.data() + entered.size(), more);
    if (error != std::errc() || end != entered.data() + entered.size() || more < 0 || more > ADD_UNITS_FIELD_MAX) {
      editor().host.messageBox(numberRangeText(0, ADD_UNITS_FIELD_MAX), {}, MessageIcon::Warning, MessageButtons::Ok);
      setFocus(ID_ADD_UNITS_COUNT);
      return false;
    }
    const int before = editor().content.unitCount;
    if (!addUnits(editor().content, more))
      editor().host.messageBox(ADD_UNITS_CAUTION_TEXT, ADD_UNITS_CAUTION_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
    // Goes by the count, not by addUnits()'s result, so adding 0 units does not mark the module as
    // changed.
    if (editor().content.unitCount != before) editor().state.changed = true;
    return true;
  }
};

}  // namespace

void runAddUnitsDialog(Editor& editor) {
  AddUnitsDialog dialog(editor);
  runEditorDialog(editor, dialog, editor.state.helpContext);
}

}  // namespace brx
