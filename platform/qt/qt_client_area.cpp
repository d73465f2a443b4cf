#include "platform/qt/qt_client_area.h"

#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QRegion>

#include "platform/dialog.h"

namespace brx {

ClientArea::ClientArea(Dialog& dialog, QSize preferred, QWidget* parent)
    : QWidget(parent), dialog_(dialog), preferred_(preferred) {
  if (drawsSurface()) {
    setAttribute(Qt::WA_OpaquePaintEvent);
    setMouseTracking(true);
  }
}

bool ClientArea::drawsSurface() const { return dialog_.dialogTemplate().hasClientSurface; }

void ClientArea::paintEvent(QPaintEvent* event) {
  if (!drawsSurface()) {
    QWidget::paintEvent(event);
    return;
  }
  const Surface& surface = dialog_.surface();
  const ClientZoom& zoom = dialog_.zoom();
  QPainter painter(this);
  const QRect shown(0, 0, surface.width(), surface.height());
  if (!surface.empty()) {
    const QRect area = event->rect().intersected(shown);
    const Surface* picture = &surface;
    if (zoom.zoomed()) {
      if (shown_.size() != surface.size()) shown_ = Surface(surface.width(), surface.height());
      renderShown(surface, zoom, shown_, {area.left(), area.top(), area.right() + 1, area.bottom() + 1});
      picture = &shown_;
    } else if (!shown_.empty()) {
      shown_ = Surface();
    }
    // Surface pixels are 0xFFRRGGBB words, which is what Format_RGB32 holds. On a screen
    // of higher density the painter scales by whole pixels without smoothing, so the
    // picture stays crisp.
    const QImage image(reinterpret_cast<const uchar*>(picture->pixels().data()), picture->width(),
                       picture->height(), picture->width() * 4, QImage::Format_RGB32);
    painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
    painter.drawImage(area.topLeft(), image, area);
  }
  for (const QRect& rest : QRegion(event->rect()).subtracted(QRegion(shown))) painter.fillRect(rest, Qt::black);
}

void ClientArea::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  if (!drawsSurface() || !live_ || dialog_.isEnded()) return;
  // As on the original platform a size change is followed by a paint of the whole client.
  dialog_.resizeClient({width(), height()});
  if (!dialog_.isEnded()) dialog_.onPaint();
  update();
}

void ClientArea::deliver(MouseEvent::Kind kind, QMouseEvent* event) {
  if (!drawsSurface() || !live_ || dialog_.isEnded()) {
    event->ignore();
    return;
  }
  MouseEvent mouse;
  mouse.kind = kind;
  switch (event->button()) {
    case Qt::LeftButton: mouse.button = MouseButton::Left; break;
    case Qt::RightButton: mouse.button = MouseButton::Right; break;
    case Qt::NoButton: break;
    default: return;  // the programs know only two buttons
  }
  if (kind != MouseEvent::Kind::Move && mouse.button == MouseButton::None) return;
  const QPoint at = event->position().toPoint();
  // A held button keeps the mouse here even outside; moves out there are nobody's business.
  if (kind == MouseEvent::Kind::Move && !rect().contains(at)) return;
  mouse.x = at.x();
  mouse.y = at.y();
  const Qt::KeyboardModifiers mods = event->modifiers();
  mouse.shift = (mods & Qt::ShiftModifier) != 0;
  mouse.ctrl = (mods & Qt::ControlModifier) != 0;
  const Qt::MouseButtons held = event->buttons();
  mouse.leftHeld = (held & Qt::LeftButton) != 0;
  mouse.rightHeld = (held & Qt::RightButton) != 0;
  dialog_.deliverMouse(mouse);
}

void ClientArea::mousePressEvent(QMouseEvent* event) { deliver(MouseEvent::Kind::Down, event); }
void ClientArea::mouseReleaseEvent(QMouseEvent* event) { deliver(MouseEvent::Kind::Up, event); }
void ClientArea::mouseDoubleClickEvent(QMouseEvent* event) { deliver(MouseEvent::Kind::DoubleClick, event); }
void ClientArea::mouseMoveEvent(QMouseEvent* event) { deliver(MouseEvent::Kind::Move, event); }

}  // namespace brx
