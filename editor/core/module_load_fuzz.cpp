// Any bytes as a module and its graphics file, opened through the editor's own load: the
// first four bytes give the module's length, the module's bytes follow, the rest is the
// sheet. A refused pair leaves the document as it was; a pair that opens has a map, units
// and a sheet that fit together, and saves as a module that reads back as itself.
#include <fcntl.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "common/module_file.h"
#include "common/module_fuzz_input.h"
#include "editor/core/module_document.h"

namespace {

std::string folder() {
  static const std::string path = [] {
    std::error_code ec;
    std::filesystem::path base = std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
    const std::filesystem::path dir = base / ("brx_module_load_fuzz_" + std::to_string(::getpid()));
    std::filesystem::create_directories(dir, ec);
    return dir.string() + "/";
  }();
  return path;
}

// A plain write: the files are the fuzzer's scratch, and a safe replacement's syncs would
// be most of each run.
bool put(const std::string& path, std::span<const uint8_t> bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  const bool ok = bytes.empty() || ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
  return ::close(fd) == 0 && ok;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 4) return 0;
  const size_t declared = size_t{data[0]} << 24 | size_t{data[1]} << 16 | size_t{data[2]} << 8 | data[3];
  const size_t moduleLength = std::min(declared, size - 4);
  const std::vector<uint8_t> moduleBytes = brx::fuzz::moduleInput(data + 4, moduleLength);
  const std::span<const uint8_t> sheetBytes(data + 4 + moduleLength, size - 4 - moduleLength);
  const std::string path = folder() + "F.kzf";
  if (!put(path, moduleBytes) || !put(brx::graphicsPathFor(path), sheetBytes)) __builtin_trap();

  brx::ModuleContent content;
  brx::EditableSheet sheet;
  const brx::ModuleLoad load = brx::loadModuleFiles(path, content, sheet);
  if (!load.ok) {
    if (!sheet.empty() || content.unitCount != brx::ModuleContent{}.unitCount || !content.hexes.empty()) __builtin_trap();
    return 0;
  }
  if (sheet.empty() || content.hexes.size() != static_cast<size_t>(content.columns) * static_cast<size_t>(content.rows))
    __builtin_trap();
  if (content.imageCols < 0 || content.imageCols > 255 || content.imageRows < 0 || content.imageRows > 255) __builtin_trap();
  const std::vector<uint8_t> saved = brx::encodeModule(content);
  const brx::ModuleReadResult again = brx::readModule(saved);
  if (!again.ok || brx::encodeModule(again.content) != saved) __builtin_trap();
  return 0;
}
