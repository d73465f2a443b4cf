// The file commands of the editor's window: New, Open and the recent modules, Save and
// Save As, the hex-name report, Make Overview, the module information and About.
#include "common/sheet_layout.h"
#include "editor/core/editor_files.h"
#include "editor/core/module_document.h"
#include "editor/core/new_module.h"
#include "editor/map/hex_names.h"
#include "editor/shell/editor_dialogs.h"
#include "editor/shell/editor_startup.h"
#include "editor/shell/editor_window.h"
#include "platform/file_io.h"
#include "resources/editor_ids.h"
#include "resources/editor_messages.h"
#include "resources/shared_texts.h"

namespace brx {

namespace {

constexpr const char* OVERWRITE_QUESTION = "This file already exists!  Do you wish to overwrite it?";
constexpr const char* SAVE_CHANGES_QUESTION = "Save changes?";

}  // namespace

// ---------------------------------------------------------------------------------------
// Files and the rest

bool EditorWindow::saveChangesFirst() {
  // True means the caller may replace the module. After Yes that depends on save(), which also
  // returns false when its file dialog is closed or the write fails, so the unsaved module is then
  // kept.
  if (!st().changed) return true;
  const MessageAnswer answer =
      editor().host.messageBox(SAVE_CHANGES_QUESTION, caption(), MessageIcon::Question, MessageButtons::YesNoCancel);
  if (answer == MessageAnswer::Cancel) return false;
  return answer == MessageAnswer::No || save();
}

void EditorWindow::newModuleCommand() {
  // The busy check comes first, so the user is not asked about saving for a command that will be
  // refused anyway.
  if (refusedWhileBusy() || !saveChangesFirst()) return;
  if (createModule(editor())) moduleReplaced();
}

void EditorWindow::openModuleCommand() {
  if (refusedWhileBusy() || !saveChangesFirst()) return;
  const std::string path = chooseModule(editor());
  if (!path.empty() && loadModule(editor(), path)) moduleReplaced();
}

void EditorWindow::openRecentModule(int slot) {
  const std::vector<std::string> recent = readRecentModules(st().programFolder);
  if (slot < 0 || static_cast<size_t>(slot) >= recent.size()) return;
  if (refusedWhileBusy() || !saveChangesFirst()) return;
  // The path comes from the list read before the question. Answering Yes runs save(), which puts a
  // module into the stored list, and the same slot of a list read afterwards could name another
  // module.
  const std::string& path = recent[static_cast<size_t>(slot)];
  if (loadModule(editor(), path))
    moduleReplaced();
  else if (!fileExists(path))
    forgetRecentModule(st().programFolder, path);  // the load has said why; a module gone stays out of the list
  refreshRecentMenu();
}

void EditorWindow::moduleReplaced() {
  // Everything the window remembers about the old module is dropped before onInit() sets it up
  // again. A stroke kept from before would hold pixels of the old sheet and could end up in the
  // history of the new one.
  laidOut_ = {};
  outlineShown_ = false;
  labelHex_ = {0, 0};
  paintButton_ = MouseButton::None;
  strokeBefore_ = {};
  copyStroking_ = false;
  copyStroke_ = {};
  // The flag is up while the fields are emptied, so this can be told apart from the user typing a
  // name.
  loadingFields_ = true;
  setText(ID_NAME_PRIMARY, "");
  setText(ID_NAME_ALTERNATE, "");
  setText(ID_LABEL_PRIMARY, "");
  setText(ID_LABEL_ALTERNATE, "");
  loadingFields_ = false;
  updateCursor();
  onInit();
}

void EditorWindow::refreshRecentMenu() {
  const std::vector<std::string> recent = readRecentModules(st().programFolder);
  // The menu has a fixed number of items, so unused ones are filled too. With two modules known,
  // the third item reads "3 (none)" and is grayed.
  for (int k = 0; k < RECENT_MODULE_ITEMS; ++k) {
    const bool used = static_cast<size_t>(k) < recent.size();
    setMenuText(CMD_RECENT_MODULE_FIRST + k,
                std::to_string(k + 1) + " " + (used ? recent[static_cast<size_t>(k)] : std::string("(none)")));
    setMenuGrayed(CMD_RECENT_MODULE_FIRST + k, !used);
  }
}

// Asks for a file name each time, also for a module that already has one; offerCurrentName merely
// fills it in. It returns true only once the files are written.
bool EditorWindow::save(bool offerCurrentName) {
  EditorState& s = st();
  if (refusedWhileBusy()) return false;
  FileDialogRequest request;
  request.save = true;
  request.filters = {{"BRX Modules(*.kzf)", "*.kzf"}, {"All Files", "*.*"}};
  request.initialFolder = s.modulePath.empty() ? s.programFolder + "modules/" : folderOf(s.modulePath);
  if (offerCurrentName && !s.modulePath.empty()) request.initialName = s.modulePath.substr(folderOf(s.modulePath).size());
  request.pathMustExist = true;
  const std::string chosen = chooseFile(editor(), request);
  if (chosen.empty()) return false;
  // The extension is added before the check for an existing file, so the question is about the
  // file that will really be written.
  const std::string path = withExtension(chosen, "kzf");
  s.rememberedFolder = folderOf(path);
  if (fileExists(path) && editor().host.messageBox(OVERWRITE_QUESTION, MESSAGE_CAPTION, MessageIcon::Warning,
                                                   MessageButtons::YesNo) != MessageAnswer::Yes)
    return false;
  WaitCursor wait(editor().host);
  // Three zero bytes count as no id yet. Each byte drawn is from 0 to 254, and the id stays in the
  // state, so later saves write the same one.
  if (s.runModuleId == std::array<uint8_t, 3>{0, 0, 0})
    for (uint8_t& b : s.runModuleId) b = static_cast<uint8_t>(editor().random.next() % 255);
  const int message = saveModuleFiles(path, content(), sheet(), s.runModuleId);
  if (message != 0) {
    showEditorMessage(editor(), message);
    return false;
  }
  // The path, the changed mark and the recent list are touched only after a successful write. A
  // failed save leaves the module marked as changed and under its old path.
  s.modulePath = path;
  s.changed = false;
  rememberRecentModule(s.programFolder, path);
  refreshRecentMenu();
  return true;
}

// Writes a text file beside the module's own files: neither the module path nor the changed mark
// is altered, so it is no substitute for saving.
void EditorWindow::reportHexNames() {
  EditorState& s = st();
  FileDialogRequest request;
  request.save = true;
  request.filters = {{"Text file(*.txt)", "*.txt"}, {"All Files", "*.*"}};
  request.initialFolder = s.rememberedFolder;
  request.pathMustExist = true;
  const std::string chosen = chooseFile(editor(), request);
  if (chosen.empty()) return;
  const std::string path = withExtension(chosen, "txt");
  s.rememberedFolder = folderOf(path);
  if (fileExists(path) && editor().host.messageBox(OVERWRITE_QUESTION, MESSAGE_CAPTION, MessageIcon::Warning,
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
  // Going through boxEdit() makes the new overview one step that undo can take back, and redraws
  // it on screen. The area is just the overview's corner of the sheet, so makeOverview() must not
  // paint beyond it.
  boxEdit({0, 0, content().overviewWidth, content().overviewHeight}, [&] { makeOverview(sheet(), layoutOf(content())); });
  labelHex_ = {-1, -1};
}

void EditorWindow::moduleInformation() {
  // Key scrolling is off while the dialog runs and comes back on however it is closed.
  st().keyScroll = false;
  ModuleInformationDialog dialog(editor());
  // The dialog has to run first, as its onOk() sets changed. OK without an edit leaves the module
  // unmarked.
  if (runEditorDialog(editor(), dialog, st().helpContext) == ID_OK && dialog.changed) markChanged();
  st().keyScroll = true;
}

void EditorWindow::about() {
  EditorAboutDialog dialog(editor());
  runEditorDialog(editor(), dialog, st().helpContext);
}


}  // namespace brx
