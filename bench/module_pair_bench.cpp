// The editor's Save of the largest module as a pair with its commit record, against the
// save before it had one (both files staged by a safe replacement, then two renames), on
// the same content, interleaved. "ratio" is ours over that one.
#include <filesystem>
#include <system_error>

#include "bench/compare.h"
#include "common/dib.h"
#include "editor/core/module_document.h"
#include "editor/core/new_module.h"
#include "platform/file_io.h"

namespace brx::bench {
namespace {

const NewModuleRequest LARGEST{MAX_COLUMNS, MAX_ROWS, MAX_UNITS, 126};

std::string folder() {
  const auto dir = std::filesystem::temp_directory_path() / "brx_pair_bench";
  std::filesystem::create_directories(dir);
  return dir.string() + "/";
}

// The save without a commit record: encode, stage each file whole, rename both.
void saveWithoutRecord(const std::string& path, const ModuleContent& content, const EditableSheet& sheet) {
  ModuleContent out = content;
  out.version = MODULE_VERSION_CURRENT;
  const std::vector<uint8_t> moduleBytes = encodeModule(out);
  const std::vector<uint8_t> sheetBytes = encodeBmp8(sheet.image());
  const std::string sheetPath = graphicsPathFor(path);
  if (!replaceFile(path + ".saving", moduleBytes) || !replaceFile(sheetPath + ".saving", sheetBytes)) return;
  std::error_code ec;
  std::filesystem::rename(path + ".saving", path, ec);
  std::filesystem::rename(sheetPath + ".saving", sheetPath, ec);
}

void BM_SavePairLargestModule(benchmark::State& state) {
  const ModuleContent content = newModuleContent(LARGEST);
  const EditableSheet sheet = newModuleSheet(content);
  const std::string ours = folder() + "pair.kzf", before = folder() + "before.kzf";
  saveModuleFiles(ours, content, sheet, {1, 2, 3});
  saveWithoutRecord(before, content, sheet);
  compare(state, [&] { saveModuleFiles(ours, content, sheet, {1, 2, 3}); },
          [&] { saveWithoutRecord(before, content, sheet); });
}
BENCHMARK(BM_SavePairLargestModule)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(20);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
