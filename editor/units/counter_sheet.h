#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "common/editable_sheet.h"
#include "common/module_file.h"
#include "platform/surface.h"

namespace brx {

// A scanned or drawn sheet of counters cut into the module's unit images (19 x 16).

// Where the sheet's other side is, when it has both: the right half of the columns
// mirrored (the back of column c is column COLS - 1 - c, as a sheet printed for folding
// has it), or the lower half of the rows in the same column.
enum class CounterBacks { None, RightHalf, LowerHalf };

struct CounterSheetGrid {
  int columns = 0;
  int rows = 0;
  Size cell;      // one counter, in picture pixels
  Point origin;   // the top-left cell's top-left corner
  Point gap;      // between two cells, each way
  CounterBacks backs = CounterBacks::None;
};

// One counter of the sheet, in reading order of its fronts: its front and, when the sheet
// has backs, its back (empty otherwise), as picture rectangles.
struct CounterCut {
  Rect front;
  Rect back;
};

// The cut of the sheet, or empty with an error when the grid does not fit the picture.
std::vector<CounterCut> counterCuts(const CounterSheetGrid& grid, Size picture, std::string& error);

// Which units and images the counters go to. In order, counter i goes to unit
// firstUnit + i; by the unit table, to unitByCounter[i] (0 leaves that counter out). The
// k-th counter given to a unit becomes image firstImage + k (with backs: firstImage + 2k,
// its back firstImage + 2k + 1), that unit's step 1 image (its back that unit's step 2).
struct CounterAssignment {
  CounterAssignment(int unit = 1, int image = 1, std::vector<int> byCounter = {})
      : firstUnit(unit), firstImage(image), unitByCounter(std::move(byCounter)) {}
  int firstUnit;
  int firstImage;
  std::vector<int> unitByCounter;  // empty: in order
};

// The units a unit table gives the counters, for sheets laid out otherwise than the units
// are numbered: line i of the table (as Save Unit Table writes it, edited into the sheet's
// order, or a plain list of names) names counter i's unit by its first field. Units that
// share a name take the lines naming it in unit order. A blank first field, or a name no
// unit (or no unit left) has, leaves that counter out; `unknown` counts the latter.
// No unit table is larger: every unit's longest line (183 bytes) with its line break.
inline constexpr size_t COUNTER_TABLE_MAX_BYTES = static_cast<size_t>(MAX_UNITS) * 185;
struct CountersByTable {
  std::vector<int> unitByCounter;
  int unknown = 0;
};
CountersByTable countersByUnitTable(std::span<const uint8_t> table, const ModuleContent& content);

struct CounterSheetResult {
  bool ok = false;
  std::string error;
  int counters = 0;
  int images = 0;
  // The units and the image cells' area changed, for the undo step.
  std::vector<int> units;
  Rect imageArea;
};

// Cuts the counters out, shrinks each to 19 x 16 by area averaging (every picture pixel
// under an image pixel counts by how much of it lies there, so thin strokes of text stay
// visible), snaps the images to the sheet's palette and puts them into their cells, and
// gives the images to the units. Counters beyond the last unit or image are left out and
// counted out of `counters`.
CounterSheetResult importCounterSheet(const Surface& picture, const CounterSheetGrid& grid, const CounterAssignment& to,
                                      ModuleContent& content, EditableSheet& sheet);

// One line for the user.
std::string describeCounterImport(const CounterSheetResult& result);

}  // namespace brx
