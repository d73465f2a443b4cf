#include "player/combat/combat_report.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "player/combat/combat_snapshot.h"
#include "player/map/stacks.h"

namespace brx {
namespace {

struct Board {
  Board() {
    m.columns = 10;
    m.rows = 8;
    m.unitCount = 40;
    m.allocate();
    setFixedText(m.cell(9, 2).hexName, "Hex 9      ");
  }
  void name(int n, const std::string& text) { setFixedText(m.unit(n).name, text); }
  void box(HexRecord& cell, const std::vector<uint16_t>& units) { cell.stackHead = linkUnits(m, units); }
  Module m;
};

TEST(CombatReport, NamesWrapBeforeTheLineGrowsPast53AndAreNeverSplit) {
  Board b;
  std::vector<uint16_t> attackers;
  for (int n = 1; n <= 12; ++n) {
    char text[12];
    std::snprintf(text, sizeof text, "Attacker %02d", n);
    b.name(n, text);
    attackers.push_back(static_cast<uint16_t>(n));
  }
  b.name(20, "Defender   ");
  b.m.unit(20).posCol = 9;
  b.m.unit(20).posRow = 2;
  b.box(b.m.hexes.attackBox(), attackers);
  b.box(b.m.hexes.defendBox(), {20});
  // The count is made before the name and starts again at 0 after a break, as the
  // wrapping rule has it: the second line holds five names.
  EXPECT_EQ(boxesReport(b.m, false, false),
            "Attacker 01, Attacker 02, Attacker 03, Attacker 04, \r\n"
            "Attacker 05, Attacker 06, Attacker 07, Attacker 08, Attacker 09, \r\n"
            "Attacker 10, Attacker 11, Attacker 12 vs. Defender at Hex 9");
  EXPECT_EQ(b.m.hexes.attackBox().stackHead, 0);
  EXPECT_EQ(b.m.hexes.defendBox().stackHead, 0);
}

TEST(CombatReport, NamesOfTheSetInUseAndTheirBlanks) {
  Board b;
  b.name(1, "Short");  // ends before the field: kept as it is
  setFixedText(b.m.unit(1).altName, "Alt name   ");
  b.name(2, "Mid blank  ");
  EXPECT_EQ(reportName(b.m.unit(1), false), "Short");
  EXPECT_EQ(reportName(b.m.unit(1), true), "Alt name");
  EXPECT_EQ(reportName(b.m.unit(2), false), "Mid blank");
}

TEST(CombatSnapshot, TwoMarkedHeadsOnOneCellKeepBothStacks) {
  // Only a damaged position gives two heads on one cell; neither stack may be lost.
  Board b;
  for (int n = 1; n <= 4; ++n) {
    b.m.unit(n).posCol = 2;
    b.m.unit(n).posRow = 2;
  }
  b.m.cell(2, 2).stackHead = linkUnits(b.m, std::vector<uint16_t>{3, 4});
  (void)linkUnits(b.m, std::vector<uint16_t>{1, 2});
  takeCombatSnapshot(b.m);
  b.m.unit(1).flags |= FLAG_SNAPSHOT_TOP;
  b.m.hexes.attackBox().stackHead = 3;
  b.m.cell(2, 2).stackHead = 0;
  restoreCombatSnapshot(b.m);
  EXPECT_EQ(listUnits(b.m, b.m.cell(2, 2).stackHead), (std::vector<int>{1, 2, 3, 4}));
  EXPECT_EQ(b.m.hexes.attackBox().stackHead, 0);
}

TEST(CombatSnapshot, AMarkedUnitInsideAnotherStackStaysInThatStackOnly) {
  Board b;
  for (int n = 1; n <= 3; ++n) {
    b.m.unit(n).posCol = 4;
    b.m.unit(n).posRow = 4;
  }
  b.m.cell(4, 4).stackHead = linkUnits(b.m, std::vector<uint16_t>{1, 2, 3});
  takeCombatSnapshot(b.m);
  b.m.unit(2).flags |= FLAG_SNAPSHOT_TOP;  // a damaged mark halfway down
  restoreCombatSnapshot(b.m);
  EXPECT_EQ(listUnits(b.m, b.m.cell(4, 4).stackHead), (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace brx
