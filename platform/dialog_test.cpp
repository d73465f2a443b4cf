/*
 * Tests the dialog's state rules directly, and then the headless host that runs dialogs without a
 * screen. Scripts of steps are queued under a template id; runModal plays them against a dialog,
 * whose handlers write a log, while the host writes a transcript of what opened, what it answered
 * by default and which steps it refused. Most tests compare both lists in full, so an extra,
 * absent or reordered event fails them. The fixture is built anew for each test, so queues, clock
 * and transcript start fresh.
 */
#include "platform/dialog.h"

#include <gtest/gtest.h>


#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/headless/headless_host.h"
#include "platform/test_support/temp_folder.h"

namespace brx {
namespace {

// Builds a control with one fixed rectangle for all, since these tests do not look at layout. The
// range stays 0 to 0, which means unclamped values for the up-down control.
ControlSpec control(int id, ControlKind kind, std::string text = {}, uint32_t style = 0, int textLimit = 0) {
  ControlSpec c;
  c.id = id;
  c.kind = kind;
  c.text = std::move(text);
  c.style = style;
  c.textLimit = textLimit;
  c.rect = {0, 0, 40, 10};
  return c;
}

constexpr int NAME_EDIT = 1065;
constexpr int FLAG_BOX = 1078;
constexpr int OTHER_BUTTON = 1300;

// The order of the controls matters: the two radio groups touch, so only STYLE_GROUP on 1201
// separates them, and the drop-down list 1070 directly follows the second group. The id is a
// parameter so that the same layout can be queued under different script ids.
DialogTemplate nameTemplate(int id = 154) {
  DialogTemplate t;
  t.id = id;
  t.caption = "Player Name";
  t.rect = {0, 0, 200, 80};
  t.controls = {control(NAME_EDIT, ControlKind::Edit, "", STYLE_TAB_STOP, 8),
                control(FLAG_BOX, ControlKind::CheckBox, "Show"),
                control(1101, ControlKind::RadioButton, "A", STYLE_GROUP),
                control(1102, ControlKind::RadioButton, "B"),
                control(1103, ControlKind::RadioButton, "C"),
                control(1201, ControlKind::RadioButton, "X", STYLE_GROUP),
                control(1202, ControlKind::RadioButton, "Y"),
                control(1070, ControlKind::DropDownList),
                control(1053, ControlKind::UpDown),
                control(OTHER_BUTTON, ControlKind::PushButton, "More", STYLE_NOTIFY),
                control(ID_OK, ControlKind::DefaultButton, "OK"),
                control(ID_CANCEL, ControlKind::PushButton, "Cancel")};
  return t;
}

// Records every handler call as a short line, and keeps what OK stored.
class NameDialog : public Dialog {
 public:
  explicit NameDialog(DialogTemplate t = nameTemplate()) : Dialog(std::move(t)) {}

  // The list is filled here rather than in the template, so it stays empty until a host starts the
  // run.
  void onInit() override {
    log.push_back("init");
    addItem(1070, "Pool A");
    addItem(1070, "Pool B");
  }
  void onCommand(int id, ControlEvent event, int value) override {
    // Indexed by the numeric value of ControlEvent, so the names must keep the order of that enum:
    // FocusIn is 4 and gives "in".
    static const char* const names[] = {"click", "dblclick", "change", "select", "in", "out", "spin"};
    // A value of 0 is left out of the line: choosing entry 1 logs "select 1070 1", while entry 0
    // would log "select 1070".
    log.push_back(std::string(names[static_cast<int>(event)]) + " " + std::to_string(id) +
                  (value ? " " + std::to_string(value) : ""));
    // The hook runs after the line is logged, so whatever it sets off, such as a nested dialog,
    // comes later in the log.
    if (onCommandHook) onCommandHook(id, event);
  }
  // A refused OK is logged too, but name changes only when OK is accepted, so it shows what the
  // dialog would hand to its caller.
  bool onOk() override {
    log.push_back("ok");
    if (refuseOk) return false;
    name = text(NAME_EDIT);
    return true;
  }
  void onCancel() override { log.push_back("cancel"); }

  std::vector<std::string> log;
  std::string name;
  bool refuseOk = false;
  std::function<void(int, ControlEvent)> onCommandHook;
};

TEST(Dialog, ControlStateByIdWithLimitsGroupsAndChecks) {
  NameDialog d;
  d.setText(NAME_EDIT, "Alexandria");
  EXPECT_EQ(d.text(NAME_EDIT), "Alexandr");  // limit 8
  d.setText(4242, "ignored");
  EXPECT_EQ(d.text(4242), "");
  EXPECT_FALSE(d.hasControl(4242));

  // One button is checked in each group; the queries below start from a different member, 1103 or
  // 1202, and must still find it.
  d.checkRadio(1102);
  d.checkRadio(1201);
  EXPECT_EQ(d.checkedRadio(1103), 1102);
  EXPECT_EQ(d.checkedRadio(1202), 1201);
  // Unlike checkRadio, press also calls onCommand, which is why 1103 shows up in the log below.
  d.press(1103);
  EXPECT_EQ(d.checkedRadio(1101), 1103);
  EXPECT_FALSE(d.checked(1102));
  EXPECT_EQ(d.checkedRadio(1201), 1201) << "the other group is untouched";
  d.checkRadio(1070);  // not a radio button, though it follows a group: nothing changes
  EXPECT_EQ(d.checkedRadio(1202), 1201);
  EXPECT_FALSE(d.checked(1070));

  d.press(FLAG_BOX);
  EXPECT_TRUE(d.checked(FLAG_BOX));
  d.setEnabled(FLAG_BOX, false);
  d.press(FLAG_BOX);
  EXPECT_TRUE(d.checked(FLAG_BOX)) << "a disabled check box does not toggle";
  // Only presses reach onCommand, so the setText and checkRadio calls leave no line. The second
  // press of the check box is missing because a disabled control returns before the handler.
  EXPECT_EQ(d.log, (std::vector<std::string>{"click 1103", "click 1078"}));

  d.refuseOk = true;
  d.press(ID_OK);
  EXPECT_FALSE(d.isEnded());
  d.refuseOk = false;
  d.press(ID_OK);
  EXPECT_TRUE(d.isEnded());
  EXPECT_EQ(d.result(), ID_OK);
}

class HeadlessTest : public ::testing::Test {
 protected:
  HeadlessHost host{"/tmp/brx-folder"};
};

// Plays one step of each common kind and checks the exact event order. Spinning the up-down
// control does not take the focus: its line comes between "in 1070" and "out 1070".
TEST_F(HeadlessTest, ScriptedRunTypesAndPressesOk) {
  host.queueDialog(154, {step::SetText{NAME_EDIT, "Ann"}, step::SetChecked{FLAG_BOX, true},
                         step::SelectItem{1070, "Pool B"}, step::Spin{1053, -1}, step::Press{ID_OK}});
  NameDialog d;
  EXPECT_EQ(host.runModal(d), ID_OK);
  EXPECT_EQ(d.name, "Ann");
  EXPECT_TRUE(d.checked(FLAG_BOX));
  EXPECT_EQ(d.selection(1070), 1);
  // The host pointer is still set after the run has ended.
  EXPECT_EQ(d.host(), &host);
  // Typing and clicking move the focus as a user's hand does.
  EXPECT_EQ(d.log, (std::vector<std::string>{"init", "in 1065", "change 1065", "out 1065", "in 1078", "click 1078",
                                             "out 1078", "in 1070", "select 1070 1", "spin 1053 -1", "out 1070",
                                             "in 1", "ok"}));
  EXPECT_EQ(host.transcript(), (std::vector<std::string>{"dialog 154 \"Player Name\" opened"}));
  // No defaults and no problems together show that the script itself closed the dialog and that
  // each step was possible.
  EXPECT_EQ(host.defaultsUsed(), 0);
  EXPECT_EQ(host.scriptProblems(), 0);
  EXPECT_EQ(host.dialogsOpened(), (std::vector<int>{154}));
}

// With no script and no timer nothing could ever close the dialog, so the host cancels it and
// counts a default. The log has no "in 2", as no button was pressed by a step.
TEST_F(HeadlessTest, UnscriptedDialogIsCancelledAndTheTranscriptSaysSo) {
  NameDialog d;
  EXPECT_EQ(host.runModal(d), ID_CANCEL);
  EXPECT_EQ(d.log, (std::vector<std::string>{"init", "cancel"}));
  EXPECT_EQ(host.transcript(),
            (std::vector<std::string>{"dialog 154 \"Player Name\" opened", "default: dialog 154 cancelled"}));
  EXPECT_EQ(host.defaultsUsed(), 1);
}

// Scripts wait per template id: the one for 200 is queued first but does not hold up the two for
// 154, which are used in the order they were queued. It is still pending until a dialog with id
// 200 runs.
TEST_F(HeadlessTest, EntriesGoToTheirOwnTemplateIdInOrder) {
  host.queueDialog(200, {step::Press{ID_OK}});
  host.queueDialog(154, {step::SetText{NAME_EDIT, "first"}, step::Press{ID_OK}});
  host.queueDialog(154, {step::SetText{NAME_EDIT, "second"}, step::Press{ID_OK}});
  NameDialog a, b;
  host.runModal(a);
  host.runModal(b);
  EXPECT_EQ(a.name, "first");
  EXPECT_EQ(b.name, "second");
  ASSERT_EQ(host.pendingDialogScripts(), 1u);
  NameDialog c(nameTemplate(200));
  EXPECT_EQ(host.runModal(c), ID_OK);
  EXPECT_EQ(host.pendingDialogScripts(), 0u);
}

// The inner dialog runs inside the outer one's Press step, so by the time the Call step runs,
// inner.name already holds "Bob". The Call copies it into the outer field, and OK then stores it
// in outer.name.
TEST_F(HeadlessTest, NestedDialogRunsItsOwnScript) {
  NameDialog outer(nameTemplate(300));
  NameDialog inner;
  int innerResult = 0;
  outer.onCommandHook = [&](int id, ControlEvent event) {
    if (id == OTHER_BUTTON && event == ControlEvent::Click) innerResult = outer.host()->runModal(inner);
  };
  host.queueDialog(300, {step::Press{OTHER_BUTTON},
                         step::Call{[&](Dialog& d) { d.setText(NAME_EDIT, inner.name); }}, step::Press{ID_OK}});
  // Enter is sent while the focus is on the edit field, so it presses the default button, OK.
  host.queueDialog(154, {step::SetText{NAME_EDIT, "Bob"}, step::Key{{vk::RETURN}}});
  EXPECT_EQ(host.runModal(outer), ID_OK);
  EXPECT_EQ(innerResult, ID_OK);
  EXPECT_EQ(outer.name, "Bob");
  EXPECT_EQ(host.dialogsOpened(), (std::vector<int>{300, 154}));
}

TEST_F(HeadlessTest, KeysReachTheHandlerBeforeTheDialog) {
  struct KeyDialog : NameDialog {
    // Returning true consumes the key, so the dialog's own Escape handling never sees it while
    // swallowEsc is set.
    bool onKeyDown(const KeyEvent& key) override { return key.key == vk::ESCAPE && swallowEsc; }
    bool swallowEsc = true;
  };
  KeyDialog d;
  // The first Escape is swallowed and the dialog stays open; the flag is then cleared by a Call
  // step, so the last Escape cancels it.
  host.queueDialog(154, {step::Escape{}, step::Call{[](Dialog& dlg) { EXPECT_FALSE(dlg.isEnded()); }},
                         step::Focus{OTHER_BUTTON}, step::Key{{vk::RETURN}}, step::Key{{vk::SPACE}},
                         step::Call{[&](Dialog&) { d.swallowEsc = false; }}, step::Escape{}});
  EXPECT_EQ(host.runModal(d), ID_CANCEL);
  // Enter and Space press the focused button rather than the default one.
  EXPECT_EQ(d.log, (std::vector<std::string>{"init", "in 1300", "click 1300", "click 1300", "cancel"}));
  EXPECT_EQ(host.defaultsUsed(), 0);
}

// Refused steps must leave the dialog running and be reported one by one. Six problems are
// expected: five impossible steps, and one report for the OK press left over after Cancel has
// closed the dialog.
TEST_F(HeadlessTest, StepsThatNoUserCouldDoAreReported) {
  NameDialog d;
  d.setEnabled(FLAG_BOX, false);
  // The list has only the two entries added by onInit, so index 5 does not exist; the edit field
  // exists but is not an up-down control, which gives a different message from an unknown id.
  host.queueDialog(154, {step::SetText{4242, "x"}, step::SetChecked{FLAG_BOX, true}, step::SelectIndex{1070, 5},
                         step::Spin{NAME_EDIT, 1}, step::Menu{32780}, step::Press{ID_CANCEL}, step::Press{ID_OK}});
  host.runModal(d);
  EXPECT_EQ(host.scriptProblems(), 6);
  EXPECT_EQ(host.transcript(),
            (std::vector<std::string>{"dialog 154 \"Player Name\" opened",
                                      "script: cannot type into control 4242 of dialog 154: no such control",
                                      "script: cannot tick control 1078 of dialog 154: it is disabled",
                                      "script: list 1070 of dialog 154 has no entry 5",
                                      "script: cannot spin control 1065 of dialog 154: wrong kind of control",
                                      "script: cannot pick menu item 32780 of dialog 154: no such item",
                                      "script: dialog 154 closed with steps left: 1"}));
}

// The button with STYLE_NOTIFY gets a click before its double-click, while the drop-down list gets
// the double-click alone.
TEST_F(HeadlessTest, DoubleClickOnANotifyingButtonClicksFirst) {
  NameDialog d;
  host.queueDialog(154, {step::DoubleClick{OTHER_BUTTON}, step::DoubleClick{1070}, step::Press{ID_CANCEL}});
  host.runModal(d);
  EXPECT_EQ(d.log, (std::vector<std::string>{"init", "in 1300", "click 1300", "dblclick 1300", "out 1300", "in 1070",
                                             "dblclick 1070", "out 1070", "in 2", "cancel"}));
}

// A dialog that its own timer closes, as the replay controls do in automatic replay.
class TimedDialog : public NameDialog {
 public:
  explicit TimedDialog(int ms) : ms_(ms) {}
  void onInit() override {
    // The base version must run as well, since it writes "init" and fills the list.
    NameDialog::onInit();
    // The timer needs host(), so the host has to be set before onInit is called. The callback
    // captures this and must therefore not outlive the dialog.
    host()->startTimer(ms_, [this] {
      firedAt = host()->clock().nowMs();
      endDialog(ID_OK);
    });
  }
  uint64_t firedAt = 0;

 private:
  int ms_;
};

// After 299 ms the 300 ms timer has not fired. The second step covers 299 to 799: the timer fires
// at 300, not at the end of the step, yet the clock still moves on to 799.
TEST_F(HeadlessTest, TimerClosesItsDialogWhenTheClockPassesIt) {
  TimedDialog d(300);
  host.queueDialog(154, {step::Advance{299}, step::Call{[](Dialog& dlg) { EXPECT_FALSE(dlg.isEnded()); }},
                         step::Advance{500}});
  EXPECT_EQ(host.runModal(d), ID_OK);
  EXPECT_EQ(d.firedAt, 300u);
  EXPECT_EQ(host.fakeClock().nowMs(), 799u);
  EXPECT_EQ(host.defaultsUsed(), 0);
}

// With no script but a timer pending, the host moves the clock to the timer's due time instead of
// cancelling, so no default is counted.
TEST_F(HeadlessTest, IdleDialogWaitsForItsOwnTimer) {
  TimedDialog d(250);
  EXPECT_EQ(host.runModal(d), ID_OK);
  EXPECT_EQ(host.fakeClock().nowMs(), 250u);
  EXPECT_EQ(host.defaultsUsed(), 0);
}

// OK closes the dialog at time 0, before the timer is due at 250. Moving the clock to 1000
// afterwards must not fire it, so firedAt keeps its initial 0.
TEST_F(HeadlessTest, TimerDiesWithItsDialog) {
  TimedDialog d(250);
  host.queueDialog(154, {step::Press{ID_OK}});
  host.runModal(d);
  EXPECT_EQ(host.pendingTimers(), 0u);
  host.advance(1000);
  EXPECT_EQ(d.firedAt, 0u);
}

TEST_F(HeadlessTest, SleepFiresTimersInTimeOrder) {
  std::vector<std::string> fired;
  host.startTimer(50, [&] { fired.push_back("a@" + std::to_string(host.clock().nowMs())); });
  host.startTimer(20, [&] { fired.push_back("b@" + std::to_string(host.clock().nowMs())); });
  const int cancelled = host.startTimer(30, [&] { fired.push_back("never"); });
  // Due at the same time as b but started later, so it fires second. It starts d from inside a
  // callback at 20, which makes d due at 25, still within the same sleep and ahead of a at 50.
  host.startTimer(20, [&] {
    fired.push_back("c@" + std::to_string(host.clock().nowMs()));
    host.startTimer(5, [&] { fired.push_back("d@" + std::to_string(host.clock().nowMs())); });
  });
  host.cancelTimer(cancelled);
  host.sleep(100);
  EXPECT_EQ(fired, (std::vector<std::string>{"b@20", "c@20", "d@25", "a@50"}));
  // Each callback saw its own due time on the clock, but the sleep still ends at the full 100.
  EXPECT_EQ(host.clock().nowMs(), 100u);
  EXPECT_EQ(host.pendingTimers(), 0u);
}

// With nothing queued, the box gets OK or Yes, whichever it offers. A queued answer is used only
// if the box has that button; otherwise the default applies and the transcript names the answer
// that was not offered.
TEST_F(HeadlessTest, MessageBoxAnswersAndDefaults) {
  struct Case {
    MessageButtons buttons;
    std::optional<MessageAnswer> queued;
    MessageAnswer answer;
    const char* defaultLine;  // nullptr: none
  };
  const Case cases[] = {
      {MessageButtons::Ok, std::nullopt, MessageAnswer::Ok, "default: message box answered OK"},
      {MessageButtons::OkCancel, std::nullopt, MessageAnswer::Ok, "default: message box answered OK"},
      {MessageButtons::YesNo, std::nullopt, MessageAnswer::Yes, "default: message box answered Yes"},
      {MessageButtons::YesNoCancel, std::nullopt, MessageAnswer::Yes, "default: message box answered Yes"},
      {MessageButtons::OkCancel, MessageAnswer::Cancel, MessageAnswer::Cancel, nullptr},
      {MessageButtons::YesNo, MessageAnswer::No, MessageAnswer::No, nullptr},
      {MessageButtons::YesNoCancel, MessageAnswer::Cancel, MessageAnswer::Cancel, nullptr},
      {MessageButtons::Ok, MessageAnswer::Yes, MessageAnswer::Ok, "default: message box answered OK (Yes not offered)"},
      {MessageButtons::YesNo, MessageAnswer::Ok, MessageAnswer::Yes,
       "default: message box answered Yes (OK not offered)"},
  };
  for (const Case& c : cases) {
    // A new host for each case keeps queued answers and transcript lines from carrying over into
    // the next.
    HeadlessHost h("/tmp");
    if (c.queued) h.queueMessageAnswer(*c.queued);
    EXPECT_EQ(h.messageBox("Sure?", "WARNING", MessageIcon::Warning, c.buttons), c.answer);
    ASSERT_EQ(h.messageBoxes().size(), 1u);
    EXPECT_EQ(h.messageBoxes()[0].defaulted, c.defaultLine != nullptr);
    // One line records the box itself, and a second is added only when the answer was a default.
    EXPECT_EQ(h.transcript().size(), c.defaultLine ? 2u : 1u);
    if (c.defaultLine) {
      EXPECT_EQ(h.transcript().back(), c.defaultLine);
    }
  }
}

// Byte 0x92 is the right single quotation mark in Windows-1252. The record keeps the bytes as
// given, while the transcript holds U+2019 in UTF-8 and writes the line break as a backslash and
// an n, so each box stays on one line.
TEST_F(HeadlessTest, MessageBoxIsRecordedInUtf8) {
  host.messageBox("It\x92s over.\nReally.", "REPLAY", MessageIcon::Information, MessageButtons::Ok);
  const MessageBoxRecord& rec = host.messageBoxes().at(0);
  EXPECT_EQ(rec.text, "It\x92s over.\nReally.");
  EXPECT_EQ(rec.caption, "REPLAY");
  EXPECT_EQ(rec.icon, MessageIcon::Information);
  EXPECT_EQ(host.transcript().at(0), "message box \"REPLAY\": \"It\u2019s over.\\nReally.\" -> OK");
}

TEST_F(HeadlessTest, FileDialogsAnswerFromTheQueue) {
  const brx::testing::TempFolder scratch("headless");
  const std::filesystem::path& folder = scratch.path();
  // The temporary stream closes at the end of this statement, so the file exists before the dialog
  // looks for it.
  std::ofstream(folder / "game.kzf") << "x";

  FileDialogRequest open;
  open.title = "Load";
  open.initialFolder = folder.string();
  open.fileMustExist = true;
  // Names are queued without a folder and resolved against initialFolder, as the full path in the
  // first result shows.
  host.queueFilePath("game.kzf");
  host.queueFilePath("missing.kzf");
  host.queueFileError(12290);
  FileDialogResult r = host.fileDialog(open);
  EXPECT_TRUE(r.accepted);
  EXPECT_EQ(r.path, (folder / "game.kzf").string());
  r = host.fileDialog(open);
  // A missing file is refused because fileMustExist is set. With no further answer taken, the
  // result looks like a cancel: not accepted and error code 0, unlike the queued error that
  // follows.
  EXPECT_FALSE(r.accepted);
  EXPECT_EQ(r.errorCode, 0u);
  r = host.fileDialog(open);
  EXPECT_FALSE(r.accepted);
  EXPECT_EQ(r.errorCode, 12290u);
  FileDialogRequest save;
  save.save = true;
  // The queue is empty by now, so this request is cancelled by default and marked so in its
  // record.
  r = host.fileDialog(save);
  EXPECT_FALSE(r.accepted);
  EXPECT_EQ(host.fileDialogs().size(), 4u);
  EXPECT_TRUE(host.fileDialogs()[3].defaulted);

  const std::string game = "\"" + (folder / "game.kzf").string() + "\"";
  const std::string missing = "\"" + (folder / "missing.kzf").string() + "\"";
  EXPECT_EQ(host.transcript(),
            (std::vector<std::string>{"open file dialog \"Load\" -> " + game,
                                      "script: open file dialog refuses " + missing + ": no such file",
                                      "open file dialog \"Load\" -> cancelled",
                                      "open file dialog \"Load\" -> error 12290",
                                      "save file dialog \"\" -> cancelled", "default: file dialog cancelled"}));
}

TEST_F(HeadlessTest, HelpBeepsWaitCursorAndFolder) {
  std::vector<std::string> live;
  host.setLineSink([&](const std::string& l) { live.push_back(l); });
  {
    // Each WaitCursor holds the cursor for its scope, so the depth is 2 here and back to 0 after
    // the block, while the count of shows stays at 2.
    WaitCursor outer(host);
    WaitCursor inner(host);
    EXPECT_EQ(host.waitCursorDepth(), 2);
  }
  host.showHelp(27);
  host.beep();
  EXPECT_EQ(host.waitCursorDepth(), 0);
  EXPECT_EQ(host.waitCursorShows(), 2);
  EXPECT_EQ(host.helpRequests(), (std::vector<int>{27}));
  EXPECT_EQ(host.beeps(), 1);
  EXPECT_EQ(host.transcript(), (std::vector<std::string>{"help 27", "beep"}));
  // The sink was set before the first line was written, so it has received the whole transcript.
  EXPECT_EQ(live, host.transcript());
  EXPECT_EQ(host.programFolder(), "/tmp/brx-folder/");
}

// A main window: client surface, menu, mouse and size.
class MainWindow : public Dialog {
 public:
  MainWindow(DialogTemplate t, const MenuTemplate* menu) : Dialog(std::move(t), menu) {}
  // Counts the paints, so the test can tell that one follows the opening and one the resize.
  void onPaint() override {
    ++paints;
    surface().fillRect(surface().bounds(), colours::white);
  }
  void onMouse(const MouseEvent& m) override { mice.push_back({m.x, m.y}); }
  void onMenu(int id) override { menus.push_back(id); }
  void onSize(Size client) override { sizes.push_back(client); }
  Size minimumSize() const override { return {640, 455}; }
  int paints = 0;
  std::vector<Point> mice;
  std::vector<int> menus;
  std::vector<Size> sizes;
};

TEST_F(HeadlessTest, MainWindowGetsMouseMenuAndSize) {
  DialogTemplate t;
  t.id = 102;
  t.caption = "game";
  // The width is 370 - 50 = 320 units, or 640 pixels at 2 each; the height is 225 * 15 / 8 = 421
  // pixels, rounded down.
  t.rect = {50, 0, 370, 225};
  t.resizable = true;
  t.hasClientSurface = true;
  t.controls = {control(1033, ControlKind::DefaultButton)};
  MenuTemplate menu;
  menu.id = 129;
  MenuItemSpec file, quit, zoom;
  file.text = "File";
  quit.id = 32780;
  quit.text = "Quit";
  zoom.id = 32830;
  zoom.text = "Zoom Map";
  zoom.grayed = true;
  // The braces copy the items, so quit and zoom must be complete before this line, and file before
  // it is copied into the menu.
  file.children = {quit, zoom};
  menu.items = {file};
  MainWindow w(t, &menu);
  ASSERT_EQ(w.surface().size(), (Size{640, 421}));

  host.queueMessageAnswer(MessageAnswer::No);
  // The asked size of 300 x 900 is raised to the minimum width of 640, while 900 is above the
  // minimum height and stays. Picking the grayed item is refused, and Quit is only recorded by
  // onMenu, so the window stays open until the Close step.
  host.queueDialog(102, {step::Mouse{{.kind = MouseEvent::Kind::Down, .button = MouseButton::Left, .x = 200, .y = 100}},
                         step::Menu{32830}, step::Menu{32780}, step::Resize{{300, 900}},
                         step::Call{[](Dialog& d) {
                           EXPECT_EQ(d.surface().size(), (Size{640, 900}));
                           d.host()->messageBox("Quit?", "WARNING", MessageIcon::None, MessageButtons::YesNo);
                         }},
                         step::Close{}});
  EXPECT_EQ(host.runModal(w), ID_CANCEL);
  EXPECT_EQ(w.paints, 2);  // when shown and after the resize
  EXPECT_EQ(w.mice, (std::vector<Point>{{200, 100}}));
  EXPECT_EQ(w.menus, (std::vector<int>{32780}));
  EXPECT_EQ(w.sizes, (std::vector<Size>{{640, 900}}));
  EXPECT_EQ(host.scriptProblems(), 1);  // the grayed Zoom Map
  EXPECT_EQ(host.messageBoxes().at(0).answer, MessageAnswer::No);
  EXPECT_EQ(host.transcript().front(), "dialog 102 \"game\" opened");
}

}  // namespace
}  // namespace brx
