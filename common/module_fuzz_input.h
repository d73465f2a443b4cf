#pragma once

// For the fuzz targets that read module files.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "common/byte_codec.h"
#include "common/module_file.h"

namespace brx::fuzz {

// A tiny input declaring the largest map would read megabytes of zeros and keep the fuzzer
// slow. Such an input is kept, with its map and units cut to a few (still more than it
// holds), so that the paths of a module that ends early run on every one. The bytes are
// copied to a buffer of their own size: a read past them is a sanitizer report.
inline std::vector<uint8_t> moduleInput(const uint8_t* data, size_t size) {
  // Bytes a module declaring this map and these units needs: 36 a hex, 121 a unit in the
  // current layout and 20 in the older one. Both layouts keep the map size in bytes 3 and
  // 4; the unit count is at 510 in the current layout and at 11 in the older one.
  constexpr size_t HEX_BYTES = 36;
  constexpr size_t COLUMNS = 3, ROWS = 4, VERSION = 6, UNITS = 510, LEGACY_UNITS = 11;
  std::vector<uint8_t> bytes(data, data + size);
  if (size <= VERSION) return bytes;
  const bool current = bytes[VERSION] >= MODULE_VERSION_FIRST_CURRENT_LAYOUT;
  const size_t unitsAt = current ? UNITS : LEGACY_UNITS;
  const size_t UNIT_BYTES = current ? 121 : 20;
  const size_t units = size > unitsAt + 1 ? static_cast<size_t>(decode255(bytes.data() + unitsAt)) : 0;
  if (size_t{bytes[COLUMNS]} * bytes[ROWS] * HEX_BYTES + units * UNIT_BYTES <= size) return bytes;
  bytes[COLUMNS] = std::min<uint8_t>(bytes[COLUMNS], 9);
  bytes[ROWS] = std::min<uint8_t>(bytes[ROWS], 9);
  if (units > 64) encode255(64, bytes.data() + unitsAt);
  return bytes;
}

}  // namespace brx::fuzz
