/*
 * Runs brx command lines through runBrx in a temporary folder and checks what they leave on disk.
 * The editor tests write a play script, let the edit command carry it out on a new or given
 * module, and read the saved .kzf and its .KZG sheet back, with further brx commands or with the
 * library's own readers. The last test chains module new, hexes name and hexes report, where each
 * later command takes the file written before it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "common/dib.h"
#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/test_support/temp_folder.h"
#include "tools/brx/tool_test_support.h"

namespace brx::tool {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture for each test, so last_ starts empty every time. Within a test
// the runs share folder_, which is how one command finds another's output.
class EditCommands : public ::testing::Test {
 protected:
  std::string file(const std::string& name) const { return folder_.file(name); }
  // Keeps the whole result in last_ so that a failing check can print both streams. The next run
  // overwrites it, so output must be looked at before that.
  int run(const std::vector<std::string>& args) {
    last_ = runBrx(args);
    return last_.status;
  }
  // ASSERT_TRUE needs a void function, and on failure it leaves only this helper: the test itself
  // goes on to its run.
  void writeScript(const std::string& name, const std::string& text) {
    ASSERT_TRUE(replaceFile(file(name), {reinterpret_cast<const uint8_t*>(text.data()), text.size()}));
  }

  brx::testing::TempFolder folder_{"edit_command"};
  ToolRun last_;
};

TEST_F(EditCommands, AScriptMakesPaintsNamesAndSavesAModule) {
  // 30 x 24 hexes; hex (1, 1) painted with the colour picked in the picker, named by
  // scheme 1 from (1, 1), then saved.
  writeScript("make.brx", "dialog 165\ntext 131 30\ntext 132 24\npress 1\nend\n"
                          "size 800 560\n"
                          "click 188 27\n"
                          "dialog 150\nclick 115 25\npress 1\nend\n"
                          "click 140 230\n"
                          "press 1023\nclick 82 341\n"
                          "dialog 163\npress 1\nend\nanswer ok\nmenu 32829\ndblclick 188 27\n"
                          "file " + file("made") + "\nmenu 57603\n"
                          "menu 32780\n");
  ASSERT_EQ(run({"edit", file("make.brx"), "--new", "--seed", "4"}), 0) << last_.err << last_.out;
  EXPECT_EQ(last_.out.find("default:"), std::string::npos) << last_.out;

  ASSERT_EQ(run({"module", "show", file("made.kzf"), "--json"}), 0) << last_.err;
  EXPECT_NE(last_.out.find("\"columns\": 30"), std::string::npos);
  EXPECT_NE(last_.out.find("\"hexName\": \"A1               \""), std::string::npos);
  // The script's file line gives a name without an extension; the save is then found as made.kzf,
  // with its sheet beside it as made.KZG.
  ASSERT_EQ(run({"sheet", file("made.KZG"), "--png", file("made.png")}), 0) << last_.err;
  EXPECT_TRUE(fileExists(file("made.png")));

  // The pixel checked below is x 25 and 12 rows under mapTop, the centre of hex (1, 1).
  CDib sheet;
  ASSERT_TRUE(sheet.load(file("made.KZG")).ok);
  const ModuleReadResult module = readModuleFile(file("made.kzf"));
  ASSERT_TRUE(module.ok);
  // The picker's cell at (115, 25) is column 10, row 1: the cube's (51, 204, 51); the fill took hex (1, 1)'s inside.
  EXPECT_EQ(sheet.pixel(12 + 13, module.content.mapTop - 1 + 13), Colour(51, 204, 51));
}

TEST_F(EditCommands, AScriptDefinesAUnitAndPaintsItsImageInTheUnitEditor) {
  ASSERT_EQ(run({"module", "new", file("u.kzf"), "--columns", "20", "--rows", "20", "--units", "3", "--images", "10",
                 "--seed", "2"}),
            0)
      << last_.err;
  // Unit 1 named, its first step given image 3 from the palette (column 3 of the first row),
  // then Unit Images opens on image 3, turns its white to the right colour (black) and
  // paints its border in the left colour (white);
  // Save writes the module again under its own name.
  writeScript("units.brx", "dialog 155\ntext 1092 Grenadiers\nclick 29 141\npress 1126\npress 1\nend\n"
                           "dialog 156\npress 1022\npress 1024\npress 1\nend\n"
                           "menu 32827\n"
                           "file " + file("saved") + "\nmenu 57603\n"
                           "menu 32780\n");
  ASSERT_EQ(run({"edit", file("units.brx"), "--module", file("u.kzf")}), 0) << last_.err << last_.out;
  EXPECT_EQ(last_.out.find("script:"), std::string::npos) << last_.out;

  const ModuleReadResult module = readModuleFile(file("saved.kzf"));
  ASSERT_TRUE(module.ok);
  // Units count from 1, so reaching units[1] takes at least two entries.
  ASSERT_GE(module.content.units.size(), 2u);
  // Ten letters and one blank: the name comes back padded to its fixed width, so 11 characters are
  // compared.
  EXPECT_EQ(std::string(module.content.units[1].name).substr(0, 11), "Grenadiers ");
  EXPECT_EQ(module.content.units[1].stepImage[0], 3);

  CDib before, after;
  // The script saved under another name, so u.KZG still shows the sheet as module new made it.
  ASSERT_TRUE(before.load(file("u.KZG")).ok);
  ASSERT_TRUE(after.load(file("saved.KZG")).ok);
  const ImageTable images(module.content.imageRows, module.content.imageCols);
  const Rect three = images.rect(3);
  EXPECT_EQ(after.pixel(three.left, three.top), colours::white);
  EXPECT_EQ(after.pixel(three.right - 1, three.bottom - 1), colours::white);
  EXPECT_EQ(after.pixel(three.left + 5, three.top + 5), colours::black);
  // Painting image 3 must not spill over, so the corner of image 2 has to be as it was.
  const Rect two = images.rect(2);
  EXPECT_EQ(after.pixel(two.left, two.top), before.pixel(two.left, two.top));

  // The painted sheet as a PNG, imported onto the first module with Import Sheet Picture.
  ASSERT_EQ(run({"sheet", file("saved.KZG"), "--png", file("painted.png")}), 0) << last_.err;
  writeScript("import.brx", "file " + file("painted.png") + "\nanswer ok\nmenu 32904\n"
                            "file " + file("imported") + "\nmenu 57603\nmenu 32780\n");
  // This starts from u.kzf again, which was never painted, so what image 3 shows below has to come
  // through the PNG.
  ASSERT_EQ(run({"edit", file("import.brx"), "--module", file("u.kzf")}), 0) << last_.err << last_.out;
  EXPECT_EQ(last_.out.find("script:"), std::string::npos) << last_.out;
  CDib imported;
  ASSERT_TRUE(imported.load(file("imported.KZG")).ok);
  EXPECT_EQ(imported.pixel(three.left + 5, three.top + 5), colours::black);
  EXPECT_EQ(imported.pixel(three.left, three.top), colours::white);
}

TEST_F(EditCommands, ModuleNewHexesNameAndReport) {
  ASSERT_EQ(run({"module", "new", file("big.kzf"), "--columns", "218", "--rows", "20", "--seed", "1"}), 0)
      << last_.err;
  const ModuleReadResult big = readModuleFile(file("big.kzf"));
  ASSERT_TRUE(big.ok);
  EXPECT_EQ(big.content.imageCols, 255);

  ASSERT_EQ(run({"module", "new", file("m.kzf"), "--columns", "7", "--rows", "8"}), 0) << last_.err;
  ASSERT_EQ(run({"hexes", "name", file("m.kzf"), "--scheme", "5", "--at", "1,2", "--out", file("n.kzf")}), 0)
      << last_.err;
  EXPECT_EQ(last_.out, "Hex 0101 moved one hex to the right.\n");
  ASSERT_EQ(run({"hexes", "report", file("n.kzf"), file("n.txt")}), 0) << last_.err;
  const auto report = readFile(file("n.txt"));
  ASSERT_TRUE(report);
  const std::string text(report->begin(), report->end());
  // The new module is 20 x 20 at least; row 1 was named 0201 ... from column 1.
  EXPECT_EQ(text.substr(0, 4), "0201");

  // Out-of-range values end with status 2: scheme 18 is refused where 5 was taken, and 251 columns
  // where 218 were.
  EXPECT_EQ(run({"hexes", "name", file("m.kzf"), "--scheme", "18", "--at", "1,1", "--out", file("x.kzf")}), 2);
  EXPECT_EQ(run({"module", "new", file("y.kzf"), "--columns", "251", "--rows", "20"}), 2);
}

}  // namespace
}  // namespace brx::tool
