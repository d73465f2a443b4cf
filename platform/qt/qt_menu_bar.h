#pragma once

#include <map>
#include <vector>

#include "platform/dialog_template.h"

class QAction;
class QMenu;
class QMenuBar;
class QWidget;

namespace brx {

class Dialog;

// The menu bar of a dialog, built from its menu template and kept in step with the
// dialog's menu item states. Choosing an item calls Dialog::onMenu; the key texts after a
// tab are only shown, since keys reach the dialog through onKeyDown.
class MenuBinding {
 public:
  MenuBinding(Dialog& dialog, const MenuTemplate& menu, QWidget* parent);
  MenuBinding(const MenuBinding&) = delete;
  MenuBinding& operator=(const MenuBinding&) = delete;

  QMenuBar* bar() const { return bar_; }
  QAction* action(int id) const;
  void refresh(int id);
  void setLive(bool live) { live_ = live; }

 private:
  void addItems(QMenu* menu, const std::vector<MenuItemSpec>& items);
  void bind(QAction* action, int id);

  Dialog& dialog_;
  QMenuBar* bar_;
  std::multimap<int, QAction*> actions_;
  bool live_ = true;
};

}  // namespace brx
