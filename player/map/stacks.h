#pragma once

#include <cstdint>
#include <span>
#include <type_traits>
#include <vector>

#include "common/module_model.h"
#include "player/core/game_state.h"

namespace brx {

// The stack operations: every change to a stack or to the carried list goes through these,
// whether a player lifts counters, a combat box fills, or undo takes them back. Lists are
// chains through UnitRecord::next; a list head is a cell's stackHead or GameState::carriedHead.
// Every walk is bounded by the unit count, so a damaged chain can never loop forever.

// Calls f(unit) for the units of the list in order, at most the unit count of them; an f
// that returns bool stops the walk by returning false.
template <typename F>
void forEachInList(const Module& module, int head, F&& f) {
  for (int n = head, steps = 0; module.isUnit(n) && steps < module.unitCount; n = module.unit(n).next, ++steps) {
    if constexpr (std::is_same_v<std::invoke_result_t<F&, int>, bool>) {
      if (!f(n)) return;
    } else {
      f(n);
    }
  }
}

// The end of a list, where units are appended in constant time: `link` is the list's head
// while it is empty, else its last unit's next.
struct ListEnd {
  uint16_t* link;

  // `unit` goes at the end; its `next` becomes 0.
  void append(Module& module, int unit) {
    UnitRecord& u = module.unit(unit);
    *link = static_cast<uint16_t>(unit);
    u.next = 0;
    link = &u.next;
  }
};

// The end of the list that starts at `head`, in one walk that calls f(unit) on the way.
template <typename F>
ListEnd endOfList(Module& module, uint16_t& head, F&& f) {
  ListEnd end{&head};
  forEachInList(module, head, [&](int n) {
    f(n);
    end.link = &module.unit(n).next;
  });
  // A damaged chain ends where the walk stopped.
  *end.link = 0;
  return end;
}

// Removes `unit` from the list that starts at `head`; false when it is not in it. The
// units around it keep their order; the unit's `next` becomes 0.
bool unlinkUnit(Module& module, uint16_t& head, int unit);
// Appends `unit` at the end of the list that starts at `head`; its `next` becomes 0.
void appendUnit(Module& module, uint16_t& head, int unit);
// Puts `unit` on top of the list that starts at `head`.
void pushUnit(Module& module, uint16_t& head, int unit);
// Takes the top unit off the list and returns it (0 for an empty list); its `next` becomes 0.
int popUnit(Module& module, uint16_t& head);
// Links `units` one below the other in their order and returns the list (0 when empty).
uint16_t linkUnits(Module& module, std::span<const uint16_t> units);
// Puts the whole list `list` on top of the stack `head` (the list's order is kept).
void putListOnTop(Module& module, uint16_t& head, uint16_t list);
// Units of a list in order.
std::vector<int> listUnits(const Module& module, uint16_t head);
int listLength(const Module& module, uint16_t head);
// The last unit of a list, 0 for an empty one.
int lastUnit(const Module& module, uint16_t head);

// Takes the units for which take(unit) holds out of the list that starts at `head` (which
// may be a unit's `next`), down to and including `last` (0: to the end), and returns them
// as a list in their order; the others keep theirs. One pass.
template <typename Take>
uint16_t extractIf(Module& module, uint16_t& head, Take&& take, int last = 0);

// Takes the listed units out of the list that starts at `head` and returns them as a list
// in the order given; numbers that are not in the list, or listed twice, are skipped. One
// pass over the list whatever the order, down to the last listed unit, so a replay can lift
// a whole long stack and a few counters off the top of one cheaply.
uint16_t extractListed(Module& module, uint16_t& head, std::span<const uint16_t> listed);

// The walk of extractListed, for a caller that lifts from several lists at once: takes the
// units whose mark is 1 out of the list at `head` (their mark becomes 2) and stops once
// `wanted` are taken. changing(u) is called before unit u's `next` changes, changing(0)
// before `head` does. Returns how many were taken. `marks` holds one byte per unit number.
template <typename Changing>
int takeMarked(Module& module, uint16_t& head, std::vector<uint8_t>& marks, int wanted, Changing&& changing) {
  uint16_t* link = &head;
  int owner = 0;  // whose next `link` is; 0: the list's head
  int taken = 0;
  for (int n = head, steps = 0; taken < wanted && module.isUnit(n) && steps < module.unitCount; ++steps) {
    UnitRecord& unit = module.unit(n);
    const int following = unit.next;
    if (marks[static_cast<size_t>(n)] != 1) {
      owner = n;
      link = &unit.next;
      n = following;
      continue;
    }
    marks[static_cast<size_t>(n)] = 2;
    ++taken;
    changing(owner);
    changing(n);
    *link = static_cast<uint16_t>(following);
    unit.next = 0;
    n = following;
  }
  return taken;
}

// The put-down: the list goes on top of the stack of (col, row), and with `standThere` its
// units' positions become that cell (a move; combat mode only restacks). `list` becomes 0.
void putDownList(Module& module, uint16_t& list, int col, int row, bool standThere);

// The order of the stack at `head` as it is listed, kept for the combat boxes (pickupNext,
// GameState::listedStackHead): the stack list calls it whenever it lists a stack with
// nothing carried.
void rememberListedOrder(Module& module, GameState& state, uint16_t head);

// Takes the units the viewer may see out of the stack `head` and returns them as a list in
// their stack order; the others stay, linked together in their order, and the first of them
// becomes the stack's head.
uint16_t liftVisible(Module& module, uint16_t& head, const Viewer& viewer);
// Takes the whole stack, hidden units included.
uint16_t liftAll(uint16_t& head);

// The k-th (1-based) unit of the list that the viewer may see, 0 when there are fewer.
int nthVisible(const Module& module, uint16_t head, const Viewer& viewer, int k);
// The first unit after `unit` in its list that the viewer may see, 0 when none.
int nextVisible(const Module& module, int unit, const Viewer& viewer);

template <typename Take>
uint16_t extractIf(Module& module, uint16_t& head, Take&& take, int last) {
  uint16_t taken = 0;
  ListEnd kept{&head};
  ListEnd takenEnd{&taken};
  for (int n = head, steps = 0; module.isUnit(n) && steps < module.unitCount; ++steps) {
    const int following = module.unit(n).next;
    (take(n) ? takenEnd : kept).append(module, n);
    if (n == last) {
      *kept.link = static_cast<uint16_t>(following);
      return taken;
    }
    n = following;
  }
  // A damaged chain ends where the walk stopped.
  *kept.link = 0;
  return taken;
}

}  // namespace brx
