// Reads any bytes as a module file (one that declares more than it holds too, cut small)
// and builds the player's model from what loads; a module written back reads again as the
// same module.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "common/module_file.h"
#include "common/module_fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::vector<uint8_t> bytes = brx::fuzz::moduleInput(data, size);
  data = bytes.data();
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
