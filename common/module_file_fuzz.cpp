// Reads any bytes as a module file and builds the player's model from what loads.
#include <cstddef>
#include <cstdint>

#include "common/module_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const brx::ModuleReadResult result = brx::readModule({data, size});
  if (result.ok) {
    brx::Module model;
    brx::buildModel(result.content, model);
    // Writing back what was read must not fail either.
    (void)brx::encodeModule(result.content);
  }
  return 0;
}
