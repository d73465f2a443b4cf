// Reads any bytes as a history folder's index: every entry stays inside the folder.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "player/history/game_history.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string folder = "/history/";
  const auto entries = brx::parseHistoryIndex({reinterpret_cast<const char*>(data), size}, folder);
  for (const brx::HistoryEntry& e : entries) {
    // The folder is cut off by length alone; the comparison below then proves that it really was
    // the prefix.
    const std::string_view name = std::string_view(e.path).substr(folder.size());
    // States the parser's promise about file names independently of its code; abort makes the
    // fuzzer report the input that breaks it.
    if (e.path.compare(0, folder.size(), folder) != 0 || name.empty() || name.find('/') != std::string_view::npos ||
        name == "." || name == "..")
      std::abort();
    if (e.number < 1) std::abort();
  }
  return 0;
}
