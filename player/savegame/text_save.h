#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace brx {

inline constexpr std::string_view TEXT_SAVE_START = "[[[BRX SAVE FILE]]]";
inline constexpr std::string_view TEXT_SAVE_END = "[[End BRX save]]";
inline constexpr size_t TEXT_SAVE_BYTES_PER_LINE = 30;

// The text form of a saved game's bytes: start marker, two characters a byte, 30 bytes a
// line, the end mark "\^" and the end marker; Windows line ends, none after the end marker.
std::string encodeTextSave(std::span<const uint8_t> bytes);

struct TextSaveDecode {
  bool found = false;             // the start marker is in the text
  std::vector<uint8_t> decoded;   // the bytes after it, up to the end mark
};

// Where the start marker begins in `text`, or TEXT_SAVE_ABSENT. The reader looks for all of
// the marker but its last character.
inline constexpr size_t TEXT_SAVE_ABSENT = static_cast<size_t>(-1);
inline constexpr size_t TEXT_SAVE_MARKER_SEARCHED = TEXT_SAVE_START.size() - 1;
size_t findTextSave(std::span<const uint8_t> text);

// Finds the start marker anywhere and decodes what follows, ignoring every character that
// is not part of the code (mail quoting, line ends, blanks), up to "\^" or the end.
TextSaveDecode decodeTextSave(std::span<const uint8_t> text);

// The decode file beside a chosen text file: its full name with ".ikz" appended.
std::string decodeFilePath(const std::string& chosen);

}  // namespace brx
