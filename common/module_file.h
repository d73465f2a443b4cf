#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/module_model.h"
#include "common/module_pair.h"  // graphicsPathFor: the sheet beside every module file

namespace brx {

// Versions of the module file. Stored in files: do not change.
inline constexpr int MODULE_VERSION_CURRENT = 122;
inline constexpr int MODULE_VERSION_FIRST_CURRENT_LAYOUT = 120;
inline constexpr int MODULE_VERSION_OLDEST_NATIVE = 50;  // below: the other machine's files

// Message numbers the module reader reports; the program's message table has the texts.
inline constexpr int MSG_COULD_NOT_OPEN = 4;
inline constexpr int MSG_GRAPHICS_MISSING = 5;
inline constexpr int MSG_READ_ERROR = 10;
inline constexpr int MSG_FOREIGN_MODULE = 11;
inline constexpr int MSG_MODULE_TOO_NEW = 32;

// A hex as the module file carries it. The editor keeps the whole terrain number; the
// player keeps its low 8 bits.
struct HexDefinition {
  uint32_t terrain = 0;
  char hexName[HEX_NAME_LENGTH + 1] = {};
  char altHexName[HEX_NAME_LENGTH + 1] = {};
};

struct CardRecord {
  uint8_t card = 0;  // 1..255 within its deck
  uint8_t deck = 0;  // 1..20
  std::string text;  // without the NUL, at most CARD_TEXT_MAX bytes
};
inline constexpr int CARD_TEXT_MAX = 1063;

// Everything a module file holds, as both programs read it and the editor writes it.
struct ModuleContent : ModuleHeader {
  ModuleContent() {
    version = MODULE_VERSION_CURRENT;
    unitCount = MIN_UNITS;
  }

  std::vector<HexDefinition> hexes;    // rows x columns, row by row from (1, 1)
  std::vector<UnitDefinition> units;   // 0..unitCount; entry 0 blank
  std::vector<CardRecord> cards;       // in file order

  HexDefinition& hex(int column, int row) {
    return hexes[static_cast<size_t>(row - 1) * columns + (column - 1)];
  }
  const HexDefinition& hex(int column, int row) const {
    return hexes[static_cast<size_t>(row - 1) * columns + (column - 1)];
  }
  // Sizes hexes and units for columns, rows and unitCount, all blank.
  void allocate();
};

struct ModuleReadResult {
  bool ok = false;
  ModuleContent content;
  // Numbered messages to show, in order (each at most once).
  std::vector<int> messages;
  // Texts of our own to show, for what the numbered table has no message: a refused
  // module (ok is false) or forcepools that had to be left out.
  std::vector<std::string> notes;
  // A card record was cut short or had a length that cannot be right; the cards before it
  // were read, the rest of the card section was not.
  bool cardsDamaged = false;
};

// Reads the bytes of a whole module file. Short blocks read as zeros and report message
// 10 once; a module beyond the model's limits is refused with a note.
ModuleReadResult readModule(std::span<const uint8_t> bytes);
// Opens and reads the file; message 4 when it cannot be opened.
ModuleReadResult readModuleFile(const std::string& path);

// The card records from `offset` to the end of the bytes. A record that is cut short or
// whose length cannot be right ends the list; `damaged` tells so.
std::vector<CardRecord> readCardRecords(std::span<const uint8_t> bytes, size_t offset, bool* damaged = nullptr);

// The bytes of a module file in the current layout (version 122), as the editor saves.
std::vector<uint8_t> encodeModule(const ModuleContent& content);

// Writes the module file safely: 0 on success, else the message to show (4 when the file
// cannot be created, 8 when it cannot be written); the old file then stays as it was.
inline constexpr int MSG_WRITE_ERROR = 8;
int writeModuleFile(const std::string& path, const ModuleContent& content);

// The player's model of a module read from a file: tables sized, definitions copied,
// terrain cut to 8 bits, forcepool names on their holding cells, all units in (1, 1).
void buildModel(const ModuleContent& content, Module& module);

// The editor's default name of a hex: column and row, each zero-padded to two digits,
// then blanks to the field's 17 characters (column 3, row 7: "0307" and 13 blanks).
std::string defaultHexName(int column, int row);
// A unit name as the programs keep it: cut or padded with blanks to 11 characters.
std::string paddedUnitName(std::string_view text);

}  // namespace brx
