/*
 * Finds the dialog font by measuring: sizes from 16 pixels down are tried until one fits the cell
 * in both width and height.
 */
#include "platform/qt/qt_font.h"

#include <QFontMetrics>
#include <QString>
#include <QStringList>

namespace brx {

namespace {

constexpr int kCellWidth = 8;
constexpr int kCellHeight = 15;
constexpr int kLargestPixelSize = 16;
constexpr int kSmallestPixelSize = 8;

QFont monospace(int pixelSize) {
  QFont font(QStringLiteral("DejaVu Sans Mono"));
  font.setFamilies(QStringList{QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Noto Mono"),
                    QStringLiteral("Liberation Mono"), QStringLiteral("Monospace")});
  font.setStyleHint(QFont::Monospace);
  font.setFixedPitch(true);
  font.setPixelSize(pixelSize);
  return font;
}

}  // namespace

QFont dialogFont() {
  // The widest text of the layouts: the stack buttons' placeholder.
  const QString widest = QStringLiteral("WWWWWWWWWgWW CM");
  for (int px = kLargestPixelSize; px > kSmallestPixelSize; --px) {
    const QFont font = monospace(px);
    const QFontMetrics metrics(font);
    // The text has 15 characters, so it may be 15 * 8 = 120 pixels wide.
    if (metrics.horizontalAdvance(widest) <= widest.size() * kCellWidth && metrics.height() <= kCellHeight)
      return font;
  }
  // Reached when even 9 pixels is too large; 8 is taken without measuring.
  return monospace(kSmallestPixelSize);
}

}  // namespace brx
