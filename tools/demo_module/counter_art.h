#pragma once

#include "platform/colour.h"
#include "platform/geometry.h"
#include "platform/surface.h"

namespace brx::demo {

enum class UnitType { Infantry, Mechanised, Armour, Artillery, Recon, Headquarters, Engineer };

// One side of a 19 x 16 counter: the unit-type box on top, attack-defence-movement below.
struct CounterFace {
  Colour colour;
  UnitType type = UnitType::Infantry;
  int attack = 0;  // each figure 0..9
  int defence = 0;
  int movement = 0;
  bool reduced = false;  // the back of a two-step counter carries a stripe
};

void drawCounter(Surface& sheet, Point topLeft, const CounterFace& face);

// Text in the 3 x 5 pixel font (digits, '-', 'H', 'Q'); returns the width drawn.
int drawTinyText(Surface& sheet, Point topLeft, const char* text, Colour colour);

}  // namespace brx::demo
