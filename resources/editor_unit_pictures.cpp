/*
 * Paints two small black-on-white pictures from code. The stamp grid is driven by a table of
 * drawing functions, and a cell's marks are laid over each other inside one 13 x 9 box. The digit
 * strip turns the set bits of a table into pixels. Both functions build a new surface on every
 * call and hand it to the caller, so nothing is shared between calls.
 */
#include "resources/editor_unit_pictures.h"

#include <array>
#include <cstdint>

namespace brx {

namespace {

constexpr Pen INK{colours::black, 1};

// A symbol's frame and marks inside the 13 x 9 box whose top-left corner is o.
void frame(Surface& s, Point o) {
  s.drawPolyline(std::array<Point, 5>{Point{o.x, o.y}, {o.x + 12, o.y}, {o.x + 12, o.y + 8}, {o.x, o.y + 8}, {o.x, o.y}}, INK);
}
void cross(Surface& s, Point o) {
  // Both strokes end one step past the box's last column, 12: the first at (13, 9), the second at
  // (13, -1).
  s.drawLine({o.x, o.y}, {o.x + 13, o.y + 9}, INK);
  s.drawLine({o.x, o.y + 8}, {o.x + 13, o.y - 1}, INK);
}
void slash(Surface& s, Point o) { s.drawLine({o.x, o.y + 8}, {o.x + 13, o.y - 1}, INK); }
void oval(Surface& s, Point o) {
  s.drawPolyline(std::array<Point, 7>{Point{o.x + 4, o.y + 2}, {o.x + 8, o.y + 2}, {o.x + 10, o.y + 4}, {o.x + 8, o.y + 6},
                                      {o.x + 4, o.y + 6}, {o.x + 2, o.y + 4}, {o.x + 4, o.y + 2}},
                 INK);
}
void dot(Surface& s, Point o) { s.fillRect(Rect::fromSize(o.x + 5, o.y + 3, 3, 3), colours::black); }
void bar(Surface& s, Point o) { s.drawLine({o.x, o.y + 4}, {o.x + 13, o.y + 4}, INK); }
void post(Surface& s, Point o) { s.drawLine({o.x + 6, o.y}, {o.x + 6, o.y + 9}, INK); }
void base(Surface& s, Point o) { s.fillRect(Rect::fromSize(o.x, o.y + 6, 13, 3), colours::black); }

// The digits 1..9 and 0, five bits a row (bit 4 leftmost), six rows.
constexpr uint8_t DIGITS[10][6] = {
    {0x04, 0x0C, 0x04, 0x04, 0x04, 0x0E}, {0x0E, 0x11, 0x02, 0x04, 0x08, 0x1F}, {0x1E, 0x01, 0x06, 0x01, 0x01, 0x1E},
    {0x02, 0x06, 0x0A, 0x12, 0x1F, 0x02}, {0x1F, 0x10, 0x1E, 0x01, 0x01, 0x1E}, {0x0E, 0x10, 0x1E, 0x11, 0x11, 0x0E},
    {0x1F, 0x01, 0x02, 0x04, 0x08, 0x08}, {0x0E, 0x11, 0x0E, 0x11, 0x11, 0x0E}, {0x0E, 0x11, 0x11, 0x0F, 0x01, 0x0E},
    {0x0E, 0x11, 0x13, 0x15, 0x19, 0x0E},
};

}  // namespace

Surface unitStampPicture() {
  Surface s(80, 80, colours::white);
  using Mark = void (*)(Surface&, Point);
  // Framed arms symbols first, then the bare marks.
  static constexpr Mark MARKS[16][2] = {
      {cross, nullptr}, {slash, nullptr}, {oval, nullptr}, {dot, nullptr},   {cross, oval}, {slash, oval},
      {bar, nullptr},   {post, nullptr},  {cross, dot},    {bar, post},      {base, nullptr}, {oval, dot},
      {nullptr, nullptr}, {cross, bar},   {slash, dot},    {base, cross},
  };
  for (int j = 0; j < 4; ++j)
    for (int i = 0; i < 4; ++i) {
      const Point o{20 * i + 3, 20 * j + 4};
      const int k = 4 * j + i;
      // Cells 0 to 12 get a frame and 13 to 15 do not. Cell 12 has no marks, so it stays an empty
      // frame.
      if (k < 12 || k == 12) frame(s, o);
      for (Mark m : MARKS[k])
        if (m) m(s, o);
    }
  return s;
}

Surface unitGlyphStrip() {
  Surface s(80, 13, colours::white);
  // Digit 1 starts at x = 3. The 0 comes last as g = 10 and starts at 75, so its fifth column is
  // the strip's last, 79.
  for (int g = 1; g <= 10; ++g)
    for (int row = 0; row < 6; ++row)
      for (int bit = 0; bit < 5; ++bit)
        if (DIGITS[g - 1][row] & (0x10 >> bit)) s.setPixel(8 * g - 5 + bit, 4 + row, colours::black);
  return s;
}

}  // namespace brx
