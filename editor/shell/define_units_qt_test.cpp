// Define Units on the Qt backend (offscreen): keys typed into the name fields.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "editor/core/editor.h"
#include "editor/core/new_module.h"
#include "editor/test_support/temp_folder.h"
#include "editor/units/define_units_dialog.h"
#include "platform/dialog.h"
#include "platform/qt/qt_host.h"
#include "resources/editor_unit_dialogs.h"

namespace brx {
namespace {

int argc = 1;
char programName[] = "editor_qt_test";
char* argv[] = {programName, nullptr};

// Keys typed into Define Units' name fields reach the names, for a new module's empty name
// and for a name a load gave back padded with blanks.
TEST(DefineUnitsQt, NamesTypedIntoDefineUnitsAreStored) {
  const editor_testing::TempFolder folder;
  const std::string program = folder.str();
  {
    QtHost host(argc, argv, {program, program + "help/", "BRXEdit"});
    Editor editor(host);
    editor.content = newModuleContent({20, 20, 33, 126});
    editor.sheet = newModuleSheet(editor.content);
    std::memcpy(editor.content.units[2].name, "Old        ", 12);
    auto typeInto = [&](int id, const char* keys, int backspaces = 0) {
      ASSERT_NE(host.innermostDialog(), nullptr);
      ASSERT_TRUE(host.typeInto(*host.innermostDialog(), id, keys, backspaces));
    };
    host.startTimer(0, [&] {
      typeInto(ID_PRIMARY_NAME, "1 Inf Div");
      host.innermostDialog()->setSelection(ID_UNIT_LIST, 1);
      host.innermostDialog()->onCommand(ID_UNIT_LIST, ControlEvent::SelectionChange, 0);
      typeInto(ID_PRIMARY_NAME, "Tank", 3);
      host.innermostDialog()->endDialog(ID_OK);
    });
    host.startTimer(20000, [&] {
      if (Dialog* d = host.innermostDialog()) d->endDialog(-1);
    });
    runDefineUnitsDialog(editor, editor.sheet);
    EXPECT_STREQ(editor.content.units[1].name, "1 Inf Div  ");
    EXPECT_STREQ(editor.content.units[2].name, "Tank       ");
  }
}

}  // namespace
}  // namespace brx
