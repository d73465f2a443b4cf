/*
 * Draws 19 x 16 unit counters onto a surface. drawCounter paints in layers, from the face colour
 * through stripe and shaded edges to the type symbol and the figures, and later layers cover
 * earlier ones. The figures and the headquarters symbol both go through drawTinyText, which takes
 * its shapes from the glyph table.
 */
#include "tools/demo_module/counter_art.h"

#include <algorithm>
#include <string>

#include "tools/demo_module/cube_colour.h"

namespace brx::demo {

namespace {

constexpr Colour INK{0, 0, 0};
constexpr Colour PAPER{255, 255, 255};

struct Glyph {
  char c;
  // Must not exceed the length of the row strings, since drawTinyText reads this many characters
  // from each.
  int width;
  const char* rows[5];
};

constexpr Glyph GLYPHS[] = {
    {'0', 3, {"###", "#.#", "#.#", "#.#", "###"}}, {'1', 3, {".#.", "##.", ".#.", ".#.", "###"}},
    {'2', 3, {"###", "..#", "###", "#..", "###"}}, {'3', 3, {"###", "..#", ".##", "..#", "###"}},
    {'4', 3, {"#.#", "#.#", "###", "..#", "..#"}}, {'5', 3, {"###", "#..", "###", "..#", "###"}},
    {'6', 3, {"###", "#..", "###", "#.#", "###"}}, {'7', 3, {"###", "..#", "..#", ".#.", ".#."}},
    {'8', 3, {"###", "#.#", "###", "#.#", "###"}}, {'9', 3, {"###", "#.#", "###", "..#", "###"}},
    {'-', 2, {"..", "..", "##", "..", ".."}},      {'H', 3, {"#.#", "#.#", "###", "#.#", "#.#"}},
    {'Q', 3, {"###", "#.#", "#.#", "##.", "..#"}},
};

// Returns null for a character outside the table, which drawTinyText then skips.
const Glyph* findGlyph(char c) {
  for (const Glyph& g : GLYPHS)
    if (g.c == c) return &g;
  return nullptr;
}

// Sets b separately, so the end point is drawn even where drawLine leaves it out.
void line(Surface& s, Point a, Point b, Colour c) {
  s.drawLine(a, b, Pen{c, 1});
  s.setPixel(b.x, b.y, c);
}

void drawTypeSymbol(Surface& s, Point o, UnitType type) {
  auto at = [o](int x, int y) { return Point{o.x + x, o.y + y}; };
  const Point tl = at(3, 1), br = at(15, 8);
  // The box covers columns 3 to 15 and rows 1 to 8. A rectangle's right and bottom are exclusive,
  // hence the + 1; the paper fill is one pixel smaller on each side and leaves the frame.
  s.fillRect({tl.x, tl.y, br.x + 1, br.y + 1}, INK);
  s.fillRect({tl.x + 1, tl.y + 1, br.x, br.y}, PAPER);
  auto cross = [&] {
    line(s, tl, br, INK);
    line(s, at(3, 8), at(15, 1), INK);
  };
  // Four strokes that do not meet at the corners, which makes the outline look rounded.
  auto oval = [&] {
    line(s, at(7, 3), at(11, 3), INK);
    line(s, at(7, 6), at(11, 6), INK);
    line(s, at(6, 4), at(6, 5), INK);
    line(s, at(12, 4), at(12, 5), INK);
  };
  switch (type) {
    case UnitType::Infantry:
      cross();
      break;
    case UnitType::Mechanised:
      cross();
      oval();
      break;
    case UnitType::Armour:
      oval();
      break;
    case UnitType::Artillery:
      // A 3 x 2 block with one pixel above and one below its middle gives a round dot.
      s.fillRect(Rect::fromSize(o.x + 8, o.y + 4, 3, 2), INK);
      s.setPixel(o.x + 9, o.y + 3, INK);
      s.setPixel(o.x + 9, o.y + 6, INK);
      break;
    case UnitType::Recon:
      line(s, at(3, 8), at(15, 1), INK);
      break;
    case UnitType::Headquarters:
      // Two 3-wide letters and a gap take 7 pixels, columns 6 to 12, inside the frame.
      drawTinyText(s, at(6, 2), "HQ", INK);
      break;
    case UnitType::Engineer:
      line(s, at(6, 4), at(12, 4), INK);
      for (int x : {6, 9, 12}) line(s, at(x, 5), at(x, 6), INK);
      break;
  }
}

}  // namespace

int drawTinyText(Surface& sheet, Point topLeft, const char* text, Colour colour) {
  int x = topLeft.x;
  for (const char* p = text; *p; ++p) {
    const Glyph* g = findGlyph(*p);
    if (!g) continue;
    // The gap goes before a glyph unless nothing has been drawn yet, so skipped characters add no
    // space.
    if (x != topLeft.x) ++x;
    for (int j = 0; j < 5; ++j)
      for (int i = 0; i < g->width; ++i)
        if (g->rows[j][i] == '#') sheet.setPixel(x + i, topLeft.y + j, colour);
    x += g->width;
  }
  return x - topLeft.x;
}

void drawCounter(Surface& sheet, Point o, const CounterFace& face) {
  sheet.fillRect(Rect::fromSize(o.x, o.y, 19, 16), face.colour);
  // Stops short of column 18; its last row, 15, is covered by the bottom shade painted next.
  if (face.reduced) sheet.fillRect(Rect::fromSize(o.x, o.y + 9, 18, 7), PAPER);
  const Colour shade = darkerInCube(face.colour);
  sheet.fillRect(Rect::fromSize(o.x + 18, o.y, 1, 16), shade);
  sheet.fillRect(Rect::fromSize(o.x, o.y + 15, 19, 1), shade);
  drawTypeSymbol(sheet, o, face.type);
  // One digit per figure keeps the text at 3+1+2+1+3+1+2+1+3 = 17 pixels, columns 1 to 17, clear
  // of the shaded edge.
  const std::string figures = std::to_string(std::clamp(face.attack, 0, 9)) + "-" +
                              std::to_string(std::clamp(face.defence, 0, 9)) + "-" +
                              std::to_string(std::clamp(face.movement, 0, 9));
  drawTinyText(sheet, {o.x + 1, o.y + 10}, figures.c_str(), INK);
}

}  // namespace brx::demo
