// Reads any bytes as a playback record.
#include <cstddef>
#include <cstdint>

#include "player/playback/playback_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  brx::PlaybackReader reader({data, size});
  brx::PlaybackItem item;
  while (reader.next(item)) {
  }
  return 0;
}
