#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/host.h"

namespace brx {

struct WebHostOptions {
  std::string programFolder;    // in the browser's storage; ends in a separator
  std::string applicationName;  // caption of message boxes that bring none
};

// The host of the web page (WebAssembly): every window is HTML built from its template by
// web_page.js, the client surface is a canvas. Modal runs are nested loops that hand the
// browser its turn (Asyncify) only while they wait for the user, a timer or the next
// animation frame.
class WebHost final : public Host {
 public:
  explicit WebHost(WebHostOptions options);
  ~WebHost() override;
  WebHost(const WebHost&) = delete;
  WebHost& operator=(const WebHost&) = delete;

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

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace brx
