/*
 * Checks rebuildStacks in three ways: on hand-written stacks, against a slower rebuild kept here
 * as a yardstick, and on random stacks that are sound or carry one disturbance. Each test builds a
 * small module, sets positions and links by unit number, runs the rebuild and reads the lists back
 * from the cell heads. The random tests use fixed seeds, so a failing round comes back on the next
 * run. The yardstick's outcome counts only where its live stacks come out sound; elsewhere the
 * rebuild must still give sound stacks and report a repair.
 */
#include "player/savegame/stack_repair.h"

#include <gtest/gtest.h>

#include <array>
#include <utility>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "player/savegame/saved_game_test_support.h"

namespace brx {
namespace {

// The rebuild as the loader describes it, walking every chain from its head each time.
bool referenceRebuild(Module& m) {
  // Works in place on m. The result turns true only when a unit is not met in its cell's chain;
  // cut links and clamped positions do not count by themselves.
  const int n = m.unitCount, c = m.columns, r = m.rows;
  auto& u = m.units;
  constexpr uint8_t H = FLAG_HEAD_MARK, V = FLAG_VISITED_MARK;
  for (int k = 1; k <= n; ++k) {
    if (u[k].next > n) u[k].next = 0;
    if (u[k].startNext > n) u[k].startNext = 0;
  }
  // Positions are clamped for the lookup only and are not written back. With c = 3, column 4
  // counts as 3. With r = 3, row 4 (the holding row) stays, while row 5 counts as 3, not 4.
  auto colOf = [&](int k) { return std::min<int>(u[k].posCol, c); };
  auto rowOf = [&](int k) { return u[k].posRow > r + 1 ? r : u[k].posRow; };
  // Has slots for columns 0..c and rows 0..r+1, so units on column or row 0 can be looked up too:
  // 4 * 5 = 20 entries for a 3 x 3 table.
  std::vector<int> head(static_cast<size_t>((c + 1) * (r + 2)), 0);
  auto cellOf = [&](int k) -> int& { return head[static_cast<size_t>(rowOf(k) * (c + 1) + colOf(k))]; };
  for (int k = 1; k <= n; ++k) u[k].flags = static_cast<uint8_t>((u[k].flags | H) & ~V);
  // Only units that no link leads to keep the head mark. This runs before the cycles are broken,
  // so no member of a cycle has it.
  for (int k = 1; k <= n; ++k)
    if (u[k].next) u[u[k].next].flags &= static_cast<uint8_t>(~H);
  for (int k = 1; k <= n; ++k) {
    if (!u[k].next) continue;
    int p = k;
    // The step bound ends a walk that enters a cycle k is not part of. With 1->2->3->2, the walk
    // from 1 circles until the bound; the walk from 2 then finds 3 linking back and cuts that
    // link.
    for (int steps = 0; steps <= n && u[p].next; ++steps) {
      if (u[p].next == k) {
        u[p].next = 0;
        break;
      }
      p = u[p].next;
    }
  }
  for (int k = 1; k <= n; ++k) {
    if (!(u[k].flags & H) || colOf(k) == 0 || rowOf(k) == 0) continue;
    // The lowest-numbered marked unit takes the cell. Later ones lose the mark, so the cutting
    // pass below does not start from them.
    if (cellOf(k) == 0)
      cellOf(k) = k;
    else
      u[k].flags &= static_cast<uint8_t>(~H);
  }
  bool repaired = false;
  for (int k = 1; k <= n; ++k) {
    const int h = cellOf(k);
    if (h) u[h].flags |= V;
    // A slot still empty here goes to the unit without reporting a repair. In the cycle
    // 1->2->3->1, the link 3->1 is already cut and unit 1, though unmarked, becomes head this way.
    if (h == 0 || h == k) {
      cellOf(k) = k;
      continue;
    }
    int p = h;
    bool met = false;
    while (true) {
      u[p].flags |= V;
      if (p == k) {
        met = true;
        break;
      }
      if (!u[p].next) break;
      p = u[p].next;
    }
    if (met) continue;
    repaired = true;
    // p is the chain's tail now, and the cell's unvisited units are hung below it in unit order.
    // With 1->2 and 3->4 on one cell, unit 3 is not met from head 1, so 2 links to 3 and then 3 to
    // 4: the stack is 1, 2, 3, 4.
    for (int a = 1; a <= n; ++a) {
      if ((u[a].flags & V) || colOf(a) != colOf(k) || rowOf(a) != rowOf(k)) continue;
      u[p].next = static_cast<uint16_t>(a);
      u[a].next = 0;
      p = a;
    }
  }
  // The next pass reads a visited mark as "already in a list", so the marks of the search above
  // have to go first.
  for (int k = 1; k <= n; ++k) u[k].flags &= static_cast<uint8_t>(~V);
  for (int k = 1; k <= n; ++k) {
    if (!(u[k].flags & H)) continue;
    u[k].flags |= V;
    for (int p = k; u[p].next;) {
      const int q = u[p].next;
      // The first marked head whose chain reaches a unit on its own cell keeps it. With 1->3 and
      // 2->3, where only 2 stands elsewhere, 3 is visited from 1 and the link 2->3 is cut.
      if ((u[q].flags & V) || colOf(q) != colOf(k) || rowOf(q) != rowOf(k)) {
        u[p].next = 0;
        break;
      }
      u[q].flags |= V;
      p = q;
    }
  }
  // The head mark is worked out afresh from the start links, and this second result is the one
  // left in the flags.
  for (int k = 1; k <= n; ++k) u[k].flags = static_cast<uint8_t>((u[k].flags | H) & ~V);
  for (int k = 1; k <= n; ++k)
    if (u[k].startNext) u[u[k].startNext].flags &= static_cast<uint8_t>(~H);
  for (int k = 1; k <= n; ++k) {
    if (!(u[k].flags & H)) continue;
    u[k].flags |= V;
    for (int p = k; u[p].startNext;) {
      const int q = u[p].startNext;
      // Start cells are compared as stored, without the clamping used for positions.
      if ((u[q].flags & V) || u[q].startCol != u[p].startCol || u[q].startRow != u[p].startRow) {
        u[p].startNext = 0;
        break;
      }
      u[q].flags |= V;
      p = q;
    }
  }
  for (int k = 1; k <= n; ++k) u[k].flags &= static_cast<uint8_t>(~V);
  for (int row = 1; row <= r + 1; ++row)
    for (int col = 1; col <= c; ++col) m.cell(col, row).stackHead = static_cast<uint16_t>(head[static_cast<size_t>(row * (c + 1) + col)]);
  // Slot 0 of the holding row belongs to the attack box; the loop above begins at column 1 and
  // does not write it.
  m.hexes.attackBox().stackHead = static_cast<uint16_t>(head[static_cast<size_t>((r + 1) * (c + 1))]);
  return repaired;
}

Module tinyModule(int units, int columns = 3, int rows = 3) {
  Module m;
  m.columns = columns;
  m.rows = rows;
  m.unitCount = units;
  m.allocate();
  return m;
}

// Gives the current and the start-of-record stacks the same cell and link; a test that wants them
// to differ changes the start fields afterwards. Column and row are narrowed to a byte, so they
// must lie in 0..255.
void place(Module& m, int unit, int col, int row, int next) {
  UnitRecord& u = m.units[static_cast<size_t>(unit)];
  u.posCol = u.startCol = static_cast<uint8_t>(col);
  u.posRow = u.startRow = static_cast<uint8_t>(row);
  u.next = u.startNext = static_cast<uint16_t>(next);
}

std::vector<int> stackOf(const Module& m, int col, int row) {
  std::vector<int> out;
  // Stops after unitCount + 1 entries, so a looping list fails the comparison instead of hanging
  // the test.
  for (int k = m.cell(col, row).stackHead; k && out.size() <= static_cast<size_t>(m.unitCount); k = m.units[static_cast<size_t>(k)].next)
    out.push_back(k);
  return out;
}

void expectSame(const Module& a, const Module& b, bool startLinks = true) {
  for (int k = 1; k <= a.unitCount; ++k) {
    EXPECT_EQ(a.units[k].next, b.units[k].next) << "unit " << k;
    // The flags are skipped along with the start links, because the head mark left in them is
    // derived from those links.
    if (!startLinks) continue;
    EXPECT_EQ(a.units[k].startNext, b.units[k].startNext) << "unit " << k;
    EXPECT_EQ(a.units[k].flags, b.units[k].flags) << "unit " << k;
  }
  for (int row = 1; row <= a.rows + 1; ++row)
    for (int col = 0; col <= a.columns; ++col)
      if (a.hexes.contains(col, row)) {
        EXPECT_EQ(a.cell(col, row).stackHead, b.cell(col, row).stackHead) << col << "," << row;
      }
}

TEST(StackRepair, Cases) {
  struct Case {
    const char* name;
    std::vector<std::array<int, 3>> units;  // col, row, next per unit 1..n
    bool repaired;
    // Expected units from top to bottom on cells (1,1), (2,2) and (1,2); what happens on other
    // cells is left to stackFault.
    std::vector<int> cell11, cell22, cell12;
  };
  const std::vector<Case> cases = {
      {"consistent", {{1, 1, 2}, {1, 1, 0}, {2, 2, 0}}, false, {1, 2}, {3}, {}},
      {"two heads on one cell", {{2, 2, 2}, {2, 2, 0}, {2, 2, 4}, {2, 2, 0}}, true, {}, {1, 2, 3, 4}, {}},
      // A cycle is broken without the message: its first unit then heads the cell.
      {"a cycle", {{1, 1, 2}, {1, 1, 3}, {1, 1, 1}, {2, 2, 0}}, false, {1, 2, 3}, {4}, {}},
      {"a unit its chain does not reach", {{1, 1, 2}, {1, 1, 0}, {1, 1, 0}, {2, 2, 3}}, true, {1, 2, 3}, {4}, {}},
      {"a stack running on into another cell", {{1, 1, 2}, {1, 1, 3}, {2, 2, 0}}, false, {1, 2}, {3}, {}},
      // Each unit on a cell of its own, linked to the next: every link crosses.
      {"a chain across cells", {{1, 1, 2}, {2, 2, 3}, {1, 2, 0}}, true, {1}, {2}, {3}},
      {"chains sharing a tail", {{1, 1, 3}, {2, 2, 3}, {1, 1, 4}, {1, 1, 0}}, false, {1, 3, 4}, {2}, {}},
      // Column or row 0 is no cell: the unit goes to the nearest one.
      {"a unit on column 0", {{1, 1, 0}, {0, 1, 0}}, true, {1, 2}, {}, {}},
      {"a unit on row 0", {{2, 0, 0}, {2, 2, 0}}, true, {}, {2}, {}},
      {"a unit past the last row", {{1, 9, 0}}, true, {}, {}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Module m = tinyModule(static_cast<int>(c.units.size()));
    for (size_t i = 0; i < c.units.size(); ++i) place(m, static_cast<int>(i + 1), c.units[i][0], c.units[i][1], c.units[i][2]);
    EXPECT_EQ(rebuildStacks(m), c.repaired);
    EXPECT_EQ(stackOf(m, 1, 1), c.cell11);
    EXPECT_EQ(stackOf(m, 2, 2), c.cell22);
    EXPECT_EQ(stackOf(m, 1, 2), c.cell12);
    EXPECT_EQ(test::stackFault(m), "");
  }
}

// Random links and positions, in and out of range: always sound stacks; where the text's
// walk already leaves them sound, the same stacks and the same message.
TEST(StackRepair, DamagedFilesGiveSoundStacks) {
  std::mt19937 random(12345);
  int walkSound = 0;
  for (int round = 0; round < 4000; ++round) {
    const int n = 1 + static_cast<int>(random() % 14);
    const int cols = 1 + static_cast<int>(random() % 3);
    const int rows = 1 + static_cast<int>(random() % 3);
    Module m = tinyModule(n, cols, rows);
    // A leftover head that the rebuild has to overwrite.
    m.hexes.attackBox().stackHead = static_cast<uint16_t>(random() % (n + 1));
    const bool onTable = random() % 2;
    for (int k = 1; k <= n; ++k) {
      UnitRecord& u = m.units[static_cast<size_t>(k)];
      // About half the units crowd onto (1,1), which makes second heads common. When onTable is
      // false, the others range past the edges: with rows = 3 they take rows 0 to 5.
      const bool tidy = random() % 2;
      u.posCol = static_cast<uint8_t>(tidy ? 1 : onTable ? 1 + random() % cols : random() % (cols + 2));
      u.posRow = static_cast<uint8_t>(tidy ? 1 : onTable ? 1 + random() % rows : random() % (rows + 3));
      u.startCol = static_cast<uint8_t>(random() % 2 + 1);
      u.startRow = 1;
      // About one link in four leads to the next unit, or ends the list at unit n. The others are
      // drawn from 0..n+1, where n+1 is one past the table.
      const auto link = [&] { return static_cast<uint16_t>(random() % 4 == 0 ? (k < n ? k + 1 : 0) : random() % (n + 2)); };
      u.next = link();
      u.startNext = link();
      // All eight bits are random, so comparing flags also covers the bits the rebuild does not
      // borrow.
      u.flags = static_cast<uint8_t>(random());
    }
    SCOPED_TRACE(round);
    Module reference = m;
    const bool walkRepaired = referenceRebuild(reference);
    const bool repaired = rebuildStacks(m);
    EXPECT_EQ(test::stackFault(m), "");
    if (test::liveStackFault(reference).empty()) {
      ++walkSound;
      EXPECT_EQ(repaired, walkRepaired);
      // The walk leaves a start cycle that no unit heads as it is.
      expectSame(m, reference, test::startStackFault(reference).empty());
    } else {
      EXPECT_TRUE(repaired) << "a repair beyond the walk's needs its message";
    }
    if (HasFailure()) break;
  }
  // Keeps the comparison with the reference from going nearly unused: more than a quarter of the
  // 4000 rounds must reach it.
  EXPECT_GT(walkSound, 1000);
}

// Two units linking to one, the start-of-record stacks being sound: the later link into
// the other cell is cut.
TEST(StackRepair, TwoLinksIntoOneUnit) {
  Module m = tinyModule(3);
  place(m, 1, 2, 2, 3);
  place(m, 2, 1, 1, 3);
  place(m, 3, 1, 1, 0);
  // place() copied the links into startNext as well; only the live links are wanted here.
  for (UnitRecord& u : m.units) u.startNext = 0;
  EXPECT_FALSE(rebuildStacks(m));
  EXPECT_EQ(stackOf(m, 1, 1), (std::vector<int>{2, 3}));
  EXPECT_EQ(stackOf(m, 2, 2), std::vector<int>{1});
}

// Stacks as the program writes them, in any unit order, with now and then one fault:
// sound files stay as they are without the message; a fault is mended soundly.
TEST(StackRepair, SoundStacksStayAndSingleFaultsAreMended) {
  std::mt19937 random(777);
  for (int round = 0; round < 3000; ++round) {
    const int n = 1 + static_cast<int>(random() % 20);
    const int cols = 1 + static_cast<int>(random() % 4);
    const int rows = 1 + static_cast<int>(random() % 3);
    Module m = tinyModule(n, cols, rows);
    std::vector<int> order(static_cast<size_t>(n));
    for (int k = 0; k < n; ++k) order[static_cast<size_t>(k)] = k + 1;
    // Each stack is a run of the shuffled units on a cell of its own (holding row included).
    std::vector<std::pair<uint8_t, uint8_t>> cells;
    for (uint8_t row = 1; row <= rows + 1; ++row)
      for (uint8_t col = 1; col <= cols; ++col) cells.emplace_back(col, row);
    auto buildStacks = [&](bool start) {
      std::shuffle(order.begin(), order.end(), random);
      std::shuffle(cells.begin(), cells.end(), random);
      size_t cell = 0;
      for (size_t i = 0; i < order.size(); ++cell) {
        const auto [col, row] = cells[cell % cells.size()];
        // A run takes one to five units, but the last cell takes all that remain, so no cell
        // receives two stacks. A 1 x 1 table has two cells: of 20 units the first gets at most 5
        // and the second the rest.
        const size_t end = cell + 1 >= cells.size() ? order.size() : std::min(order.size(), i + 1 + random() % 5);
        for (size_t j = i; j < end; ++j) {
          UnitRecord& u = m.units[static_cast<size_t>(order[j])];
          const auto below = static_cast<uint16_t>(j + 1 < end ? order[j + 1] : 0);
          if (start) {
            u.startCol = col;
            u.startRow = row;
            u.startNext = below;
          } else {
            u.posCol = col;
            u.posRow = row;
            u.next = below;
          }
        }
        i = end;
      }
    };
    buildStacks(false);
    buildStacks(true);
    // The mask lets both borrowed marks through, so stale marks are part of the input.
    for (int k = 1; k <= n; ++k) m.units[static_cast<size_t>(k)].flags = static_cast<uint8_t>(random() & 0x8E);
    const bool faulty = round % 3 == 0;
    if (faulty) {
      // The draw can hit the value already there, so faulty rounds check soundness but not the
      // return value.
      UnitRecord& u = m.units[1 + random() % n];
      switch (random() % 5) {
        case 0: u.next = static_cast<uint16_t>(random() % (n + 2)); break;
        case 1: u.startNext = static_cast<uint16_t>(random() % (n + 2)); break;
        case 2: u.posCol = static_cast<uint8_t>(random() % (cols + 2)); break;
        case 3: u.posRow = static_cast<uint8_t>(random() % (rows + 3)); break;
        default: u.startCol = static_cast<uint8_t>(random() % 2 ? 255 : 0); u.startRow = 255; break;
      }
    }
    SCOPED_TRACE(round);
    const Module before = m;
    const bool repaired = rebuildStacks(m);
    EXPECT_EQ(test::stackFault(m), "");
    if (!faulty) {
      EXPECT_FALSE(repaired);
      for (int k = 1; k <= n; ++k) {
        EXPECT_EQ(m.units[k].next, before.units[k].next);
        EXPECT_EQ(m.units[k].startNext, before.units[k].startNext);
      }
    }
    if (HasFailure()) break;
  }
}

// Nothing is placed: the test rests on allocate() leaving all units as one chain on (1,1) in unit
// order. Walking from the head for each unit would take 32767 * 32768 / 2, about 537 million
// steps.
TEST(StackRepair, OneStackOfTheLargestSize) {
  Module m = tinyModule(32767, 250, 250);
  EXPECT_FALSE(rebuildStacks(m));
  EXPECT_EQ(m.cell(1, 1).stackHead, 1);
  EXPECT_EQ(m.units[1].flags, FLAG_HEAD_MARK);
  EXPECT_EQ(m.units[2].flags, 0);
  EXPECT_EQ(m.units[32766].next, 32767);
}

}  // namespace
}  // namespace brx
