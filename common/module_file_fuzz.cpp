// Reads any bytes as a module file and builds the player's model from what loads; a
// module written back reads again as the same module.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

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
  // A tiny input declaring the largest map reads megabytes of zeros: the same paths run
  // on a small map, so inputs that declare much more than they hold are left out and the
  // fuzzer stays fast. A whole module holds what it declares.
  if (declaredBytes(data, size) > 2 * size + 4096) return -1;
  const brx::ModuleReadResult result = brx::readModule({data, size});
  if (!result.ok) return 0;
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
