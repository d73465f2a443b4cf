// A hostile saved game against a small module: the reader, the unit copy and the stack
// rebuild must stay inside their tables.
#include <cstddef>
#include <cstdint>

#include "player/savegame/saved_game_file.h"
#include "player/savegame/saved_game_test_support.h"
#include "player/savegame/stack_repair.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const brx::Module fresh = brx::test::smallModule();
  brx::Module module = fresh;
  const brx::SavedGameRead read = brx::decodeSavedGame({data, size}, module);
  if (read.unitsRead) {
    brx::applySavedUnits(read.game, module);
    brx::applySavedTerrain(read.game, module);
    brx::rebuildStacks(module);
    (void)brx::encodeSavedGame(brx::captureSavedGame(module));
  }
  return 0;
}
