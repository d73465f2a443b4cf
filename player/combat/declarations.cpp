/*
 * Gathers the units of one combat step and hands their numbers to the recorder. In Declare style
 * the walk over the two boxes also stamps each unit with a signed declaration number; in Resolve
 * style those stamps, not the boxes, choose the units. Outside Resolve it has to run before the
 * boxes are emptied, since their stacks are read here.
 */
#include "player/combat/declarations.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/module_model.h"
#include "player/core/player.h"
#include "player/map/stacks.h"

namespace brx {

namespace {

constexpr int MAX_DECLARATION = 120;

}  // namespace

// Defenders carry negative numbers, so sizes are compared without sign: units at +3 and -3 make
// the next declaration 4.
void recordCombatUnits(Player& player) {
  int largest = 0;
  for (int n = 1; n <= player.module.unitCount; ++n)
    largest = std::max(largest, std::abs(static_cast<int>(player.module.unit(n).declaration)));
  recordCombatUnits(player, largest + 1);
}

void recordCombatUnits(Player& player, int declaration) {
  Module& m = player.module;
  const CombatStyle style = player.state.combatStyle;
  std::vector<uint16_t> units;
  if (style == CombatStyle::Resolve) {
    for (int n = 1; n <= m.unitCount; ++n)
      if (std::abs(static_cast<int>(m.unit(n).declaration)) == 1) units.push_back(static_cast<uint16_t>(n));
  } else {
    // The limit keeps both signs inside int8_t; a request for 121 is stamped 120 or -120.
    const auto mark = static_cast<int8_t>(std::clamp(declaration, 1, MAX_DECLARATION));
    for (const int n : listUnits(m, m.hexes.attackBox().stackHead)) {
      units.push_back(static_cast<uint16_t>(n));
      if (style == CombatStyle::Declare) m.unit(n).declaration = mark;
    }
    for (const int n : listUnits(m, m.hexes.defendBox().stackHead)) {
      units.push_back(static_cast<uint16_t>(n));
      if (style == CombatStyle::Declare) m.unit(n).declaration = static_cast<int8_t>(-mark);
    }
  }
  player.recorder.recordCombatUnits(units);
}

}  // namespace brx
