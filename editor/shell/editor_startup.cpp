/*
 * Gets a module into the editor, by loading one or by building an empty one, and then runs the
 * main window on it. runEditor tries the path from the options first and otherwise repeats the
 * start dialog until a module is there or the user backs out. Both ways fill the content and sheet
 * of the shared Editor, set the module fields of its state and only then call resetForModule,
 * which keeps those fields and drops the other state and the undo history.
 */
#include "editor/shell/editor_startup.h"

#include <filesystem>
#include <system_error>

#include "editor/core/editor.h"
#include "editor/core/editor_files.h"
#include "editor/core/module_document.h"
#include "editor/core/new_module.h"
#include "editor/shell/editor_dialogs.h"
#include "editor/shell/editor_window.h"
#include "editor/shell/new_module_dialog.h"
#include "resources/editor_ids.h"
#include "resources/player_messages.h"

namespace brx {

std::string chooseModule(Editor& editor) {
  FileDialogRequest request;
  request.filters = {{"BRX Modules(*.kzf)", "*.kzf"}, {"All Files", "*.*"}};
  request.initialFolder = editor.state.programFolder + "modules/";
  request.fileMustExist = true;
  request.pathMustExist = true;
  editor.state.rememberedFolder = request.initialFolder;
  return chooseFile(editor, request);
}

namespace {

// Starts from a default state and copies back just the fields that outlive a change of module. A
// new field that must survive needs its own line here.
void resetForModule(Editor& editor) {
  EditorState fresh;
  fresh.programFolder = editor.state.programFolder;
  fresh.rememberedFolder = editor.state.rememberedFolder;
  fresh.runModuleId = editor.state.runModuleId;
  fresh.moduleLoaded = editor.state.moduleLoaded;
  fresh.modulePath = editor.state.modulePath;
  editor.state = fresh;
  editor.history.clear();
}

}  // namespace

bool createModule(Editor& editor) {
  NewModuleDialog dialog(editor);
  if (runEditorDialog(editor, dialog, editor.state.helpContext) != ID_OK) return false;
  WaitCursor wait(editor.host);
  editor.content = newModuleContent(dialog.request());
  editor.sheet = newModuleSheet(editor.content);
  // These two are set before resetForModule because it carries them over. The changed flag is not
  // carried over, so it has to be set after the call.
  editor.state.moduleLoaded = false;
  editor.state.modulePath.clear();
  resetForModule(editor);
  // A new module is unsaved work from the start.
  editor.state.changed = true;
  return true;
}

bool loadModule(Editor& editor, const std::string& path) {
  // Read beside the module being edited, which a failed load leaves as it was.
  ModuleLoad load;
  ModuleContent content;
  EditableSheet sheet;
  {
    // The inner block ends the wait cursor's life before any message box opens.
    WaitCursor wait(editor.host);
    load = loadModuleFiles(path, content, sheet);
  }
  // Messages and notes are shown whether or not the load succeeded.
  for (const int message : load.messages) showEditorMessage(editor, message);
  for (const std::string& note : load.notes)
    editor.host.messageBox(note, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
  if (!load.ok) return false;
  editor.content = std::move(content);
  editor.sheet = std::move(sheet);
  rememberRecentModule(editor.state.programFolder, path);
  editor.state.moduleLoaded = true;
  editor.state.modulePath = path;
  resetForModule(editor);
  return true;
}

int runEditor(Host& host, const EditorOptions& options) {
  Editor editor(host);
  return runEditor(editor, options);
}

int runEditor(Editor& editor, const EditorOptions& options) {
  Host& host = editor.host;
  editor.state.programFolder = host.programFolder();
  editor.state.rememberedFolder = editor.state.programFolder + "modules/";
  std::error_code ec;
  // With the error code passed in, a folder that cannot be created raises no exception, and the
  // start goes on.
  std::filesystem::create_directories(editor.state.rememberedFolder, ec);
  editor.random.seed(options.seed ? *options.seed : static_cast<uint32_t>(host.clock().wallSeconds()));

  // A path that fails to load leaves ready false, so the start dialog follows.
  bool ready = !options.modulePath.empty() && loadModule(editor, options.modulePath);
  while (!ready) {
    StartDialog start(editor);
    if (runEditorDialog(editor, start, editor.state.helpContext) == ID_START_LOAD) {
      const std::string path = chooseModule(editor);
      // An empty path ends the editor, while a chosen file that fails to load brings the start
      // dialog back.
      if (path.empty()) return 0;
      ready = loadModule(editor, path);
    } else {
      if (!createModule(editor)) return 0;
      ready = true;
    }
  }
  EditorWindow window(editor);
  host.runModal(window);
  return 0;
}

}  // namespace brx
