#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/headless/dialog_script.h"
#include "platform/headless/headless_host.h"
#include "platform/host.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

// What one line of a play script asks for, once parsed.
namespace play {

// Something the scripted user does in the main window.
struct WindowStep {
  DialogStep step;
};
// Write the window's client surface as a PNG.
struct WritePng {
  std::string path;
};
// Write the game model and the game state as JSON.
struct WriteJson {
  std::string path;
};
// A line of a "dialog ID ... end" block: what the user does in that dialog, or a picture
// or dump taken while it is open.
using BlockStep = std::variant<DialogStep, WritePng, WriteJson>;
// Answers for what opens next: a modal dialog, a message box, a file dialog.
struct AnswerDialog {
  int templateId = 0;
  std::vector<BlockStep> steps;
};
struct AnswerMessage {
  MessageAnswer answer = MessageAnswer::Ok;
};
struct AnswerFile {
  FileDialogResult result;
};

using Item = std::variant<WindowStep, WritePng, WriteJson, AnswerDialog, AnswerMessage, AnswerFile>;

}  // namespace play

struct PlayScript {
  std::vector<play::Item> items;
};

struct PlayScriptError {
  int line = 0;
  std::string message;
};

// Parses the text of a play script (the format is described in the README). Returns false
// with the first error.
bool parsePlayScript(std::string_view text, PlayScript& script, PlayScriptError& error);

// What a png or json line writes, given the dialog open at that point (the main window
// for a line outside a block); each command says what its pictures and dumps hold. Both
// return false when the file could not be written, having said why.
struct Snapshots {
  std::function<bool(Dialog& open, const std::string& path)> png;
  std::function<bool(Dialog& open, const std::string& path)> json;
};

// The main window's steps of a script: its own lines in order, the png and json lines as
// snapshots, and each answer (a dialog, a message box, a file dialog) queued on the host
// where it stands in the script, so that a script reads in the order things happen;
// answers before the window's first line are queued at once. Every snapshot that fails
// adds one to `failures` while the run goes on.
std::vector<DialogStep> queueScript(HeadlessHost& host, const PlayScript& script, const Snapshots& snapshots,
                                    int& failures);

// The script file read and parsed. EXIT_OK, or the exit status after the error line: the
// file cannot be read (EXIT_FAILED) or a line is wrong (EXIT_USAGE, with its number).
int readPlayScript(const std::string& path, PlayScript& script, std::ostream& err);

// The folder a scripted run uses as its program folder: the one named, made if need be,
// else a fresh one held by `made` that goes with the run. Empty, after the error line, when
// it cannot be made.
std::string scriptRunFolder(const std::string& named, std::string_view prefix, std::optional<ScratchFolder>& made,
                            std::ostream& err);

// After the run: the answers the script gave that nothing asked for, as one "script:" line.
void reportUnusedAnswers(const HeadlessHost& host, std::ostream& out);

// The vk code of a key name of the script ("A", "7", ",", "Esc", "F5", "NumPlus", ...), or 0.
int keyCodeForName(std::string_view name);

}  // namespace brx::tool
