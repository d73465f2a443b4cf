#include "player/map/stacks.h"

namespace brx {

namespace {

// Calls f(unit) along the list; f returns false to stop. A chain longer than the unit table
// is damaged and ends there.
template <typename F>
void walk(const Module& module, int head, F&& f) {
  for (int n = head, steps = 0; module.isUnit(n) && steps < module.unitCount; n = module.unit(n).next, ++steps)
    if (!f(n)) return;
}

}  // namespace

bool unlinkUnit(Module& module, uint16_t& head, int unit) {
  if (!module.isUnit(unit)) return false;
  int previous = 0;
  bool found = false;
  walk(module, head, [&](int n) {
    if (n == unit) {
      found = true;
      return false;
    }
    previous = n;
    return true;
  });
  if (!found) return false;
  UnitRecord& u = module.unit(unit);
  if (previous == 0)
    head = u.next;
  else
    module.unit(previous).next = u.next;
  u.next = 0;
  return true;
}

int lastUnit(const Module& module, uint16_t head) {
  int last = 0;
  walk(module, head, [&](int n) {
    last = n;
    return true;
  });
  return last;
}

void appendUnit(Module& module, uint16_t& head, int unit) {
  if (!module.isUnit(unit)) return;
  module.unit(unit).next = 0;
  const int last = lastUnit(module, head);
  if (last == 0)
    head = static_cast<uint16_t>(unit);
  else
    module.unit(last).next = static_cast<uint16_t>(unit);
}

void putListOnTop(Module& module, uint16_t& head, uint16_t list) {
  const int last = lastUnit(module, list);
  if (last == 0) return;
  // A damaged chain is cut where the walk stopped, so the stack cannot become a loop.
  module.unit(last).next = head;
  head = list;
}

std::vector<int> listUnits(const Module& module, uint16_t head) {
  std::vector<int> units;
  walk(module, head, [&](int n) {
    units.push_back(n);
    return true;
  });
  return units;
}

int listLength(const Module& module, uint16_t head) {
  int count = 0;
  walk(module, head, [&](int) {
    ++count;
    return true;
  });
  return count;
}

uint16_t liftVisible(Module& module, uint16_t& head, const Viewer& viewer) {
  // Two chains are built in one pass: the lifted units and those that stay.
  uint16_t lifted = 0, kept = 0;
  int liftedLast = 0, keptLast = 0;
  walk(module, head, [&](int n) {
    const bool take = isVisible(module.unit(n), viewer);
    uint16_t& first = take ? lifted : kept;
    int& last = take ? liftedLast : keptLast;
    if (last == 0)
      first = static_cast<uint16_t>(n);
    else
      module.unit(last).next = static_cast<uint16_t>(n);
    last = n;
    return true;
  });
  if (liftedLast != 0) module.unit(liftedLast).next = 0;
  if (keptLast != 0) module.unit(keptLast).next = 0;
  head = kept;
  return lifted;
}

uint16_t liftAll(uint16_t& head) {
  const uint16_t list = head;
  head = 0;
  return list;
}

int nthVisible(const Module& module, uint16_t head, const Viewer& viewer, int k) {
  int found = 0;
  walk(module, head, [&](int n) {
    if (isVisible(module.unit(n), viewer) && --k == 0) {
      found = n;
      return false;
    }
    return true;
  });
  return k > 0 ? 0 : found;
}

int nextVisible(const Module& module, int unit, const Viewer& viewer) {
  if (!module.isUnit(unit)) return 0;
  int found = 0;
  walk(module, module.unit(unit).next, [&](int n) {
    if (!isVisible(module.unit(n), viewer)) return true;
    found = n;
    return false;
  });
  return found;
}

}  // namespace brx
