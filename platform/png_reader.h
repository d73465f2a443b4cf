#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>

#include "platform/surface.h"

namespace brx {

struct PngReadResult {
  std::optional<Surface> picture;
  std::string error;  // why not, when there is no picture
};

// A PNG of any depth and colour type as 8-bit RGB; partly transparent pixels are laid over
// white, as a paint program shows them. Pictures beyond maxPixels are refused before
// their pixels are decoded.
PngReadResult decodePng(std::span<const uint8_t> bytes, uint64_t maxPixels);

// Whether the bytes start as a PNG file does.
bool looksLikePng(std::span<const uint8_t> bytes);

}  // namespace brx
