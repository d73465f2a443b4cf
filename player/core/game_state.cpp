#include "player/core/game_state.h"

namespace brx {

int firstVisible(const Module& module, int head, const Viewer& viewer) {
  // A list can never be longer than the unit table; the bound keeps a damaged chain finite.
  for (int n = head, steps = 0; module.isUnit(n) && steps <= module.unitCount; n = module.unit(n).next, ++steps)
    if (isVisible(module.unit(n), viewer)) return n;
  return 0;
}

}  // namespace brx
