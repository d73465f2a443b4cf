#pragma once

#include <QWidget>
#include <functional>

class QToolButton;

namespace brx {

// An up-down (spin) control without a buddy: two arrow buttons that only report a step.
// Up and right are +1, down and left -1; what the step does is the handler's business.
class UpDownWidget final : public QWidget {
 public:
  UpDownWidget(bool horizontal, bool arrowKeys, std::function<void(int)> onStep, QWidget* parent);

  QToolButton* increaseButton() const { return increase_; }
  QToolButton* decreaseButton() const { return decrease_; }

 protected:
  void keyPressEvent(QKeyEvent* event) override;

 private:
  bool horizontal_;
  bool arrowKeys_;
  std::function<void(int)> onStep_;
  QToolButton* increase_;
  QToolButton* decrease_;
};

}  // namespace brx
