#include "tools/demo_module/demo_game.h"

#include <gtest/gtest.h>

#include "common/byte_codec.h"
#include "common/module_file.h"
#include "player/map/stacks.h"
#include "player/savegame/saved_game_file.h"
#include "tools/demo_module/demo_map.h"

namespace brx::demo {
namespace {

// The set-up game loads against the module file as the player reads it, whole and with
// sound stacks, and each army stands on its own side of the river.
TEST(DemoGame, LoadsCleanlyWithBothArmiesInPosition) {
  const DemoModule demo = buildDemoModule();
  const ModuleReadResult file = readModule(encodeModule(demo.content));
  ASSERT_TRUE(file.ok);
  Module m;
  buildModel(file.content, m);

  const std::vector<uint8_t> bytes = encodeDemoGame(demo);
  const SavedGameRead read = decodeSavedGame(bytes, m);
  EXPECT_TRUE(read.messages.empty());
  EXPECT_FALSE(read.stopped);
  EXPECT_TRUE(read.unitsRead && read.terrainRead && read.playbackRead);
  EXPECT_FALSE(applySavedGame(read, m)) << "the stacks needed a repair";

  const DemoMap map = makeDemoMap();
  int onMap = 0;
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c) {
      const std::vector<int> stack = listUnits(m, m.hexes.cell(c, r).stackHead);
      EXPECT_LE(stack.size(), 2u) << c << "," << r;
      for (const int n : stack) {
        ++onMap;
        const UnitRecord& u = m.units[static_cast<size_t>(n)];
        EXPECT_EQ(u.posCol, c);
        EXPECT_EQ(u.posRow, r);
        EXPECT_EQ(u.startNext, u.next);
        const bool nordmark = fixedText(u.altName, UNIT_NAME_LENGTH).substr(0, 1) == "N";
        const bool halvern = c == 14 && r == 12;
        EXPECT_EQ(map.westOfRiver({c, r}), nordmark || halvern) << n << " at " << c << "," << r;
      }
    }
  EXPECT_EQ(onMap, m.unitCount);
}

}  // namespace
}  // namespace brx::demo
