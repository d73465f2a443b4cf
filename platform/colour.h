#pragma once

#include <cstdint>

namespace brx {

// An RGB colour. Surfaces hold pixels as 0xFFRRGGBB; the programs' own tables give
// colours in the 0x00BBGGRR form of the platform they were written for.
struct Colour {
  uint8_t r = 0;
  uint8_t g = 0;
  uint8_t b = 0;

  static constexpr Colour rgb(uint8_t r, uint8_t g, uint8_t b) { return {r, g, b}; }
  static constexpr Colour fromColorRef(uint32_t bbggrr) {
    return {static_cast<uint8_t>(bbggrr & 0xFF), static_cast<uint8_t>((bbggrr >> 8) & 0xFF),
            static_cast<uint8_t>((bbggrr >> 16) & 0xFF)};
  }
  static constexpr Colour fromPixel(uint32_t p) {
    return {static_cast<uint8_t>((p >> 16) & 0xFF), static_cast<uint8_t>((p >> 8) & 0xFF),
            static_cast<uint8_t>(p & 0xFF)};
  }
  constexpr uint32_t pixel() const {
    return 0xFF000000u | (uint32_t{r} << 16) | (uint32_t{g} << 8) | uint32_t{b};
  }
  constexpr uint32_t colorRef() const {
    return uint32_t{r} | (uint32_t{g} << 8) | (uint32_t{b} << 16);
  }
  friend constexpr bool operator==(const Colour&, const Colour&) = default;
};

namespace colours {
inline constexpr Colour black{0, 0, 0};
inline constexpr Colour white{255, 255, 255};
inline constexpr Colour yellow{255, 255, 0};
inline constexpr Colour red{255, 0, 0};
}  // namespace colours

}  // namespace brx
