#pragma once

#include <QWidget>

#include "platform/keys.h"
#include "platform/surface.h"

namespace brx {

class Dialog;

// The client area of a dialog: the parent of its controls and, for main windows, the place
// where the dialog's Surface is shown and where mouse events become onMouse calls.
class ClientArea final : public QWidget {
 public:
  ClientArea(Dialog& dialog, QSize preferred, QWidget* parent);

  QSize sizeHint() const override { return preferred_; }
  // Stops handler calls once the dialog has ended.
  void setLive(bool live) { live_ = live; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  bool drawsSurface() const;
  void deliver(MouseEvent::Kind kind, QMouseEvent* event);

  Dialog& dialog_;
  QSize preferred_;
  bool live_ = true;
  Surface shown_;  // the client as shown while the surface is zoomed
};

}  // namespace brx
