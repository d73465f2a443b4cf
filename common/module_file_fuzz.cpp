// Reads any bytes as a module file and builds the player's model from what loads; a
// module written back reads again as the same module.
#include <cstddef>
#include <cstdint>
#include <algorithm>
#include <cstdlib>
#include <vector>

#include "common/byte_codec.h"
#include "common/module_file.h"

namespace {

// Bytes a module declaring this map and these units needs at the least.
constexpr size_t HEX_BYTES = 36;
constexpr size_t UNIT_BYTES = 20;
// Both layouts keep the map size in bytes 3 and 4; the unit count is at 510 in the current
// layout and at 11 in the older one.
constexpr size_t COLUMNS = 3, ROWS = 4, VERSION = 6, UNITS = 510, LEGACY_UNITS = 11;

size_t declaredBytes(const uint8_t* data, size_t size) {
  if (size <= VERSION) return 0;
  const bool current = data[VERSION] >= brx::MODULE_VERSION_FIRST_CURRENT_LAYOUT;
  const size_t unitsAt = current ? UNITS : LEGACY_UNITS;
  const size_t units = size > unitsAt + 1 ? static_cast<size_t>(brx::decode255(data + unitsAt)) : 0;
  return size_t{data[COLUMNS]} * data[ROWS] * HEX_BYTES + units * UNIT_BYTES;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // A tiny input declaring the largest map would read megabytes of zeros and keep the
  // fuzzer slow. Such an input is kept, with its map and units cut to a few (still more
  // than it holds), so that the paths of a module that ends early run on every one. The
  // bytes are copied to a buffer of their own size: a read past them is a sanitizer report.
  std::vector<uint8_t> bytes(data, data + size);
  bool cut = false;
  if (declaredBytes(bytes.data(), size) > 2 * size + 4096) {
    cut = true;
    bytes[COLUMNS] = std::min<uint8_t>(bytes[COLUMNS], 9);
    bytes[ROWS] = std::min<uint8_t>(bytes[ROWS], 9);
    const size_t unitsAt = bytes[VERSION] >= brx::MODULE_VERSION_FIRST_CURRENT_LAYOUT ? UNITS : LEGACY_UNITS;
    if (size > unitsAt + 1 && brx::decode255(bytes.data() + unitsAt) > 64) brx::encode255(64, bytes.data() + unitsAt);
  }
  data = bytes.data();
  const brx::ModuleReadResult result = brx::readModule({data, size});
  if (!result.ok) return 0;
  // What the read took from past the end reads as zeros, and says so.
  if (cut && declaredBytes(data, size) > size && result.messages.empty() && result.notes.empty()) std::abort();
  brx::Module model;
  brx::buildModel(result.content, model);

  const std::vector<uint8_t> written = brx::encodeModule(result.content);
  const brx::ModuleReadResult again = brx::readModule(written);
  if (!again.ok || !again.messages.empty()) std::abort();
  const brx::ModuleContent& a = result.content;
  const brx::ModuleContent& b = again.content;
  if (a.columns != b.columns || a.rows != b.rows || a.unitCount != b.unitCount || a.cards.size() != b.cards.size())
    std::abort();
  if (brx::encodeModule(b) != written) std::abort();
  return 0;
}
