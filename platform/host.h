#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"

namespace brx {

class Dialog;

// What the mouse pointer over a main window's client area looks like.
enum class CursorShape { Normal, Fill, Pick };

enum class MessageIcon { None, Information, Warning, Error, Question };
enum class MessageButtons { Ok, OkCancel, YesNo, YesNoCancel };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct FileFilter {
  std::string label;    // "BRX Modules(*.kzf)"
  std::string pattern;  // "*.kzf"
};

struct FileDialogRequest {
  bool save = false;
  std::string title;
  std::vector<FileFilter> filters;
  int filterIndex = 0;
  std::string initialFolder;  // a path of this machine
  std::string initialName;
  bool fileMustExist = false;
  bool pathMustExist = false;
};

struct FileDialogResult {
  bool accepted = false;
  std::string path;       // full path of the chosen file
  unsigned errorCode = 0;  // when not accepted: 0 = cancelled, else the extended error
};

// A message for the user's mail program to open; the user sends it, the programs never do.
struct MailMessage {
  std::string subject;     // Windows-1252 bytes
  std::string body;        // Windows-1252 bytes
  std::string attachment;  // a path of this machine, or empty
  friend bool operator==(const MailMessage&, const MailMessage&) = default;
};

// What the operating system gave the programs. One Host per program run; the Qt backend
// shows real windows, the headless backend answers from a script.
class Host {
 public:
  virtual ~Host() = default;

  // Runs the dialog until it ends; returns its result (ID_OK, ID_CANCEL or another id).
  virtual int runModal(Dialog& dialog) = 0;

  // `text` and `caption` are Windows-1252 bytes. An empty caption means the system's
  // default caption.
  virtual MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                                   MessageButtons buttons) = 0;

  virtual FileDialogResult fileDialog(const FileDialogRequest& request) = 0;

  // A one-shot timer; returns its id. The callback runs on the user-interface thread.
  virtual int startTimer(int ms, std::function<void()> callback) = 0;
  virtual void cancelTimer(int id) = 0;

  // Waits while keeping the windows alive (events and timers go on).
  virtual void sleep(int ms) = 0;

  virtual void setWaitCursor(bool on) = 0;
  // The pointer over the dialog's client area; a backend without pointers ignores it.
  virtual void setCursorShape(const Dialog& /*dialog*/, CursorShape /*shape*/) {}
  virtual void beep() = 0;
  virtual void showHelp(int context) = 0;

  // The program's own folder (ends in a separator): prefs.cfg, pb.tmp, modules/, Savedgames/.
  virtual std::string programFolder() const = 0;

  virtual Clock& clock() = 0;

  // The clipboard's text as Windows-1252 bytes (characters it has no byte for become '?'),
  // and putting text there. A host without a clipboard holds none.
  virtual std::string clipboardText() { return {}; }
  virtual void setClipboardText(std::string_view /*text*/) {}
  // Opens a new message in the user's mail program through the desktop's mail handler
  // (mail_command.h). False when none could be started.
  virtual bool composeMail(const MailMessage& /*message*/) { return false; }
};

// Shows the wait cursor for the life of the object.
class WaitCursor {
 public:
  explicit WaitCursor(Host& host) : host_(host) { host_.setWaitCursor(true); }
  ~WaitCursor() { host_.setWaitCursor(false); }
  WaitCursor(const WaitCursor&) = delete;
  WaitCursor& operator=(const WaitCursor&) = delete;

 private:
  Host& host_;
};

}  // namespace brx
