/*
 * Runs the two menu commands that move the unit table between the module in memory and a text
 * file. Both ask the host for a path through the same dialog request and show a wait cursor during
 * the conversion. Saving settles the final name, the overwrite question and the warning about
 * names in that order, before anything is written; loading changes editor.content in place and
 * marks the module as changed.
 */
#include "editor/units/unit_table_commands.h"

#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"
#include "editor/units/unit_table.h"
#include "platform/file_io.h"
#include "resources/editor_messages.h"
#include "resources/shared_texts.h"

namespace brx {

namespace {

FileDialogRequest tableDialog(const Editor& editor, bool save) {
  FileDialogRequest request;
  request.save = save;
  request.filters = {{"Text files(*.txt)", "*.txt"}, {"All Files", "*.*"}};
  request.initialFolder = editor.state.programFolder + "modules/";
  request.pathMustExist = true;
  request.fileMustExist = !save;
  return request;
}

}  // namespace

void saveUnitTableCommand(Editor& editor) {
  if (editor.state.busy) {
    showEditorMessage(editor, EMSG_BUSY);
    return;
  }
  const FileDialogResult chosen = editor.host.fileDialog(tableDialog(editor, true));
  if (!chosen.accepted) {
    showFileDialogError(editor, chosen.errorCode);
    return;
  }
  // The extension is settled before the existence test, because "units" typed in the dialog is
  // written as "units.txt" and that is the file that could be lost.
  const std::string path = unitTableFileName(chosen.path);
  if (fileExists(path) && editor.host.messageBox("This file already exists!  Do you wish to overwrite it?",
                                                 MESSAGE_CAPTION, MessageIcon::Warning,
                                                 MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  const std::vector<int> splitting = unitsWithSplittingNames(editor.content);
  // The warning only informs: the table is written after it, split names included.
  if (!splitting.empty())
    editor.host.messageBox(splittingNamesWarning(editor.content, splitting), MESSAGE_CAPTION, MessageIcon::Warning,
                           MessageButtons::Ok);
  WaitCursor wait(editor.host);
  const WriteResult written = writeFileReplacing(path, encodeUnitTable(editor.content));
  if (written == WriteResult::OpenFailed) showEditorMessage(editor, EMSG_COULD_NOT_OPEN);
  if (written == WriteResult::WriteFailed) showEditorMessage(editor, EMSG_WRITE_ERROR);
}

void loadUnitTableCommand(Editor& editor) {
  const FileDialogResult chosen = editor.host.fileDialog(tableDialog(editor, false));
  if (!chosen.accepted) return;
  const std::optional<std::vector<uint8_t>> bytes = readFile(chosen.path);
  if (!bytes) {
    showEditorMessage(editor, EMSG_COULD_NOT_OPEN);
    return;
  }
  WaitCursor wait(editor.host);
  // A file that ends inside unit 1 completes no unit but may already have stored some of its
  // fields, so content of any length marks the module as changed.
  if (readUnitTable(*bytes, editor.content).unitsRead > 0 || !bytes->empty()) editor.state.changed = true;
}

}  // namespace brx
