#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <utility>

#include "platform/surface.h"

namespace brx {

struct PngReadResult {
  std::optional<Surface> picture;
  std::string error;  // why not, when there is no picture
};

// A PNG of any depth and colour type as 8-bit RGB; partly transparent pixels are laid over
// white, as a paint program shows them. Pictures beyond maxPixels are refused by their
// header, before any pixel is decoded; no chunk gets more memory than the file holds or
// than libpng's chunk limit allows, so memory stays a small multiple of the picture.
PngReadResult decodePng(std::span<const uint8_t> bytes, uint64_t maxPixels);

// The width and height the PNG's header declares, without reading further.
std::optional<std::pair<uint32_t, uint32_t>> pngDeclaredSize(std::span<const uint8_t> bytes);

// Whether the bytes start as a PNG file does.
bool looksLikePng(std::span<const uint8_t> bytes);

}  // namespace brx
