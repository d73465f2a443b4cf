#include "platform/qt/qt_menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include "platform/dialog.h"
#include "platform/qt/qt_text.h"

namespace brx {

MenuBinding::MenuBinding(Dialog& dialog, const MenuTemplate& menu, QWidget* parent)
    : dialog_(dialog), bar_(new QMenuBar(parent)) {
  bar_->setNativeMenuBar(false);  // the client area's pixel positions count from below it
  bar_->setFont(QApplication::font());
  for (const MenuItemSpec& item : menu.items) {
    if (item.separator) {
      bar_->addSeparator();
    } else if (!item.children.empty()) {
      QMenu* popup = bar_->addMenu(toQt(item.text));
      // Submenus have no id binding, so their gray state is set here once and refresh does not
      // touch it.
      popup->setEnabled(!item.grayed);
      addItems(popup, item.children);
    } else {
      bind(bar_->addAction(toQt(item.text)), item.id);
    }
  }
}

void MenuBinding::addItems(QMenu* menu, const std::vector<MenuItemSpec>& items) {
  for (const MenuItemSpec& item : items) {
    if (item.separator) {
      menu->addSeparator();
      continue;
    }
    // Qt menus have no columns; a separator marks where the next one would begin.
    if (item.newColumn && !menu->isEmpty()) menu->addSeparator();
    if (!item.children.empty()) {
      QMenu* popup = menu->addMenu(toQt(item.text));
      popup->setEnabled(!item.grayed);
      addItems(popup, item.children);
    } else {
      // A tab in the text puts the rest into the menu's key column.
      bind(menu->addAction(toQt(item.text)), item.id);
    }
  }
}

void MenuBinding::bind(QAction* action, int id) {
  // Entries with id 0 are shown but call nothing and cannot be found by action().
  if (id == 0) return;
  actions_.emplace(id, action);
  // The action is also the context object, so the connection ends when the action is deleted.
  QObject::connect(action, &QAction::triggered, action, [this, id] {
    if (live_ && !dialog_.isEnded()) dialog_.onMenu(id);
  });
  // From here on the dialog's state, not the template, gives the text, gray and check state.
  refresh(id);
}

QAction* MenuBinding::action(int id) const {
  const auto it = actions_.find(id);
  return it == actions_.end() ? nullptr : it->second;
}

void MenuBinding::refresh(int id) {
  const MenuItemState& state = dialog_.menuItem(id);
  const auto [first, last] = actions_.equal_range(id);
  for (auto it = first; it != last; ++it) {
    QAction* action = it->second;
    action->setText(toQt(state.text));
    // An item without a text stands for nothing yet (a list filled at run time).
    action->setVisible(!state.text.empty());
    action->setEnabled(!state.grayed);
    action->setCheckable(state.checked);
    action->setChecked(state.checked);
  }
}

}  // namespace brx
