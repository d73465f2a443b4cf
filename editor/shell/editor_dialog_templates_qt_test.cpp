// Every dialog template of the editor, laid out in the Qt backend's font: a label cut short
// or a control outside its dialog shows only on screen, so it is checked here.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/qt/qt_host.h"
#include "platform/qt/qt_text_fit.h"
#include "resources/editor_dialogs.h"
#include "resources/editor_unit_dialogs.h"

namespace brx {
namespace {

int argc = 1;
char programName[] = "editor_dialog_templates_qt_test";
char* argv[] = {programName, nullptr};

TEST(EditorDialogTemplates, IdsAreUniqueControlsLieInsideAndTextsFit) {
  // The fonts need the application, which the host makes.
  QtHost host(argc, argv, {"/tmp/", "/tmp/help/", "BRXEdit"});
  const std::vector<DialogTemplate> templates = {
      editorStartTemplate(),    newModuleTemplate(),    editorWindowTemplate(),   editorModuleInfoTemplate(),
      editorAboutTemplate(),    coordinatesTemplate(),  defaultNamesTemplate(),   colourPickerTemplate(),
      defineUnitsTemplate(),    unitEditorTemplate(),   editForcepoolsTemplate(), addUnitsTemplate(),
      editCardsTemplate(),      mapPictureTemplate(),     counterSheetTemplate()};
  for (const DialogTemplate& t : templates) {
    SCOPED_TRACE("dialog " + std::to_string(t.id) + " \"" + t.caption + "\"");
    EXPECT_EQ(templateLayoutFaults(t), std::vector<std::string>{});
  }
}

}  // namespace
}  // namespace brx
