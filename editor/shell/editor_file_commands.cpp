// The file commands of the editor's window: Save, the hex-name report, Make Overview, the
// module information and About.
#include "common/sheet_layout.h"
#include "editor/core/editor_files.h"
#include "editor/core/module_document.h"
#include "editor/core/new_module.h"
#include "editor/map/hex_names.h"
#include "editor/shell/editor_dialogs.h"
#include "editor/shell/editor_window.h"
#include "platform/file_io.h"
#include "resources/editor_ids.h"
#include "resources/editor_messages.h"

namespace brx {

namespace {

constexpr const char* OVERWRITE_QUESTION = "This file already exists!  Do you wish to overwrite it?";
constexpr const char* WARNING_CAPTION = "WARNING";

}  // namespace

// ---------------------------------------------------------------------------------------
// Files and the rest

bool EditorWindow::save() {
  EditorState& s = st();
  if (refusedWhileBusy()) return false;
  FileDialogRequest request;
  request.save = true;
  request.filters = {{"BRX Modules(*.kzf)", "*.kzf"}, {"All Files", "*.*"}};
  request.initialFolder = s.modulePath.empty() ? s.programFolder + "modules/" : folderOf(s.modulePath);
  if (!s.modulePath.empty()) request.initialName = s.modulePath.substr(folderOf(s.modulePath).size());
  request.pathMustExist = true;
  const FileDialogResult answer = editor().host.fileDialog(request);
  if (!answer.accepted) {
    showFileDialogError(editor(), answer.errorCode);
    return false;
  }
  const std::string path = withExtension(answer.path, "kzf");
  s.rememberedFolder = folderOf(path);
  if (fileExists(path) && editor().host.messageBox(OVERWRITE_QUESTION, WARNING_CAPTION, MessageIcon::Warning,
                                                   MessageButtons::YesNo) != MessageAnswer::Yes)
    return false;
  WaitCursor wait(editor().host);
  if (s.runModuleId == std::array<uint8_t, 3>{0, 0, 0})
    for (uint8_t& b : s.runModuleId) b = static_cast<uint8_t>(editor().random.next() % 255);
  const int message = saveModuleFiles(path, content(), sheet(), s.runModuleId);
  if (message != 0) {
    showEditorMessage(editor(), message);
    return false;
  }
  s.modulePath = path;
  s.changed = false;
  return true;
}

void EditorWindow::reportHexNames() {
  EditorState& s = st();
  FileDialogRequest request;
  request.save = true;
  request.filters = {{"Text file(*.txt)", "*.txt"}, {"All Files", "*.*"}};
  request.initialFolder = s.rememberedFolder;
  request.pathMustExist = true;
  const FileDialogResult answer = editor().host.fileDialog(request);
  if (!answer.accepted) {
    showFileDialogError(editor(), answer.errorCode);
    return;
  }
  const std::string path = withExtension(answer.path, "txt");
  s.rememberedFolder = folderOf(path);
  if (fileExists(path) && editor().host.messageBox(OVERWRITE_QUESTION, WARNING_CAPTION, MessageIcon::Warning,
                                                   MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  WaitCursor wait(editor().host);
  const std::string report = hexNameReport(content());
  if (!replaceFile(path, std::span(reinterpret_cast<const uint8_t*>(report.data()), report.size())))
    showEditorMessage(editor(), MSG_COULD_NOT_OPEN);
}

void EditorWindow::makeOverviewCommand() {
  if (refusedWhileBusy()) return;
  WaitCursor wait(editor().host);
  setText(ID_LABEL_PRIMARY, "Row 0");
  boxEdit({0, 0, content().overviewWidth, content().overviewHeight}, [&] { makeOverview(sheet(), layoutOf(content())); });
  labelHex_ = {-1, -1};
}

void EditorWindow::moduleInformation() {
  st().keyScroll = false;
  ModuleInformationDialog dialog(editor());
  if (runEditorDialog(editor(), dialog, st().helpContext) == ID_OK && dialog.changed) markChanged();
  st().keyScroll = true;
}

void EditorWindow::about() {
  EditorAboutDialog dialog(editor());
  runEditorDialog(editor(), dialog, st().helpContext);
}


}  // namespace brx
