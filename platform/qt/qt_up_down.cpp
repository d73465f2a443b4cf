/*
 * Two arrow buttons in a row or a column that turn clicks, and arrow keys if asked for, into calls
 * of one step handler with +1 or -1. The widget keeps no value and no range. The handler must be
 * callable, since it is called without a check.
 */
#include "platform/qt/qt_up_down.h"

#include <QBoxLayout>
#include <QKeyEvent>
#include <QToolButton>

namespace brx {

namespace {

QToolButton* arrowButton(Qt::ArrowType arrow, QWidget* parent) {
  auto* button = new QToolButton(parent);
  button->setArrowType(arrow);
  // While an arrow is held down Qt repeats its clicked signal, so the handler gets a step for each
  // repeat.
  button->setAutoRepeat(true);
  // Clicking an arrow leaves the keyboard focus where it was.
  button->setFocusPolicy(Qt::NoFocus);
  // With their size hints ignored, the buttons share whatever room the control has, however small.
  button->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
  return button;
}

}  // namespace

UpDownWidget::UpDownWidget(bool horizontal, bool arrowKeys, std::function<void(int)> onStep, QWidget* parent)
    : QWidget(parent), horizontal_(horizontal), arrowKeys_(arrowKeys), onStep_(std::move(onStep)) {
  QBoxLayout* layout = horizontal ? static_cast<QBoxLayout*>(new QHBoxLayout(this))
                                  : static_cast<QBoxLayout*>(new QVBoxLayout(this));
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  if (horizontal) {
    decrease_ = arrowButton(Qt::LeftArrow, this);
    increase_ = arrowButton(Qt::RightArrow, this);
    layout->addWidget(decrease_);
    layout->addWidget(increase_);
  } else {
    increase_ = arrowButton(Qt::UpArrow, this);
    decrease_ = arrowButton(Qt::DownArrow, this);
    layout->addWidget(increase_);
    layout->addWidget(decrease_);
  }
  connect(increase_, &QToolButton::clicked, this, [this] { onStep_(+1); });
  connect(decrease_, &QToolButton::clicked, this, [this] { onStep_(-1); });
}

// Only the two keys along the control's own direction make a step, and they stop here. Other keys
// go to QWidget, which leaves them to the parent, so the dialog can still use them.
void UpDownWidget::keyPressEvent(QKeyEvent* event) {
  if (arrowKeys_) {
    const int key = event->key();
    const bool up = horizontal_ ? key == Qt::Key_Right : key == Qt::Key_Up;
    const bool down = horizontal_ ? key == Qt::Key_Left : key == Qt::Key_Down;
    if (up || down) {
      onStep_(up ? +1 : -1);
      return;
    }
  }
  QWidget::keyPressEvent(event);
}

}  // namespace brx
