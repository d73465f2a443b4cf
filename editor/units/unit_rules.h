#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "common/module_file.h"

namespace brx {

// What the Define Units and Add Units dialogs do to the module, apart from the dialogs.
// Units are numbered from 1; steps from 1 (step 1 is always in use, step s of 2..6 is in
// use when its image number is not 0, and steps in use are consecutive).

// Value fields take what a byte holds and what the player reads back.
inline constexpr int UNIT_VALUE_MIN = 0;
inline constexpr int UNIT_VALUE_MAX = 255;

// Steps in use: 1..6.
int stepsInUse(const UnitDefinition& unit);
bool stepInUse(const UnitDefinition& unit, int step);

// Ticking step s (2..6) takes effect only when step s - 1 is in use: step s starts as a
// copy of step s - 1's image and values. Returns whether it was taken.
bool tickStep(UnitDefinition& unit, int step);
// The question that unticking step s asks before later steps go with it, or nullopt when
// no later step is in use.
std::optional<std::string_view> untickQuestion(const UnitDefinition& unit, int step);
// Takes step s and every later step out of use (their values stay in the record).
void untickStep(UnitDefinition& unit, int step);

// Total modes: two bits per value, 01 Min, 10 Max, 11 Total, 00 (no total) shown as Total.
int totalMode(uint16_t modes, int value);  // value 0..5
std::string_view totalModeLabel(int mode);
// One press of a value's button: Total -> Min -> Max -> Total.
uint16_t nextTotalMode(uint16_t modes, int value);

// A unit name as a name field shows it: without the blanks that pad it to its width.
std::string shownUnitName(const char (&field)[UNIT_NAME_LENGTH + 1]);
// What the user typed into a name field, stored as the format keeps names: cut and padded
// with blanks to 11 characters, or all NUL when the field is empty. A text that shows what
// the field already holds changes nothing, so a name keeps its padding or its NULs. Returns
// whether the stored name changed.
bool storeTypedUnitName(char (&field)[UNIT_NAME_LENGTH + 1], std::string_view typed);

// Paste and Copy to Next: the names, the 36 values and the six image numbers.
void copyUnitDefinition(const UnitDefinition& from, UnitDefinition& to);
// Copy to Next on unit n: n + 1 becomes its copy and the current unit; nothing on the last
// unit. Returns the current unit afterwards.
int copyToNext(ModuleContent& content, int unit);

// The list line of a unit: number, primary name, step 1's six values and its image, split
// by tabs.
std::string unitListLine(const UnitDefinition& unit, int number);
std::vector<std::string> unitListLines(const ModuleContent& content);

// The image palette of Define Units and the grid of the Unit Editor: 14 columns of 6.
inline constexpr int PALETTE_COLUMNS = 14;
inline constexpr int PALETTE_ROWS = 6;
inline constexpr int PALETTE_TILES = PALETTE_COLUMNS * PALETTE_ROWS;
// The first image shown, kept so that the last image can still be shown and picked:
// 1..max(1, imageCount - 83).
int clampPaletteStart(int first, int imageCount);
// One spin click: by 6 images a step.
int scrollPalette(int first, int steps, int imageCount);
// The image on tile (column, row), or 0 for a blank tile past the last image.
int paletteImage(int first, int column, int row, int imageCount);

// The step a press on the palette assigns to: left 1, right 2, Shift+left 3, Shift+right
// 4, Ctrl+left 5, Ctrl+right 6 (Shift is asked first).
int pickedStep(bool rightButton, bool shift, bool ctrl);
// Gives the image to the step when the step is in use. Returns whether it did.
bool assignStepImage(UnitDefinition& unit, int step, int image);

// Add Units: what the dialog's field takes, and the enlarged table. New units have blank
// names, all values 0 and image 1 in all six steps.
inline constexpr int ADD_UNITS_FIELD_MAX = 9967;
inline constexpr std::string_view ADD_UNITS_CAUTION_CAPTION = "Caution";
inline constexpr std::string_view ADD_UNITS_CAUTION_TEXT = "Too many units.  Number truncated to 32,767.";
std::string addUnitsPrompt(int unitCount);
// Returns false when the total had to be cut to MAX_UNITS (the caution box then shows).
bool addUnits(ModuleContent& content, int more);

}  // namespace brx
