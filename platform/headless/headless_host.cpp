/*
 * Runs dialogs without a screen, from queued scripts and answers, and records what happened in a
 * transcript. runModal takes the first script queued for the dialog's template and hands each step
 * through runStep to its apply overload, which checks that the step is possible and then calls the
 * dialog as a user's input would. Boxes without a usable answer and dialogs left open get a
 * default, counted apart from script problems. Time is clock_, moved forward by advanceTo, which
 * fires the timers on the way. Dialogs can nest, so the timers, queues and clock are shared by all
 * that are running.
 */
#include "platform/headless/headless_host.h"

#include <algorithm>
#include <filesystem>

#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"

namespace brx {

namespace {

// A dialog timer that re-arms itself for ever must not keep an idle dialog open for ever.
constexpr int kMaxIdleTimers = 100000;

// The text is converted before it is escaped. This is sound byte by byte because UTF-8 uses no
// ASCII byte inside a longer character. Backslashes are doubled so that a real line break, shown
// as \n, differs from a backslash followed by an n.
std::string shown(std::string_view cp1252) {
  const std::string utf8 = cp1252ToUtf8(cp1252);
  std::string out = "\"";
  for (const char c : utf8) {
    switch (c) {
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      default: out += c;
    }
  }
  return out + '"';
}

const char* answerName(MessageAnswer a) {
  switch (a) {
    case MessageAnswer::Ok: return "OK";
    case MessageAnswer::Cancel: return "Cancel";
    case MessageAnswer::Yes: return "Yes";
    case MessageAnswer::No: return "No";
  }
  return "?";
}

// Lets messageBox turn down a queued answer that the box has no button for, such as Yes for a box
// with only OK.
bool offers(MessageButtons buttons, MessageAnswer a) {
  switch (buttons) {
    case MessageButtons::Ok: return a == MessageAnswer::Ok;
    case MessageButtons::OkCancel: return a == MessageAnswer::Ok || a == MessageAnswer::Cancel;
    case MessageButtons::YesNo: return a == MessageAnswer::Yes || a == MessageAnswer::No;
    case MessageButtons::YesNoCancel: return a != MessageAnswer::Ok;
  }
  return false;
}

// An unscripted box is thus agreed to, not declined: the two kinds with a Yes button give Yes,
// even where Cancel is offered.
MessageAnswer defaultButton(MessageButtons buttons) {
  return buttons == MessageButtons::Ok || buttons == MessageButtons::OkCancel ? MessageAnswer::Ok
                                                                              : MessageAnswer::Yes;
}

// The kinds that Space presses and that take the focus when a Press step clicks them.
bool isButton(ControlKind k) {
  return k == ControlKind::PushButton || k == ControlKind::DefaultButton || k == ControlKind::CheckBox ||
         k == ControlKind::RadioButton;
}

std::string dialogName(const Dialog& d) { return "dialog " + std::to_string(d.templateId()); }

}  // namespace

HeadlessHost::HeadlessHost(std::string programFolder) : programFolder_(std::move(programFolder)) {
  // The empty test must come first, since back() on an empty string is undefined. An empty folder
  // becomes "/".
  if (programFolder_.empty() || programFolder_.back() != '/') programFolder_ += '/';
}

void HeadlessHost::queueDialog(int templateId, std::vector<DialogStep> steps) {
  // Several scripts may be queued for one template; each opening uses up the earliest one left.
  dialogScripts_.push_back({templateId, std::move(steps)});
}

void HeadlessHost::queueDialog(DialogScript script) { dialogScripts_.push_back(std::move(script)); }

void HeadlessHost::queueMessageAnswer(MessageAnswer answer) { messageAnswers_.push_back(answer); }

void HeadlessHost::queueFileAnswer(FileDialogResult answer) { fileAnswers_.push_back(std::move(answer)); }

void HeadlessHost::line(std::string text) {
  transcript_.push_back(std::move(text));
  // text has been moved from by now, so the sink gets the stored line.
  if (sink_) sink_(transcript_.back());
}

void HeadlessHost::problem(const std::string& text) {
  ++scriptProblems_;
  line("script: " + text);
}

void HeadlessHost::defaulted(const std::string& text) {
  ++defaultsUsed_;
  line("default: " + text);
}

int HeadlessHost::runModal(Dialog& dialog) {
  dialog.beginRun(this);
  // Must come before onInit: startTimer gives a new timer to the dialog on top of this stack, and
  // onInit may start some.
  running_.push_back(&dialog);
  // Timers die with the dialog that set them, as window timers do.
  struct Leave {
    HeadlessHost& host;
    const Dialog& dialog;
    // Runs on every way out, the early return and exceptions included. Erasing by owner spares the
    // timers of an outer dialog when a nested one closes.
    ~Leave() {
      host.running_.pop_back();
      std::erase_if(host.timers_, [this](const Timer& t) { return t.owner == &dialog; });
    }
  } leave{*this, dialog};

  dialog.onInit();
  if (dialog.isEnded()) return dialog.result();  // ended before it was ever shown
  // A dialog that ended in onInit does not get here: it is not listed as opened, and its script
  // stays queued for the next opening.
  dialogsOpened_.push_back(dialog.templateId());
  line(dialogName(dialog) + " " + shown(dialog.caption()) + " opened");
  if (dialog.dialogTemplate().hasClientSurface) dialog.onPaint();
  dialog.onShown();

  std::vector<DialogStep> steps;
  const auto entry = std::find_if(dialogScripts_.begin(), dialogScripts_.end(),
                                  [&](const DialogScript& s) { return s.templateId == dialog.templateId(); });
  if (entry != dialogScripts_.end()) {
    steps = std::move(entry->steps);
    // Taken out before the first step runs, because a step can open a nested dialog whose own
    // runModal searches and changes this list.
    dialogScripts_.erase(entry);
  }
  size_t done = 0;
  while (done < steps.size() && !dialog.isEnded()) runStep(dialog, steps[done++]);
  // The step that closed the dialog counts as done: if the second of five closes it, done is 2 and
  // three are reported.
  if (done < steps.size())
    problem(dialogName(dialog) + " closed with steps left: " + std::to_string(steps.size() - done));

  // Left alone, the dialog still closes if one of its own timers does that.
  for (int fired = 0; !dialog.isEnded(); ++fired) {
    // Only this dialog's own timers keep the loop going, but advanceTo also fires those of other
    // owners that fall due by then.
    const auto next = nextTimer(&dialog);
    if (!next) break;
    // Stops after that many rounds; the dialog is then cancelled below like any other left open.
    if (fired == kMaxIdleTimers) {
      problem(dialogName(dialog) + " keeps setting timers");
      break;
    }
    advanceTo(timers_[*next].due);
  }

  if (!dialog.isEnded()) {
    defaulted(dialogName(dialog) + " cancelled");
    dialog.press(ID_CANCEL);
    // The dialog may take ID_CANCEL without closing, so the run is ended here whatever its handler
    // did.
    if (!dialog.isEnded()) dialog.endDialog(ID_CANCEL);
  }
  return dialog.result();
}

void HeadlessHost::runStep(Dialog& dialog, const DialogStep& s) {
  // The overload is chosen at compile time, so a step type added to DialogStep without an apply of
  // its own does not compile.
  std::visit([&](const auto& concrete) { apply(dialog, concrete); }, s);
}

// Reports the first obstacle found and returns false, on which the caller drops the step. An empty
// kinds list accepts any kind. Existence is tested first, because the later tests ask the dialog
// about this id.
bool HeadlessHost::usable(const Dialog& d, int id, const char* action, std::initializer_list<ControlKind> kinds) {
  const ControlSpec* controlSpec = d.dialogTemplate().control(id);
  const std::string what = std::string("cannot ") + action + " control " + std::to_string(id) + " of " + dialogName(d);
  if (!controlSpec) {
    problem(what + ": no such control");
    return false;
  }
  if (kinds.size() != 0 && std::find(kinds.begin(), kinds.end(), controlSpec->kind) == kinds.end()) {
    problem(what + ": wrong kind of control");
    return false;
  }
  if (!d.enabled(id)) {
    problem(what + ": it is disabled");
    return false;
  }
  if (!d.control(id).visible) {
    problem(what + ": it is hidden");
    return false;
  }
  return true;
}

// Returns true only if the control has the focus and the dialog is still open after the
// notifications; callers give up the step otherwise. A control that already has the focus gets no
// notification.
bool HeadlessHost::moveFocus(Dialog& d, int id) {
  const int old = d.focus();
  if (old == id) return true;
  d.setFocus(id);
  // The focus has already moved when the old control hears of it. An old focus of 0 means that
  // there is no control to tell.
  if (old != 0) d.onCommand(old, ControlEvent::FocusOut, 0);
  // The FocusOut handler may have put the focus elsewhere or ended the dialog; FocusIn would then
  // be wrong.
  if (d.focus() != id || d.isEnded()) return false;
  d.onCommand(id, ControlEvent::FocusIn, 0);
  return d.focus() == id && !d.isEnded();
}

void HeadlessHost::keyDown(Dialog& d, const KeyEvent& key) {
  // onKeyDown may end the dialog without consuming the key, and nothing must be pressed after
  // that.
  if (d.onKeyDown(key) || d.isEnded()) return;
  const DialogTemplate& t = d.dialogTemplate();
  const ControlSpec* focused = t.control(d.focus());
  if (key.key == vk::RETURN) {
    // The focused push button, else the default button, else OK.
    int target = ID_OK;
    if (focused && (focused->kind == ControlKind::PushButton || focused->kind == ControlKind::DefaultButton)) {
      target = focused->id;
    } else {
      const auto def = std::find_if(t.controls.begin(), t.controls.end(),
                                    [](const ControlSpec& c) { return c.kind == ControlKind::DefaultButton; });
      if (def != t.controls.end()) target = def->id;
    }
    d.press(target);
  } else if (key.key == vk::ESCAPE) {
    d.press(ID_CANCEL);
  } else if (key.key == vk::SPACE) {
    // With the focus in an edit field or a list, Space does nothing here.
    if (focused && isButton(focused->kind) && d.enabled(focused->id)) d.press(focused->id);
  }
}

void HeadlessHost::apply(Dialog& d, const step::SetText& s) {
  if (!usable(d, s.id, "type into", {ControlKind::Edit, ControlKind::MultiLineEdit})) return;
  const ControlSpec* found = d.dialogTemplate().control(s.id);
  if (!found) return;
  const ControlSpec& controlSpec = *found;
  if (controlSpec.style & STYLE_READ_ONLY) {
    problem("cannot type into control " + std::to_string(s.id) + " of " + dialogName(d) + ": it is read-only");
    return;
  }
  std::string text = s.text;
  if (controlSpec.style & STYLE_NUMBER) {
    // Other characters are dropped and reported, but the step goes on: "12a3" types "123" and
    // counts one script problem.
    std::erase_if(text, [](char c) { return c < '0' || c > '9'; });
    if (text.size() != s.text.size())
      problem("control " + std::to_string(s.id) + " of " + dialogName(d) + " takes digits only");
  }
  if (!moveFocus(d, s.id)) return;
  d.setText(s.id, std::move(text));
  // Sent after the text is set, so that the handler reads the new text.
  d.onCommand(s.id, ControlEvent::Change, 0);
}

void HeadlessHost::apply(Dialog& d, const step::SetChecked& s) {
  if (!usable(d, s.id, "tick", {ControlKind::CheckBox})) return;
  // Already as wanted: no click, and the focus stays where it is.
  if (d.checked(s.id) == s.on) return;
  if (moveFocus(d, s.id)) d.press(s.id);
}

void HeadlessHost::apply(Dialog& d, const step::CheckRadio& s) {
  if (!usable(d, s.id, "check", {ControlKind::RadioButton})) return;
  // Unlike a check box, a radio button that is already on is still pressed.
  if (moveFocus(d, s.id)) d.press(s.id);
}

// Common end of the two select steps, which have checked the index by now. The selection is set
// before the notification, so that the handler sees the new entry.
void HeadlessHost::selectEntry(Dialog& d, int id, int index) {
  if (!moveFocus(d, id)) return;
  d.setSelection(id, index);
  d.onCommand(id, ControlEvent::SelectionChange, index);
}

void HeadlessHost::apply(Dialog& d, const step::SelectIndex& s) {
  if (!usable(d, s.id, "select in", {ControlKind::ListBox, ControlKind::DropDownList})) return;
  // This also refuses the step's default index of -1, so a step cannot clear a selection.
  if (s.index < 0 || s.index >= static_cast<int>(d.items(s.id).size())) {
    problem("list " + std::to_string(s.id) + " of " + dialogName(d) + " has no entry " + std::to_string(s.index));
    return;
  }
  selectEntry(d, s.id, s.index);
}

void HeadlessHost::apply(Dialog& d, const step::SelectItem& s) {
  if (!usable(d, s.id, "select in", {ControlKind::ListBox, ControlKind::DropDownList})) return;
  const auto& items = d.items(s.id);
  const auto it = std::find(items.begin(), items.end(), s.text);
  if (it == items.end()) {
    problem("list " + std::to_string(s.id) + " of " + dialogName(d) + " has no entry " + shown(s.text));
    return;
  }
  selectEntry(d, s.id, static_cast<int>(it - items.begin()));
}

void HeadlessHost::apply(Dialog& d, const step::Spin& s) {
  if (!usable(d, s.id, "spin", {ControlKind::UpDown})) return;
  // Only the delta is passed on; the focus stays where it was, and no other control is changed
  // here.
  d.onCommand(s.id, ControlEvent::SpinDelta, s.delta);
}

void HeadlessHost::apply(Dialog& d, const step::Press& s) {
  // Enter and Esc reach OK and Cancel even in dialogs without those buttons.
  if ((s.id == ID_OK || s.id == ID_CANCEL) && !d.hasControl(s.id)) {
    d.press(s.id);
    return;
  }
  if (!usable(d, s.id, "press", {})) return;
  const ControlSpec* controlSpec = d.dialogTemplate().control(s.id);
  // Other kinds of control are pressed without moving the focus. If a focus handler ends the
  // dialog or moves the focus away, the click is dropped.
  if (controlSpec && isButton(controlSpec->kind) && !moveFocus(d, s.id)) return;
  d.press(s.id);
}

void HeadlessHost::apply(Dialog& d, const step::DoubleClick& s) {
  if (!usable(d, s.id, "double-click", {})) return;
  // The pointer cannot be null, as usable has just found the same id.
  const ControlSpec& controlSpec = *d.dialogTemplate().control(s.id);
  if (!moveFocus(d, s.id)) return;
  if (!isButton(controlSpec.kind)) {
    d.onCommand(s.id, ControlEvent::DoubleClick, 0);
    return;
  }
  // The first click is an ordinary click; the second is a double-click only for buttons
  // that report them, and another click for the rest.
  d.press(s.id);
  // The first click may already have closed the dialog, as an OK button does.
  if (d.isEnded()) return;
  // A radio button reports the double-click even without STYLE_NOTIFY; a check box without it is
  // pressed twice.
  if ((controlSpec.style & STYLE_NOTIFY) || controlSpec.kind == ControlKind::RadioButton)
    d.onCommand(s.id, ControlEvent::DoubleClick, 0);
  else
    d.press(s.id);
}

void HeadlessHost::apply(Dialog& d, const step::Focus& s) {
  if (usable(d, s.id, "focus", {})) moveFocus(d, s.id);
}

void HeadlessHost::apply(Dialog& d, const step::Escape&) { keyDown(d, KeyEvent{vk::ESCAPE, false, false}); }

// The close box has its own handler and does not press ID_CANCEL here, so a dialog can treat it
// differently from Esc.
void HeadlessHost::apply(Dialog& d, const step::Close&) { d.onClose(); }

// The message is recorded even when no mail program is to be found, so a test can examine it in
// both cases.
bool HeadlessHost::composeMail(const MailMessage& message) {
  mails_.push_back(message);
  line("mail " + shown(message.subject) +
       (message.attachment.empty() ? std::string() : " with attachment " + shown(message.attachment)) +
       (mailWorks_ ? " -> opened" : " -> no mail program"));
  return mailWorks_;
}

void HeadlessHost::apply(Dialog& d, const step::Mouse& s) { d.deliverMouse(s.event); }

void HeadlessHost::apply(Dialog& d, const step::Key& s) { keyDown(d, s.event); }

void HeadlessHost::apply(Dialog& d, const step::Menu& s) {
  const std::string what = "cannot pick menu item " + std::to_string(s.id) + " of " + dialogName(d);
  if (!d.hasMenuItem(s.id)) {
    problem(what + ": no such item");
    return;
  }
  if (d.menuItem(s.id).grayed) {
    problem(what + ": it is grayed");
    return;
  }
  d.onMenu(s.id);
}

void HeadlessHost::apply(Dialog& d, const step::Resize& s) {
  if (!d.dialogTemplate().resizable) {
    problem("cannot resize " + dialogName(d) + ": it has a fixed size");
    return;
  }
  const Size least = d.minimumSize();
  // The 0 keeps a negative request from reaching the dialog. Asking for 100 by 50 with a minimum
  // of 200 by 0 gives 200 by 50.
  d.resizeClient({std::max({s.client.width, least.width, 0}), std::max({s.client.height, least.height, 0})});
  if (d.dialogTemplate().hasClientSurface && !d.isEnded()) d.onPaint();
}

void HeadlessHost::apply(Dialog& d, const step::Paint&) { d.onPaint(); }

void HeadlessHost::apply(Dialog&, const step::Advance& s) { advance(s.ms); }

void HeadlessHost::apply(Dialog& d, const step::Call& s) {
  // Calling an empty std::function would throw.
  if (s.fn) s.fn(d);
}

MessageAnswer HeadlessHost::messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                                       MessageButtons buttons) {
  MessageBoxRecord rec{std::string(text), std::string(caption), icon, buttons, defaultButton(buttons), true};
  std::string why;
  if (!messageAnswers_.empty()) {
    const MessageAnswer wanted = messageAnswers_.front();
    // The answer is used up even if the box does not offer it. Yes queued for an OK box is lost,
    // the box returns OK, and the next box gets the next answer in the queue.
    messageAnswers_.pop_front();
    if (offers(buttons, wanted)) {
      rec.answer = wanted;
      rec.defaulted = false;
    } else {
      why = std::string(" (") + answerName(wanted) + " not offered)";
    }
  }
  line("message box " + shown(caption) + ": " + shown(text) + " -> " + answerName(rec.answer));
  if (rec.defaulted) defaulted(std::string("message box answered ") + answerName(rec.answer) + why);
  messageBoxes_.push_back(std::move(rec));
  // rec has been moved from, so the answer is read from the stored record.
  return messageBoxes_.back().answer;
}

FileDialogResult HeadlessHost::fileDialog(const FileDialogRequest& request) {
  FileDialogRecord rec{request, {}, true};
  const std::string kind = request.save ? "save file dialog" : "open file dialog";
  if (!fileAnswers_.empty()) {
    FileDialogResult answer = std::move(fileAnswers_.front());
    fileAnswers_.pop_front();
    // From here on a refused answer counts as a script problem, not as a default.
    rec.defaulted = false;
    if (answer.accepted) {
      std::filesystem::path path(answer.path);
      if (path.is_relative() && !request.initialFolder.empty()) path = std::filesystem::path(request.initialFolder) / path;
      // With the initial folder "/games", the answer "x/../a.kzs" becomes "/games/a.kzs". The text
      // alone is used, so symbolic links are not looked up.
      answer.path = path.lexically_normal().string();
      std::error_code ec;
      const std::filesystem::path parent = path.parent_path();
      // fileExists accepts only regular files, so a folder is refused here too.
      if (request.fileMustExist && !fileExists(answer.path)) {
        problem(kind + " refuses " + shown(answer.path) + ": no such file");
        answer = {};
      } else if (request.pathMustExist && !parent.empty() && !std::filesystem::is_directory(parent, ec)) {
        problem(kind + " refuses " + shown(answer.path) + ": no such folder");
        answer = {};
      }
    }
    rec.result = std::move(answer);
  }
  std::string outcome = "cancelled";
  if (rec.result.accepted)
    outcome = shown(rec.result.path);
  else if (rec.result.errorCode != 0)
    outcome = "error " + std::to_string(rec.result.errorCode);
  line(kind + " " + shown(request.title) + " -> " + outcome);
  if (rec.defaulted) defaulted("file dialog cancelled");
  fileDialogs_.push_back(std::move(rec));
  return fileDialogs_.back().result;
}

// Index of the timer due first, for one owner or, with null, for all. Timers are kept in the order
// they were started and the comparison is strict, so the earlier started wins a tie. The index
// holds only until timers_ changes.
std::optional<size_t> HeadlessHost::nextTimer(const Dialog* owner) const {
  std::optional<size_t> best;
  for (size_t i = 0; i < timers_.size(); ++i) {
    if (owner && timers_[i].owner != owner) continue;
    if (!best || timers_[i].due < timers_[*best].due) best = i;
  }
  return best;
}

void HeadlessHost::advanceTo(uint64_t time) {
  while (true) {
    // Looked up afresh in each round, since a callback may start or cancel timers. One that it
    // starts within the span still fires in this call.
    const auto next = nextTimer(nullptr);
    if (!next || timers_[*next].due > time) break;
    Timer timer = std::move(timers_[*next]);
    // Removed before its callback runs: a timer fires once, and a callback that sleeps enters this
    // function again and must not find it.
    timers_.erase(timers_.begin() + static_cast<std::ptrdiff_t>(*next));
    // The times are unsigned, so without the test a due time already past would wrap round to an
    // enormous step.
    if (timer.due > clock_.nowMs()) clock_.advance(timer.due - clock_.nowMs());
    if (timer.callback) timer.callback();
  }
  // A callback may itself have slept past `time`.
  if (time > clock_.nowMs()) clock_.advance(time - clock_.nowMs());
}

void HeadlessHost::advance(uint64_t ms) { advanceTo(clock_.nowMs() + ms); }

int HeadlessHost::startTimer(int ms, std::function<void()> callback) {
  const int id = nextTimerId_++;
  // A negative delay counts as 0, and such a timer waits for the next advance, even one of 0 ms. A
  // timer started while no dialog runs has no owner, so no closing dialog removes it.
  timers_.push_back({id, clock_.nowMs() + static_cast<uint64_t>(std::max(ms, 0)),
                     running_.empty() ? nullptr : running_.back(), std::move(callback)});
  return id;
}

// An id that has already fired or is unknown changes nothing.
void HeadlessHost::cancelTimer(int id) {
  std::erase_if(timers_, [id](const Timer& t) { return t.id == id; });
}

// Timers that fall due during the sleep fire before it returns.
void HeadlessHost::sleep(int ms) { advance(static_cast<uint64_t>(std::max(ms, 0))); }

void HeadlessHost::setWaitCursor(bool on) {
  // Calls nest, so waitDepth_ is back at 0 only after as many offs as ons; an off too many is
  // ignored. waitShows_ counts the ons and does not go down.
  if (on) {
    ++waitDepth_;
    ++waitShows_;
  } else if (waitDepth_ > 0) {
    --waitDepth_;
  }
}

void HeadlessHost::beep() {
  ++beeps_;
  line("beep");
}

void HeadlessHost::showHelp(int context) {
  helpRequests_.push_back(context);
  line("help " + std::to_string(context));
}

}  // namespace brx
