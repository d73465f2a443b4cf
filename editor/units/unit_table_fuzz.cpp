// Any bytes as a unit table read into a module of 40 units: a refused table changes no
// unit; a table that reads gives units that are written and read back as themselves.
#include <cstddef>
#include <cstdint>
#include <cstring>

#include "common/module_file.h"
#include "editor/units/unit_table.h"

namespace {

bool sameUnits(const brx::ModuleContent& a, const brx::ModuleContent& b) {
  for (int n = 1; n <= a.unitCount; ++n) {
    const brx::UnitDefinition &x = a.units[static_cast<size_t>(n)], &y = b.units[static_cast<size_t>(n)];
    if (std::strcmp(x.name, y.name) != 0 || std::strcmp(x.altName, y.altName) != 0 || x.spare != y.spare ||
        std::memcmp(x.stepValue, y.stepValue, sizeof x.stepValue) != 0 ||
        std::memcmp(x.stepImage, y.stepImage, sizeof x.stepImage) != 0)
      return false;
  }
  return true;
}

brx::ModuleContent moduleOf40() {
  brx::ModuleContent m;
  m.columns = m.rows = 2;
  m.unitCount = 40;
  m.allocate();
  for (int n = 1; n <= m.unitCount; ++n) {
    std::memcpy(m.units[static_cast<size_t>(n)].name, "old", 4);
    m.units[static_cast<size_t>(n)].stepImage[0] = static_cast<uint16_t>(n);
    m.units[static_cast<size_t>(n)].stepValue[2][3] = static_cast<uint8_t>(n);
  }
  return m;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const brx::ModuleContent before = moduleOf40();
  brx::ModuleContent m = before;
  const brx::UnitTableReadResult read = brx::readUnitTable({data, size}, m);
  if (!read.error.empty()) {
    if (read.unitsRead != 0 || !sameUnits(m, before)) __builtin_trap();
    return 0;
  }
  if (read.unitsRead < 1 || read.unitsRead > m.unitCount || read.endedEarly != (read.unitsRead < m.unitCount))
    __builtin_trap();
  // Names read from a table hold no delimiter, so the table written reads back whole.
  brx::ModuleContent again = m;
  const brx::UnitTableReadResult back = brx::readUnitTable(brx::encodeUnitTable(m), again);
  if (!back.error.empty() || back.unitsRead != m.unitCount || !sameUnits(again, m)) __builtin_trap();
  return 0;
}
