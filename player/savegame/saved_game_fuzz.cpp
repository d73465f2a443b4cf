// A hostile saved game against a small module: the reader, the unit copy and the stack
// rebuild must stay inside their tables, and loading in place (the Load command's way)
// must leave the module as the copy, apply and rebuild do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "player/savegame/saved_game_file.h"
#include "player/savegame/saved_game_test_support.h"
#include "player/savegame/stack_repair.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const brx::Module fresh = brx::test::smallModule();
  const std::span<const uint8_t> bytes(data, size);
  brx::Module copied = fresh;
  const brx::SavedGameRead read = brx::decodeSavedGame(bytes, copied);
  bool repaired = false;
  if (read.terrainRead) brx::applySavedTerrain(read.game, copied);
  if (read.unitsRead) {
    brx::applySavedUnits(read.game, copied);
    repaired = brx::rebuildStacks(copied);
    (void)brx::encodeSavedGame(brx::captureSavedGame(copied));
  }
  brx::Module inPlace = fresh;
  const brx::SavedGameRead inBytes = brx::decodeSavedGame(bytes, inPlace, brx::SavedTables::InBytes);
  if (brx::applySavedTablesAndRebuild(bytes, inBytes, inPlace) != repaired) std::abort();
  for (size_t k = 0; k < copied.units.size(); ++k)
    if (std::memcmp(&copied.units[k], &inPlace.units[k], sizeof(brx::UnitRecord)) != 0) std::abort();
  for (int row = 1; row <= copied.rows + 1; ++row)
    for (int col = 0; col <= copied.columns; ++col)
      if (copied.cell(col, row).stackHead != inPlace.cell(col, row).stackHead ||
          copied.cell(col, row).terrain != inPlace.cell(col, row).terrain)
        std::abort();
  return 0;
}
