/*
 * Pins down the unit table's text form from both sides: the exact bytes the writer lays out, what
 * the reader accepts or refuses, and that a written table read back gives the same units. Small
 * helpers build the modules and tables in memory, so no file is touched. Units count from 1, and
 * stepValue is indexed by value first and step second, which the expected numbers rely on.
 */
#include "editor/units/unit_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string_view>

namespace brx {
namespace {

// The copy is not bounded: text may have at most UNIT_NAME_LENGTH characters, so that the last
// byte stays the zero that ends the name.
void setName(char (&field)[UNIT_NAME_LENGTH + 1], std::string_view text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), text.size());
}

ModuleContent moduleWithUnits(int count) {
  ModuleContent m;
  m.columns = m.rows = 10;
  m.unitCount = count;
  m.allocate();
  return m;
}

// Goes by the view's length, so zero bytes inside a table, such as slot padding, are kept.
std::vector<uint8_t> bytesOf(std::string_view text) { return {text.begin(), text.end()}; }

TEST(UnitTableTest, LinesAndSlotsAreLaidOutAsTheTableAlwaysWas) {
  ModuleContent m = moduleWithUnits(2);
  UnitDefinition& u = m.units[1];
  setName(u.name, "INF1");
  setName(u.altName, "ALT1");
  u.spare = 7;
  for (int v = 0; v < 6; ++v) u.stepValue[v][0] = static_cast<uint8_t>(v + 1);
  u.stepImage[0] = 3;
  const std::string expected =
      "INF1,ALT1,007,01,02,03,04,05,06,N,00,00,00,00,00,00,N,00,00,00,00,00,00,N,00,00,00,00,00,00,"
      "N,00,00,00,00,00,00,N,00,00,00,00,00,00";
  EXPECT_EQ(unitTableLine(u), expected);

  const std::vector<uint8_t> file = encodeUnitTable(m);
  // Unit 1's line has 131 characters, 133 with CR LF, so 15 zero bytes fill its slot of 148.
  ASSERT_EQ(file.size(), 2 * UNIT_TABLE_SLOT);
  EXPECT_EQ(std::string(file.begin(), file.begin() + static_cast<long>(expected.size()) + 2), expected + "\r\n");
  for (size_t i = expected.size() + 2; i < UNIT_TABLE_SLOT; ++i) ASSERT_EQ(file[i], 0) << i;
  // A blank unit: empty names, zeros, and step 2 shown by its image.
  m.units[2].stepImage[1] = 9;
  m.units[2].stepValue[2][1] = 120;
  // Three digits widen their field instead of being cut: step 2's third value appears as "120"
  // among two-digit ones.
  EXPECT_EQ(unitTableLine(m.units[2]).substr(0, 40), ",,000,00,00,00,00,00,00,Y,00,00,120,00,0");
}

// Every kind of unit: padded and short names, spare above 99, values above 99, steps
// missing, and one line of 183 bytes that cannot fit its slot.
ModuleContent everyKindOfUnit() {
  ModuleContent m = moduleWithUnits(5);
  // Both names fill all 11 characters, blanks at the end included; the round trip must not trim
  // them.
  setName(m.units[1].name, "1st Gd Div ");
  setName(m.units[1].altName, "Reserve    ");
  m.units[1].spare = 150;
  m.units[1].stepImage[0] = 1;
  m.units[1].stepImage[1] = 2;
  m.units[1].stepValue[0][0] = 4;
  m.units[1].stepValue[0][1] = 2;
  setName(m.units[2].name, "Art");
  m.units[2].stepImage[0] = 7;
  m.units[2].stepValue[5][0] = 99;
  setName(m.units[3].name, "ABCDEFGHIJK");
  setName(m.units[3].altName, "LMNOPQRSTUV");
  m.units[3].spare = 255;
  // Values run from 100 to 230, so they fit a byte and take three digits. The names and spare make
  // 11 + 1 + 11 + 1 + 3 = 27 characters, step 1 adds 24 and the five further steps 26 apiece: 181,
  // or 183 with CR LF.
  for (int s = 0; s < 6; ++s) {
    m.units[3].stepImage[s] = static_cast<uint16_t>(10 + s);
    for (int v = 0; v < 6; ++v) m.units[3].stepValue[v][s] = static_cast<uint8_t>(100 + 25 * v + s);
  }
  // Unit 4 stays blank; unit 5 has values in steps without images.
  m.units[5].stepValue[3][4] = 17;
  setName(m.units[5].altName, "only alt");
  return m;
}

TEST(UnitTableTest, EveryKindOfUnitSurvivesExportAndImport) {
  const ModuleContent original = everyKindOfUnit();
  const std::vector<uint8_t> file = encodeUnitTable(original);
  // The long line runs past its slot; the lines after it keep theirs.
  EXPECT_EQ(unitTableLine(original.units[3]).size() + 2, 183u);
  // Four padded slots and the long line: 592 + 183 = 775 bytes.
  EXPECT_EQ(file.size(), 4 * UNIT_TABLE_SLOT + 183);
  EXPECT_EQ(file[2 * UNIT_TABLE_SLOT], 'A');
  EXPECT_EQ(file[2 * UNIT_TABLE_SLOT + 183], ',');  // unit 4's empty name, right after the CR LF

  ModuleContent back = moduleWithUnits(5);
  // The table tells only whether a step has an image, not which, so the numbers are put in
  // beforehand; without them the second export would write "N" where the first has "Y".
  for (int n = 1; n <= 5; ++n) std::memcpy(back.units[n].stepImage, original.units[n].stepImage, sizeof back.units[n].stepImage);
  const UnitTableReadResult read = readUnitTable(file, back);
  EXPECT_EQ(read.unitsRead, 5);
  EXPECT_FALSE(read.endedEarly);
  for (int n = 1; n <= 5; ++n) {
    const UnitDefinition &a = original.units[n], &b = back.units[n];
    EXPECT_STREQ(a.name, b.name) << n;
    EXPECT_STREQ(a.altName, b.altName) << n;
    EXPECT_EQ(a.spare, b.spare) << n;
    EXPECT_EQ(0, std::memcmp(a.stepValue, b.stepValue, sizeof a.stepValue)) << n;
  }
  // Exported again, the file is the same bytes.
  EXPECT_EQ(encodeUnitTable(back), file);
}

TEST(UnitTableTest, ReaderTakesWhatSpreadsheetsAndEditorsLeave) {
  const std::string line1 = "A,a,001,9,9,9,9,9,9,N,0,0,0,0,0,0,N,0,0,0,0,0,0,N,0,0,0,0,0,0,N,0,0,0,0,0,0,N,0,0,0,0,0,0";
  const std::string line2 = "B,b,002,1,2,3,4,5,6,Y,7,8,9,10,11,12,N,0,0,0,0,0,0,N,0,0,0,0,0,0,N,0,0,0,0,0,0,N,0,0,0,0,0,0";
  // One table and what unit 2 must hold afterwards. An expected 55 and 66 are the values set
  // before reading, so they mean unit 2 was left alone. The 20 sevens do not fit 64 bits, yet the
  // expected 113 is their value modulo 256, and the letters after them are ignored. A blank line
  // takes no unit but still counts in the line number an error gives.
  struct Case {
    const char* what;
    std::string file;
    int unitsRead;
    uint8_t unit2Value1, unit2Step2Value6;
    const char* unit2Name;
    const char* error;  // part of the refusal, or null
  } cases[] = {
      {"commas, CR LF", line1 + "\r\n" + line2 + "\r\n", 2, 1, 12, "B", nullptr},
      {"tabs", "A\ta\t1\t9\t9\t9\t9\t9\t9\tN\t0\t0\t0\t0\t0\t0\tN\t0\t0\t0\t0\t0\t0\tN\t0\t0\t0\t0\t0\t0\tN\t0\t0\t0\t0\t0\t0\tN"
               "\t0\t0\t0\t0\t0\t0\n" + line2 + "\n", 2, 1, 12, "B", nullptr},
      {"CR only, no break at the end", line1 + "\r" + line2, 2, 1, 12, "B", nullptr},
      {"slot padding and a blank line", line1 + "\r\n" + std::string(20, '\0') + "\r\n" + line2 + "\r\n" + std::string(9, '\0'),
       2, 1, 12, "B", nullptr},
      {"a name too long, a number too long", line1 + "\r\nABCDEFGHIJKLMN,b,2,77777777777777777777xyz,2,3,4,5,6,N,7,8,9,10,11,12" +
                                                  line2.substr(line2.find(",N,0")), 2, 113, 12, "ABCDEFGHIJK", nullptr},
      {"fewer lines than units", line1 + "\r\n", 1, 55, 66, "old", nullptr},
      // Refused whole: the units keep every value, also unit 1 whose line was sound.
      {"ends inside unit 2", line1 + "\r\nB,b,2,4", 0, 55, 66, "old", "line 2 of the unit table has 4 fields; a unit's line has 44"},
      {"fields running on", line1 + ",1\r\n" + line2, 0, 55, 66, "old", "line 1 of the unit table has 45 fields"},
      {"a blank line counts", line1 + "\r\n\r\nB,b", 0, 55, 66, "old", "line 3 of the unit table has 2 fields"},
      {"empty", "", 0, 55, 66, "old", "the unit table is empty"},
      {"only padding", std::string(300, '\0'), 0, 55, 66, "old", "the unit table is empty"},
      {"not text", line1 + "\r\n" + "B\x01,b", 0, 55, 66, "old", "the unit table is not text: line 2 holds the byte 0x01"},
  };
  for (const Case& c : cases) {
    ModuleContent m = moduleWithUnits(3);
    for (int n = 1; n <= 3; ++n) {
      setName(m.units[n].name, "old");
      for (int v = 0; v < 6; ++v) m.units[n].stepValue[v][1] = 66;
      m.units[n].stepValue[0][0] = 55;
      m.units[n].stepImage[0] = 5;
    }
    const UnitTableReadResult read = readUnitTable(bytesOf(c.file), m);
    EXPECT_EQ(read.unitsRead, c.unitsRead) << c.what;
    if (c.error) {
      EXPECT_NE(read.error.find(c.error), std::string::npos) << c.what << ": " << read.error;
      // Unit 1 is checked on refusal because its own line may have been sound: a reader that
      // stored lines as it went would leave "A" here.
      EXPECT_STREQ(m.units[1].name, "old") << c.what;
    } else {
      EXPECT_EQ(read.error, "") << c.what;
    }
    EXPECT_EQ(m.units[2].stepValue[0][0], c.unit2Value1) << c.what;
    EXPECT_EQ(m.units[2].stepValue[5][1], c.unit2Step2Value6) << c.what;
    EXPECT_STREQ(m.units[2].name, c.unit2Name) << c.what;
    // Image numbers are never read; unit 3 had no line in any file.
    EXPECT_EQ(m.units[2].stepImage[0], 5) << c.what;
    EXPECT_EQ(m.units[2].stepImage[1], 0) << c.what;
    EXPECT_STREQ(m.units[3].name, "old") << c.what;
  }
  // 300 keeps its low 8 bits, -5 is the byte 251.
  ModuleContent m = moduleWithUnits(1);
  // Nine fields here and 35 from the tail of line1 make up the 44 a line needs.
  readUnitTable(bytesOf("A,a,1,300,-5,9,9,9,9" + line1.substr(line1.find(",N,0"))), m);
  EXPECT_EQ(m.units[1].stepValue[0][0], 44);
  EXPECT_EQ(m.units[1].stepValue[1][0], 251);
  EXPECT_EQ(m.units[1].stepValue[5][0], 9);
}

TEST(UnitTableTest, NamesThatWouldSplitAreNamed) {
  ModuleContent m = everyKindOfUnit();
  EXPECT_TRUE(unitsWithSplittingNames(m).empty());
  EXPECT_TRUE(splittingNamesWarning(m, {}).empty());
  // A name with a comma and an alternate name with a tab, so both fields and both delimiters are
  // covered.
  setName(m.units[2].name, "Art,Bn");
  setName(m.units[4].altName, "A\tB");
  const std::vector<int> units = unitsWithSplittingNames(m);
  EXPECT_EQ(units, (std::vector<int>{2, 4}));
  const std::string warning = splittingNamesWarning(m, units);
  EXPECT_NE(warning.find("Unit 2: \"Art,Bn\""), std::string::npos) << warning;
  EXPECT_NE(warning.find("Unit 4:"), std::string::npos) << warning;
}

TEST(UnitTableTest, FileNamesGetTheTextExtension) {
  EXPECT_EQ(unitTableFileName("units"), "units.txt");
  // An extension that differs from "txt" only in case stays as typed.
  EXPECT_EQ(unitTableFileName("units.TXT"), "units.TXT");
  EXPECT_EQ(unitTableFileName("units.csv"), "units.txt");
  // With only three characters there is no fourth from the end, so ".b" stays part of the name.
  EXPECT_EQ(unitTableFileName("a.b"), "a.b.txt");
  EXPECT_EQ(unitTableFileName(""), ".txt");
}

}  // namespace
}  // namespace brx
