/*
 * Moves the unit table between the open module and a text file the user picks. Both commands take
 * their dialog from one helper and leave the format to the unit table functions, so what is
 * decided here is the order of questions, warnings and failure messages. Saving only reads the
 * editor's content; loading changes it and then marks the module as changed.
 */
#include "editor/units/unit_table_commands.h"

#include <cctype>
#include <string>

#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"
#include "editor/units/unit_table.h"
#include "platform/file_io.h"
#include "platform/small_file.h"
#include "resources/editor_messages.h"
#include "resources/shared_texts.h"

namespace brx {

namespace {

// Loading asks for a file that exists, while saving may name a new one. The folder is joined
// without a separator, so programFolder has to end with one.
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
  // The extension is settled before the existence test, so the question is about the file really
  // written: "units" asks about "units.txt".
  const std::string path = unitTableFileName(chosen.path);
  if (fileExists(path) && editor.host.messageBox("This file already exists!  Do you wish to overwrite it?",
                                                 MESSAGE_CAPTION, MessageIcon::Warning,
                                                 MessageButtons::YesNo) != MessageAnswer::Yes)
    return;
  const std::vector<int> splitting = unitsWithSplittingNames(editor.content);
  // Only a notice: after OK the table is written with these names as they are.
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
  const SmallFileRead file = readSmallFile(chosen.path, MAX_UNIT_TABLE_BYTES);
  if (file.tooLarge) {
    editor.host.messageBox("The file is too large to be a unit table.", MESSAGE_CAPTION, MessageIcon::Warning,
                           MessageButtons::Ok);
    return;
  }
  if (!file.bytes) {
    showEditorMessage(editor, EMSG_COULD_NOT_OPEN);
    return;
  }
  WaitCursor wait(editor.host);
  // A table that cannot be read whole changes nothing.
  const UnitTableReadResult read = readUnitTable(*file.bytes, editor.content);
  if (!read.error.empty()) {
    // The appended '.' also guarantees that text[0] is a character of the message, and the cast
    // keeps toupper from getting a negative value.
    std::string text = read.error + '.';
    text[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(text[0])));
    editor.host.messageBox(text + " No unit was changed.", MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
    return;
  }
  // Reached after a short table too, since the units it had lines for were read.
  editor.state.changed = true;
}

}  // namespace brx
