#pragma once

#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/headless/dialog_script.h"
#include "platform/headless/headless_host.h"
#include "platform/host.h"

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
// Answers for what opens next: a modal dialog, a message box, a file dialog.
struct AnswerDialog {
  DialogScript script;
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

// Gives the host an answer of the script (a dialog, a message box or a file dialog) at
// the point where it stands, so that a script reads in the order things happen.
void queueAnswer(HeadlessHost& host, const play::Item& item);

// The vk code of a key name of the script ("A", "7", ",", "Esc", "F5", "NumPlus", ...), or 0.
int keyCodeForName(std::string_view name);

}  // namespace brx::tool
