/*
 * Handles the two fixed-width names stored in each map hex: single writes, one pass that resets
 * them all, and a text report that keeps any blank padding trimmedName would strip.
 */
#include "editor/map/hex_names.h"

#include "common/byte_codec.h"

namespace brx {

std::string trimmedName(const char* field) {
  std::string name(fixedText(field, HEX_NAME_LENGTH));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

void setPrimaryName(ModuleContent& content, int column, int row, std::string_view text) {
  setFixedText(content.hex(column, row).hexName, text);
}

void setAlternateName(ModuleContent& content, int column, int row, std::string_view text) {
  setFixedText(content.hex(column, row).altHexName, text);
}

void clearHexNames(ModuleContent& content, std::string_view primary, std::string_view alternate) {
  for (HexDefinition& hex : content.hexes) {
    setFixedText(hex.hexName, primary);
    setFixedText(hex.altHexName, alternate);
  }
}

std::string hexNameReport(const ModuleContent& content) {
  std::string out;
  // The 5 is two blanks, CR LF and one blank, so 17-character names need at most 39 bytes a hex,
  // or 15,600 for 400 hexes.
  out.reserve(content.hexes.size() * (2 * HEX_NAME_LENGTH + 5));
  for (const HexDefinition& hex : content.hexes) {
    out += fixedText(hex.hexName, HEX_NAME_LENGTH);
    out += "  \r\n ";
    // The next primary name follows with no separator: "alt" and then "0201" read "alt0201".
    out += fixedText(hex.altHexName, HEX_NAME_LENGTH);
  }
  return out;
}

}  // namespace brx
