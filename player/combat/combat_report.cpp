/*
 * Builds the text of combat reports and keeps the units' combat flags and declaration marks in
 * step with it. An ordinary combat or a new declaration is read from the two boxes, which are
 * emptied on the way; a declared combat is found by scanning the units for marks 1 and -1. Once
 * that one is resolved, advanceDeclarations brings the next into those marks.
 */
#include "player/combat/combat_report.h"

#include <cstdlib>

#include "common/byte_codec.h"
#include "player/map/stacks.h"

namespace brx {

namespace {

constexpr int WRAP_WIDTH = 53;
// " vs. " goes to a new line a little earlier; the two reports differ by one.
constexpr int VERSUS_WRAP_BOXES = 50;
constexpr int VERSUS_WRAP_RESOLVE = 51;
constexpr std::string_view LINE_BREAK = "\r\n";
constexpr std::string_view VERSUS = " vs. ";

std::string trimmedEnd(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return std::string(text);
}

// The report line as it grows: L counts what the current line holds, as the wrapping
// rules count it.
struct ReportText {
  std::string text;
  int line = 0;
  void breakLine() {
    text += LINE_BREAK;
    line = 0;
  }
  void versus(int wrapAbove) {
    if (line > wrapAbove) breakLine();
    text += VERSUS;
    line += static_cast<int>(VERSUS.size());
  }
  // Takes the hex from the defender's stored position, which still names its map cell while the
  // unit is linked into a box.
  void location(const Module& module, const UnitRecord& lastDefender) {
    const HexRecord& cell = module.cell(lastDefender.posCol, lastDefender.posRow);
    const std::string at = " at " + trimmedEnd(fixedText(cell.hexName, HEX_NAME_LENGTH));
    if (line + static_cast<int>(at.size()) > WRAP_WIDTH) text += LINE_BREAK;
    text += at;
  }
};

}  // namespace

// Trailing spaces are cut when the name fills its whole field; a shorter name is returned as it
// stands.
std::string reportName(const UnitRecord& unit, bool altNames) {
  const std::string_view name = fixedText(altNames ? unit.altName : unit.name, UNIT_NAME_LENGTH);
  if (static_cast<int>(name.size()) < UNIT_NAME_LENGTH) return std::string(name);
  return trimmedEnd(name);
}

// Stops counting at limit + 1, enough to tell that the limit is passed: 45 units with a limit of
// 40 give 41. The step count ends the walk if the links form a loop.
int boxUnitCount(const Module& module, int limit) {
  int count = 0;
  for (const uint16_t head : {module.hexes.cell(0, module.hexes.holdingRow()).stackHead,
                              module.hexes.cell(1, module.hexes.holdingRow()).stackHead})
    for (int n = head, steps = 0; module.isUnit(n) && steps < module.unitCount && count <= limit; ++steps) {
      ++count;
      n = module.unit(n).next;
    }
  return count;
}

// Clears both box heads, so the units must be recorded before this call and put back on their
// cells afterwards.
std::string boxesReport(Module& module, bool declare, bool altNames) {
  ReportText r;
  if (declare) r.text = std::string("Combat Declaration:") + std::string(LINE_BREAK);
  int lastDefender = 0;
  for (HexRecord* box : {&module.hexes.attackBox(), &module.hexes.defendBox()}) {
    const std::vector<int> units = listUnits(module, box->stackHead);
    for (size_t i = 0; i < units.size(); ++i) {
      UnitRecord& u = module.unit(units[i]);
      const std::string name = reportName(u, altNames);
      r.line += static_cast<int>(name.size()) + 2;
      // With names of six characters the count grows by 8, so the seventh name reaches 56 and
      // starts a new line. The count restarts at 0 without that name.
      if (r.line > WRAP_WIDTH) r.breakLine();
      u.flags |= FLAG_COMBAT;
      r.text += name;
      if (i + 1 < units.size()) r.text += ", ";
    }
    box->stackHead = 0;
    if (box == &module.hexes.attackBox())
      r.versus(VERSUS_WRAP_BOXES);
    else if (!units.empty())
      lastDefender = units.back();
  }
  if (lastDefender != 0) r.location(module, module.unit(lastDefender));
  return r.text;
}

// Leaves the marks alone: without advanceDeclarations afterwards the same combat would be reported
// again.
std::string resolvingReport(Module& module, bool altNames) {
  ReportText r;
  r.text = std::string("Declared Combat Resolution:") + std::string(LINE_BREAK);
  int lastDefender = 0;
  for (const int side : {1, -1}) {
    bool first = true;
    for (int n = 1; n <= module.unitCount; ++n) {
      UnitRecord& u = module.unit(n);
      if (u.declaration != side) continue;
      u.flags |= FLAG_COMBAT;
      if (!first) r.text += ", ";
      first = false;
      const std::string name = reportName(u, altNames);
      r.line += static_cast<int>(name.size()) + 2;
      if (r.line > WRAP_WIDTH) r.breakLine();
      r.text += name;
      if (side < 0) lastDefender = n;
    }
    if (side > 0) r.versus(VERSUS_WRAP_RESOLVE);
  }
  if (lastDefender != 0) r.location(module, module.unit(lastDefender));
  return r.text;
}

// Returns the highest unit number in the combat to be resolved, or 0 if there is none.
int markResolving(Module& module) {
  int last = 0;
  for (int n = 1; n <= module.unitCount; ++n) {
    UnitRecord& u = module.unit(n);
    // Cleared on every unit first, so the flag does not linger from the combat before.
    u.flags &= static_cast<uint8_t>(~FLAG_RESOLVING);
    if (std::abs(static_cast<int>(u.declaration)) == 1) {
      u.flags |= FLAG_RESOLVING;
      last = n;
    }
  }
  return last;
}

// Moves marks one step towards 0: 1 and -1 become 0 and are done, 2 becomes 1, and 0 stays.
void advanceDeclarations(Module& module) {
  for (int n = 1; n <= module.unitCount; ++n) {
    int8_t& d = module.unit(n).declaration;
    if (d > 0)
      --d;
    else if (d < 0)
      ++d;
  }
}

}  // namespace brx
