/*
 * Runs the programs' dialogs, message boxes, timers, help, clipboard and mail on Qt widgets.
 * Running dialogs form a stack, innermost last: runModal pushes a window and takes it off on every
 * way out, and new boxes and timers find their owner there. Timers pass from Qt through
 * TimerObject to Impl::fired, which turns Qt's repeating timers into single shots. The window,
 * grab and send methods look a dialog up in the same stack by its address, so they work only while
 * it runs.
 */
#include "platform/qt/qt_host.h"

#include <QApplication>
#include <QClipboard>
#include <QCursor>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QMessageBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QWindow>
#include <QMouseEvent>
#include <QPixmap>
#include <QProcess>
#include <QScreen>
#include <QStringList>
#include <QTextBrowser>
#include <QTimer>
#include <QTimerEvent>
#include <algorithm>
#include <cstring>
#include <map>
#include <optional>
#include <vector>

#include "platform/dialog.h"
#include "platform/mail_command.h"
#include "platform/window_settings.h"
#include "platform/qt/qt_client_area.h"
#include "platform/qt/qt_dialog_window.h"
#include "platform/qt/qt_file_dialog.h"
#include "platform/qt/qt_help_viewer.h"
#include "platform/qt/qt_keys.h"
#include "platform/qt/qt_text.h"

namespace brx {

namespace {
// How long the mail handler may take to start and to hand the message on.
constexpr int MAIL_HANDLER_WAIT_MS = 2000;
}  // namespace

namespace {

// Receives the Qt timers behind Host::startTimer.
class TimerObject final : public QObject {
 public:
  explicit TimerObject(std::function<void(int)> fired) : fired_(std::move(fired)) {}

 protected:
  // The id passed on is Qt's own, not the one startTimer gave its caller; Impl::fired matches the
  // two.
  void timerEvent(QTimerEvent* event) override { fired_(event->timerId()); }

 private:
  std::function<void(int)> fired_;
};

// There is no default case, so that a compiler can warn when an icon is added; the last return
// serves a value outside the enumeration.
QMessageBox::Icon qtIcon(MessageIcon icon) {
  switch (icon) {
    case MessageIcon::None: return QMessageBox::NoIcon;
    case MessageIcon::Information: return QMessageBox::Information;
    case MessageIcon::Warning: return QMessageBox::Warning;
    case MessageIcon::Error: return QMessageBox::Critical;
    case MessageIcon::Question: return QMessageBox::Question;
  }
  return QMessageBox::NoIcon;
}

// Screens at least this large (in the screen's own scaled pixels) open a new player at 2 x.
constexpr int FIRST_ZOOM_2_WIDTH = 1400;
// Both limits must be met: 1920 x 1040 free pixels give 2 x, while 1600 x 800 is wide enough but
// too low.
constexpr int FIRST_ZOOM_2_HEIGHT = 850;

}  // namespace

// Members die in reverse order of declaration, so a new member that needs the application object
// must stand below `app`.
struct QtHost::Impl {
  // The map's key is the id callers hold. `owner` is null for a timer started while no dialog was
  // running.
  struct Timer {
    int qtId = 0;
    const Dialog* owner = nullptr;
    std::function<void()> callback;
  };

  // QApplication keeps a reference to the argc it is given, so this copy is declared ahead of
  // `app` and outlives it.
  int argc = 0;
  std::unique_ptr<QApplication> app;  // first in, last out: every widget dies before it
  QtHostOptions options;
  SystemClock clock;
  // The windows are locals of runModal and are not owned here.
  std::vector<DialogWindow*> running;  // innermost last
  std::unique_ptr<TimerObject> timerObject;
  std::map<int, Timer> timers;
  // Starts at 1 because startTimer returns 0 for failure.
  int nextTimerId = 1;
  int waitDepth = 0;
  std::unique_ptr<HelpViewer> help;

  // Kills the Qt timer first, since it would otherwise go on repeating. The entry is then moved
  // out and erased before the callback runs, because the callback may start or cancel timers or
  // run a whole nested dialog, any of which can change the map.
  void fired(int qtId) {
    const auto it = std::find_if(timers.begin(), timers.end(), [&](const auto& t) { return t.second.qtId == qtId; });
    timerObject->killTimer(qtId);
    if (it == timers.end()) return;
    std::function<void()> callback = std::move(it->second.callback);
    timers.erase(it);
    if (callback) callback();
  }

  // The window new dialogs and boxes belong to: the innermost one still on screen.
  QWidget* owner() const {
    // A dialog still in onInit is already on the stack but not yet shown, so a box it opens
    // belongs to the visible window below it.
    for (auto it = running.rbegin(); it != running.rend(); ++it)
      if ((*it)->isVisible()) return *it;
    return running.empty() ? nullptr : running.back();
  }

  QString defaultCaption() const {
    return options.applicationName.empty() ? QApplication::applicationName() : toQt(options.applicationName);
  }
};

// The order matters: the rounding policy has to be set before the application object exists, and
// the timer object needs that object for its events. If an application object is already there,
// `app` stays null and the host neither changes its scaling nor deletes it.
QtHost::QtHost(int& argc, char** argv, QtHostOptions options) : impl_(std::make_unique<Impl>()) {
  impl_->argc = argc;
  // On a screen of higher density everything is drawn at a whole multiple, so that the
  // programs' pixel pictures stay crisp (1.5 becomes 2); the user's own choice stands.
  if (!QApplication::instance() && qEnvironmentVariableIsEmpty("QT_SCALE_FACTOR_ROUNDING_POLICY"))
    QGuiApplication::setHighDpiScaleFactorRoundingPolicy(Qt::HighDpiScaleFactorRoundingPolicy::Round);
  if (!QApplication::instance()) impl_->app = std::make_unique<QApplication>(impl_->argc, argv);
  // Qt takes the arguments it understands out of the list, so the caller gets the shortened count.
  argc = impl_->argc;
  // Windows come and go between the programs' modal loops; none of that ends the program.
  QApplication::setQuitOnLastWindowClosed(false);
  // Read from the parameter before the next line moves it away.
  if (!options.applicationName.empty()) QApplication::setApplicationName(toQt(options.applicationName));
  impl_->options = std::move(options);
  impl_->timerObject = std::make_unique<TimerObject>([this](int qtId) { impl_->fired(qtId); });
}

// The help window is a widget and must go while the application object lives. The last loop undoes
// wait cursors still on, which matters when the application object outlives the host.
QtHost::~QtHost() {
  impl_->help.reset();
  for (const auto& [id, timer] : impl_->timers) impl_->timerObject->killTimer(timer.qtId);
  impl_->timers.clear();
  impl_->timerObject.reset();
  while (impl_->waitDepth > 0) setWaitCursor(false);
}

// Runs a dialog from beginRun to its result, blocking the caller while events go on. Calls nest: a
// handler or timer callback of one dialog may run another, which then sits above it on the stack.
int QtHost::runModal(Dialog& dialog) {
  dialog.beginRun(this);
  // owner() is asked before this window joins the stack, so the parent is a dialog below it.
  DialogWindow window(dialog, impl_->owner());
  impl_->running.push_back(&window);
  // Declared after `window`, so it is destroyed first and the stack never holds a pointer to a
  // dead window. Being a destructor, it also runs when an exception leaves runModal.
  struct Leave {
    Impl& impl;
    const Dialog& dialog;
    ~Leave() {
      impl.running.pop_back();
      // Timers die with the dialog that set them, as window timers do.
      for (auto it = impl.timers.begin(); it != impl.timers.end();) {
        if (it->second.owner == &dialog) {
          impl.timerObject->killTimer(it->second.qtId);
          it = impl.timers.erase(it);
        } else {
          ++it;
        }
      }
    }
  } leave{*impl_, dialog};

  // Main windows come back where, as large and as zoomed as they were left.
  const bool remembered = dialog.dialogTemplate().hasClientSurface && dialog.dialogTemplate().resizable &&
                          !impl_->options.programFolder.empty() && !impl_->options.applicationName.empty();
  // Stays empty for dialogs that are not remembered; reading and writing below depend on the same
  // flag.
  const std::string settingsPath =
      remembered ? windowSettingsPath(impl_->options.programFolder, impl_->options.applicationName) : std::string();
  if (remembered) {
    const std::optional<WindowSettings> settings = readWindowSettings(settingsPath);
    if (settings) {
      // Only the zoom factor is replaced; the origin stays as the dialog set it.
      dialog.setZoom({dialog.zoom().origin, settings->zoom});
      if (!settings->geometry.empty())
        window.setRememberedGeometry(QByteArray::fromBase64(QByteArray::fromStdString(settings->geometry)));
    }
    window.setOpenLarge(true);
    // The first time, a screen with room for it shows the map at 2 x: 19 x 16-pixel
    // counters are small on today's screens.
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!settings && screen && screen->availableGeometry().width() >= FIRST_ZOOM_2_WIDTH &&
        screen->availableGeometry().height() >= FIRST_ZOOM_2_HEIGHT)
      dialog.setZoom({dialog.zoom().origin, 2});
  }

  // The handler may end the dialog here. Then the loop is never entered, and the wasShown test
  // keeps an unseen window from overwriting the stored place.
  dialog.onInit();
  if (!dialog.isEnded()) window.run();
  if (remembered && window.wasShown()) {
    WindowSettings settings;
    // saveGeometry gives binary bytes; base64 makes them text, and the reading above reverses it.
    settings.geometry = window.saveGeometry().toBase64().toStdString();
    settings.zoom = dialog.zoom().factor;
    // Losing the window's place is not worth a message.
    writeWindowSettings(settingsPath, settings);
  }
  // Only the application quitting leaves the loop of a dialog that has not ended.
  if (!dialog.isEnded()) dialog.endDialog(ID_CANCEL);
  return dialog.result();
}

// Shows the box in a nested event loop, so timers can fire before it returns.
MessageAnswer QtHost::messageBox(std::string_view text, std::string_view caption, MessageIcon icon,
                                 MessageButtons buttons) {
  QWidget* owner = impl_->owner();
  QMessageBox box(qtIcon(icon), caption.empty() ? impl_->defaultCaption() : toQt(caption), toQt(text),
                  QMessageBox::NoButton, owner);
  // Without this Qt would guess the format and could read a text with tags in it as markup.
  box.setTextFormat(Qt::PlainText);
  // Blocks only the owner's chain of windows, which leaves the help window usable. With no owner,
  // exec makes the box modal to the whole application.
  if (owner) box.setWindowModality(Qt::WindowModal);
  QMessageBox::StandardButtons set;
  QMessageBox::StandardButton first = QMessageBox::Ok;
  switch (buttons) {
    case MessageButtons::Ok: set = QMessageBox::Ok; break;
    case MessageButtons::OkCancel: set = QMessageBox::Ok | QMessageBox::Cancel; break;
    case MessageButtons::YesNo:
      set = QMessageBox::Yes | QMessageBox::No;
      first = QMessageBox::Yes;
      break;
    case MessageButtons::YesNoCancel:
      set = QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel;
      first = QMessageBox::Yes;
      break;
  }
  box.setStandardButtons(set);
  box.setDefaultButton(first);
  box.exec();
  // With no clicked button this yields NoButton, which falls to the default and on to the second
  // switch.
  switch (box.standardButton(box.clickedButton())) {
    case QMessageBox::Ok: return MessageAnswer::Ok;
    case QMessageBox::Yes: return MessageAnswer::Yes;
    case QMessageBox::No: return MessageAnswer::No;
    case QMessageBox::Cancel: return MessageAnswer::Cancel;
    default: break;
  }
  // Closed without a button: the box's way out.
  switch (buttons) {
    case MessageButtons::Ok: return MessageAnswer::Ok;
    case MessageButtons::YesNo: return MessageAnswer::No;
    default: return MessageAnswer::Cancel;
  }
}

FileDialogResult QtHost::fileDialog(const FileDialogRequest& request) {
  return runFileDialog(impl_->owner(), request);
}

// Calls back once after `ms` milliseconds, a negative time counting as 0. Returns an id for
// cancelTimer, or 0 when Qt gives no timer.
int QtHost::startTimer(int ms, std::function<void()> callback) {
  const int qtId = impl_->timerObject->startTimer(std::max(ms, 0), Qt::PreciseTimer);
  if (qtId == 0) return 0;
  const int id = impl_->nextTimerId++;
  // The innermost dialog owns the timer even while it is still in onInit. Without an owner the
  // timer outlasts every dialog, until it fires, is cancelled or the host goes.
  const Dialog* owner = impl_->running.empty() ? nullptr : &impl_->running.back()->dialog();
  impl_->timers[id] = {qtId, owner, std::move(callback)};
  return id;
}

// An id that has fired, was cancelled or died with its dialog is no longer in the map and is
// ignored.
void QtHost::cancelTimer(int id) {
  const auto it = impl_->timers.find(id);
  if (it == impl_->timers.end()) return;
  impl_->timerObject->killTimer(it->second.qtId);
  impl_->timers.erase(it);
}

void QtHost::sleep(int ms) {
  // Windows repaint and timers run; what the user does waits until the sleep is over.
  QEventLoop loop;
  QTimer timer;
  timer.setSingleShot(true);
  timer.setTimerType(Qt::PreciseTimer);
  QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
  // Even 0 makes a pass through the loop, since the timeout arrives only there.
  timer.start(std::max(ms, 0));
  loop.exec(QEventLoop::ExcludeUserInputEvents);
}

// Calls nest. With on, on, off, off the cursor is set by the first and restored by the last; an
// extra off is ignored, as it could otherwise remove an override cursor set by someone else.
void QtHost::setWaitCursor(bool on) {
  if (on) {
    if (impl_->waitDepth++ == 0) QApplication::setOverrideCursor(Qt::WaitCursor);
  } else if (impl_->waitDepth > 0) {
    if (--impl_->waitDepth == 0) QApplication::restoreOverrideCursor();
  }
}

void QtHost::setCursorShape(const Dialog& dialog, CursorShape shape) {
  DialogWindow* w = window(dialog);
  if (!w || !w->clientArea()) return;
  switch (shape) {
    // Unsetting lets the client area take its parent's cursor again.
    case CursorShape::Normal: w->clientArea()->unsetCursor(); break;
    case CursorShape::Fill: w->clientArea()->setCursor(Qt::PointingHandCursor); break;
    case CursorShape::Pick: w->clientArea()->setCursor(Qt::CrossCursor); break;
  }
}

void QtHost::beep() { QApplication::beep(); }

// The viewer is made at the first request and kept for later ones.
void QtHost::showHelp(int context) {
  if (!impl_->help)
    impl_->help = std::make_unique<HelpViewer>(impl_->options.helpFolder,
                                               impl_->defaultCaption() + QStringLiteral(" Help"));
  impl_->help->show(context);
}

std::string QtHost::programFolder() const { return impl_->options.programFolder; }

Clock& QtHost::clock() { return impl_->clock; }

std::string QtHost::clipboardText() { return fromQt(QGuiApplication::clipboard()->text()); }

void QtHost::setClipboardText(std::string_view text) { QGuiApplication::clipboard()->setText(toQt(text)); }

// Returns false when the handler does not start, crashes or reports an error. It blocks for up to
// 2 seconds at each of the two waits, 4 in all.
bool QtHost::composeMail(const MailMessage& message) {
  const std::vector<std::string> command = mailCommandLine(message);
  QStringList args;
  // Starts at 1 because the first element is the program itself; the list must therefore never be
  // empty.
  for (size_t i = 1; i < command.size(); ++i) args << QString::fromStdString(command[i]);
  // The handler hands the message to a mail program and ends; without one it ends at once
  // with an error status, which is the only sign of it (its words go nowhere a user looks).
  auto* handler = new QProcess;
  handler->setStandardOutputFile(QProcess::nullDevice());
  handler->setStandardErrorFile(QProcess::nullDevice());
  handler->start(QString::fromStdString(command.front()), args);
  if (!handler->waitForStarted(MAIL_HANDLER_WAIT_MS)) {
    delete handler;
    return false;
  }
  if (handler->waitForFinished(MAIL_HANDLER_WAIT_MS)) {
    const bool handed = handler->exitStatus() == QProcess::NormalExit && handler->exitCode() == 0;
    delete handler;
    return handed;
  }
  // Still running: it became the mail program. It is never deleted while it runs, so that
  // it outlives the player if it must.
  QObject::connect(handler, &QProcess::finished, handler, &QObject::deleteLater);
  return true;
}

DialogWindow* QtHost::window(const Dialog& dialog) const {
  for (DialogWindow* w : impl_->running)
    if (&w->dialog() == &dialog) return w;
  return nullptr;
}

Surface QtHost::grabWindow(const Dialog& dialog) const {
  DialogWindow* w = window(dialog);
  if (!w) return {};
  // RGB32 has four bytes to a pixel, so a row 400 pixels wide is 1600 bytes. Copying row by row
  // keeps any padding at the end of QImage's lines out of the surface.
  const QImage image = w->grab().toImage().convertToFormat(QImage::Format_RGB32);
  Surface out(image.width(), image.height());
  for (int y = 0; y < image.height(); ++y) {
    std::memcpy(out.row(y), image.constScanLine(y), static_cast<size_t>(image.width()) * 4);
  }
  return out;
}

bool QtHost::saveWindowPng(const Dialog& dialog, const std::string& path) const {
  DialogWindow* w = window(dialog);
  return w && w->grab().save(QFile::decodeName(path.c_str()), "PNG");
}

// Delivers the event at once, so the dialog's handler has run when this returns. The result is
// whether the event was accepted.
bool QtHost::sendMouse(const Dialog& dialog, const MouseEvent& mouse) const {
  DialogWindow* w = window(dialog);
  if (!w || !w->clientArea()) return false;
  QWidget* client = w->clientArea();
  const QPointF at(mouse.x, mouse.y);
  const Qt::MouseButton button = mouse.button == MouseButton::Left    ? Qt::LeftButton
                                 : mouse.button == MouseButton::Right ? Qt::RightButton
                                                                      : Qt::NoButton;
  // The held buttons are taken as the caller gives them, not worked out from `button` or `kind`.
  Qt::MouseButtons held;
  if (mouse.leftHeld) held |= Qt::LeftButton;
  if (mouse.rightHeld) held |= Qt::RightButton;
  QEvent::Type type = QEvent::MouseMove;
  switch (mouse.kind) {
    case MouseEvent::Kind::Move: type = QEvent::MouseMove; break;
    case MouseEvent::Kind::Down: type = QEvent::MouseButtonPress; break;
    case MouseEvent::Kind::Up: type = QEvent::MouseButtonRelease; break;
    case MouseEvent::Kind::DoubleClick: type = QEvent::MouseButtonDblClick; break;
  }
  QMouseEvent event(type, at, client->mapToGlobal(at), button, held, Qt::NoModifier);
  return QApplication::sendEvent(client, &event);
}

// Turns the code back into a Qt key. Returns false, sending nothing, for a code outside the table,
// the function keys, letters and digits.
bool QtHost::sendKey(const Dialog& dialog, int key) const {
  DialogWindow* w = window(dialog);
  if (!w || !w->windowHandle()) return false;
  static const int QT_KEYS[] = {Qt::Key_Escape, Qt::Key_Tab,    Qt::Key_Return, Qt::Key_Space,   Qt::Key_Left,
                                Qt::Key_Right,  Qt::Key_Up,     Qt::Key_Down,   Qt::Key_Home,    Qt::Key_End,
                                Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_Backspace, Qt::Key_Delete};
  int qtKey = 0;
  // Searches vkFromQtKey backwards by trying candidates, so the two directions cannot drift apart.
  for (const int candidate : QT_KEYS)
    if (vkFromQtKey(candidate, Qt::NoModifier) == key) qtKey = candidate;
  // Function keys are consecutive in both numberings: vk::F1 + 2 becomes Qt::Key_F1 + 2, which is
  // F3.
  if (key >= vk::F1 && key < vk::F1 + 12) qtKey = Qt::Key_F1 + (key - vk::F1);
  // Qt's codes for capital letters and digits are their ASCII values.
  if ((key >= 'A' && key <= 'Z') || (key >= '0' && key <= '9')) qtKey = key;
  if (qtKey == 0) return false;
  QKeyEvent press(QEvent::KeyPress, qtKey, Qt::NoModifier);
  QApplication::sendEvent(w->windowHandle(), &press);
  // The press may have ended the dialog and taken its window away.
  if (DialogWindow* still = window(dialog); still && still->windowHandle()) {
    QKeyEvent release(QEvent::KeyRelease, qtKey, Qt::NoModifier);
    QApplication::sendEvent(still->windowHandle(), &release);
  }
  return true;
}

// Works on single-line edits only; another kind of control, or a dialog not running, gives false.
bool QtHost::typeInto(const Dialog& dialog, int id, std::string_view text, int backspaces) const {
  DialogWindow* w = window(dialog);
  auto* edit = w ? qobject_cast<QLineEdit*>(w->control(id)) : nullptr;
  if (!edit) return false;
  edit->setFocus();
  // Moves the caret to the end and drops the selection, so the first Backspace removes one
  // character and not all the selected text.
  edit->end(false);
  auto send = [edit](int key, const QString& chars) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, chars);
    QApplication::sendEvent(edit, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, chars);
    QApplication::sendEvent(edit, &release);
  };
  for (int i = 0; i < backspaces; ++i) send(Qt::Key_Backspace, {});
  // The key code is the capital letter and the text the character itself: 'a' goes as Key_A with
  // "a", and the edit inserts the text.
  for (const QChar c : toQt(text)) send(c.toUpper().unicode(), QString(c));
  return true;
}

Dialog* QtHost::innermostDialog() const {
  return impl_->running.empty() ? nullptr : &impl_->running.back()->dialog();
}

std::optional<Point> QtHost::windowPosition(const Dialog& dialog) const {
  const DialogWindow* w = window(dialog);
  if (!w) return std::nullopt;
  return Point{w->pos().x(), w->pos().y()};
}

bool QtHost::moveWindow(const Dialog& dialog, Point topLeft) const {
  DialogWindow* w = window(dialog);
  if (!w) return false;
  w->move(topLeft.x, topLeft.y);
  return true;
}

QWidget* QtHost::helpWindow() const { return impl_->help ? impl_->help->browser() : nullptr; }

}  // namespace brx
