#include <cstddef>
#include <cstdint>

#include "player/savegame/text_save.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const brx::TextSaveDecode decoded = brx::decodeTextSave({data, size});
  (void)brx::encodeTextSave(decoded.decoded);
  return 0;
}
