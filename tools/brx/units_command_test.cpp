/*
 * Runs the units commands through runTool against real files in a temporary directory. The fixture
 * writes a small module and its sheet, and the tests export, edit and import from there, checking
 * exit statuses, file contents and error text.
 */
#include "tools/brx/units_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <sstream>

#include "common/byte_codec.h"
#include "common/dib.h"
#include "common/module_file.h"
#include "platform/file_io.h"
#include "tools/brx/tool.h"

namespace brx::tool {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so a test may overwrite module_ without affecting
// another.
class UnitsCommandTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // The random suffix keeps runs that overlap in time out of each other's directory.
    dir_ = fs::temp_directory_path() / ("brx_units_test_" + std::to_string(seed()));
    fs::create_directories(dir_);
    ModuleContent c;
    c.columns = c.rows = 4;
    c.unitCount = MIN_UNITS;
    c.imageRows = 7;
    c.imageCols = 2;
    c.mapTop = 121;
    c.allocate();
    // Units are numbered from 1. The name is padded with spaces to 11 characters.
    for (int u = 1; u <= c.unitCount; ++u) setFixedText(c.units[static_cast<size_t>(u)].name, "Inf        ");
    // Two marks on unit 2, which ExportEditImport looks for after editing unit 1.
    c.units[2].stepImage[0] = 3;
    c.units[2].stepValue[4][0] = 12;
    module_ = path("M.kzf");
    EXPECT_EQ(writeModuleFile(module_, c), 0);
    IndexedImage sheet;
    sheet.width = sheet.height = 2;
    sheet.palette = {colours::black};
    sheet.pixels.assign(4, 0);
    EXPECT_TRUE(replaceFile(graphicsPathFor(module_), encodeBmp8(sheet)));
  }
  void TearDown() override {
    std::error_code ec;
    // The error_code overload does not throw, so a failed clean-up does not fail the test.
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  int run(std::vector<std::string> args) {
    std::ostringstream out, e;
    const int status = runTool(args, out, e);
    // Replaced on each run, so err_ holds the errors of the latest command.
    err_ = e.str();
    return status;
  }

  fs::path dir_;
  std::string module_;
  std::string err_;
};

TEST_F(UnitsCommandTest, ExportEditImport) {
  ASSERT_EQ(run({"units", "export", module_, path("t.txt")}), EXIT_OK) << err_;
  std::vector<uint8_t> table = *readFile(path("t.txt"));
  // The table takes 148 bytes per unit, with nothing before or after the units.
  ASSERT_EQ(table.size(), MIN_UNITS * 148u);
  // Unchanged, the table gives back the same module and its sheet beside it.
  ASSERT_EQ(run({"units", "import", module_, path("t.txt"), "--out", path("Same.kzf")}), EXIT_OK) << err_;
  EXPECT_EQ(*readFile(path("Same.kzf")), encodeModule(readModuleFile(module_).content));
  EXPECT_EQ(readFile(path("Same.KZG")), readFile(graphicsPathFor(module_)));
  // Edited as text: unit 1's first value, written as 300, keeps its low 8 bits.
  std::string edited(table.begin(), table.end());
  size_t fourthComma = 0;
  // Each pass starts just after the comma found before, so the loop ends one past the fourth
  // comma. Replacing fourthComma - 1 characters swaps the first four fields and keeps that comma.
  for (int i = 0; i < 4; ++i) fourthComma = edited.find(',', fourthComma) + 1;
  edited.replace(0, fourthComma - 1, "Guards,Gd,001,300");
  ASSERT_TRUE(replaceFile(path("e.txt"), std::vector<uint8_t>(edited.begin(), edited.end())));
  ASSERT_EQ(run({"units", "import", module_, path("e.txt"), "--out", path("New.kzf")}), EXIT_OK) << err_;
  const ModuleReadResult read = readModuleFile(path("New.kzf"));
  ASSERT_TRUE(read.ok);
  EXPECT_STREQ(read.content.units[1].name, "Guards     ");
  // 300 - 256 = 44.
  EXPECT_EQ(read.content.units[1].stepValue[0][0], 44);
  EXPECT_EQ(read.content.units[1].spare, 1);
  // Unit 2 still has its marks, so the longer or shorter first line did not shift the records
  // after it.
  EXPECT_EQ(read.content.units[2].stepValue[4][0], 12);
  EXPECT_EQ(read.content.units[2].stepImage[0], 3);
}

TEST_F(UnitsCommandTest, WarningsAndFailures) {
  ModuleContent c = readModuleFile(module_).content;
  setFixedText(c.units[4].name, "A,B");
  ASSERT_EQ(writeModuleFile(module_, c), 0);
  ASSERT_EQ(run({"units", "export", module_, path("t.txt")}), EXIT_OK);
  EXPECT_NE(err_.find("Unit 4: \"A,B"), std::string::npos) << err_;
  EXPECT_EQ(run({"units", "import", module_, path("none.txt"), "--out", path("N.kzf")}), EXIT_FAILED);
  // The table is read before the module is written, so a missing table leaves no output file.
  EXPECT_FALSE(fileExists(path("N.kzf")));
  EXPECT_EQ(run({"units", "import", module_, path("t.txt")}), EXIT_USAGE);
  EXPECT_EQ(run({"units", "export", path("missing.kzf"), path("t.txt")}), EXIT_FAILED);
}

}  // namespace
}  // namespace brx::tool
