// A hostile saved game against a small module, through the load the player runs: the
// reader, the unit copy and the stack repair must stay inside their tables and leave sound
// stacks, its check must agree with its repair, and what the load leaves must save and load again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "player/savegame/saved_game_file.h"
#include "player/savegame/saved_game_test_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static const brx::Module fresh = brx::test::smallModule();
  brx::Module module = fresh;
  const brx::SavedGameBytes saved = brx::savedGameOfFile(std::span<const uint8_t>(data, size), module);
  const brx::SavedGameRead read = brx::decodeSavedGame(saved.bytes, module);
  const bool checked = read.unitsRead && brx::loadedStacksSound(module, read.game.units);
  brx::applySavedGame(read, module);
  if (!(read.unitsRead ? brx::test::stackFault(module) : brx::test::liveStackFault(module)).empty()) std::abort();
  // The validating pass passes exactly the files the repair leaves as they are.
  if (read.unitsRead) {
    bool unchanged = true;
    for (int k = 1; k <= module.unitCount; ++k) {
      brx::UnitState after = module.units[static_cast<size_t>(k)];
      after.flags = read.game.units[static_cast<size_t>(k)].flags;
      unchanged = unchanged && after == read.game.units[static_cast<size_t>(k)];
    }
    if (checked != unchanged) std::abort();
  }
  const brx::SavedGame game = brx::captureSavedGame(module);
  brx::Module again = fresh;
  const brx::SavedGameRead reread = brx::decodeSavedGame(brx::encodeSavedGame(game), again);
  if (reread.stopped || brx::applySavedGame(reread, again) || !(reread.game.units == game.units)) std::abort();
  return 0;
}
