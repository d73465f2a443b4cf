/*
 * Names a map's hexes from one chosen start hex by one of 17 numbering schemes. applyScheme does
 * the work: it turns the scheme number into a row order, a direction, a start rule and a name
 * form, then walks the rows and names a run of hexes in each. applyCoordinateScheme runs it on the
 * module itself, while previewCoordinateScheme runs the same code on a scratch copy, marks the
 * hexes it names and looks for clashes. The SCHEMES table holds only dialog text, so a change to
 * the naming rules needs a matching change there.
 */
#include "editor/map/coordinate_schemes.h"

#include <algorithm>
#include <array>
#include <unordered_map>

#include "common/byte_codec.h"

namespace brx {

namespace {

constexpr std::string_view DIAGONAL = "Numbers will be computed diagonally.";
constexpr std::string_view DIAGONAL_ALL = "Numbers will be computed diagonally.  All hexes will be affected.";
constexpr std::string_view VERTICAL = "Coordinates will be computed by vertical rank.";

// Schemes 2 and 3 letter rows from the map's first row whatever row is clicked, hence the demand
// about row A.
constexpr std::string_view RIGHT_EDGE =
    "The right side of the map should have only two hexes which have a coordinate of __1.  Double-Click on "
    "the right-most of those two. Be sure you use the physical edge of the play area, which may not be the "
    "edge of your map.  Row A MUST be the top row of the BRX window.  Press OK, then make your selection.";
constexpr std::string_view LEFT_EDGE =
    "The left side of the map should have only two hexes which have a coordinate of __1.  Double-Click on "
    "the left-most of those two. Be sure you use the physical edge of the play area, which may not be the "
    "edge of your map.  Row A MUST be the top row of the BRX window.  Press OK, then make your selection.";
constexpr std::string_view HEX_A1 = "Now double-click on hex A1.  Press OK, then make your selection.";
constexpr std::string_view ROW_A = "Now double-click on the left-most hex of row A.  Press OK, then make your selection.";
constexpr std::string_view HEX_0101 = "Now double-click on Hex 0101.  Press OK, then make your selection.";

// Schemes 4, 5 and 6 name by vertical rank too; they show that description rather than
// whatever the scheme before them left.
const std::array<CoordinateSchemeInfo, COORDINATE_SCHEME_COUNT> SCHEMES = {{
    {"A2", "A1", "B2", DIAGONAL, HEX_A1},
    {"A2", "A1", "B1", DIAGONAL_ALL, RIGHT_EDGE},
    {"A1", "A2", "B1", DIAGONAL_ALL, LEFT_EDGE},
    {"0102", "0101", "0201", VERTICAL, HEX_0101},
    {"0201", "0202", "0101", VERTICAL, HEX_0101},
    {"0201", "0202", "0102", VERTICAL, HEX_0101},
    {"A2", "A1", "B1", VERTICAL, HEX_A1},
    {"B1", "B2", "A1", DIAGONAL, HEX_A1},
    {"B1", "B2", "A2", VERTICAL, HEX_A1},
    {"0101", "0102", "0202", VERTICAL, HEX_0101},
    {"0101", "0102", "0201", VERTICAL, HEX_0101},
    {"A1", "A2", "B2", VERTICAL, HEX_A1},
    {"A1", "A2", "B2", DIAGONAL, HEX_A1},
    {"A2", "A1", "B2", VERTICAL, HEX_A1},
    {"B1", "B2", "A2", DIAGONAL_ALL, ROW_A},
    {"0102", "0101", "0202", VERTICAL, HEX_0101},
    {"0202", "0201", "0102", VERTICAL, HEX_0101},
}};

enum class Rows { Down, Up, All, ToStart };  // R..last, R..1, 1..last, 1..R
enum class Start { Fixed, ShiftLeft, ShiftRight, UpLeft };
// LetterDiagonal and LetterByRow build their text in the same branch; the scheme number decides
// their letter and how v runs.
enum class Name { LetterDiagonal, LetterByRow, Number, LetterRank };

bool isEven(int v) { return v % 2 == 0; }

// Marks each hex a scheme stores a name into (by its index in the map), when asked.
using NamedHexes = std::vector<uint8_t>;

// Pads with blanks to the full field, or cuts a longer name to it, but leaves an empty name empty.
// An emptied hex is still marked as named. Marks lie row by row from 0, while column and row count
// from 1.
void storeName(ModuleContent& content, NamedHexes* named, int column, int row, std::string name) {
  if (!name.empty()) name.resize(HEX_NAME_LENGTH, ' ');
  setFixedText(content.hex(column, row).hexName, name);
  if (named) (*named)[static_cast<size_t>(row - 1) * static_cast<size_t>(content.columns) + static_cast<size_t>(column - 1)] = 1;
}

std::string trimmed(const char* field) {
  std::string name(fixedText(field, HEX_NAME_LENGTH));
  // For an all-blank name find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole text
  // goes.
  name.erase(name.find_last_not_of(' ') + 1);
  return name;
}

std::string applyScheme(ModuleContent& content, int scheme, int column, int row, NamedHexes* named);

std::string numberName(int a, int b) { return twoDigitForm(a) + twoDigitForm(b); }

}  // namespace

const CoordinateSchemeInfo& coordinateSchemeInfo(int scheme) {
  // Out of range falls back to scheme 1 here, whereas applyScheme names nothing for such a number.
  if (scheme < 1 || scheme > COORDINATE_SCHEME_COUNT) scheme = 1;
  return SCHEMES[static_cast<size_t>(scheme - 1)];
}

std::string letterLabel(int index) {
  if (index < 1) return {};
  const char letter = static_cast<char>('A' + (index - 1) % 26);
  // The letter is repeated, not combined: index 28 gives 27 % 26 = 1, so B, and 27 / 26 + 1 = 2 of
  // them, BB.
  return std::string(static_cast<size_t>((index - 1) / 26 + 1), letter);
}

std::string twoDigitForm(int value) {
  std::string text = std::to_string(value);
  return value < 10 ? "0" + text : text;
}

std::string applyCoordinateScheme(ModuleContent& content, int scheme, int column, int row) {
  return applyScheme(content, scheme, column, row, nullptr);
}

CoordinatePreview previewCoordinateScheme(const ModuleContent& content, int scheme, int column, int row) {
  CoordinatePreview preview;
  const int columns = content.columns, rows = content.rows;
  if (columns < 1 || rows < 1) return preview;
  // Only the map's names are needed: a scratch module of the same size holding them.
  ModuleContent scratch;
  scratch.columns = columns;
  scratch.rows = rows;
  scratch.allocate();
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) scratch.hex(c, r) = content.hex(c, r);
  // One mark per hex, needed because a scheme can store the very name a hex already had, which
  // comparing names would miss.
  NamedHexes named(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
  preview.adjustment = applyScheme(scratch, scheme, column, row, &named);

  std::vector<std::string> names(named.size());
  std::unordered_map<std::string, int> uses;
  uses.reserve(names.size());
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) {
      std::string& name = names[static_cast<size_t>(r - 1) * static_cast<size_t>(columns) + static_cast<size_t>(c - 1)];
      // Trimmed so that a blank-padded name and the same name without padding count as equal.
      name = trimmed(scratch.hex(c, r).hexName);
      // Hexes without a name are left out, so they never clash with each other.
      if (!name.empty()) ++uses[name];
    }
  auto duplicate = [&](size_t i) { return !names[i].empty() && uses[names[i]] > 1; };
  // Uses are counted over the whole map, but only hexes the scheme names add to the total; an
  // untouched hex with the same name gets its mark in the cells, not a count.
  for (size_t i = 0; i < names.size(); ++i) preview.duplicates += named[i] && duplicate(i);
  for (int r = 1; r <= std::min(rows, CoordinatePreview::ROWS); ++r) {
    std::vector<std::string>& line = preview.cells.emplace_back();
    for (int c = 1; c <= std::min(columns, CoordinatePreview::COLUMNS); ++c) {
      const size_t i = static_cast<size_t>(r - 1) * static_cast<size_t>(columns) + static_cast<size_t>(c - 1);
      std::string cell = named[i] ? names[i] : "(" + names[i] + ")";
      if (duplicate(i)) cell += " *";
      line.push_back(std::move(cell));
    }
  }
  return preview;
}

namespace {

// The row must lie in 1..rows, since most walks start or end there and stop only on reaching their
// last row. The column may be anything: runs that start off the map are skipped. Returns the
// adjustment text, or empty.
std::string applyScheme(ModuleContent& content, int scheme, int column, int row, NamedHexes* named) {
  const int columns = content.columns;
  const int rows = content.rows;
  if (columns < 1 || rows < 1 || scheme < 1 || scheme > COORDINATE_SCHEME_COUNT) return {};
  int C = column;
  const int R = row;

  std::string adjusted;
  // These schemes run rightwards and start every second row at C - 1 when R is even. From column 1
  // that would be column 0, and those rows would get no names, so the start moves to column 2.
  if ((scheme == 5 || scheme == 10 || scheme == 12) && isEven(R) && C == 1) {
    C = 2;
    adjusted = scheme == 12 ? "Hex A1 moved one hex to the right." : "Hex 0101 moved one hex to the right.";
  }
  // The mirror case: leftward runs that start every second row at C + 1 when R is odd, which from
  // the last column would lie off the map.
  if ((scheme == 14 || scheme == 16) && !isEven(R) && C == columns) {
    C = columns - 1;
    adjusted = scheme == 14 ? "Hex A1 moved one hex to the left." : "Hex 0101 moved one hex to the left.";
  }

  // The defaults are downwards, rightwards, a fixed column and plain numbers; each case below sets
  // only what differs.
  Rows order = Rows::Down;
  bool leftwards = false;
  Start start = Start::Fixed;
  Name name = Name::Number;
  switch (scheme) {
    case 1: leftwards = true; name = Name::LetterDiagonal; break;
    case 2: order = Rows::All; leftwards = true; name = Name::LetterByRow; break;
    case 3: order = Rows::All; name = Name::LetterByRow; break;
    case 4: leftwards = true; start = Start::ShiftLeft; break;
    case 5: order = Rows::Up; start = Start::ShiftLeft; break;
    case 6: order = Rows::Up; start = Start::ShiftRight; break;
    case 7: leftwards = true; start = Start::ShiftLeft; name = Name::LetterRank; break;
    // Diagonal upwards from a fixed column: the reading that names the dialog's sample
    // hex B1 above-left of A1 and every hex the shifted reading names.
    case 8: order = Rows::Up; name = Name::LetterDiagonal; break;
    case 9: order = Rows::Up; start = Start::ShiftRight; name = Name::LetterRank; break;
    case 10: start = Start::ShiftLeft; break;
    case 11: start = Start::ShiftRight; break;
    case 12: start = Start::ShiftLeft; name = Name::LetterRank; break;
    case 13: name = Name::LetterDiagonal; break;
    case 14: leftwards = true; start = Start::ShiftRight; name = Name::LetterRank; break;
    case 15: order = Rows::ToStart; start = Start::ShiftRight; name = Name::LetterByRow; break;
    case 16: leftwards = true; start = Start::ShiftRight; break;
    case 17: order = Rows::Up; leftwards = true; start = Start::UpLeft; break;
    default: break;
  }

  int first = R, last = rows, delta = 1;
  if (order == Rows::Up) last = 1, delta = -1;
  if (order == Rows::All) first = 1;
  if (order == Rows::ToStart) first = 1, last = R;

  // v of the diagonal and by-row names.
  int v = 1;
  // These walks begin at row 1, so v starts high enough to come down to 1 at an odd start row.
  // With R = 7 scheme 2 starts at 4 and drops after rows 2, 4 and 6, giving G1 at the clicked hex.
  if (scheme == 2 || scheme == 3) v = R / 2 + 1;

  // r is the map row and k the step, counted from 1 in the direction of the walk.
  for (int r = first, k = 1;; r += delta, ++k) {
    // Scheme 15 takes the row number for the step in its start rule.
    const int stepParity = scheme == 15 ? r : k;
    int s = C;
    // Odd rows lie half a hex to the right, so one column number is not a straight edge. ShiftLeft
    // sets every second row half a hex left of the start: from an odd R the same column does that,
    // from an even R it takes C - 1. ShiftRight is the reverse.
    switch (start) {
      case Start::Fixed: break;
      case Start::ShiftLeft:
        if (isEven(R) && isEven(stepParity)) s = C - 1;
        break;
      case Start::ShiftRight:
        if (!isEven(R) && isEven(stepParity)) s = C + 1;
        break;
      case Start::UpLeft:
        // From R = 7 and C = 7 the starts are 7, 7, 6, 6, 5, half a hex further left each row;
        // from an even R they alternate between C and C - 1.
        s = isEven(R) ? (isEven(k) ? C - 1 : C) : C - (k - 1) / 2;
        break;
    }

    // Normally the first row walked is A. Schemes 2 and 3 use the map row, and scheme 15 counts
    // back so that the start row is A: with R = 4, row 1 is D.
    int letterIndex = k;
    if (scheme == 2 || scheme == 3) letterIndex = r;
    if (scheme == 15) letterIndex = R - r + 1;
    // The whole row keeps its old names, but v still moves on below, so later rows go negative.
    const bool skipRow = scheme == 2 && v == 0;

    if (!skipRow && s >= 1 && s <= columns) {
      const int end = leftwards ? 0 : columns + 1;
      const int step = leftwards ? -1 : 1;
      for (int c = s, p = 1; c != end; c += step, ++p) {
        std::string text;
        switch (name) {
          case Name::Number: text = numberName(k, p); break;
          case Name::LetterRank: text = letterLabel(letterIndex) + std::to_string(p); break;
          case Name::LetterDiagonal:
          case Name::LetterByRow: {
            // The run's first hex gets v itself. Zero and negative numbers are written out, as in
            // G0 and G-1, except for scheme 3's zero, which stores an empty name over the old one.
            const int number = v + p - 1;
            if (scheme == 3 && number == 0) break;  // stays empty
            text = letterLabel(letterIndex) + std::to_string(number);
            break;
          }
        }
        storeName(content, named, c, r, std::move(text));
      }
    }

    // v moves on after the row, by the row's number, its step or its letter.
    switch (scheme) {
      case 1: if (!isEven(r)) ++v; break;
      case 2: if (isEven(r)) --v; break;
      case 3: if (!isEven(r)) --v; break;
      case 8: case 13: if (isEven(r)) ++v; break;
      case 15: if (!isEven(letterIndex)) ++v; break;
      default: break;
    }
    // Tested before r moves, so the last row is included and one test serves both directions.
    if (r == last) break;
  }
  return adjusted;
}

}  // namespace

}  // namespace brx
