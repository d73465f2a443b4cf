#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/module_file.h"

namespace brx {

inline constexpr int COORDINATE_SCHEME_COUNT = 17;

// What the Automatic Coordinates dialog shows for a scheme and what the box after it asks.
struct CoordinateSchemeInfo {
  std::string_view hex1;  // top left of the three sample hexes
  std::string_view hex2;  // top right
  std::string_view hex3;  // below, between them
  std::string_view description;
  std::string_view instruction;  // the text of the "Coordinates" box
};

// Scheme 1..17 (others read as scheme 1).
const CoordinateSchemeInfo& coordinateSchemeInfo(int scheme);

// Letter label i >= 1: the ((i-1) mod 26)+1-th letter, written ((i-1) div 26)+1 times.
std::string letterLabel(int index);
// The decimal text, with a 0 before values below 10 (-1 gives "0-1", 105 stays "105").
std::string twoDigitForm(int value);

// Names the primary names of the map by `scheme` from the double-clicked hex (column,
// row). Returns the text of the "Error" box of a start adjustment, or empty. Column
// arithmetic is signed: a run whose start lies off the map names nothing.
std::string applyCoordinateScheme(ModuleContent& content, int scheme, int column, int row);

// What a scheme would do from hex (column, row), before anything is stored: the names of
// the map's first rows and columns, and how many hexes it would name with a name another
// map hex has (a hex the scheme leaves keeps its name, so it can clash too).
struct CoordinatePreview {
  static constexpr int ROWS = 8;
  static constexpr int COLUMNS = 6;
  // ROWS x COLUMNS (fewer on a smaller map), row by row: the trimmed name, in brackets
  // when the scheme leaves the hex's name as it is, with " *" after a duplicate.
  std::vector<std::vector<std::string>> cells;
  int duplicates = 0;
  std::string adjustment;  // the start adjustment's box text, or empty
};
CoordinatePreview previewCoordinateScheme(const ModuleContent& content, int scheme, int column, int row);

}  // namespace brx
