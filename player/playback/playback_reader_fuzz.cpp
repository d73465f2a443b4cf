// Reads any bytes as a playback record and lists each record as `brx record show` does.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "player/playback/playback_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  brx::PlaybackReader reader({data, size});
  brx::PlaybackItem item;
  size_t items = 0;
  while (reader.next(item)) {
    if (brx::describe(item).empty()) std::abort();
    // Every record takes at least one byte: a reader that stands still would never end.
    if (++items > size) std::abort();
  }
  return 0;
}
