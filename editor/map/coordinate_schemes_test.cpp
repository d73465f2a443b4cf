#include "editor/map/coordinate_schemes.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/byte_codec.h"
#include "editor/core/new_module.h"

namespace brx {
namespace {

ModuleContent blankMap(int columns, int rows) {
  ModuleContent m;
  m.columns = columns;
  m.rows = rows;
  m.allocate();
  for (int r = 1; r <= rows; ++r)
    for (int c = 1; c <= columns; ++c) setFixedText(m.hex(c, r).hexName, "old");
  return m;
}

std::string nameAt(const ModuleContent& m, int c, int r) {
  std::string name(fixedText(m.hex(c, r).hexName, HEX_NAME_LENGTH));
  while (!name.empty() && name.back() == ' ') name.pop_back();
  return name;
}

// Names of one row from `fromColumn` on; "old" = the hex keeps its name.
struct RowExpectation {
  int row;
  int fromColumn;
  std::vector<std::string> names;
};

struct SchemeCase {
  int scheme;
  int columns, rows;
  int c, r;
  std::vector<RowExpectation> expected;
  std::string box = {};  // the start adjustment's text
};

class SchemeTable : public ::testing::TestWithParam<SchemeCase> {};

TEST_P(SchemeTable, NamesTheMapAsTheTableSays) {
  const SchemeCase& t = GetParam();
  ModuleContent m = blankMap(t.columns, t.rows);
  EXPECT_EQ(applyCoordinateScheme(m, t.scheme, t.c, t.r), t.box);
  for (const RowExpectation& e : t.expected)
    for (size_t i = 0; i < e.names.size(); ++i)
      EXPECT_EQ(nameAt(m, e.fromColumn + static_cast<int>(i), e.row), e.names[i])
          << "scheme " << t.scheme << " row " << e.row << " column " << e.fromColumn + static_cast<int>(i);
}

using V = std::vector<std::string>;
const std::string OLD = "old";

INSTANTIATE_TEST_SUITE_P(
    Schemes, SchemeTable,
    ::testing::Values(
        SchemeCase{1, 7, 8, 4, 3,
                   {{3, 1, V{"A4", "A3", "A2", "A1", OLD, OLD, OLD}},
                    {4, 1, V{"B5", "B4", "B3", "B2", OLD}},
                    {8, 1, V{"F7", "F6", "F5", "F4"}},
                    {1, 1, V{OLD, OLD, OLD, OLD}},
                    {2, 1, V{OLD, OLD, OLD, OLD}}}},
        SchemeCase{1, 7, 8, 4, 4, {{5, 1, V{"B4", "B3", "B2", "B1"}}, {6, 1, V{"C5", "C4", "C3", "C2"}}}},
        SchemeCase{2, 7, 8, 7, 7,
                   {{1, 1, V{"A10", "A9", "A8", "A7", "A6", "A5", "A4"}},
                    {8, 1, V{"H7", "H6", "H5", "H4", "H3", "H2", "H1"}}}},
        // Rows whose v is 0 keep their names, as the worked example says.
        SchemeCase{2, 7, 8, 4, 3,
                   {{5, 1, V{OLD, OLD, OLD, OLD}}, {6, 1, V{OLD, OLD, OLD, OLD}}, {7, 1, V{"G2", "G1", "G0", "G-1"}}}},
        SchemeCase{3, 7, 8, 4, 3,
                   {{4, 4, V{"", "D1", "D2", "D3"}}, {1, 4, V{"A2", "A3", "A4", "A5"}}, {3, 4, V{"C1", "C2", "C3", "C4"}},
                    {6, 4, V{"F-1", "", "F1", "F2"}}}},
        SchemeCase{4, 7, 8, 4, 4, {{4, 1, V{"0104", "0103", "0102", "0101"}}, {5, 1, V{"0203", "0202", "0201", OLD}}}},
        SchemeCase{4, 7, 8, 4, 3, {{3, 1, V{"0104", "0103", "0102", "0101"}}, {4, 1, V{"0204", "0203", "0202", "0201"}}}},
        SchemeCase{5, 7, 8, 1, 2,
                   {{2, 1, V{OLD, "0101", "0102", "0103", "0104", "0105", "0106"}},
                    {1, 1, V{"0201", "0202", "0203", "0204", "0205", "0206", "0207"}}},
                   "Hex 0101 moved one hex to the right."},
        SchemeCase{6, 7, 8, 4, 3,
                   {{3, 4, V{"0101", "0102", "0103", "0104"}},
                    {2, 4, V{OLD, "0201", "0202", "0203"}},
                    {1, 4, V{"0301", "0302", "0303", "0304"}}}},
        SchemeCase{6, 7, 8, 4, 4, {{4, 4, V{"0101", "0102", "0103", "0104"}}, {3, 4, V{"0201", "0202", "0203", "0204"}}}},
        SchemeCase{7, 7, 8, 4, 3, {{3, 1, V{"A4", "A3", "A2", "A1"}}, {4, 1, V{"B4", "B3", "B2", "B1"}}}},
        SchemeCase{7, 7, 8, 4, 4, {{5, 1, V{"B3", "B2", "B1", OLD}}, {6, 1, V{"C4", "C3", "C2", "C1"}}}},
        SchemeCase{8, 7, 8, 4, 4,
                   {{4, 4, V{"A1", "A2", "A3", "A4"}}, {3, 4, V{"B2", "B3", "B4", "B5"}}, {2, 4, V{"C2", "C3", "C4", "C5"}}}},
        // From an odd row the sample hex B1 above-left of A1 is named too.
        SchemeCase{8, 7, 8, 4, 3,
                   {{3, 4, V{"A1", "A2", "A3", "A4"}}, {2, 4, V{"B1", "B2", "B3", "B4"}}, {1, 4, V{"C2", "C3", "C4", "C5"}}}},
        SchemeCase{9, 7, 8, 4, 3, {{2, 4, V{OLD, "B1", "B2", "B3"}}, {1, 4, V{"C1", "C2", "C3", "C4"}}}},
        SchemeCase{10, 7, 8, 4, 4, {{4, 4, V{"0101", "0102", "0103", "0104"}}, {5, 3, V{"0201", "0202", "0203", "0204", "0205"}}}},
        SchemeCase{10, 7, 8, 1, 2, {{2, 2, V{"0101"}}}, "Hex 0101 moved one hex to the right."},
        SchemeCase{11, 7, 8, 4, 3, {{4, 4, V{OLD, "0201", "0202", "0203"}}, {5, 4, V{"0301", "0302", "0303", "0304"}}}},
        SchemeCase{12, 3, 30, 1, 1,
                   {{1, 1, V{"A1"}}, {2, 1, V{"B1"}}, {26, 1, V{"Z1"}}, {27, 1, V{"AA1"}}, {28, 1, V{"BB1"}},
                    {29, 1, V{"CC1"}}, {30, 1, V{"DD1"}}}},
        SchemeCase{12, 7, 8, 1, 2, {{2, 2, V{"A1"}}}, "Hex A1 moved one hex to the right."},
        SchemeCase{13, 7, 8, 4, 3, {{4, 4, V{"B1", "B2", "B3", "B4"}}, {5, 4, V{"C2", "C3", "C4", "C5"}}}},
        SchemeCase{13, 7, 8, 4, 4, {{5, 4, V{"B2", "B3", "B4", "B5"}}}},
        SchemeCase{14, 7, 8, 7, 7,
                   {{7, 1, V{"A6", "A5", "A4", "A3", "A2", "A1", OLD}},
                    {8, 1, V{"B7", "B6", "B5", "B4", "B3", "B2", "B1"}}},
                   "Hex A1 moved one hex to the left."},
        SchemeCase{15, 7, 8, 4, 4,
                   {{1, 4, V{"D1", "D2"}}, {2, 4, V{"C1", "C2"}}, {3, 4, V{"B2", "B3"}}, {4, 4, V{"A2", "A3"}},
                    {1, 3, V{OLD}}, {5, 1, V{OLD}}}},
        SchemeCase{16, 7, 8, 4, 3, {{3, 1, V{"0104", "0103", "0102", "0101"}}, {4, 1, V{"0205", "0204", "0203", "0202", "0201"}}}},
        SchemeCase{16, 7, 8, 7, 7, {{7, 6, V{"0101", OLD}}}, "Hex 0101 moved one hex to the left."},
        // From an odd row the run start climbs up-left one column every second row.
        SchemeCase{17, 7, 8, 7, 7,
                   {{7, 7, V{"0101"}}, {6, 7, V{"0201"}}, {5, 6, V{"0301", OLD}}, {4, 6, V{"0401", OLD}}, {3, 5, V{"0501", OLD}}}},
        // Three-digit parts stay as they are.
        SchemeCase{11, 3, 120, 1, 1, {{105, 1, V{"10501"}}}},
        // Signed columns: on the largest map the start of row 235 (1 - 7) lies off the map,
        // where a byte's wrap would land it on column 250.
        SchemeCase{17, 250, 250, 1, 249, {{249, 1, V{"0101"}}, {235, 250, V{OLD}}, {235, 1, V{OLD}}}}));

TEST(CoordinateSchemes, StoredNamesAreBlankPaddedToTheFullField) {
  ModuleContent m = blankMap(7, 8);
  applyCoordinateScheme(m, 3, 4, 3);
  EXPECT_EQ(std::string(fixedText(m.hex(5, 4).hexName, HEX_NAME_LENGTH)), "D1" + std::string(15, ' '));
  // The emptied name stays empty rather than 17 blanks.
  EXPECT_EQ(fixedText(m.hex(4, 4).hexName, HEX_NAME_LENGTH).size(), 0u);
  EXPECT_EQ(fixedText(m.hex(4, 4).altHexName, HEX_NAME_LENGTH).size(), 0u);
}

TEST(CoordinateSchemes, LabelsAndForms) {
  EXPECT_EQ(letterLabel(1), "A");
  EXPECT_EQ(letterLabel(26), "Z");
  EXPECT_EQ(letterLabel(27), "AA");
  EXPECT_EQ(letterLabel(28), "BB");
  EXPECT_EQ(letterLabel(53), "AAA");
  EXPECT_EQ(twoDigitForm(7), "07");
  EXPECT_EQ(twoDigitForm(0), "00");
  EXPECT_EQ(twoDigitForm(-1), "0-1");
  EXPECT_EQ(twoDigitForm(105), "105");
}

// The dialog's three sample hexes (two side by side, the third below between them) must
// be names the scheme gives. Odd rows lie half a hex to the right, so below (c, r) and
// (c + 1, r) lies (c + 1, r + 1) on odd rows and (c, r + 1) on even ones.
TEST(CoordinateSchemes, TheDialogSamplesAreNamesTheSchemeGives) {
  for (int scheme = 1; scheme <= COORDINATE_SCHEME_COUNT; ++scheme) {
    ModuleContent m = blankMap(9, 10);
    // Schemes 2 and 3 start from the top row, as their box asks; scheme 15's samples
    // show a start on row 2; the others start from any odd row.
    const int row = scheme == 2 || scheme == 3 ? 1 : scheme == 15 ? 2 : 5;
    applyCoordinateScheme(m, scheme, 5, row);
    const CoordinateSchemeInfo& info = coordinateSchemeInfo(scheme);
    bool found = false;
    for (int r = 1; r < 10 && !found; ++r)
      for (int c = 1; c < 9 && !found; ++c) {
        const int below = r % 2 == 1 ? c + 1 : c;
        found = nameAt(m, c, r) == info.hex1 && nameAt(m, c + 1, r) == info.hex2 && nameAt(m, below, r + 1) == info.hex3;
      }
    EXPECT_TRUE(found) << "scheme " << scheme;
    EXPECT_TRUE(info.instruction.ends_with(".  Press OK, then make your selection.")) << scheme;
  }
}

// Scheme 4 from the left edge names only column 1, leftwards, with names (row, 01) that the
// default names of row 1's hexes already carry: 19 clashes on a 20 x 20 map. Naming the
// whole map (scheme 10) leaves none; the preview stores nothing.
TEST(CoordinatePreviewTest, CountsAndMarksTheNamesAnotherHexHas) {
  const ModuleContent m = newModuleContent({20, 20, 33, 126});
  const CoordinatePreview left = previewCoordinateScheme(m, 4, 1, 1);
  EXPECT_EQ(left.duplicates, 19);
  ASSERT_EQ(left.cells.size(), 8u);
  ASSERT_EQ(left.cells[0].size(), 6u);
  EXPECT_EQ(left.cells[0][0], "0101");
  EXPECT_EQ(left.cells[1][0], "0201 *");
  EXPECT_EQ(left.cells[0][1], "(0201) *");
  EXPECT_EQ(left.cells[1][1], "(0202)");
  EXPECT_EQ(nameAt(m, 1, 2), "0102");

  const CoordinatePreview whole = previewCoordinateScheme(m, 10, 1, 1);
  EXPECT_EQ(whole.duplicates, 0);
  EXPECT_EQ(whole.cells[0][1], "0102");
  EXPECT_EQ(previewCoordinateScheme(m, 5, 1, 2).adjustment, "Hex 0101 moved one hex to the right.");
  EXPECT_TRUE(previewCoordinateScheme(blankMap(3, 2), 1, 1, 1).cells.size() == 2u);
}

}  // namespace
}  // namespace brx
