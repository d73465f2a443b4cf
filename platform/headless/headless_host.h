#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/clock.h"
#include "platform/dialog_template.h"
#include "platform/headless/dialog_script.h"
#include "platform/host.h"

namespace brx {

struct MessageBoxRecord {
  std::string text;     // Windows-1252 bytes, as shown
  std::string caption;
  MessageIcon icon = MessageIcon::None;
  MessageButtons buttons = MessageButtons::Ok;
  MessageAnswer answer = MessageAnswer::Ok;
  bool defaulted = false;  // no usable scripted answer
};

struct FileDialogRecord {
  FileDialogRequest request;
  FileDialogResult result;
  bool defaulted = false;
};

// The scripted host of tests and of the command-line tool. Dialogs, message boxes and file
// dialogs are answered from queues; whatever the script leaves open gets the default answer
// (Cancel for dialogs, the default button for message boxes, cancel for file dialogs) and a
// transcript line that says so. Time is a fake clock that only moves on sleep() and
// advance(), firing due timers in time order. A timer belongs to the modal dialog running
// when it was started and dies with it; a dialog whose steps are done waits for its own
// timers (automatic replay) before it gets the default answer.
//
// Transcript lines (texts converted to UTF-8, quoted, control characters escaped):
//   dialog 154 "Caption" opened
//   message box "CAPTION": "text" -> Yes
//   open file dialog "Title" -> "/path"   (or -> cancelled, -> error 12290; "save file dialog")
//   help 27
//   beep
//   mail "subject" [with attachment "/path"] -> opened | no mail program
//   default: dialog 154 cancelled | default: message box answered OK [(Yes not offered)]
//   default: file dialog cancelled
//   script: <a step no user could do, or steps left when the dialog closed>
class HeadlessHost final : public Host {
 public:
  // `programFolder` gets a trailing '/' if it has none.
  explicit HeadlessHost(std::string programFolder);

  // Script. Dialog entries are taken by the first opening of a dialog with their template
  // id; entries for other ids keep their place.
  void queueDialog(int templateId, std::vector<DialogStep> steps);
  void queueDialog(DialogScript script);
  void queueMessageAnswer(MessageAnswer answer);
  void queueFileAnswer(FileDialogResult answer);
  // A relative path is taken inside the dialog's initial folder, as if typed into it.
  void queueFilePath(std::string path) { queueFileAnswer({true, std::move(path), 0}); }
  void queueFileCancel() { queueFileAnswer({false, {}, 0}); }
  void queueFileError(unsigned code) { queueFileAnswer({false, {}, code}); }

  size_t pendingDialogScripts() const { return dialogScripts_.size(); }
  size_t pendingMessageAnswers() const { return messageAnswers_.size(); }
  size_t pendingFileAnswers() const { return fileAnswers_.size(); }

  // Does one step in `dialog` as the user would; runModal uses it for queued steps, and a
  // test may drive a dialog directly with it.
  void runStep(Dialog& dialog, const DialogStep& step);

  // The first modal dialog still running (a program's main window), or null.
  Dialog* outermostDialog() const { return running_.empty() ? nullptr : running_.front(); }

  // Time: moves the clock on, firing every timer that falls due on the way.
  void advance(uint64_t ms);
  FakeClock& fakeClock() { return clock_; }
  size_t pendingTimers() const { return timers_.size(); }

  // What happened.
  const std::vector<std::string>& transcript() const { return transcript_; }
  // Also hands every transcript line to `sink` as it happens.
  void setLineSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }
  const std::vector<MessageBoxRecord>& messageBoxes() const { return messageBoxes_; }
  const std::vector<FileDialogRecord>& fileDialogs() const { return fileDialogs_; }
  const std::vector<int>& dialogsOpened() const { return dialogsOpened_; }
  const std::vector<int>& helpRequests() const { return helpRequests_; }
  int beeps() const { return beeps_; }
  int waitCursorDepth() const { return waitDepth_; }
  int waitCursorShows() const { return waitShows_; }
  // Every shape asked for, in order.
  const std::vector<CursorShape>& cursorShapes() const { return cursorShapes_; }
  int defaultsUsed() const { return defaultsUsed_; }
  int scriptProblems() const { return scriptProblems_; }

  // Host.
  int runModal(Dialog& dialog) override;
  MessageAnswer messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                           MessageButtons buttons) override;
  FileDialogResult fileDialog(const FileDialogRequest& request) override;
  int startTimer(int ms, std::function<void()> callback) override;
  void cancelTimer(int id) override;
  void sleep(int ms) override;
  void setWaitCursor(bool on) override;
  void setCursorShape(const Dialog& /*dialog*/, CursorShape shape) override { cursorShapes_.push_back(shape); }
  void beep() override;
  void showHelp(int context) override;
  std::string programFolder() const override { return programFolder_; }
  Clock& clock() override { return clock_; }
  // The clipboard is a string; mails are written down, not sent (see setMailWorks).
  std::string clipboardText() override { return clipboard_; }
  void setClipboardText(std::string_view text) override { clipboard_ = std::string(text); }
  bool composeMail(const MailMessage& message) override;

  // As if a mail program were there (the default) or not.
  void setMailWorks(bool works) { mailWorks_ = works; }
  const std::vector<MailMessage>& mails() const { return mails_; }

 private:
  struct Timer {
    int id = 0;
    uint64_t due = 0;
    const Dialog* owner = nullptr;  // the dialog running when it was started
    std::function<void()> callback;
  };

  void line(std::string text);
  void problem(const std::string& text);
  void defaulted(const std::string& text);

  // The earliest timer (of `owner` only, when given); ties go to the one started first.
  std::optional<size_t> nextTimer(const Dialog* owner) const;
  void advanceTo(uint64_t time);

  // A control the user can reach with this action; reports the problem when not.
  bool usable(const Dialog& dialog, int id, const char* action, std::initializer_list<ControlKind> kinds);
  void selectEntry(Dialog& dialog, int id, int index);
  // False when a focus handler kept the focus elsewhere or ended the dialog.
  bool moveFocus(Dialog& dialog, int id);
  void keyDown(Dialog& dialog, const KeyEvent& key);

  void apply(Dialog& d, const step::SetText& s);
  void apply(Dialog& d, const step::SetChecked& s);
  void apply(Dialog& d, const step::CheckRadio& s);
  void apply(Dialog& d, const step::SelectIndex& s);
  void apply(Dialog& d, const step::SelectItem& s);
  void apply(Dialog& d, const step::Spin& s);
  void apply(Dialog& d, const step::Press& s);
  void apply(Dialog& d, const step::DoubleClick& s);
  void apply(Dialog& d, const step::Focus& s);
  void apply(Dialog& d, const step::Escape& s);
  void apply(Dialog& d, const step::Close& s);
  void apply(Dialog& d, const step::Mouse& s);
  void apply(Dialog& d, const step::Key& s);
  void apply(Dialog& d, const step::Menu& s);
  void apply(Dialog& d, const step::Resize& s);
  void apply(Dialog& d, const step::Paint& s);
  void apply(Dialog& d, const step::Advance& s);
  void apply(Dialog& d, const step::Call& s);

  std::string programFolder_;
  FakeClock clock_;

  std::deque<DialogScript> dialogScripts_;
  std::deque<MessageAnswer> messageAnswers_;
  std::deque<FileDialogResult> fileAnswers_;

  std::vector<Timer> timers_;
  std::vector<CursorShape> cursorShapes_;
  int nextTimerId_ = 1;
  std::vector<Dialog*> running_;  // modal dialogs, innermost last

  std::vector<std::string> transcript_;
  std::function<void(const std::string&)> sink_;
  std::vector<MessageBoxRecord> messageBoxes_;
  std::vector<FileDialogRecord> fileDialogs_;
  std::vector<int> dialogsOpened_;
  std::vector<int> helpRequests_;
  std::string clipboard_;
  bool mailWorks_ = true;
  std::vector<MailMessage> mails_;
  int beeps_ = 0;
  int waitDepth_ = 0;
  int waitShows_ = 0;
  int defaultsUsed_ = 0;
  int scriptProblems_ = 0;
};

}  // namespace brx
