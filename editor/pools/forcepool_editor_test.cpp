/*
 * Checks the forcepool editor on bare maps, without a dialog. One test adds forcepools until the
 * map refuses more; the other walks between forcepools and checks that each name stays where it
 * was typed.
 */
#include "editor/pools/forcepool_editor.h"

#include <gtest/gtest.h>

namespace brx {
namespace {

ModuleContent mapOf(int columns) {
  ModuleContent m;
  m.columns = columns;
  m.rows = 10;
  m.allocate();
  return m;
}

TEST(ForcepoolEditorTest, AddStopsWhereTheHoldingRowEnds) {
  // The limit is the column count less 2, with a ceiling of 18: 10 columns give 8, while 30 would
  // give 28 and stop at 18.
  struct Case {
    int columns, limit;
  } cases[] = {{10, 8}, {30, 18}, {20, 18}, {3, 1}, {2, 0}};
  for (const Case& c : cases) {
    ModuleContent m = mapOf(c.columns);
    ForcepoolEditor pools(m);
    int added = 0;
    while (pools.add()) ++added;
    EXPECT_EQ(added, c.limit) << c.columns;
    EXPECT_EQ(pools.count(), c.limit) << c.columns;
    EXPECT_EQ(pools.unused(), 0) << c.columns;
    // With no forcepool at all the current number still reads 1, hence the max.
    EXPECT_EQ(pools.current(), std::max(c.limit, 1)) << c.columns;
    EXPECT_EQ(pools.countAcceptable(), true) << c.columns;
  }
  // A 2-column map has no room: none is accepted. A wider map needs one.
  ModuleContent none = mapOf(2);
  EXPECT_TRUE(ForcepoolEditor(none).countAcceptable());
  ModuleContent wide = mapOf(10);
  EXPECT_FALSE(ForcepoolEditor(wide).countAcceptable());
  // A loaded module claiming more than fits shows what fits.
  ModuleContent loaded = mapOf(5);
  loaded.forcepoolCount = 9;
  EXPECT_EQ(ForcepoolEditor(loaded).count(), 3);
}

TEST(ForcepoolEditorTest, NamesStayWithTheirForcepools) {
  ModuleContent m = mapOf(12);
  ForcepoolEditor pools(m);
  pools.setName("ignored");  // no forcepool yet
  EXPECT_EQ(pools.name(), "");
  for (int i = 0; i < 3; ++i) pools.add();
  EXPECT_EQ(pools.current(), 3);
  pools.setName("Reinforcements 1944");
  EXPECT_EQ(pools.name(), "Reinforcements");  // 14 characters
  // Three steps back from 3 go to 2, 1 and 1 again; the ends do not wrap.
  pools.previous();
  pools.previous();
  pools.previous();
  EXPECT_EQ(pools.current(), 1);
  pools.setName("Dead");
  pools.next();
  pools.next();
  pools.next();
  EXPECT_EQ(pools.current(), 3);
  EXPECT_EQ(pools.name(), "Reinforcements");
  EXPECT_STREQ(m.ForcepoolNames[0], "Dead");
}

}  // namespace
}  // namespace brx
