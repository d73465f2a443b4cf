#pragma once

#include <QByteArray>
#include <QDialog>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/dialog.h"

class QEventLoop;
class QMenuBar;

namespace brx {

class ClientArea;
class MenuBinding;

// The window of one running Dialog, built from its template by one generic builder. Widget
// changes by the user go into the dialog's state before its handler hears of them; the
// handler's changes come back through the DialogObserver calls.
class DialogWindow final : public QDialog, public DialogObserver {
 public:
  // `parent` is the window of the dialog running below this one, or none.
  DialogWindow(Dialog& dialog, QWidget* parent);
  ~DialogWindow() override;

  Dialog& dialog() const { return dialog_; }
  ClientArea* clientArea() const { return client_; }
  // The first widget built for control `id`, or none.
  QWidget* control(int id) const;
  QMenuBar* menuBar() const;
  QAction* menuAction(int id) const;

  // Shows the window where its template puts it and runs its own event loop until the
  // dialog ends.
  void run();
  // Place and size from QWidget::saveGeometry of an earlier run, used by run() instead of
  // the template's when the screens still have room for it.
  void setRememberedGeometry(QByteArray geometry) { remembered_ = std::move(geometry); }
  bool wasShown() const { return shown_; }
  // With nothing remembered, a main window opens at four fifths of the screen, centred,
  // rather than at the small size its layout was drawn for.
  void setOpenLarge(bool large) { openLarge_ = large; }

  // DialogObserver
  void controlChanged(int id) override;
  void menuChanged(int id) override;
  void focusChanged(int id) override;
  void surfaceChanged(const Rect& area) override;
  void captionChanged() override;
  void ended() override;

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  void accept() override;
  void reject() override;

 private:
  // Moves the window to the dialog's screen position when it has one a screen shows.
  bool placeAtScreenPosition();
  bool placeBesideOwner();

  struct Binding {
    const ControlSpec* controlSpec = nullptr;
    QWidget* widget = nullptr;
    bool shared = false;  // more than one control carries this id (static texts do)
    std::vector<std::string> shownItems;
  };

  void build();
  QWidget* buildControl(const ControlSpec& controlSpec, bool tabStops);
  void apply(Binding& binding);
  void place();
  bool live() const { return !dialog_.isEnded(); }

  // The user did something to control `id`.
  void userPressed(int id);
  void userEdited(int id, std::string text);
  void userSelected(int id, int index);

  Dialog& dialog_;
  QWidget* parentWindow_;
  ClientArea* client_ = nullptr;
  std::unique_ptr<MenuBinding> menu_;
  std::vector<Binding> bindings_;
  std::multimap<int, size_t> byId_;
  std::map<QObject*, int> idOf_;
  QByteArray remembered_;
  bool shown_ = false;
  bool openLarge_ = false;
  int updating_ = 0;  // >0 while widgets are set from the dialog's state
  int editing_ = 0;   // the control the user is typing into
  QEventLoop* loop_ = nullptr;
};

}  // namespace brx
