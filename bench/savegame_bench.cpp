// Saving and loading a game of the largest module (32,767 units in one stack, a playback
// record of 1 MB) against one write or read of the same bytes. "ratio" is (our time) /
// (the other time). The text form is measured as whole processes against base64 in
// text_save_process_bench, the whole Load command in load_command_bench.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "bench/compare.h"
#include "bench/max_module.h"
#include "platform/file_io.h"
#include "platform/test_support/temp_folder.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/stack_repair.h"

namespace brx::bench {
namespace {

struct Fixture {
  Module module;
  std::vector<uint8_t> playback;
  std::vector<uint8_t> saved;
  std::string dir;
};

const Fixture& fixture() {
  static const Fixture f = [] {
    Fixture out;
    buildModel(maxModule(), out.module);
    out.playback.resize(1 << 20);
    for (size_t i = 0; i < out.playback.size(); ++i) out.playback[i] = static_cast<uint8_t>(i * 131 + 7);
    SavedGame game = captureSavedGame(out.module);
    game.playback = out.playback;
    out.saved = encodeSavedGame(game);
    static const brx::testing::TempFolder dir("savegame_bench");
    out.dir = dir.path().string();
    return out;
  }();
  return f;
}

void BM_SaveGame(benchmark::State& state) {
  const Fixture& f = fixture();
  const std::string path = f.dir + "/max.kzs";
  const std::string plain = f.dir + "/plain.bin";
  compare(
      state,
      [&] {
        SavedGame game = captureSavedGame(f.module);
        game.playback = f.playback;
        writeFileReplacing(path, encodeSavedGame(game));
      },
      [&] { writeFileReplacing(plain, f.saved); });
}
BENCHMARK(BM_SaveGame)->UseManualTime()->Unit(benchmark::kMillisecond);

// What Load does with the file's bytes: the text-save scan, the checks, the position
// taken over and the stacks rebuilt and repaired.
bool loadGame(const std::string& path, Module& module) {
  const SavedGameBytes saved = savedGameOfFile(*readFile(path), module);
  const SavedGameRead read = decodeSavedGame(saved.bytes, module);
  benchmark::DoNotOptimize(read.game.playback.data());
  return applySavedGame(read, module);
}

void BM_LoadGame(benchmark::State& state) {
  const Fixture& f = fixture();
  const std::string path = f.dir + "/load.kzs";
  replaceFile(path, f.saved);
  Module module = f.module;
  compare(
      state, [&] { benchmark::DoNotOptimize(loadGame(path, module)); },
      [&] { benchmark::DoNotOptimize(readFile(path)); });
}
BENCHMARK(BM_LoadGame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The same game damaged: its units' chains share a tail (the first half each run into the
// second half's one chain). "ratio" is against the sound game's load, at most 2.
void BM_LoadDamagedGame(benchmark::State& state) {
  const Fixture& f = fixture();
  SavedGame game = captureSavedGame(f.module);
  game.playback = f.playback;
  const int n = game.unitCount;
  for (int k = 1; k <= n; ++k)
    game.units[static_cast<size_t>(k)].next = static_cast<uint16_t>(k <= n / 2 ? n / 2 + 1 : (k < n ? k + 1 : 0));
  const std::string damagedPath = f.dir + "/damaged.kzs";
  const std::string soundPath = f.dir + "/sound.kzs";
  replaceFile(damagedPath, encodeSavedGame(game));
  replaceFile(soundPath, f.saved);
  Module module = f.module;
  compare(
      state, [&] { if (!loadGame(damagedPath, module)) state.SkipWithError("no repair"); },
      [&] { benchmark::DoNotOptimize(loadGame(soundPath, module)); });
}
BENCHMARK(BM_LoadDamagedGame)->UseManualTime()->Unit(benchmark::kMillisecond);

// The model part of BM_LoadGame alone: unit records, stacks and terrain from bytes already
// read.
void BM_LoadGameTables(benchmark::State& state) {
  const Fixture& f = fixture();
  Module module = f.module;
  const SavedGameRead read = decodeSavedGame(f.saved, module);
  for (auto _ : state) benchmark::DoNotOptimize(applySavedGame(read, module));
}
BENCHMARK(BM_LoadGameTables)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
