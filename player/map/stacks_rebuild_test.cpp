/*
 * Holds the stack rebuild and the validating pass in front of it to the same verdicts. Small
 * stacks damaged by hand go through three rebuild routes, which must end with equal units and
 * heads. The check's answer is then set against what the rebuild really altered, on those same
 * stacks, on seeded random states and on saved games decoded from disk. These comparisons share
 * one helper, which asks for the verdict before it repairs its own copy of the module.
 */
#include "player/map/stacks_rebuild.h"

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "player/combat/combat_snapshot.h"
#include "player/replay/replay_position.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/saved_game_test_support.h"
#include "player/savegame/stack_repair.h"

namespace brx {
namespace {

using Placement = std::vector<std::array<int, 3>>;  // col, row, next per unit 1..n

struct Fixture {
  const char* name;
  Placement units;
};

// Positions are meant for the 3 by 3 map of tiny(), where row 4 is the holding row. No unit stands
// at column 0 or 1 of row 4: CombatBoxes::Emptied would move it to (1, 1) while Kept leaves it. In
// "shared tail" unit 1 reaches 3 and 4, and unit 2 goes below them: 1, 3, 4, 2. In "cycle" the
// link from 3 into 1 is cut, leaving 1, 2, 3.
const std::vector<Fixture>& damagedFixtures() {
  static const std::vector<Fixture> fixtures = {
      {"shared tail", {{1, 1, 3}, {1, 1, 3}, {1, 1, 4}, {1, 1, 0}}},
      {"cycle", {{1, 1, 2}, {1, 1, 3}, {1, 1, 1}, {2, 2, 0}}},
      {"cycle beside a stack", {{2, 2, 0}, {2, 2, 3}, {2, 2, 2}}},
      {"cross-cell link", {{1, 1, 2}, {2, 2, 3}, {2, 2, 0}}},
      {"chain across three cells", {{1, 1, 2}, {2, 2, 3}, {1, 2, 0}}},
      {"two heads on a cell", {{2, 2, 2}, {2, 2, 0}, {2, 2, 4}, {2, 2, 0}}},
      {"unreached unit", {{1, 1, 2}, {1, 1, 0}, {1, 1, 0}}},
      {"link past the table", {{1, 1, 9}, {1, 1, 0}}},
      {"off the table", {{0, 1, 0}, {3, 9, 0}, {7, 2, 0}}},
      {"self link", {{1, 1, 1}, {1, 1, 0}}},
  };
  return fixtures;
}

Module tiny(int units) {
  Module m;
  m.columns = 3;
  m.rows = 3;
  m.unitCount = units;
  m.allocate();
  return m;
}

// The unit state and every cell's head: what the stacks are.
struct Stacks {
  std::vector<std::array<int, 3>> units;
  std::vector<int> heads;
  bool operator==(const Stacks&) const = default;
};

// Units are taken by number and not by stack order, so two results compare equal only if each unit
// has the same cell and the same next.
Stacks stacksOf(Module& m) {
  Stacks s;
  for (int k = 1; k <= m.unitCount; ++k) s.units.push_back({m.unit(k).posCol, m.unit(k).posRow, m.unit(k).next});
  m.hexes.forEach([&](HexRecord& c) { s.heads.push_back(c.stackHead); });
  return s;
}

// Each fixture through the three ways the program comes to rebuild: the load, the end of
// combat mode and the replay's return to the start of the record.
TEST(StackRebuild, LoadCombatAndReplayGiveTheSameSoundStacks) {
  for (const Fixture& f : damagedFixtures()) {
    SCOPED_TRACE(f.name);
    const int n = static_cast<int>(f.units.size());
    Module loaded = tiny(n), combat = tiny(n), replayed = tiny(n);
    for (int k = 1; k <= n; ++k) {
      const auto [col, row, next] = f.units[static_cast<size_t>(k - 1)];
      UnitRecord& l = loaded.unit(k);
      l.posCol = static_cast<uint8_t>(col);
      l.posRow = static_cast<uint8_t>(row);
      l.next = static_cast<uint16_t>(next);
      UnitRecord& c = combat.unit(k);
      c.posCol = l.posCol;
      c.posRow = l.posRow;
      c.combatLink = l.next;
      // The damage sits in combatLink alone, so a route that ignored it would find no links at
      // all.
      c.next = 0;
      UnitRecord& r = replayed.unit(k);
      r.startCol = l.posCol;
      r.startRow = l.posRow;
      r.startNext = l.next;
      // Live positions and links are set apart from the start fields, so the result can match only
      // if those are brought back.
      r.posCol = r.posRow = 2;
      r.next = 0;
    }
    // A fixture that passed here would need no repair and prove nothing about it.
    EXPECT_FALSE(cellStacksSound(loaded));
    rebuildStacks(loaded);
    restoreCombatSnapshot(combat);
    resetToStartOfRecord(replayed);
    EXPECT_EQ(test::liveStackFault(loaded), "");
    const Stacks expected = stacksOf(loaded);
    EXPECT_EQ(stacksOf(combat), expected);
    EXPECT_EQ(stacksOf(replayed), expected);
    EXPECT_TRUE(cellStacksSound(loaded));
  }
}

// A file passes the check exactly when the repair changes nothing in it.
void expectCheckAgreesWithRepair(const Module& fresh, const std::vector<UnitState>& units) {
  Module m = fresh;
  // Must come before the rebuild, which changes m.
  const bool sound = loadedStacksSound(m, units);
  rebuildStacks(m, units);
  bool unchanged = true;
  for (int k = 1; k <= m.unitCount; ++k) {
    UnitState after = m.unit(k);
    after.flags = units[static_cast<size_t>(k)].flags;  // the load's marks are no change
    unchanged = unchanged && after == units[static_cast<size_t>(k)];
  }
  // Equality catches both errors: a sound state that gets altered, and a damaged one that is let
  // through.
  EXPECT_EQ(sound, unchanged);
  EXPECT_EQ(test::liveStackFault(m), "");
}

TEST(StackRebuild, TheCheckPassesExactlyWhenTheRepairChangesNothing) {
  for (const Fixture& f : damagedFixtures()) {
    SCOPED_TRACE(f.name);
    const Module m = tiny(static_cast<int>(f.units.size()));
    std::vector<UnitState> units(f.units.size() + 1);
    for (size_t k = 1; k < units.size(); ++k) {
      units[k].posCol = units[k].startCol = static_cast<uint8_t>(f.units[k - 1][0]);
      units[k].posRow = units[k].startRow = static_cast<uint8_t>(f.units[k - 1][1]);
      units[k].next = units[k].startNext = static_cast<uint16_t>(f.units[k - 1][2]);
    }
    expectCheckAgreesWithRepair(m, units);
  }
  // Random states, mostly sound ones with a fault now and then, and the damaged ones.
  std::mt19937 random(4242);
  for (int round = 0; round < 3000; ++round) {
    const int n = 1 + static_cast<int>(random() % 12);
    const Module m = tiny(n);
    std::vector<UnitState> units(static_cast<size_t>(n) + 1);
    for (int k = 1; k <= n; ++k) {
      UnitState& u = units[static_cast<size_t>(k)];
      // Two interleaved sound stacks: with n = 5, units 1, 3, 5 stand on (2, 1) and units 2, 4 on
      // (1, 1), each linked to the number two higher.
      u.posCol = u.startCol = static_cast<uint8_t>(1 + k % 2);
      u.posRow = u.startRow = 1;
      u.next = u.startNext = static_cast<uint16_t>(k + 2 <= n ? k + 2 : 0);
    }
    for (int faults = static_cast<int>(random() % 3); faults > 0; --faults) {
      // Picks from 1 to n, since entry 0 is unused.
      UnitState& u = units[1 + random() % n];
      switch (random() % 6) {
        // Gives 0 to n + 1: the end of a list, a unit (even itself) or one number past the table.
        // It may also redraw the present value, so a fault need not do damage.
        case 0: u.next = static_cast<uint16_t>(random() % (n + 2)); break;
        case 1: u.startNext = static_cast<uint16_t>(random() % (n + 2)); break;
        // Columns 0 and 4 lie off the map; below, row 4 is the holding row and row 5 lies past it.
        case 2: u.posCol = static_cast<uint8_t>(random() % 5); break;
        case 3: u.posRow = static_cast<uint8_t>(random() % 6); break;
        case 4: u.startCol = static_cast<uint8_t>(random() % 4); break;
        default: u.flags = static_cast<uint8_t>(random()); break;
      }
    }
    SCOPED_TRACE(round);
    expectCheckAgreesWithRepair(m, units);
    // The seed is fixed, so the traced round number is enough to find the state again; later
    // rounds would only bury it.
    if (HasFailure()) break;
  }
}

TEST(StackRebuild, TheCheckAgreesWithTheRepairOnTheFuzzCorpora) {
  const Module fresh = test::smallModule();
  int files = 0;
  for (const char* corpus : {"saved", "text"})
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(BRX_SAVEGAME_TESTDATA) / "fuzz" / corpus)) {
      SCOPED_TRACE(entry.path().string());
      const std::optional<FileBytes> bytes = readFile(entry.path().string());
      ASSERT_TRUE(bytes);
      Module m = fresh;
      const SavedGameRead read = decodeSavedGame(savedGameOfFile(*bytes, m).bytes, m);
      if (!read.unitsRead) continue;
      ++files;
      // Gets the untouched module, not the m that decoding worked with.
      expectCheckAgreesWithRepair(fresh, read.game.units);
    }
  // Without this the test would pass even if no file had yielded units to compare.
  EXPECT_GT(files, 0);
}

}  // namespace
}  // namespace brx
