/*
 * Edits and reads the singly linked unit lists that start at a head number and run through the
 * next field of the records, with 0 as the end. Units leave a list by being unlinked, popped,
 * lifted or extracted, and join one by being appended, pushed or put on top as a whole list.
 * Joining does not take a unit out of its former list, so removal has to come first.
 */
#include "player/map/stacks.h"

#include <algorithm>

namespace brx {

bool unlinkUnit(Module& module, uint16_t& head, int unit) {
  if (!module.isUnit(unit)) return false;
  int previous = 0;
  bool found = false;
  forEachInList(module, head, [&](int n) {
    if (n == unit) {
      found = true;
      return false;
    }
    previous = n;
    return true;
  });
  if (!found) return false;
  UnitRecord& u = module.unit(unit);
  // No predecessor means the unit was the head. For 1, 2, 3 without 2, previous is 1 and its next
  // becomes 3.
  if (previous == 0)
    head = u.next;
  else
    module.unit(previous).next = u.next;
  u.next = 0;
  return true;
}

int lastUnit(const Module& module, uint16_t head) {
  int last = 0;
  forEachInList(module, head, [&](int n) {
    last = n;
    return true;
  });
  return last;
}

void appendUnit(Module& module, uint16_t& head, int unit) {
  if (!module.isUnit(unit)) return;
  // A unit still linked elsewhere would cut that list off here, losing the units behind it.
  module.unit(unit).next = 0;
  endOfList(module, head, [](int) {}).append(module, unit);
}

void pushUnit(Module& module, uint16_t& head, int unit) {
  if (!module.isUnit(unit)) return;
  module.unit(unit).next = head;
  head = static_cast<uint16_t>(unit);
}

int popUnit(Module& module, uint16_t& head) {
  const int unit = head;
  if (!module.isUnit(unit)) {
    // An invalid head empties the list, so a loop that pops until 0 ends.
    head = 0;
    return 0;
  }
  UnitRecord& u = module.unit(unit);
  head = u.next;
  u.next = 0;
  return unit;
}

uint16_t linkUnits(Module& module, std::span<const uint16_t> units) {
  uint16_t list = 0;
  ListEnd end{&list};
  for (const uint16_t n : units)
    if (module.isUnit(n)) end.append(module, n);
  return list;
}

// The result follows the order of listed, not of the stack. From stack 1, 2, 3, 4 with listed 3,
// 1, 3 it returns 3, 1 and leaves 2, 4. A listed unit that isn't in the stack keeps mark 1 and is
// left out, and clearing the mark keeps a repeated one from being linked twice.
uint16_t extractListed(Module& module, uint16_t& head, std::span<const uint16_t> listed) {
  std::vector<uint8_t> mark(static_cast<size_t>(std::max(module.unitCount, 0)) + 1, 0);
  int wanted = 0;
  for (const uint16_t n : listed)
    if (module.isUnit(n) && mark[n] == 0) {
      mark[n] = 1;
      ++wanted;
    }
  takeMarked(module, head, mark, wanted, [](int) {});
  std::vector<uint16_t> order;
  order.reserve(listed.size());
  for (const uint16_t n : listed)
    if (module.isUnit(n) && mark[n] == 2) {
      order.push_back(n);
      mark[n] = 0;
    }
  return linkUnits(module, order);
}

void putDownList(Module& module, uint16_t& list, int col, int row, bool standThere) {
  // Off the map nothing changes, and the caller still holds its list.
  if (!module.hexes.contains(col, row)) return;
  if (standThere)
    forEachInList(module, list, [&](int n) {
      module.unit(n).posCol = static_cast<uint8_t>(col);
      module.unit(n).posRow = static_cast<uint8_t>(row);
    });
  putListOnTop(module, module.cell(col, row).stackHead, list);
  list = 0;
}

void rememberListedOrder(Module& module, GameState& state, uint16_t head) {
  state.listedStackHead = head;
  // A damaged chain ends at the unit count.
  forEachInList(module, head, [&](int n) { module.unit(n).pickupNext = module.unit(n).next; });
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
  forEachInList(module, head, [&](int n) {
    units.push_back(n);
    return true;
  });
  return units;
}

int listLength(const Module& module, uint16_t head) {
  int count = 0;
  forEachInList(module, head, [&](int) {
    ++count;
    return true;
  });
  return count;
}

uint16_t liftVisible(Module& module, uint16_t& head, const Viewer& viewer) {
  return extractIf(module, head, [&](int n) { return isVisible(module.unit(n), viewer); });
}

uint16_t liftAll(uint16_t& head) {
  const uint16_t list = head;
  head = 0;
  return list;
}

int nthVisible(const Module& module, uint16_t head, const Viewer& viewer, int k) {
  int found = 0;
  forEachInList(module, head, [&](int n) {
    // Only visible units count k down. With 2 hidden in 1, 2, 3, k = 2 finds unit 3. Too large a k
    // stays above 0 and gives 0.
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
  forEachInList(module, module.unit(unit).next, [&](int n) {
    if (!isVisible(module.unit(n), viewer)) return true;
    found = n;
    return false;
  });
  return found;
}

}  // namespace brx
