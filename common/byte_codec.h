#pragma once

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

namespace brx {

// Two-byte numbers in the module file, the saved game and the playback record are stored
// as hi, lo with value = hi * 255 + lo. This is the one place that knows it.
inline constexpr int MAX_CODED_VALUE = 255 * 255 + 254;  // 65279: hi and lo both in a byte

inline constexpr int decode255(uint8_t hi, uint8_t lo) { return hi * 255 + lo; }
inline int decode255(const uint8_t* p) { return decode255(p[0], p[1]); }

// Stores v as v div 255, v mod 255; values outside 0..65279 are clamped, since no byte
// pair can hold them.
inline void encode255(int v, uint8_t* out) {
  v = std::clamp(v, 0, MAX_CODED_VALUE);
  out[0] = static_cast<uint8_t>(v / 255);
  out[1] = static_cast<uint8_t>(v % 255);
}

// The saved game writes its unit count and game value split: up to 255 as 0, v (where
// encode255 would write 1, 0 for 255); past a pair's reach as 255, 255, which reads back
// as 65280; the rest as encode255. decode255 reads all three.
inline void encodeSplit255(int v, uint8_t* out) {
  if (v >= 0 && v <= 255) {
    out[0] = 0;
    out[1] = static_cast<uint8_t>(v);
  } else if (v > MAX_CODED_VALUE) {
    out[0] = 255;
    out[1] = 255;
  } else {
    encode255(v, out);
  }
}

// The card record length is the one number stored base 256, high byte first.
inline constexpr int decode256(uint8_t hi, uint8_t lo) { return hi * 256 + lo; }
inline void encode256(int v, uint8_t* out) {
  v = std::clamp(v, 0, 0xFFFF);
  out[0] = static_cast<uint8_t>(v >> 8);
  out[1] = static_cast<uint8_t>(v & 0xFF);
}

// A fixed-width text field: it ends at the first NUL or at the field's end.
inline std::string_view fixedText(const char* field, size_t width) {
  return {field, strnlen(field, width)};
}
inline std::string_view fixedText(const uint8_t* field, size_t width) {
  return fixedText(reinterpret_cast<const char*>(field), width);
}

// Copies text into a field of `width` bytes followed by a NUL (the field has width + 1
// bytes); longer text is cut.
template <size_t N>
inline void setFixedText(char (&field)[N], std::string_view text) {
  const size_t n = std::min(text.size(), N - 1);
  std::memcpy(field, text.data(), n);
  std::memset(field + n, 0, N - n);
}

// Writes text into `width` file bytes, NUL-filled after its end (the NUL may be missing
// when the text fills the field).
inline void putFixedText(uint8_t* out, size_t width, std::string_view text) {
  const size_t n = std::min(text.size(), width);
  std::memcpy(out, text.data(), n);
  std::memset(out + n, 0, width - n);
}

}  // namespace brx
