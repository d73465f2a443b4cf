/*
 * Edits unit records in place and works out the texts, image numbers and step numbers the dialogs
 * need, without touching a dialog itself. The step functions lean on stepInUse and keep the used
 * steps in one unbroken run: tickStep extends the run by one, untickStep cuts its tail, and
 * assignStepImage accepts only a step already in it. Units are addressed by number, which is also
 * their index in content.units, so slot 0 is never listed or copied. Palette scrolling passes
 * through clampPaletteStart, whose result serves as the first image for paletteImage.
 */
#include "editor/units/unit_rules.h"

#include <algorithm>
#include <array>
#include <cstring>

namespace brx {

namespace {

bool validStep(int step) { return step >= 1 && step <= STEP_COUNT; }

void putDecimal(std::string& out, int v) { out += std::to_string(v); }

}  // namespace

bool stepInUse(const UnitDefinition& unit, int step) {
  // The range check comes before the index, so a step outside 1..STEP_COUNT gives false instead of
  // reading past the array.
  return step == 1 || (validStep(step) && unit.stepImage[step - 1] != 0);
}

int stepsInUse(const UnitDefinition& unit) {
  int steps = 1;
  while (steps < STEP_COUNT && unit.stepImage[steps] != 0) ++steps;
  return steps;
}

bool tickStep(UnitDefinition& unit, int step) {
  if (step < 2 || step > STEP_COUNT || !stepInUse(unit, step - 1)) return false;
  // A step already in use keeps its own image and values; only a newly ticked one takes the copy
  // below.
  if (stepInUse(unit, step)) return true;
  unit.stepImage[step - 1] = unit.stepImage[step - 2];
  for (int v = 0; v < VALUE_COUNT; ++v) unit.stepValue[v][step - 1] = unit.stepValue[v][step - 2];
  return true;
}

std::optional<std::string_view> untickQuestion(const UnitDefinition& unit, int step) {
  static constexpr std::array<std::string_view, 4> QUESTIONS = {
      "This will remove steps 3-6 as well!  Are you sure you want to continue?",
      "This will remove steps 4-6 as well!  Are you sure you want to continue?",
      "This will remove steps 5&6 as well!  Are you sure you want to continue?",
      "This will remove step 6 as well!  Are you sure you want to continue?",
  };
  // The last step has none after it, so the index below stays within 0..3: step 2 asks about 3-6,
  // step 5 about 6.
  if (step < 2 || step >= STEP_COUNT || !stepInUse(unit, step + 1)) return std::nullopt;
  return QUESTIONS[static_cast<size_t>(step - 2)];
}

void untickStep(UnitDefinition& unit, int step) {
  if (step < 2 || step > STEP_COUNT) return;
  // Clearing through to the last step avoids a gap in the run. The values left behind do not
  // return on a new tick, as tickStep overwrites them.
  for (int s = step; s <= STEP_COUNT; ++s) unit.stepImage[s - 1] = 0;
}

int totalMode(uint16_t modes, int value) { return (modes >> (2 * value)) & 3; }

std::string_view totalModeLabel(int mode) {
  switch (mode) {
    case 1: return "Min";
    case 2: return "Max";
    default: return "Total";
  }
}

uint16_t nextTotalMode(uint16_t modes, int value) {
  if (value < 0 || value >= VALUE_COUNT) return modes;
  static constexpr int NEXT[4] = {1, 2, 3, 1};  // 00 and 11 show Total; both go to Min
  const int shift = 2 * value;
  // Clears the value's two bits, then sets the new ones: modes 0 with value 1 has shift 2 and
  // gives 4, Min for that value alone.
  return static_cast<uint16_t>((modes & ~(3u << shift)) | (static_cast<unsigned>(NEXT[totalMode(modes, value)]) << shift));
}

std::string shownUnitName(const char (&field)[UNIT_NAME_LENGTH + 1]) {
  std::string name(field, strnlen(field, UNIT_NAME_LENGTH));
  // For a name of blanks only, find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
  // name is erased.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

bool storeTypedUnitName(char (&field)[UNIT_NAME_LENGTH + 1], std::string_view typed) {
  typed = typed.substr(0, UNIT_NAME_LENGTH);
  if (typed == shownUnitName(field)) return false;
  // Also zeroes the byte after the name, which the copy below does not reach, so the field stays
  // terminated.
  std::memset(field, 0, sizeof field);
  if (typed.empty()) return true;
  const std::string padded = paddedUnitName(typed);
  std::memcpy(field, padded.data(), UNIT_NAME_LENGTH);
  return true;
}

// The target's `spare` is not copied and keeps its value.
void copyUnitDefinition(const UnitDefinition& from, UnitDefinition& to) {
  if (&from == &to) return;
  std::memcpy(to.name, from.name, sizeof to.name);
  std::memcpy(to.altName, from.altName, sizeof to.altName);
  std::memcpy(to.stepImage, from.stepImage, sizeof to.stepImage);
  std::memcpy(to.stepValue, from.stepValue, sizeof to.stepValue);
}

int copyToNext(ModuleContent& content, int unit) {
  // Takes the smaller of the stated count and the slots really present, so unit + 1 is a valid
  // index.
  const int last = std::min<int>(content.unitCount, static_cast<int>(content.units.size()) - 1);
  if (unit < 1 || unit >= last) return unit;
  copyUnitDefinition(content.units[static_cast<size_t>(unit)], content.units[static_cast<size_t>(unit + 1)]);
  return unit + 1;
}

std::string unitListLine(const UnitDefinition& unit, int number) {
  std::string line;
  line.reserve(48);
  putDecimal(line, number);
  line.push_back('\t');
  line.append(unit.name, strnlen(unit.name, UNIT_NAME_LENGTH));
  for (int v = 0; v < VALUE_COUNT; ++v) {
    line.push_back('\t');
    putDecimal(line, unit.stepValue[v][0]);
  }
  line.push_back('\t');
  putDecimal(line, unit.stepImage[0]);
  return line;
}

std::vector<std::string> unitListLines(const ModuleContent& content) {
  const int count = std::min<int>(content.unitCount, static_cast<int>(content.units.size()) - 1);
  std::vector<std::string> lines;
  // With no slots at all the count is -1, which must not reach the unsigned size.
  lines.reserve(static_cast<size_t>(std::max(count, 0)));
  for (int n = 1; n <= count; ++n) lines.push_back(unitListLine(content.units[static_cast<size_t>(n)], n));
  return lines;
}

int clampPaletteStart(int first, int imageCount) {
  // With 200 images the last start is 117, showing 117..200. The inner max keeps the upper bound
  // from falling below 1, which std::clamp requires.
  return std::clamp(first, 1, std::max(1, imageCount - (PALETTE_TILES - 1)));
}

int scrollPalette(int first, int steps, int imageCount) {
  const long moved = static_cast<long>(first) + static_cast<long>(steps) * PALETTE_ROWS;
  // The inner clamp makes the sum fit an int; its ends lie outside the final range, so they do not
  // alter the result.
  return clampPaletteStart(static_cast<int>(std::clamp<long>(moved, -1, imageCount + 1L)), imageCount);
}

int paletteImage(int first, int column, int row, int imageCount) {
  if (column < 0 || column >= PALETTE_COLUMNS || row < 0 || row >= PALETTE_ROWS) return 0;
  // Images run down each column: first 7, column 2, row 3 gives 7 + 12 + 3 = 22.
  const int image = first + PALETTE_ROWS * column + row;
  return image >= 1 && image <= imageCount ? image : 0;
}

int pickedStep(bool rightButton, bool shift, bool ctrl) {
  const int pair = shift ? 3 : ctrl ? 5 : 1;
  return pair + (rightButton ? 1 : 0);
}

bool assignStepImage(UnitDefinition& unit, int step, int image) {
  // Image 0 would take the step out of use, and a number above 0xFFFF would be cut by the 16-bit
  // field.
  if (!validStep(step) || !stepInUse(unit, step) || image < 1 || image > 0xFFFF) return false;
  unit.stepImage[step - 1] = static_cast<uint16_t>(image);
  return true;
}

std::string addUnitsPrompt(int unitCount) {
  return "There are currently " + std::to_string(unitCount) + " units in the module.  How many more do you wish to add?";
}

bool addUnits(ModuleContent& content, int more) {
  if (more <= 0) return true;
  const long wanted = static_cast<long>(content.unitCount) + more;
  const int total = static_cast<int>(std::min<long>(wanted, MAX_UNITS));
  if (total > content.unitCount) {
    // Drops slots beyond the last unit first, because the second resize fills only slots it
    // creates. With 3 units and 2 more, the size goes to 4, then 6, and units 4 and 5 are fresh.
    content.units.resize(static_cast<size_t>(content.unitCount) + 1);
    UnitDefinition fresh;
    for (uint16_t& image : fresh.stepImage) image = 1;
    content.units.resize(static_cast<size_t>(total) + 1, fresh);
    content.unitCount = total;
  }
  return wanted <= MAX_UNITS;
}

}  // namespace brx
