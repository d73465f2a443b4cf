#pragma once

#include "common/module_model.h"

namespace brx::test {

// A small module: 5 x 4 hexes, 40 units, decks 0 and 3 with cards.
inline Module smallModule() {
  Module m;
  m.ModuleId[0] = 'a';
  m.ModuleId[1] = 'b';
  m.ModuleId[2] = 'c';
  m.columns = 5;
  m.rows = 4;
  m.unitCount = 40;
  m.forcepoolCount = 2;
  m.DeckSizes[0] = 3;
  m.DeckSizes[3] = 2;
  m.allocate();
  return m;
}

}  // namespace brx::test
