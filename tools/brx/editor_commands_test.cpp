/*
 * Tests the brx commands that change a module's units and its sheet: units export and import,
 * sheet import with and without --map, and units images by number or by table. A test builds its
 * inputs in a temporary folder, runs the command through runBrx, and reads the written files back
 * to compare single values and pixels. The fixture's small hand-made module serves the first three
 * tests; the others make a larger one with module new, since they need a sheet with real images
 * and a map. Refused input is checked by status and often by message or by the absence of an
 * output file.
 */
#include "tools/brx/units_command.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/byte_codec.h"
#include "common/dib.h"
#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/png_writer.h"
#include "platform/test_support/temp_folder.h"
#include "tools/brx/tool_test_support.h"

namespace brx::tool {
namespace {

namespace fs = std::filesystem;

// SetUp writes a module and its sheet before each test, with module_ as the path. Tests that look
// at standard output call runBrx themselves, because run() keeps the error text alone.
class EditorCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ModuleContent c;
    c.columns = c.rows = 4;
    c.unitCount = MIN_UNITS;
    c.imageRows = 7;
    c.imageCols = 2;
    c.mapTop = 121;
    // The counts have to be set before this call and the units filled in after it, as it makes the
    // arrays from those counts.
    c.allocate();
    for (int u = 1; u <= c.unitCount; ++u) setFixedText(c.units[static_cast<size_t>(u)].name, "Inf        ");
    // Two values that set unit 2 apart from the rest, so that a table round trip can be seen to
    // keep them.
    c.units[2].stepImage[0] = 3;
    c.units[2].stepValue[4][0] = 12;
    module_ = path("M.kzf");
    EXPECT_EQ(writeModuleFile(module_, c), 0);
    // One palette colour and 2 x 2 pixels, much less than 7 x 2 images would need; it is enough
    // where the sheet is only copied or its size compared.
    IndexedImage sheet;
    sheet.width = sheet.height = 2;
    sheet.palette = {colours::black};
    sheet.pixels.assign(4, 0);
    EXPECT_TRUE(replaceFile(graphicsPathFor(module_), encodeBmp8(sheet)));
  }
  std::string path(const std::string& name) const { return dir_.file(name); }
  int run(const std::vector<std::string>& args) {
    const ToolRun r = runBrx(args);
    err_ = r.err;
    return r.status;
  }

  brx::testing::TempFolder dir_{"editor_commands"};
  std::string module_;
  std::string err_;
};

TEST_F(EditorCommandsTest, ExportEditImport) {
  ASSERT_EQ(run({"units", "export", module_, path("t.txt")}), EXIT_OK) << err_;
  std::vector<uint8_t> table = toVector(*readFile(path("t.txt")));
  // Each unit takes 148 bytes, which leaves no room for a heading line.
  ASSERT_EQ(table.size(), MIN_UNITS * 148u);
  // Unchanged, the table gives back the same module and its sheet beside it.
  ASSERT_EQ(run({"units", "import", module_, path("t.txt"), "--out", path("Same.kzf")}), EXIT_OK) << err_;
  EXPECT_EQ(*readFile(path("Same.kzf")), encodeModule(readModuleFile(module_).content));
  // SetUp wrote the module's own sheet, so equality here means that import made a copy, not that
  // both files are missing.
  EXPECT_EQ(readFile(path("Same.KZG")), readFile(graphicsPathFor(module_)));
  // Edited as text: unit 1's first value, written as 300, keeps its low 8 bits.
  std::string edited(table.begin(), table.end());
  // Each pass steps just past the next comma: with "a,b,c,d,e" the value goes 2, 4, 6, 8.
  // Replacing fourthComma - 1 characters, there 7, swaps the first four fields and leaves the
  // fourth comma in place.
  size_t fourthComma = 0;
  for (int i = 0; i < 4; ++i) fourthComma = edited.find(',', fourthComma) + 1;
  edited.replace(0, fourthComma - 1, "Guards,Gd,001,300");
  ASSERT_TRUE(replaceFile(path("e.txt"), std::vector<uint8_t>(edited.begin(), edited.end())));
  ASSERT_EQ(run({"units", "import", module_, path("e.txt"), "--out", path("New.kzf")}), EXIT_OK) << err_;
  const ModuleReadResult read = readModuleFile(path("New.kzf"));
  ASSERT_TRUE(read.ok);
  // The six letters came in without padding; import fills the name up to 11 characters.
  EXPECT_STREQ(read.content.units[1].name, "Guards     ");
  // 300 - 256 = 44. The field before it, 001, is read as the number 1 and lands in spare.
  EXPECT_EQ(read.content.units[1].stepValue[0][0], 44);
  EXPECT_EQ(read.content.units[1].spare, 1);
  // Unit 2's line was not edited, so its values from SetUp must come through the text unchanged.
  EXPECT_EQ(read.content.units[2].stepValue[4][0], 12);
  EXPECT_EQ(read.content.units[2].stepImage[0], 3);
}

TEST_F(EditorCommandsTest, WarningsAndFailures) {
  ModuleContent c = readModuleFile(module_).content;
  // A comma inside a name collides with the table's separator. Export names the unit on the error
  // stream, yet still ends with EXIT_OK.
  setFixedText(c.units[4].name, "A,B");
  ASSERT_EQ(writeModuleFile(module_, c), 0);
  ASSERT_EQ(run({"units", "export", module_, path("t.txt")}), EXIT_OK);
  EXPECT_NE(err_.find("Unit 4: \"A,B"), std::string::npos) << err_;
  // A table that cannot be read is a failed run and leaves no module behind; leaving out --out is
  // a usage error instead.
  EXPECT_EQ(run({"units", "import", module_, path("none.txt"), "--out", path("N.kzf")}), EXIT_FAILED);
  EXPECT_FALSE(fileExists(path("N.kzf")));
  EXPECT_EQ(run({"units", "import", module_, path("t.txt")}), EXIT_USAGE);
  EXPECT_EQ(run({"units", "export", path("missing.kzf"), path("t.txt")}), EXIT_FAILED);
}

TEST_F(EditorCommandsTest, SheetImportMapsAPictureOntoTheModulesPalette) {
  IndexedImage cube;
  cube.width = cube.height = 2;
  cube.palette = webPalette216();
  cube.pixels.assign(4, 0);
  // Replaces SetUp's one-colour sheet, because import maps a picture onto the colours the module's
  // sheet already has.
  ASSERT_TRUE(replaceFile(graphicsPathFor(module_), encodeBmp8(cube)));
  // Four pixels in four colours: red, (0, 51, 102) and white are in the palette, while (250, 5, 3)
  // is not and goes to its nearest entry, red. That gives the 3 kept and 1 moved in the message.
  Surface art(2, 2, colours::white);
  art.setPixel(0, 0, colours::red);
  art.setPixel(1, 0, Colour{250, 5, 3});
  art.setPixel(0, 1, Colour{0, 51, 102});
  ASSERT_TRUE(writePng(path("art.png"), art));
  const std::vector<std::string> args = {"sheet", "import", path("art.png"), "--module", module_, "--out", path("New.KZG")};
  const ToolRun r = runBrx(args);
  ASSERT_EQ(r.status, EXIT_OK)
      << r.err;
  EXPECT_NE(r.out.find("4 colours: 3 in the palette as they are, 1 moved"), std::string::npos) << r.out;
  CDib dib;
  ASSERT_TRUE(dib.load(path("New.KZG")).ok);
  // Looks up a colour's index, so the checks do not depend on the palette's order.
  const auto at = [&](Colour c) { return std::find(cube.palette.begin(), cube.palette.end(), c) - cube.palette.begin(); };
  EXPECT_EQ(dib.index(0, 0), at(colours::red));
  EXPECT_EQ(dib.index(1, 0), at(colours::red));
  EXPECT_EQ(dib.index(0, 1), at(Colour{0, 51, 102}));
  EXPECT_EQ(dib.index(1, 1), at(colours::white));
  // With a palette of its own, every colour is found as it is.
  EXPECT_EQ(run({"sheet", "import", path("art.png"), "--module", module_, "--out", path("Own.KZG"), "--new-palette"}),
            EXIT_OK)
      << err_;
  ASSERT_TRUE(dib.load(path("Own.KZG")).ok);
  EXPECT_EQ(dib.toSurface().pixels(), art.pixels());
  // A picture of another size is refused and nothing is written.
  ASSERT_TRUE(writePng(path("big.png"), Surface(3, 2)));
  EXPECT_EQ(run({"sheet", "import", path("big.png"), "--module", module_, "--out", path("Big.KZG")}), EXIT_FAILED);
  EXPECT_NE(err_.find("the picture is 3 x 2 pixels; the module's sheet is 2 x 2"), std::string::npos) << err_;
  EXPECT_FALSE(fileExists(path("Big.KZG")));
}

// --map: the board picture, given two hexes' centres, lands on the module's grid in the
// map area; the image band stays.
TEST_F(EditorCommandsTest, SheetImportMapPlacesABoardByTwoHexes) {
  const std::string module = path("Board.kzf");
  ASSERT_EQ(run({"module", "new", module, "--columns", "20", "--rows", "12", "--seed", "1"}), EXIT_OK) << err_;
  CDib before;
  ASSERT_TRUE(before.load(graphicsPathFor(module)).ok);
  const ModuleReadResult m = readModuleFile(module);
  ASSERT_TRUE(m.ok);
  const int mapTop = m.content.mapTop;
  // The board at twice the module's pitch, a red mark on hex (5, 5)'s centre.
  auto centre = [&](int c, int r) {
    // Odd rows sit 12 pixels further right than even ones. The board doubles the map and shifts it
    // by (30, 20): hex (1, 1) has its centre at (25, 12) on the map and (80, 44) on the board, hex
    // (20, 10) at (469, 174) and (968, 368).
    const int x = r % 2 == 1 ? 24 * c + 1 : 24 * c - 11;
    return Point{2 * x + 30, 2 * (18 * r - 6) + 20};
  };
  Surface board(2 * 24 * 22 + 30, 2 * 18 * 15 + 20, Colour{40, 160, 60});
  board.fillRect(Rect::fromSize(centre(5, 5).x - 2, centre(5, 5).y - 2, 4, 4), colours::red);
  ASSERT_TRUE(writePng(path("board.png"), board));
  const auto hex = [&](const char* name, int c, int r) {
    return std::string(name) + "=" + std::to_string(centre(c, r).x) + "," + std::to_string(centre(c, r).y);
  };
  // Two hexes fix both scale and offset: 888 board pixels across stand for 444 on the map, and 324
  // down for 162, a factor of 2 each way.
  const std::vector<std::string> args = {"sheet", "import", path("board.png"), "--module", module, "--out", path("Board2.KZG"),
                                         "--map", "--hex", hex("0101", 1, 1), "--hex", hex("2010", 20, 10)};
  const ToolRun r = runBrx(args);
  ASSERT_EQ(r.status, EXIT_OK) << r.err;
  EXPECT_EQ(r.out.rfind("Map picture placed: ", 0), 0u) << r.out;
  CDib after;
  ASSERT_TRUE(after.load(path("Board2.KZG")).ok);
  // Hex (5, 5) has its centre at x 121, 84 rows under mapTop. The 4 x 4 mark shrinks to about 2 x
  // 2, so 4 pixels further on the ground shows, its green 160 moved to 153, the nearest multiple
  // of 51.
  const int x5 = 24 * 5 + 1, y5 = mapTop + 18 * 5 - 6;
  EXPECT_EQ(after.pixel(x5, y5), colours::red);
  EXPECT_EQ(after.pixel(x5 + 4, y5 + 4).g, 153);  // the green ground on the 216 colours
  EXPECT_EQ(after.pixel(200, 20), before.pixel(200, 20));
  // A single --hex cannot give a scale and is a usage error. Two pairs for the same hex get past
  // the arguments but fail in the placing, although their points differ.
  EXPECT_EQ(run({"sheet", "import", path("board.png"), "--module", module, "--out", path("B.KZG"), "--map", "--hex",
                 hex("0101", 1, 1)}),
            EXIT_USAGE);
  EXPECT_EQ(run({"sheet", "import", path("board.png"), "--module", module, "--out", path("B.KZG"), "--map", "--hex",
                 "0101=1,1", "--hex", "0101=5,5"}),
            EXIT_FAILED);
  EXPECT_NE(err_.find("the two hexes must lie apart"), std::string::npos) << err_;
}

// brx units images: a 4 x 2 sheet of plain counters, each its own colour, given to units
// 5 to 12 from image 20 on; the new module keeps the old one's identity.
TEST_F(EditorCommandsTest, UnitsImagesCutsASheetIntoTheUnitsImages) {
  const std::string module = path("Counters.kzf");
  ASSERT_EQ(run({"module", "new", module, "--columns", "20", "--rows", "20", "--units", "40", "--seed", "3"}), EXIT_OK) << err_;
  const std::vector<Colour> cube = webPalette216();
  Surface sheet(4 * 40 + 10, 2 * 34 + 10, colours::white);
  // The pitch is 40 x 34, a 38 x 32 counter and a gap of 2: counter 5 is in column 1, row 1 and
  // starts at (50, 44). With a colour for each counter, a swapped one shows up.
  for (int k = 0; k < 8; ++k) sheet.fillRect(Rect::fromSize(10 + 40 * (k % 4), 10 + 34 * (k / 4), 38, 32), cube[static_cast<size_t>(40 + k)]);
  ASSERT_TRUE(writePng(path("counters.png"), sheet));
  const std::vector<std::string> args = {"units", "images", module, "--from", path("counters.png"), "--grid", "4x2", "--cell",
                                         "38x32", "--origin", "10,10", "--gap", "2,2", "--first-unit", "5", "--first-image",
                                         "20", "--out", path("Cut.kzf")};
  const ToolRun r = runBrx(args);
  ASSERT_EQ(r.status, EXIT_OK) << r.err;
  EXPECT_EQ(r.out, "8 counters cut into 8 images for units 5 to 12.\n");
  const ModuleReadResult before = readModuleFile(module), after = readModuleFile(path("Cut.kzf"));
  ASSERT_TRUE(after.ok);
  EXPECT_EQ(std::vector<uint8_t>(after.content.ModuleId, after.content.ModuleId + 3),
            std::vector<uint8_t>(before.content.ModuleId, before.content.ModuleId + 3));
  CDib dib;
  ASSERT_TRUE(dib.load(graphicsPathFor(path("Cut.kzf"))).ok);
  const ImageTable images(after.content.imageRows, after.content.imageCols);
  for (int k = 0; k < 8; ++k) {
    EXPECT_EQ(after.content.units[static_cast<size_t>(5 + k)].stepImage[0], 20 + k);
    const Rect cell = images.rect(20 + k);
    EXPECT_EQ(dib.pixel(cell.left + 9, cell.top + 8), cube[static_cast<size_t>(40 + k)]) << k;
  }
  // Unit 4 comes just before --first-unit, so it must not get a cut image.
  EXPECT_EQ(after.content.units[4].stepImage[0], 1);
  // Five columns of 38 from x 10 reach 200 even without gaps, past the sheet's 170 pixels. This
  // fails as EXIT_FAILED, while the malformed 4by2 below is a usage error.
  EXPECT_EQ(run({"units", "images", module, "--from", path("counters.png"), "--grid", "5x2", "--cell", "38x32", "--origin",
                 "10,10", "--out", path("No.kzf")}),
            EXIT_FAILED);
  EXPECT_NE(err_.find("the grid reaches"), std::string::npos) << err_;
  EXPECT_EQ(run({"units", "images", module, "--from", path("counters.png"), "--grid", "4by2", "--cell", "38x32", "--origin",
                 "10,10", "--out", path("No.kzf")}),
            EXIT_USAGE);
}

// brx units images --table: the same sheet, its counters given to the units the table's lines
// name; blank lines and unknown names leave counters out, a table naming none writes nothing.
TEST_F(EditorCommandsTest, UnitsImagesByUnitTable) {
  const std::string module = path("Named.kzf");
  ASSERT_EQ(run({"module", "new", module, "--columns", "20", "--rows", "20", "--units", "40", "--seed", "3"}), EXIT_OK)
      << err_;
  ModuleContent c = readModuleFile(module).content;
  // All names are made alike first, so that only units 3, 5 and 9 can match a line of the table.
  for (int u = 1; u <= c.unitCount; ++u) setFixedText(c.units[static_cast<size_t>(u)].name, "Spare");
  setFixedText(c.units[3].name, "Cav");
  setFixedText(c.units[5].name, "Inf");
  setFixedText(c.units[9].name, "Inf");
  ASSERT_EQ(writeModuleFile(module, c), 0);
  const std::vector<Colour> cube = webPalette216();
  Surface sheet(4 * 40 + 10, 2 * 34 + 10, colours::white);
  for (int k = 0; k < 8; ++k)
    sheet.fillRect(Rect::fromSize(10 + 40 * (k % 4), 10 + 34 * (k / 4), 38, 32), cube[static_cast<size_t>(40 + k)]);
  ASSERT_TRUE(writePng(path("counters.png"), sheet));
  const auto write = [&](const std::string& name, std::string_view text) {
    ASSERT_TRUE(replaceFile(path(name), std::vector<uint8_t>(text.begin(), text.end())));
  };
  // Line k stands for counter k, from 0, and the text before its first comma is the unit's name.
  // Cav finds unit 3, the first Inf unit 5 and the second Inf the next unit of that name, 9. The
  // blank line and Nobody leave out counters 1 and 3, and counters 5 to 7 have no line: 5 in all
  // without a unit.
  write("t.txt", "Cav,Cv\r\n\r\nInf,1,2\r\nNobody\r\nInf\r\n");
  write("empty.txt", "");
  write("unknown.txt", "Nobody\nNone\n");
  const auto args = [&](const std::string& table, std::vector<std::string> more) {
    std::vector<std::string> a = {"units",   "images",    module,   "--from",        path("counters.png"),
                                  "--grid",  "4x2",       "--cell", "38x32",         "--origin",
                                  "10,10",   "--gap",     "2,2",    "--first-image", "20",
                                  "--table", path(table), "--out",  path("Cut.kzf")};
    a.insert(a.end(), more.begin(), more.end());
    return a;
  };
  // With EXIT_OK, message must equal the whole output; otherwise it only has to occur in the error
  // text.
  struct Case {
    std::string table;
    std::vector<std::string> more;
    int status;
    std::string message;  // the start of the output, or a part of the error line
  };
  const Case cases[] = {
      {"t.txt",
       {},
       EXIT_OK,
       "t.txt names 3 of the 8 counters' units (1 names match no unit).\n"
       "3 counters cut into 3 images for the units the table names; 5 counters found no unit or image cell.\n"},
      {"t.txt", {"--first-unit", "2"}, EXIT_USAGE, "not both"},
      {"empty.txt", {}, EXIT_FAILED, "the unit table names no unit of the module"},
      {"unknown.txt", {}, EXIT_FAILED, "the unit table names no unit of the module"},
      {"missing.txt", {}, EXIT_FAILED, "the unit table could not be read"},
  };
  for (const Case& k : cases) {
    // A Cut.kzf left by an earlier case would spoil the check that nothing was written. Removing a
    // file that is not there is no error.
    fs::remove(path("Cut.kzf"));
    const ToolRun r = runBrx(args(k.table, k.more));
    EXPECT_EQ(r.status, k.status) << k.table << r.err;
    if (k.status == EXIT_OK) {
      EXPECT_EQ(r.out, k.message);
    } else {
      EXPECT_NE(r.err.find(k.message), std::string::npos) << r.err;
      EXPECT_FALSE(fileExists(path("Cut.kzf"))) << k.table;
    }
  }

  // Run once more because the loop's later cases deleted the good output.
  ASSERT_EQ(runBrx(args("t.txt", {})).status, EXIT_OK);
  const ModuleReadResult after = readModuleFile(path("Cut.kzf"));
  ASSERT_TRUE(after.ok);
  CDib dib;
  ASSERT_TRUE(dib.load(graphicsPathFor(path("Cut.kzf"))).ok);
  const ImageTable images(after.content.imageRows, after.content.imageCols);
  // (unit, counter): the k-th counter placed becomes image 20 + k.
  const std::pair<int, int> placed[] = {{3, 0}, {5, 2}, {9, 4}};
  // Images go out in the order of placing, not by counter number: counter 4 is placed third and
  // gets image 22, not 24.
  for (size_t k = 0; k < std::size(placed); ++k) {
    const auto [unit, counter] = placed[k];
    EXPECT_EQ(after.content.units[static_cast<size_t>(unit)].stepImage[0], 20 + static_cast<int>(k)) << unit;
    const Rect cell = images.rect(20 + static_cast<int>(k));
    EXPECT_EQ(dib.pixel(cell.left + 9, cell.top + 8), cube[static_cast<size_t>(40 + counter)]) << unit;
  }
  EXPECT_EQ(after.content.units[1].stepImage[0], readModuleFile(module).content.units[1].stepImage[0]);
}

}  // namespace
}  // namespace brx::tool
