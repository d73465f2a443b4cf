// Any bytes as a text save, and any bytes through the encoder: the text form gives back
// exactly the bytes it was made from.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "player/savegame/text_save.h"

namespace {

bool roundTrips(std::span<const uint8_t> bytes) {
  const std::string text = brx::encodeTextSave(bytes);
  const brx::TextSaveDecode back =
      brx::decodeTextSave({reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  return back.found && std::equal(back.decoded.begin(), back.decoded.end(), bytes.begin(), bytes.end());
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const brx::TextSaveDecode decoded = brx::decodeTextSave({data, size});
  if (!roundTrips(decoded.decoded)) std::abort();
  if (!roundTrips({data, size})) std::abort();
  return 0;
}
