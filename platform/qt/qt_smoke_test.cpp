/*
 * Drives the real QtHost and its widgets and checks that dialog state, widgets and handler calls
 * agree. A dialog test queues a zero timer and then enters the modal loop; the timer's callback
 * acts as the user inside that loop and ends the dialog, after which the test checks results and
 * recorded events. The fixture's tests share one host, and with it one application object and one
 * folder of help pages. The key and filter tests call plain conversion functions and need no host.
 */
#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QFontInfo>
#include <QFontMetrics>
#include <QTest>
#include <QTextBrowser>
#include <QToolButton>
#include <QWindow>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <iterator>
#include <fstream>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/qt_client_area.h"
#include "platform/qt/qt_dialog_window.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_font.h"
#include "platform/qt/qt_host.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_up_down.h"

namespace brx {
namespace {

// Host and help folder are made once for the suite, so whatever a test changes in them, such as
// the open help page, is still there for the next.
class QtSmokeTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // Static because Qt goes on using argv for as long as the application object lives.
    static int argc = 1;
    static char name[] = "qt_smoke_test";
    static char* argv[] = {name, nullptr};
    // The process id keeps test runs at the same time out of each other's folder.
    help_ = std::filesystem::temp_directory_path() / ("brx_qt_help_" + std::to_string(::getpid()));
    std::filesystem::create_directories(help_);
    std::ofstream(help_ / "index.html") << "<html><body><h1>Index page</h1></body></html>";
    // Context 27 has a page of its own; other contexts fall back to the index.
    std::ofstream(help_ / "27.html") << "<html><body><h1>Define Dice</h1></body></html>";
    // Program folder and application name are both set, so runModal remembers the place and zoom
    // of a resizable dialog with a client surface. MapWindow is one, and a later run of it starts
    // from what an earlier one left.
    host_ = new QtHost(argc, argv, {"/tmp/", help_.string(), "BRX2"});
  }
  static void TearDownTestSuite() {
    delete host_;
    host_ = nullptr;
    std::filesystem::remove_all(help_);
  }

  // Runs `body` once the dialog's own loop is running; the body must end the dialog.
  static int runWith(Dialog& dialog, std::function<void(DialogWindow&)> body) {
    // Queued before runModal, but it can fire only once an event loop runs. At this point the new
    // dialog is not on the host's stack, so the timer belongs to the dialog below it or to none.
    host_->startTimer(0, [&dialog, body] {
      DialogWindow* w = host_->window(dialog);
      // A failed ASSERT leaves only the function it stands in. Inside `body` it returns here with
      // the dialog still open, which the check below turns into a failure and an end instead of a
      // loop that never finishes.
      ASSERT_NE(w, nullptr);
      body(*w);
      if (!dialog.isEnded()) {
        ADD_FAILURE() << "the test body left the dialog open";
        dialog.endDialog(-1);
      }
    });
    return host_->runModal(dialog);
  }

  static QtHost* host_;
  static std::filesystem::path help_;
};

QtHost* QtSmokeTest::host_ = nullptr;
std::filesystem::path QtSmokeTest::help_;

// The rectangle is left, top, right, bottom in dialog units. One unit is 2 pixels across and 15/8
// pixels down.
ControlSpec controlSpec(int id, ControlKind kind, std::string text, Rect rect, uint32_t style = 0) {
  ControlSpec c;
  c.id = id;
  c.kind = kind;
  c.text = std::move(text);
  c.rect = rect;
  c.style = style;
  return c;
}

// One control of many kinds for the form tests. STYLE_GROUP on 1010 opens the radio group that
// 1011 belongs to, and 1030 carries STYLE_NOTIFY for the double-click the first test expects.
DialogTemplate formTemplate() {
  DialogTemplate t;
  t.id = 500;
  t.caption = "Smoke";
  t.rect = {0, 0, 200, 120};
  t.controls = {
      controlSpec(1001, ControlKind::Label, "Before", {10, 10, 90, 20}),
      controlSpec(1002, ControlKind::Edit, "", {10, 25, 90, 37}, STYLE_TAB_STOP),
      controlSpec(1003, ControlKind::CheckBox, "Tick", {10, 42, 90, 52}, STYLE_TAB_STOP),
      controlSpec(1010, ControlKind::RadioButton, "One", {100, 10, 150, 20}, STYLE_GROUP | STYLE_TAB_STOP),
      controlSpec(1011, ControlKind::RadioButton, "Two", {100, 22, 150, 32}),
      controlSpec(1020, ControlKind::UpDown, "", {160, 10, 170, 30}),
      controlSpec(1030, ControlKind::PushButton, "Twice", {100, 42, 150, 54}, STYLE_NOTIFY),
      controlSpec(1000, ControlKind::PushButton, "Change", {10, 60, 60, 74}, STYLE_TAB_STOP),
      controlSpec(1040, ControlKind::MultiLineEdit, "", {100, 60, 190, 95}),
      controlSpec(ID_OK, ControlKind::DefaultButton, "OK", {70, 100, 120, 114}, STYLE_TAB_STOP),
      controlSpec(ID_CANCEL, ControlKind::PushButton, "Cancel", {130, 100, 180, 114}, STYLE_TAB_STOP),
  };
  // The limits go by position: index 1 is the edit 1002 and index 8 the multi-line edit 1040. A
  // control inserted before them shifts these numbers.
  t.controls[1].textLimit = 5;
  t.controls[8].textLimit = 8;
  return t;
}

// The defaulted comparison lets a whole recorded list be checked against an expected one.
struct Command {
  int id;
  ControlEvent event;
  int value;
  friend bool operator==(const Command&, const Command&) = default;
};

// Records what reaches the handler, in order, and changes one label in reply to a click so that
// the way from handler to widget is exercised too.
class FormDialog : public Dialog {
 public:
  FormDialog() : Dialog(formTemplate()) {}
  void onCommand(int id, ControlEvent event, int value) override {
    // Focus moves are left out, so the expected lists need not spell out each change of focus the
    // clicks and keys cause.
    if (event == ControlEvent::FocusIn || event == ControlEvent::FocusOut) return;
    commands.push_back({id, event, value});
    if (id == 1000 && event == ControlEvent::Click) setText(1001, "After \xE9");  // e acute in 1252
  }
  bool onOk() override {
    okRan = true;
    return true;
  }
  std::vector<Command> commands;
  bool okRan = false;
};

// Null when the control is missing or is not a button.
QAbstractButton* button(DialogWindow& w, int id) { return qobject_cast<QAbstractButton*>(w.control(id)); }

TEST_F(QtSmokeTest, FormMirrorsStateBothWaysAndEndsWithOk) {
  FormDialog dialog;
  const int result = runWith(dialog, [&](DialogWindow& w) {
    ASSERT_NE(button(w, 1000), nullptr);
    // One click makes the whole round: widget to handler, handler to state by setText, state back
    // to the label.
    button(w, 1000)->click();
    EXPECT_EQ(dialog.text(1001), "After \xE9");
    EXPECT_EQ(qobject_cast<QLabel*>(w.control(1001))->text(), QString::fromUtf8("After \u00e9"));

    button(w, 1003)->click();
    EXPECT_TRUE(dialog.checked(1003));
    button(w, 1011)->click();
    // The group is asked for by its first button, 1010, and answers with the checked one.
    EXPECT_EQ(dialog.checkedRadio(1010), 1011);
    // A change made by code is not reported as a command: the expected list has no entry for 1010.
    dialog.checkRadio(1010);  // from the handler side back to the widgets
    EXPECT_TRUE(button(w, 1010)->isChecked());
    EXPECT_FALSE(button(w, 1011)->isChecked());

    auto* edit = qobject_cast<QLineEdit*>(w.control(1002));
    // Seven keys are typed but only five Change commands follow; "f" and "g" are refused without
    // one.
    QTest::keyClicks(edit, "abcdefg");  // limit 5
    EXPECT_EQ(dialog.text(1002), "abcde");
    dialog.setEnabled(1002, false);
    EXPECT_FALSE(edit->isEnabled());

    auto* spin = dynamic_cast<UpDownWidget*>(w.control(1020));
    ASSERT_NE(spin, nullptr);
    // One step up and one down arrive as SpinDelta with the values 1 and -1.
    spin->increaseButton()->click();
    spin->decreaseButton()->click();

    // What a real double-click brings: press, release, double-click, release.
    QTest::mouseClick(button(w, 1030), Qt::LeftButton);
    QTest::mouseDClick(button(w, 1030), Qt::LeftButton);
    QTest::mouseRelease(button(w, 1030), Qt::LeftButton);

    const Surface shot = host_->grabWindow(dialog);
    // grab gives device pixels while the window's size is in logical ones, so this comparison
    // needs a device pixel ratio of 1.
    EXPECT_EQ(shot.size(), (Size{w.width(), w.height()}));
    // 200 units times 2 are 400 pixels, and 120 times 15/8 are 225.
    EXPECT_EQ(w.clientArea()->size(), QSize(400, 225));  // 200 x 120 dialog units

    button(w, ID_OK)->click();
  });
  EXPECT_EQ(result, ID_OK);
  EXPECT_TRUE(dialog.okRan);
  // The order is that of the actions above. The double-click on 1030 counts as one Click and one
  // DoubleClick, and the OK button appears only through okRan, not as a command.
  const std::vector<Command> expected = {
      {1000, ControlEvent::Click, 0},      {1003, ControlEvent::Click, 0},      {1011, ControlEvent::Click, 0},
      {1002, ControlEvent::Change, 0},     {1002, ControlEvent::Change, 0},     {1002, ControlEvent::Change, 0},
      {1002, ControlEvent::Change, 0},     {1002, ControlEvent::Change, 0},     {1020, ControlEvent::SpinDelta, 1},
      {1020, ControlEvent::SpinDelta, -1}, {1030, ControlEvent::Click, 0},      {1030, ControlEvent::DoubleClick, 0},
  };
  EXPECT_EQ(dialog.commands, expected);
}

// Checks that the view's model, the view's current line and the dialog's selection stay in step as
// a long list is filled, changed in one line, clicked and replaced.
TEST_F(QtSmokeTest, ListsFillInOneGoAndRewriteOneLine) {
  DialogTemplate t;
  t.id = 501;
  t.caption = "List";
  t.rect = {0, 0, 200, 120};
  t.controls = {controlSpec(1123, ControlKind::ListBox, "", {10, 10, 190, 110}, STYLE_VSCROLL)};
  Dialog dialog(t);
  runWith(dialog, [&](DialogWindow& w) {
    auto* list = qobject_cast<QListView*>(w.control(1123));
    ASSERT_NE(list, nullptr);
    QAbstractItemModel* model = list->model();
    std::vector<std::string> lines;
    for (int i = 1; i <= 32767; ++i) lines.push_back(std::to_string(i) + "\tUnit");
    dialog.setItems(1123, lines);
    // Selections count from 0, so 32766 is the last of the 32767 lines.
    dialog.setSelection(1123, 32766);
    ASSERT_EQ(model->rowCount(), 32767);
    EXPECT_EQ(list->currentIndex().row(), 32766);
    EXPECT_EQ(model->index(0, 0).data().toString(), QString("1\tUnit"));
    // Index 40 is the line numbered 41. Rewriting it must leave the selection at the end of the
    // list alone.
    dialog.setItem(1123, 40, "41\tGuards");
    EXPECT_EQ(model->index(40, 0).data().toString(), QString("41\tGuards"));
    EXPECT_EQ(list->currentIndex().row(), 32766);
    // A click on a line reaches the dialog.
    const QRect second = list->visualRect(model->index(1, 0));
    list->scrollToTop();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(model->index(1, 0)).center());
    EXPECT_EQ(dialog.selection(1123), 1) << second.y();
    // A new list keeps the selected line while the list still has it.
    dialog.setItems(1123, {"a", "b"});
    EXPECT_EQ(model->rowCount(), 2);
    EXPECT_EQ(dialog.selection(1123), 1);
    EXPECT_EQ(list->currentIndex().row(), 1);
    dialog.setItems(1123, {"a"});
    EXPECT_EQ(dialog.selection(1123), -1);
    EXPECT_FALSE(list->selectionModel()->hasSelection());
    dialog.endDialog(ID_OK);
  });
}

// The dialog's text has CR LF line ends and the widget's only LF, and the limit counts the
// dialog's form.
TEST_F(QtSmokeTest, MultiLineFieldsHoldCrLfAndKeepTheirLimit) {
  FormDialog dialog;
  runWith(dialog, [&](DialogWindow& w) {
    auto* edit = qobject_cast<QPlainTextEdit*>(w.control(1040));
    ASSERT_NE(edit, nullptr);
    // These are 4 bytes of the 8 allowed. Return adds 2 for CR LF, "c" and "d" fill the rest, and
    // "e" and "f" are refused, although the widget itself then holds only 6 characters.
    dialog.setText(1040, "a\r\nb");
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("a\nb"));
    // Typing goes in at the caret, so it has to stand after the "b" first.
    edit->moveCursor(QTextCursor::End);
    QTest::keyClick(edit, Qt::Key_Return);
    QTest::keyClicks(edit, "cdef");
    EXPECT_EQ(dialog.text(1040), "a\r\nb\r\ncd");  // 8 bytes
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("a\nb\ncd"));
    dialog.endDialog(ID_CANCEL);
  });
}

// The keys go to the native window handle, not to one widget, so they take the window's own route
// for Escape and Return.
TEST_F(QtSmokeTest, EscapeCancelsAndEnterPressesTheDefaultButton) {
  FormDialog cancelled;
  EXPECT_EQ(runWith(cancelled, [](DialogWindow& w) { QTest::keyClick(w.windowHandle(), Qt::Key_Escape); }),
            ID_CANCEL);
  FormDialog accepted;
  EXPECT_EQ(runWith(accepted, [](DialogWindow& w) { QTest::keyClick(w.windowHandle(), Qt::Key_Return); }), ID_OK);
  // Return has to end the dialog by way of onOk, not merely give the same result.
  EXPECT_TRUE(accepted.okRan);
}

constexpr int kShowTerrain = 32781;
constexpr int kZoom = 32830;
constexpr int kQuit = 32780;

// Built once and kept for the whole program, so the pointer MapWindow hands to Dialog stays valid.
// The two popups have id 0 and are no commands themselves; Zoom Map starts out grayed.
const MenuTemplate& mainMenu() {
  static const MenuTemplate menu = [] {
    MenuTemplate m;
    m.id = 129;
    MenuItemSpec file{0, "&File", false, false, false, false, {{kQuit, "Quit", false, false, false, false, {}}}};
    MenuItemSpec view{0, "&Interface", false, false, false, false,
                      {{kShowTerrain, "Show Terrain\t      T", false, false, false, false, {}},
                       {kZoom, "Zoom Map\t      Z", true, false, true, false, {}}}};
    m.items = {file, view};
    return m;
  }();
  return menu;
}

// Stands for a main window: it has a menu, a client surface and a size the user can change, and it
// records the input that reaches it.
class MapWindow : public Dialog {
 public:
  MapWindow() : Dialog(mapTemplate(), &mainMenu()) {}
  // Static because it is called for the base class's constructor, before the object's own members
  // exist.
  static DialogTemplate mapTemplate() {
    DialogTemplate t;
    t.id = 102;
    t.caption = "Map";
    t.rect = {50, 0, 320, 225};
    t.resizable = true;
    t.hasClientSurface = true;
    t.menuId = 129;
    // In pixels the button starts at 80 x 2 = 160, is 47 x 2 = 94 wide and 9 x 15/8 = 16.875 high,
    // cut to 16. The routing test expects this rectangle.
    t.controls = {controlSpec(1027, ControlKind::PushButton, "REPLAY", {80, 0, 127, 9}, STYLE_NOTIFY),
                  controlSpec(1070, ControlKind::DropDownList, "", {0, 212, 78, 258})};
    return t;
  }
  // More than the template asks for: its 270 x 225 units come to 540 x 421.875 pixels, so this
  // minimum is what the size checks meet.
  Size minimumSize() const override { return {640, 455}; }
  void onPaint() override {
    ++paints;
    surface().fillRect(surface().bounds(), Colour{0, 0, 128});
    // The red square covers 300 to 340 across and 100 to 140 down. The test reads a pixel in its
    // middle, 320,120, and one beside it on the blue, 400,120.
    surface().fillRect({300, 100, 340, 140}, colours::red);
    presentAll();
  }
  // Returning true stops the key here. For Escape that keeps the window from being cancelled; the
  // other keys are recorded and passed on.
  bool onKeyDown(const KeyEvent& key) override {
    keys.push_back(key.key);
    return key.key == vk::ESCAPE;  // swallowed, as the main window does
  }
  void onMenu(int id) override {
    menus.push_back(id);
    if (id == kQuit) endDialog(ID_CANCEL);
  }
  void onMouse(const MouseEvent& mouse) override {
    // Moves are dropped so that one click leaves exactly two entries, press and release.
    if (mouse.kind != MouseEvent::Kind::Move) mice.push_back(mouse);
  }
  int paints = 0;
  std::vector<int> keys;
  std::vector<int> menus;
  std::vector<MouseEvent> mice;
};

// Follows one window through its size, picture, keys, menu, mouse and caption. The handler's
// records are compared after the loop has ended.
TEST_F(QtSmokeTest, MainWindowShowsItsSurfaceAndRoutesKeysMenusAndMouse) {
  MapWindow dialog;
  const int result = runWith(dialog, [&](DialogWindow& w) {
    ClientArea* client = w.clientArea();
    // The minimum size holds from the start and the surface follows the client area.
    EXPECT_GE(client->width(), 640);
    EXPECT_GE(client->height(), 455);
    EXPECT_EQ(dialog.surface().size(), (Size{client->width(), client->height()}));
    EXPECT_GE(dialog.paints, 1);

    const Surface shot = host_->grabWindow(dialog);
    // The picture shows the whole window with its menu bar, so client positions have to be shifted
    // by this origin.
    const QPoint origin = client->mapTo(&w, QPoint(0, 0));
    EXPECT_GT(origin.y(), 0);  // below the menu bar
    EXPECT_EQ(shot.pixel(origin.x() + 320, origin.y() + 120), colours::red);
    EXPECT_EQ(shot.pixel(origin.x() + 400, origin.y() + 120), (Colour{0, 0, 128}));
    // Controls sit on the surface at their dialog-unit places.
    EXPECT_EQ(w.control(1027)->geometry(), QRect(160, 0, 94, 16));

    QWindow* handle = w.windowHandle();
    QTest::keyClick(handle, Qt::Key_T);
    QTest::keyClick(handle, Qt::Key_Comma);
    // The keypad modifier makes this plus vk::ADD and not the plus of the main keyboard.
    QTest::keyClick(handle, Qt::Key_Plus, Qt::KeypadModifier);
    QTest::keyClick(handle, Qt::Key_3);
    QTest::keyClick(handle, Qt::Key_F3);
    QTest::keyClick(handle, Qt::Key_Escape);  // swallowed: the window stays open
    EXPECT_FALSE(dialog.isEnded());

    QAction* zoom = w.menuAction(kZoom);
    ASSERT_NE(zoom, nullptr);
    EXPECT_FALSE(zoom->isEnabled());
    EXPECT_EQ(zoom->text(), QStringLiteral("Zoom Map\t      Z"));
    // Menu state set on the dialog has to show in the Qt action at once, with no return to the
    // loop between.
    dialog.setMenuGrayed(kZoom, false);
    dialog.setMenuChecked(kZoom, true);
    EXPECT_TRUE(zoom->isEnabled());
    EXPECT_TRUE(zoom->isChecked());
    // trigger goes through the same signal as a choice by the user and ends in onMenu. It would do
    // nothing on a disabled action.
    w.menuAction(kShowTerrain)->trigger();

    QTest::mouseClick(client, Qt::RightButton, Qt::ShiftModifier, QPoint(200, 100));

    w.resize(w.width() + 50, w.height() + 40);
    EXPECT_EQ(dialog.surface().size(), (Size{client->width(), client->height()}));
    // Far below the minimum, so the window must refuse to shrink that much.
    w.resize(100, 100);
    EXPECT_GE(client->width(), 640);

    dialog.setCaption("Renamed");
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Renamed"));
    w.menuAction(kQuit)->trigger();
  });
  EXPECT_EQ(result, ID_CANCEL);
  // Escape is in the list although it was swallowed, since the handler sees a key before the
  // window acts on it. F3 is vk::F1 + 2.
  EXPECT_EQ(dialog.keys, (std::vector<int>{'T', vk::OEM_COMMA, vk::ADD, '3', vk::F1 + 2, vk::ESCAPE}));
  EXPECT_EQ(dialog.menus, (std::vector<int>{kShowTerrain, kQuit}));
  ASSERT_EQ(dialog.mice.size(), 2u);
  EXPECT_EQ(dialog.mice[0].kind, MouseEvent::Kind::Down);
  EXPECT_EQ(dialog.mice[0].button, MouseButton::Right);
  EXPECT_TRUE(dialog.mice[0].shift);
  EXPECT_TRUE(dialog.mice[0].rightHeld);
  EXPECT_EQ(dialog.mice[0].x, 200);
  EXPECT_EQ(dialog.mice[0].y, 100);
  EXPECT_EQ(dialog.mice[1].kind, MouseEvent::Kind::Up);
  // On release the held state no longer includes the button that went up.
  EXPECT_FALSE(dialog.mice[1].rightHeld);
}

// The inner dialog runs completely inside the outer one's timer callback, so two loops are active.
// The inner result must be there before the outer window is closed.
TEST_F(QtSmokeTest, ModalDialogsNestAndTheCloseBoxCancels) {
  MapWindow main;
  FormDialog inner;
  int innerResult = 0;
  const int result = runWith(main, [&](DialogWindow& mainWindow) {
    innerResult = runWith(inner, [&](DialogWindow& w) {
      // The main window is visible, so the host picks it as parent for the new one.
      EXPECT_EQ(w.parentWidget(), &mainWindow);
      EXPECT_TRUE(mainWindow.isVisible());
      w.close();
    });
    mainWindow.close();
  });
  EXPECT_EQ(innerResult, ID_CANCEL);
  EXPECT_EQ(result, ID_CANCEL);
}

// What opens in onShown (the identification after a saved game on the command line) opens
// over a window that is already on screen.
TEST_F(QtSmokeTest, OnShownComesOnceTheWindowIsOnScreen) {
  // Uses runModal directly because the dialog ends itself. If onShown never came, the run would
  // not end.
  class Shown : public Dialog {
   public:
    Shown() : Dialog(formTemplate()) {}
    void onInit() override { initialised = true; }
    void onShown() override {
      ++shownCalls;
      const DialogWindow* w = QtSmokeTest::host_->window(*this);
      // Holds only if onInit came first and the window is both on the host's stack and visible.
      visibleWhenShown = initialised && w != nullptr && w->isVisible();
      endDialog(ID_OK);
    }
    bool initialised = false;
    bool visibleWhenShown = false;
    int shownCalls = 0;
  } dialog;
  EXPECT_EQ(host_->runModal(dialog), ID_OK);
  EXPECT_EQ(dialog.shownCalls, 1);
  EXPECT_TRUE(dialog.visibleWhenShown);
}

// A dialog that keeps its place opens at its screen position and reports where it was
// left; one given a point no screen shows opens at the template's place, and so does a
// dialog that does not keep its place.
TEST_F(QtSmokeTest, ADialogOpensAtItsScreenPositionAndReportsWhereItWasLeft) {
  FormDialog moved;
  moved.setKeepsScreenPosition(true);
  moved.setScreenPosition(Point{120, 90});
  runWith(moved, [](DialogWindow& w) {
    EXPECT_EQ(w.pos(), QPoint(120, 90));
    w.move(200, 150);
    w.dialog().endDialog(ID_OK);
  });
  // Moving the window is enough: the place it had when it ended is read back from the dialog.
  EXPECT_EQ(moved.screenPosition().value_or(Point{}), (Point{200, 150}));

  FormDialog lost;
  lost.setKeepsScreenPosition(true);
  // A point left of and above the screens, which placing has to reject.
  lost.setScreenPosition(Point{-30000, -30000});
  runWith(lost, [](DialogWindow& w) {
    EXPECT_NE(w.pos(), QPoint(-30000, -30000));
    w.dialog().endDialog(ID_OK);
  });
  ASSERT_TRUE(lost.screenPosition());
  // The dialog reports the place it really opened at, not the unusable one it was given.
  EXPECT_NE(lost.screenPosition()->x, -30000);

  FormDialog plain;
  plain.setScreenPosition(Point{120, 90});
  runWith(plain, [](DialogWindow& w) {
    EXPECT_NE(w.pos(), QPoint(120, 90));
    w.move(200, 150);
    w.dialog().endDialog(ID_OK);
  });
  // The window was moved to 200,150, yet the stored point is the one set before the run: it was
  // neither used nor overwritten.
  EXPECT_EQ(plain.screenPosition().value_or(Point{}), (Point{120, 90}));
}

TEST_F(QtSmokeTest, MessageBoxShowsTextAndCaptionAndAnswers) {
  QString title, text;
  // Queued first because messageBox blocks. It fires in the box's own loop, where the box is the
  // active modal widget, and its click lets the call return.
  host_->startTimer(0, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    ASSERT_NE(box, nullptr);
    title = box->windowTitle();
    text = box->text();
    box->button(QMessageBox::No)->click();
  });
  EXPECT_EQ(host_->messageBox("Quit without saving \x93now\x94?", "", MessageIcon::Question, MessageButtons::YesNo),
            MessageAnswer::No);
  EXPECT_EQ(title, QStringLiteral("BRX2"));  // an empty caption is the program's
  // The bytes 0x93 and 0x94 are the curly quotation marks of Windows-1252, U+201C and U+201D.
  EXPECT_EQ(text, QString::fromUtf8("Quit without saving \u201cnow\u201d?"));
}

TEST_F(QtSmokeTest, FileDialogStartsWhereAskedAndReturnsThePathOrCancel) {
  const std::filesystem::path game = help_ / "game.kzs";
  // The request demands an existing file, so one is made before the dialog is asked to accept it.
  std::ofstream(game) << "x";
  FileDialogRequest request;
  request.title = "Load";
  request.filters = {{"BRX Saved Games(*.kzs)", "*.kzs"}, {"All Files", "*.*"}};
  request.initialFolder = help_.string();
  request.fileMustExist = true;
  QString title, folder;
  QStringList filters;
  host_->startTimer(0, [&] {
    auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    ASSERT_NE(dialog, nullptr);
    title = dialog->windowTitle();
    folder = dialog->directory().absolutePath();
    filters = dialog->nameFilters();
    dialog->selectFile(QString::fromStdString(game.string()));
    // accept is protected in QFileDialog but public in QDialog; the cast makes the call possible,
    // and being virtual it still runs the file dialog's version.
    static_cast<QDialog*>(dialog)->accept();  // QFileDialog::accept checks the choice
  });
  const FileDialogResult chosen = host_->fileDialog(request);
  EXPECT_EQ(title, QStringLiteral("Load"));
  EXPECT_EQ(folder, QString::fromStdString(help_.string()));
  // The pattern already in the first label is not repeated, and "*.*" becomes "*", which also
  // matches names without a dot.
  EXPECT_EQ(filters, (QStringList{QStringLiteral("BRX Saved Games (*.kzs)"), QStringLiteral("All Files (*)")}));
  EXPECT_TRUE(chosen.accepted);
  EXPECT_EQ(chosen.path, game.string());

  host_->startTimer(0, [] { qobject_cast<QFileDialog*>(QApplication::activeModalWidget())->reject(); });
  const FileDialogResult cancelled = host_->fileDialog(request);
  EXPECT_FALSE(cancelled.accepted);
  EXPECT_EQ(cancelled.errorCode, 0u);
}

TEST_F(QtSmokeTest, HelpOpensTheContextPageOrTheIndex) {
  host_->showHelp(27);
  auto* browser = qobject_cast<QTextBrowser*>(host_->helpWindow());
  ASSERT_NE(browser, nullptr);
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Define Dice")));
  // No 99.html exists, so the index appears, and it does so in the same browser window as before.
  host_->showHelp(99);
  EXPECT_TRUE(browser->toPlainText().contains(QStringLiteral("Index page")));
  browser->close();
}

// The sum tells the cases apart: 1 is right, 2 or more means the timer repeated, and 100 or more
// means the cancelled one fired.
TEST_F(QtSmokeTest, TimersFireOnceAndCancelledOnesNever) {
  int fired = 0;
  const int cancelled = host_->startTimer(5, [&] { fired += 100; });
  host_->startTimer(5, [&] { ++fired; });
  host_->cancelTimer(cancelled);
  // 40 milliseconds are eight periods of the 5 millisecond timer, enough for a repeating one to
  // show itself.
  host_->sleep(40);
  EXPECT_EQ(fired, 1);
}

// The desktop's mail handler through a stand-in on PATH: one that hands the mail on, one
// that finds no mail program (exit 3, as xdg-email does), and none at all.
TEST_F(QtSmokeTest, AMailHandlerThatFailsIsAFailure) {
  const std::filesystem::path bin = help_ / "bin";
  std::filesystem::create_directories(bin);
  const std::filesystem::path handler = bin / "xdg-email", seen = help_ / "mail-args";
  const std::string path = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", bin.c_str(), 1);
  const MailMessage mail{"BRX move", "line 1\r\nline 2\r\n", ""};
  for (const int status : {0, 3}) {
    // The script writes each argument followed by '|', so their borders can be checked. It uses
    // only the shell's built-in commands, as PATH leads to no others.
    std::ofstream(handler) << "#!/bin/sh\nfor a in \"$@\"; do printf '%s|' \"$a\"; done > " << seen.string()
                           << "\necho 'xdg-email: no method available' >&2\nexit " << status << "\n";
    // A newly written file is not executable, and without this the handler could not start.
    std::filesystem::permissions(handler, std::filesystem::perms::owner_all);
    EXPECT_EQ(host_->composeMail(mail), status == 0) << status;
  }
  std::string args;
  // The body has line breaks in it, so reading stops at a null character, which the file does not
  // contain, and takes in the whole file.
  std::getline(std::ifstream(seen), args, '\0');
  // The body's CR LF line ends reach the handler as LF.
  EXPECT_EQ(args, "--utf8|--subject|BRX move|--body|line 1\nline 2\n|");
  std::filesystem::remove(handler);
  // With the script gone nothing can be started, which must count as a failure as well.
  EXPECT_FALSE(host_->composeMail(mail));
  ::setenv("PATH", path.c_str(), 1);
}

// The modifier decides between keys that share a Qt code: plus on the keypad is vk::ADD, a shifted
// plus on the main keyboard is vk::OEM_PLUS. Shifted symbols give the code of their key, so '!' is
// '1', and Alt alone has no code.
TEST(QtKeys, QtKeysBecomeTheProgramsCodes) {
  struct Case {
    int qtKey;
    Qt::KeyboardModifiers mods;
    int vk;
  };
  const Case cases[] = {
      {Qt::Key_A, {}, 'A'},
      {Qt::Key_Z, Qt::ShiftModifier, 'Z'},
      {Qt::Key_1, {}, '1'},
      {Qt::Key_Exclam, Qt::ShiftModifier, '1'},
      {Qt::Key_1, Qt::KeypadModifier, vk::NUMPAD0 + 1},
      {Qt::Key_Plus, Qt::KeypadModifier, vk::ADD},
      {Qt::Key_Plus, Qt::ShiftModifier, vk::OEM_PLUS},
      {Qt::Key_Equal, {}, vk::OEM_PLUS},
      {Qt::Key_Minus, Qt::KeypadModifier, vk::SUBTRACT},
      {Qt::Key_Less, Qt::ShiftModifier, vk::OEM_COMMA},
      {Qt::Key_Period, {}, vk::OEM_PERIOD},
      {Qt::Key_Left, {}, vk::LEFT},
      {Qt::Key_Down, Qt::KeypadModifier, vk::DOWN},
      {Qt::Key_Enter, Qt::KeypadModifier, vk::RETURN},
      {Qt::Key_Backtab, Qt::ShiftModifier, vk::TAB},
      {Qt::Key_F12, {}, vk::F1 + 11},
      {Qt::Key_Space, {}, vk::SPACE},
      {Qt::Key_Alt, {}, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(vkFromQtKey(c.qtKey, c.mods), c.vk) << "Qt key 0x" << std::hex << c.qtKey;
}

TEST(QtFileDialog, FiltersBecomeQtNameFilters) {
  EXPECT_EQ(qtNameFilter({"BRX Modules(*.kzf)", "*.kzf"}), QStringLiteral("BRX Modules (*.kzf)"));
  EXPECT_EQ(qtNameFilter({"All Files", "*.*"}), QStringLiteral("All Files (*)"));
  // The ';' between patterns becomes a space, the separator Qt's filter list uses.
  EXPECT_EQ(qtNameFilter({"Pictures", "*.bmp;*.dib"}), QStringLiteral("Pictures (*.bmp *.dib)"));
  EXPECT_EQ(qtNameFilter({"", ""}), QStringLiteral("* (*)"));
}

TEST_F(QtSmokeTest, DialogFontFitsTheStackButtonPlaceholder) {
  const QFontMetrics metrics(dialogFont());
  EXPECT_TRUE(QFontInfo(dialogFont()).fixedPitch());
  // 15 characters must fit in 122 pixels, so a cell is at most 8 pixels wide: 120 fit, while 9
  // would need 135. The lower bound of 90 asks for at least 6.
  EXPECT_LE(metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWgWW CM")), 130 - 8);
  EXPECT_GE(metrics.horizontalAdvance(QStringLiteral("WWWWWWWWWgWW CM")), 90);
}

}  // namespace
}  // namespace brx
