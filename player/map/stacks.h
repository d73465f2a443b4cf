#pragma once

#include <cstdint>
#include <vector>

#include "common/module_model.h"
#include "player/core/game_state.h"

namespace brx {

// The stack operations: every change to a stack or to the carried list goes through these,
// whether a player lifts counters, a combat box fills, or undo takes them back. Lists are
// chains through UnitRecord::next; a list head is a cell's stackHead or GameState::carriedHead.
// Every walk is bounded by the unit count, so a damaged chain can never loop forever.

// Removes `unit` from the list that starts at `head`; false when it is not in it. The
// units around it keep their order; the unit's `next` becomes 0.
bool unlinkUnit(Module& module, uint16_t& head, int unit);
// Appends `unit` at the end of the list that starts at `head`; its `next` becomes 0.
void appendUnit(Module& module, uint16_t& head, int unit);
// Puts the whole list `list` on top of the stack `head` (the list's order is kept).
void putListOnTop(Module& module, uint16_t& head, uint16_t list);
// Units of a list in order.
std::vector<int> listUnits(const Module& module, uint16_t head);
int listLength(const Module& module, uint16_t head);
// The last unit of a list, 0 for an empty one.
int lastUnit(const Module& module, uint16_t head);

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

}  // namespace brx
