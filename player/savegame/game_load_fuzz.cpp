// A hostile file through the whole Load command (text decode, decode file, players, card
// holders, pb.tmp, stack repair), against each of two modules: afterwards every unit is in
// exactly one list, the one of the cell it stands on, and the decode file is gone.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include <unistd.h>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/core/player.h"
#include "player/savegame/save_commands.h"
#include "player/savegame/saved_game_test_support.h"

namespace {

using namespace brx;

// A module as the player holds it once loaded (every unit stacked in (1, 1)): the small
// one of the other checks, and one of another shape, narrow and as tall as a map may be.
Module loadedModule(int columns, int rows) {
  const Module small = test::smallModule();
  ModuleContent c;
  std::memcpy(c.ModuleId, small.ModuleId, sizeof c.ModuleId);
  c.columns = columns;
  c.rows = rows;
  c.unitCount = small.unitCount;
  c.forcepoolCount = small.forcepoolCount;
  std::memcpy(c.DeckSizes, small.DeckSizes, sizeof c.DeckSizes);
  c.allocate();
  Module m;
  buildModel(c, m);
  return m;
}

// The fuzzer's own program folder, in memory so that pb.tmp and the decode file cost no
// disk syncs; it goes when the process ends.
const std::string& programFolder() {
  static const struct Folder {
    std::string path;
    Folder() {
      const std::filesystem::path base =
          std::filesystem::is_directory("/dev/shm") ? "/dev/shm" : std::filesystem::temp_directory_path();
      const auto dir = base / ("brx_game_load_fuzz_" + std::to_string(::getpid()));
      std::filesystem::create_directories(dir);
      path = dir.string() + "/";
    }
    ~Folder() {
      std::error_code ignored;
      std::filesystem::remove_all(path, ignored);
    }
  } folder;
  return folder.path;
}

void loadAsThePlayerDoes(std::span<const uint8_t> bytes, const Module& module) {
  HeadlessHost host(programFolder());
  Player player(host);
  player.module = module;
  player.state.programFolder = programFolder();
  const std::string path = programFolder() + "game.kzs";
  if (!replaceFile(path, bytes)) std::abort();
  const LoadResult result = runLoader(player, path);
  // A load that stopped part way may leave the start positions as they were; the live
  // stacks are sound after every load.
  const std::string fault = result == LoadResult::Loaded ? test::stackFault(player.module)
                                                          : test::liveStackFault(player.module);
  if (!fault.empty()) {
    std::fprintf(stderr, "unsound stacks after the load: %s\n", fault.c_str());
    std::abort();
  }
  // The decode file never outlives the load.
  if (fileExists(path + ".ikz")) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const Module small = loadedModule(5, 4);
  static const Module tall = loadedModule(3, MAX_ROWS);
  const std::span<const uint8_t> bytes(data, size);
  loadAsThePlayerDoes(bytes, small);
  loadAsThePlayerDoes(bytes, tall);
  return 0;
}
