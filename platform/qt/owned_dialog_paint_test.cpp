// Owned dialogs and message boxes on a real X server (Xvfb, with and without a window
// manager, on a loaded machine): each one, captured from the root window a moment after it
// opens, shows its face and not the black of a window that missed its first paint. Run by
// scripts/x11_dialog_test.sh, which starts the server.

#include <QApplication>
#include <QImage>
#include <QMessageBox>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "platform/dialog.h"
#include "platform/qt/qt_dialog_window.h"
#include "platform/qt/qt_host.h"

namespace brx {
namespace {

constexpr int DIALOGS = 12;       // owned dialogs and message boxes each
constexpr int CAPTURE_MS = 250;   // how long after opening the screen is captured

// The root window as the X server holds it, by GetImage on the root: what is on the screen,
// not what a window holds in its own buffer. (xwd -root is not used: where a window lies
// over another one, it writes black for a window that is drawn.)
struct Screenshot {
  QImage image;
  int width = 0, height = 0;
  uint32_t at(int x, int y) const { return image.pixel(x, y) & 0xFFFFFF; }
};

std::optional<Screenshot> captureRoot(std::string& why) {
  QScreen* screen = QGuiApplication::primaryScreen();
  const QImage image = screen ? screen->grabWindow(0).toImage().convertToFormat(QImage::Format_RGB32) : QImage();
  if (image.isNull()) {
    why = "the root window could not be read";
    return std::nullopt;
  }
  return Screenshot{image, image.width(), image.height()};
}

// The share of black pixels inside a window's client area, a few pixels in from its edge.
double blackShare(const Screenshot& s, const QRect& area) {
  const QRect inside = area.adjusted(4, 4, -4, -4).intersected(QRect(0, 0, s.width, s.height));
  if (inside.isEmpty()) return 1;
  long black = 0, all = 0;
  for (int y = inside.top(); y <= inside.bottom(); y += 2)
    for (int x = inside.left(); x <= inside.right(); x += 2, ++all) black += s.at(x, y) == 0;
  return static_cast<double>(black) / static_cast<double>(all);
}

ControlSpec control(int id, ControlKind kind, std::string text, Rect rect) {
  ControlSpec c;
  c.id = id;
  c.kind = kind;
  c.text = std::move(text);
  c.rect = rect;
  return c;
}

DialogTemplate ownerTemplate() {
  DialogTemplate t;
  t.id = 900;
  t.caption = "Owner";
  t.rect = {0, 0, 400, 260};
  t.hasClientSurface = true;
  return t;
}

DialogTemplate ownedTemplate(int n) {
  DialogTemplate t;
  t.id = 901;
  t.caption = "Owned " + std::to_string(n);
  // Placed over the owner, as the program's dialogs are, one a little below the last.
  t.rect = {20 + 4 * (n % 8), 20 + 4 * (n % 8), 220, 140};
  t.controls = {
      control(1001, ControlKind::Label, "A dialog with an owner window", {10, 10, 200, 22}),
      control(1002, ControlKind::Edit, "text", {10, 30, 150, 42}),
      control(1003, ControlKind::CheckBox, "Tick", {10, 50, 100, 62}),
      control(ID_OK, ControlKind::DefaultButton, "OK", {60, 100, 110, 114}),
      control(ID_CANCEL, ControlKind::PushButton, "Cancel", {120, 100, 170, 114}),
  };
  return t;
}

class OwnedDialogPaint : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    static int argc = 1;
    static char name[] = "owned_dialog_paint_test";
    static char* argv[] = {name, nullptr};
    host_ = new QtHost(argc, argv, {"/tmp/", "/tmp/", "BRX2"});
  }
  static void TearDownTestSuite() {
    delete host_;
    host_ = nullptr;
  }
  static QtHost* host_;
};
QtHost* OwnedDialogPaint::host_ = nullptr;

// Spins on every core but one for as long as it lives: the busy machine the fault showed on.
class Load {
 public:
  Load() {
    const unsigned cores = std::max(2u, std::thread::hardware_concurrency());
    for (unsigned i = 0; i + 1 < std::min(cores, 5u); ++i)
      spinners_.emplace_back([this] {
        volatile uint64_t n = 0;
        while (!stop_) n = n + 1;
      });
  }
  ~Load() {
    stop_ = true;
    for (std::thread& t : spinners_) t.join();
  }

 private:
  std::atomic<bool> stop_{false};
  std::vector<std::thread> spinners_;
};

TEST_F(OwnedDialogPaint, EveryOwnedDialogAndMessageBoxIsOnScreenAMomentAfterItOpens) {
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X server (QT_QPA_PLATFORM=xcb)";
  const Load load;
  Dialog owner(ownerTemplate());
  std::vector<std::string> black;
  int seen = 0;
  host_->startTimer(0, [&] {
    owner.surface().fillRect(owner.surface().bounds(), Colour{200, 200, 120});
    for (int n = 0; n < DIALOGS; ++n) {
      Dialog owned(ownedTemplate(n));
      host_->startTimer(CAPTURE_MS, [&, n] {
        DialogWindow* w = host_->window(owned);
        std::string why;
        const std::optional<Screenshot> shot = captureRoot(why);
        owned.endDialog(ID_OK);
        ASSERT_TRUE(shot) << why;
        ++seen;
        if (w && blackShare(*shot, w->geometry()) > 0.5) black.push_back("dialog " + std::to_string(n));
      });
      host_->runModal(owned);

      // A message box of the owner, closed from the owner's timer.
      host_->startTimer(CAPTURE_MS, [&, n] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        std::string why;
        const std::optional<Screenshot> shot = captureRoot(why);
        const QRect area = box ? box->geometry() : QRect();
        if (box) box->done(QMessageBox::Ok);
        ASSERT_TRUE(box) << "message box " << n << " is not open";
        ASSERT_TRUE(shot) << why;
        ++seen;
        if (blackShare(*shot, area) > 0.5) black.push_back("message box " + std::to_string(n));
      });
      host_->messageBox("A message box with an owner window", "WARNING", MessageIcon::Warning, MessageButtons::Ok);
    }
    owner.endDialog(ID_OK);
  });
  host_->startTimer(120000, [&] { owner.endDialog(ID_CANCEL); });
  host_->runModal(owner);
  EXPECT_EQ(seen, 2 * DIALOGS);
  EXPECT_TRUE(black.empty()) << ::testing::PrintToString(black);
}

}  // namespace
}  // namespace brx
