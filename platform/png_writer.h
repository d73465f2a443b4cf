#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/surface.h"

namespace brx {

// The surface as a PNG file (8-bit RGB), built in memory.
std::vector<uint8_t> encodePng(const Surface& surface);
// Writes it safely (the old file stays if the write fails).
bool writePng(const std::string& path, const Surface& surface);

}  // namespace brx
