// Reads any bytes as a playback record and lists each record as `brx record show` does;
// the items written back read as the same items, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "player/playback/playback_reader.h"

namespace {

// The items the typed reader gives, written back with the one encoder.
std::vector<uint8_t> readAndWriteBack(std::span<const uint8_t> bytes, bool describeEach) {
  brx::PlaybackReader reader(bytes);
  brx::PlaybackItem item;
  std::vector<uint8_t> out;
  size_t items = 0;
  while (reader.next(item)) {
    if (describeEach && brx::describe(item).empty()) std::abort();
    // Every record takes at least one byte: a reader that stands still would never end.
    if (++items > bytes.size()) std::abort();
    brx::encodeRecord(item, out);
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> written = readAndWriteBack({data, size}, true);
  if (readAndWriteBack(written, false) != written) std::abort();
  return 0;
}
