#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/host.h"
#include "platform/keys.h"
#include "platform/surface.h"

class QWidget;

namespace brx {

class DialogWindow;

struct QtHostOptions {
  std::string programFolder;    // ends in a separator
  std::string helpFolder;       // the HTML help pages
  std::string applicationName;  // caption of message boxes that bring none, help title
};

// The real host: Qt 6 Widgets. The one place of the programs where Qt is chosen.
class QtHost final : public Host {
 public:
  // Makes the application object unless there is one already (tests make their own).
  QtHost(int& argc, char** argv, QtHostOptions options);
  ~QtHost() override;
  QtHost(const QtHost&) = delete;
  QtHost& operator=(const QtHost&) = delete;

  int runModal(Dialog& dialog) override;
  MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                           MessageButtons buttons) override;
  FileDialogResult fileDialog(const FileDialogRequest& request) override;
  int startTimer(int ms, std::function<void()> callback) override;
  void cancelTimer(int id) override;
  void sleep(int ms) override;
  void setWaitCursor(bool on) override;
  void setCursorShape(const Dialog& dialog, CursorShape shape) override;
  void beep() override;
  void showHelp(int context) override;
  std::string programFolder() const override;
  Clock& clock() override;
  std::string clipboardText() override;
  void setClipboardText(std::string_view text) override;
  bool composeMail(const MailMessage& message) override;

  // For tests and screenshots. The window of a running dialog, or none.
  DialogWindow* window(const Dialog& dialog) const;
  // What the dialog's window shows now (without the frame); empty when it is not running.
  Surface grabWindow(const Dialog& dialog) const;
  bool saveWindowPng(const Dialog& dialog, const std::string& path) const;
  // A mouse event at a shown client pixel, sent through the window as the system would.
  bool sendMouse(const Dialog& dialog, const MouseEvent& mouse) const;
  // A key press and release (a vk code of platform/keys.h), sent to the window as the
  // system would: the handler's onKeyDown sees it first, then the focused widget.
  bool sendKey(const Dialog& dialog, int key) const;
  // The characters of a text (Windows-1252) typed one by one into an edit control, after
  // `backspaces` presses of Backspace, with the caret where a click after the text puts it.
  bool typeInto(const Dialog& dialog, int id, std::string_view text, int backspaces = 0) const;
  // The innermost dialog running, or none.
  Dialog* innermostDialog() const;
  // Where the window's frame stands on screen, and moving it as the user would drag it.
  std::optional<Point> windowPosition(const Dialog& dialog) const;
  bool moveWindow(const Dialog& dialog, Point topLeft) const;
  // The help window once help has been asked for.
  QWidget* helpWindow() const;

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace brx
