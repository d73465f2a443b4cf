#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/module_model.h"

namespace brx {

inline constexpr int COMBAT_BOX_LIMIT = 40;
inline constexpr int DECLARATION_LIMIT = 120;

// A unit's name in a report: the name set in use, and a name that fills all 11 characters
// loses the blanks at its end.
std::string reportName(const UnitRecord& unit, bool altNames);

// Units in the two boxes together, counted no further than limit + 1.
int boxUnitCount(const Module& module, int limit = COMBAT_BOX_LIMIT);

// The report of 1 BY 1 ("A1, A2 vs. D at <hex>") or, with `declare`, of a declaration
// (after "Combat Declaration:" and a line break), wrapped near 53 characters. Marks every
// named unit FLAG_COMBAT and empties both boxes. No trailing line break.
std::string boxesReport(Module& module, bool declare, bool altNames);
// "Declared Combat Resolution:", the attackers (+1) and defenders (-1) in unit order, and
// the last defender's hex; marks them FLAG_COMBAT.
std::string resolvingReport(Module& module, bool altNames);

// FLAG_RESOLVING on exactly the units of declaration 1; returns the last of them in unit
// order, 0 when none carries the mark.
int markResolving(Module& module);
// Every declaration moves one step towards zero: declaration 2 becomes 1.
void advanceDeclarations(Module& module);

}  // namespace brx
