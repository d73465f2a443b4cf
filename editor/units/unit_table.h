#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "common/module_file.h"

namespace brx {

// The unit table as text: one line per unit, units 1..unitCount in order, 44 fields split
// by commas: name, alternate name, spare (three digits), step 1's six values, then for each
// of steps 2..6 "Y" or "N" (whether it has an image) and its six values; values have at
// least two digits. Each line with its CR LF sits in a slot of UNIT_TABLE_SLOT bytes
// padded with zero bytes, so that ordinary tables are laid out byte for byte as the
// editor has always written them.
inline constexpr size_t UNIT_TABLE_SLOT = 148;

// The line of one unit without its line break.
std::string unitTableLine(const UnitDefinition& unit);

// The whole file. A line too long for its slot (values of 100 and more with long names run
// to 183 bytes) is written whole without padding: the reader never counts slots.
std::vector<uint8_t> encodeUnitTable(const ModuleContent& content);

// Units whose name or alternate name holds a comma or a tab: read back, such a name would
// split and move every later field of the file.
std::vector<int> unitsWithSplittingNames(const ModuleContent& content);
// The warning that names them (at most a screenful), empty when there are none.
std::string splittingNamesWarning(const ModuleContent& content, const std::vector<int>& units);

struct UnitTableReadResult {
  int unitsRead = 0;        // units whose line was read
  bool endedEarly = false;  // the table had fewer lines than the module has units
  std::string error;        // why nothing was read: empty table, not text, a line's fields
};

// The largest table read: 32,767 lines of far longer fields than a table needs.
inline constexpr size_t MAX_UNIT_TABLE_BYTES = size_t{64} << 20;

// Reads a table written by encodeUnitTable or by a spreadsheet (tabs in place of commas,
// lines ending in CR, LF or CR LF, NUL padding and blank lines skipped) into units
// 1..unitCount: names, spare and the 36 values; image numbers and everything else stay.
// Names keep their first 11 characters; numbers keep the low 8 bits of their leading
// digits (with a sign). Lines beyond the module's units are not read. A table that is
// empty, is not text or has a line of another number of fields than 44 changes nothing
// and says why, naming the line.
UnitTableReadResult readUnitTable(std::span<const uint8_t> bytes, ModuleContent& content);

// The name the Save Unit Table dialog's answer becomes: ".txt" added when the fourth
// character from the end is not '.', any other three-letter extension replaced by "txt".
std::string unitTableFileName(std::string name);

}  // namespace brx
