#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/colour.h"
#include "platform/geometry.h"

namespace brx {

// Limits of the model. A module beyond them is not accepted.
inline constexpr int MAX_COLUMNS = 250;
inline constexpr int MAX_ROWS = 250;
inline constexpr int MIN_UNITS = 33;
inline constexpr int MAX_UNITS = 32767;
inline constexpr int MAX_FORCEPOOLS = 18;
inline constexpr int DECK_COUNT = 20;
inline constexpr int VALUE_COUNT = 6;
inline constexpr int STEP_COUNT = 6;

// Field widths; the +1 is the NUL the programs keep after every text.
inline constexpr int MODULE_INFO_LENGTH = 500;
inline constexpr int VALUE_NAME_LENGTH = 4;
inline constexpr int FORCEPOOL_NAME_LENGTH = 14;
inline constexpr int DECK_NAME_LENGTH = 20;
inline constexpr int HEX_NAME_LENGTH = 17;
inline constexpr int UNIT_NAME_LENGTH = 11;

// Unit flags. These values are stored in saved games: do not change them.
inline constexpr uint8_t FLAG_MOVED = 0x02;
inline constexpr uint8_t FLAG_COMBAT = 0x04;
inline constexpr uint8_t FLAG_RESOLVING = 0x08;
inline constexpr uint8_t FLAG_SNAPSHOT_TOP = 0x80;

// visibility low nibble: 15 = seen by everybody, else the one player slot that sees it.
inline constexpr uint8_t VISIBLE_TO_ALL = 15;
inline constexpr uint8_t VISIBILITY_INITIAL = 255;


// Unit image cells in the sheet.
inline constexpr int IMAGE_WIDTH = 19;
inline constexpr int IMAGE_HEIGHT = 16;
inline constexpr int IMAGE_GRID_LEFT = 151;
inline constexpr int IMAGE_GRID_TOP = 1;
inline constexpr int IMAGE_PITCH_X = 20;
inline constexpr int IMAGE_PITCH_Y = 17;

struct HexRecord {
  uint8_t terrain = 0;
  uint16_t stackHead = 0;
  char hexName[HEX_NAME_LENGTH + 1] = {};
  char altHexName[HEX_NAME_LENGTH + 1] = {};
};

// The part of a unit that the module file carries.
struct UnitDefinition {
  char name[UNIT_NAME_LENGTH + 1] = {};     // 11 characters padded with spaces, then NUL
  char altName[UNIT_NAME_LENGTH + 1] = {};  // same form
  uint16_t stepImage[STEP_COUNT] = {};      // 0 = the step does not exist
  uint8_t stepValue[VALUE_COUNT][STEP_COUNT] = {};  // [value][step]
  uint8_t spare = 0;
};

// The part of a unit that a game changes: where it stands and in which stack, its face
// and side, and their start-of-record copies. A saved game holds exactly these.
struct UnitState {
  uint16_t next = 0;
  uint16_t startNext = 0;
  uint8_t startCol = 1;
  uint8_t startRow = 1;
  uint8_t posCol = 1;
  uint8_t posRow = 1;
  int8_t declaration = 0;
  uint8_t flags = 0;
  uint8_t facing = 0;
  uint8_t startFacing = 0;
  uint8_t step = 0;
  uint8_t startStep = 0;
  uint8_t visibility = VISIBILITY_INITIAL;

  bool operator==(const UnitState&) const = default;
};

struct UnitRecord : UnitDefinition, UnitState {
  uint16_t combatLink = 0;
  uint16_t pickupNext = 0;

  int hiddenBy() const { return visibility & 0x0F; }
};

// Cells [column][row]: map cells are columns 1..columns, rows 1..rows; the holding row
// (rows + 1) keeps the attack box (column 0), the defend box (column 1) and forcepool k
// (column k + 2). Storage is one row-major array of columns x (rows + 1) records plus the
// attack box.
class HexTable {
 public:
  HexTable() = default;
  HexTable(int columns, int rows);

  int columns() const { return columns_; }
  int rows() const { return rows_; }
  int holdingRow() const { return rows_ + 1; }

  // Whether (column, row) is an entry of the table.
  bool contains(int column, int row) const {
    if (row == rows_ + 1) return column >= 0 && column <= columns_;
    return column >= 1 && column <= columns_ && row >= 1 && row <= rows_;
  }
  bool isMapCell(int column, int row) const {
    return column >= 1 && column <= columns_ && row >= 1 && row <= rows_;
  }

  // The caller keeps (column, row) inside the table; outside it a blank scratch record is
  // returned so that a wrong number can never write past the table.
  HexRecord& cell(int column, int row) {
    if (row == rows_ + 1 && column == 0) return attackBox_;
    if (column < 1 || column > columns_ || row < 1 || row > rows_ + 1) {
      scratch_ = HexRecord{};
      return scratch_;
    }
    return cells_[static_cast<size_t>(row - 1) * columns_ + (column - 1)];
  }
  const HexRecord& cell(int column, int row) const {
    static const HexRecord blank;
    if (row == rows_ + 1 && column == 0) return attackBox_;
    if (column < 1 || column > columns_ || row < 1 || row > rows_ + 1) return blank;
    return cells_[static_cast<size_t>(row - 1) * columns_ + (column - 1)];
  }

  HexRecord& attackBox() { return attackBox_; }
  HexRecord& defendBox() { return cell(1, rows_ + 1); }
  HexRecord& forcepool(int k) { return cell(k + 2, rows_ + 1); }

  // The map rows, then the holding row, in storage order; the attack box is apart.
  std::span<HexRecord> records() { return cells_; }

  // Terrain for the map cells in storage order (as saved games keep it); what lies beyond
  // the map or the span is left alone.
  void setMapTerrain(std::span<const uint8_t> terrain) {
    const size_t count = std::min(terrain.size(), static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
    for (size_t i = 0; i < count; ++i) cells_[i].terrain = terrain[i];
  }

  // Every record in storage order (map rows, then the holding row; the attack box last).
  template <typename F>
  void forEach(F&& f) {
    for (auto& c : cells_) f(c);
    f(attackBox_);
  }

 private:
  int columns_ = 0;
  int rows_ = 0;
  std::vector<HexRecord> cells_;
  HexRecord attackBox_;
  HexRecord scratch_;
};

// Image number i (1-based) -> its 19 x 16 cell in the sheet.
class ImageTable {
 public:
  ImageTable() = default;
  ImageTable(int imageRows, int imageCols) : rows_(imageRows), cols_(imageCols) {}
  int count() const { return rows_ * cols_; }
  bool contains(int image) const { return image >= 1 && image <= count(); }
  Point position(int image) const {
    if (cols_ <= 0) return {IMAGE_GRID_LEFT, IMAGE_GRID_TOP};  // a damaged header's empty grid
    return {IMAGE_GRID_LEFT + IMAGE_PITCH_X * ((image - 1) % cols_),
            IMAGE_GRID_TOP + IMAGE_PITCH_Y * ((image - 1) / cols_)};
  }
  Rect rect(int image) const {
    const Point p = position(image);
    return Rect::fromSize(p.x, p.y, IMAGE_WIDTH, IMAGE_HEIGHT);
  }

 private:
  int rows_ = 0;
  int cols_ = 0;
};

// The module-wide fields, as the module file carries them and both programs keep them.
struct ModuleHeader {
  uint8_t ModuleId[3] = {};
  int version = 0;
  int columns = 0;
  int rows = 0;
  int unitCount = 0;
  char ModuleInfo[MODULE_INFO_LENGTH + 1] = {};
  char ValueNames[VALUE_COUNT][VALUE_NAME_LENGTH + 1] = {};
  uint16_t ValueTotalModes = 0;
  int mapTop = 0;
  int imageRows = 0;
  int imageCols = 0;
  int overviewWidth = 0;
  int overviewHeight = 0;
  int forcepoolCount = 0;
  char ForcepoolNames[MAX_FORCEPOOLS][FORCEPOOL_NAME_LENGTH + 1] = {};
  uint8_t DeckSizes[DECK_COUNT] = {};
  char DeckNames[DECK_COUNT][DECK_NAME_LENGTH + 1] = {};
  uint32_t cardSectionOffset = 0;  // where the first card record starts

  // 2-bit mode of value v (0..5): 0 none, 1 lowest, 2 highest, 3 total.
  int valueTotalMode(int v) const { return (ValueTotalModes >> (2 * v)) & 3; }
};

// The module-wide fields and the tables of the one loaded module.
struct Module : ModuleHeader {
  std::string modulePath;
  std::string moduleTitle;

  HexTable hexes;
  std::vector<UnitRecord> units;        // 0..unitCount; entry 0 is the blank dummy
  ImageTable images;

  HexRecord& cell(int column, int row) { return hexes.cell(column, row); }
  const HexRecord& cell(int column, int row) const { return hexes.cell(column, row); }
  bool isUnit(int n) const { return n >= 1 && n <= unitCount; }
  UnitRecord& unit(int n) { return units[isUnit(n) ? n : 0]; }
  const UnitRecord& unit(int n) const { return units[isUnit(n) ? n : 0]; }

  // Sizes the tables for columns x rows and unitCount and gives every unit and cell its
  // initial contents: all units stacked in (1, 1) in number order.
  void allocate();
  void resetUnitsToStart();
};

int currentValue(const UnitRecord& unit, int v);
int currentImage(const UnitRecord& unit);

// The 16 facing colours, as 0x00BBGGRR values.
inline constexpr std::array<uint32_t, 16> COLOUR_TABLE = {
    0xFF0000, 0xFF00FF, 0xFFFF00, 0xFFFFFF, 0x0000FF, 0x00FF00, 0x00FFFF, 0x00007F,
    0x007F00, 0x007F7F, 0x7F0000, 0x7F007F, 0x7F7F00, 0x7F7F7F, 0xC0C0C0, 0xC0C000};
inline Colour tableColour(int index) { return Colour::fromColorRef(COLOUR_TABLE[static_cast<size_t>(index & 15)]); }

}  // namespace brx
