#pragma once

#include <string_view>

#include "common/module_model.h"

namespace brx {

inline constexpr std::string_view STACK_REPAIR_TEXT =
    "A stacking error was detected and corrected. Your stacking order may have changed.";

// Flag bits the rebuild borrows while it runs; afterwards the head mark is set exactly on
// the units that head a start-of-record stack and the visited mark is clear.
inline constexpr uint8_t FLAG_HEAD_MARK = 0x80;
inline constexpr uint8_t FLAG_VISITED_MARK = 0x08;

// Rebuilds every cell's stackHead from the loaded units and repairs the stacks: cycles are
// broken, a second head on a cell goes below the first one's stack, units a cell's chain
// does not reach are appended to it, and links into other cells are cut; the same for the
// start-of-record links. Returns whether a repair was made (the caller shows
// STACK_REPAIR_TEXT captioned "WARNING"). Time is linear in the number of units for every
// file whose stacks do not share tails.
bool rebuildStacks(Module& module);

}  // namespace brx
