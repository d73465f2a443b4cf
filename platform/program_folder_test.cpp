/*
 * Tests against real files in a temporary folder where bundled files are looked for and how a
 * user's folder is filled from them, then checks the answers to command-line information options.
 * The folder tests lay out a small tree first, call the function, and compare the returned path or
 * the files' contents. The last test touches no files: it runs a table of argument lists and reads
 * the output from a string stream.
 */
#include "platform/program_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/file_io.h"
#include "platform/program_info.h"
#include "platform/test_support/temp_folder.h"

namespace brx {
namespace {

namespace fs = std::filesystem;

class ProgramFolderTest : public ::testing::Test {
 protected:
  // Keeps a final slash, so path("usr/bin/") still ends in one; `relative` must not begin with a
  // slash, or the join would drop root_.
  std::string path(const std::string& relative) const { return (root_ / relative).string(); }
  void write(const std::string& relative, const std::string& text) const {
    // An output stream creates the file but not its folders.
    fs::create_directories(fs::path(path(relative)).parent_path());
    std::ofstream(path(relative), std::ios::binary) << text;
  }
  std::string read(const std::string& relative) const {
    // A file that yields no value reads as empty text, so a missing copy fails the comparison.
    const std::vector<uint8_t> bytes = readFile(path(relative)).value_or(std::vector<uint8_t>{});
    return {bytes.begin(), bytes.end()};
  }

  brx::testing::TempFolder scratch_{"program_folder"};
  // Refers into scratch_, which must therefore stay declared before it.
  const fs::path& root_ = scratch_.path();
};

TEST_F(ProgramFolderTest, BundledFilesAreBesideABuildTreeAndInShareWhenInstalled) {
  // Build tree: help beside the program, even with a share folder above it.
  fs::create_directories(path("build/bin/help"));
  fs::create_directories(path("build/share/brx"));
  EXPECT_EQ(bundledFolderFor(path("build/bin")), path("build/bin/"));
  // Installed: nothing beside the program, share/brx above it.
  fs::create_directories(path("usr/bin"));
  fs::create_directories(path("usr/share/brx/help"));
  EXPECT_EQ(bundledFolderFor(path("usr/bin/")), path("usr/share/brx/"));
  // Neither: the executable's folder.
  fs::create_directories(path("opt/brx"));
  EXPECT_EQ(bundledFolderFor(path("opt/brx")), path("opt/brx/"));
}

TEST_F(ProgramFolderTest, SeedingCopiesOnlyWhatIsMissing) {
  write("share/modules/Demo.kzf", "module");
  write("share/modules/Demo.KZG", "sheet");
  write("share/Savedgames/Demo.kzs", "game");
  write("share/help/index.html", "help");
  // Same name as a bundled file but different text, so an overwrite would show.
  write("home/modules/Demo.kzf", "the user's own");

  seedProgramFolder(path("home/"), path("share/"));
  EXPECT_EQ(read("home/modules/Demo.kzf"), "the user's own");
  EXPECT_EQ(read("home/modules/Demo.KZG"), "sheet");
  EXPECT_EQ(read("home/Savedgames/Demo.kzs"), "game");
  EXPECT_FALSE(fs::exists(path("home/help")));

  // The build tree is its own program folder: nothing to copy onto itself.
  seedProgramFolder(path("share/"), path("share/"));
  EXPECT_EQ(read("share/modules/Demo.kzf"), "module");
}

TEST(ProgramInfo, AnswersALoneVersionOrHelp) {
  const ProgramInfo info{"BRX2", "BRX2 [MODULE.kzf]", "The player.\n"};
  const struct {
    std::vector<const char*> args;
    bool answered;
    const char* expected;
  } cases[] = {
      {{"BRX2", "--version"}, true, "BRX2 "},
      {{"BRX2", "--help"}, true, "Usage: BRX2 [MODULE.kzf]\n\nThe player.\n"},
      {{"BRX2", "-h"}, true, "Usage: BRX2"},
      {{"BRX2"}, false, ""},
      {{"BRX2", "game.kzs"}, false, ""},
      {{"BRX2", "--version", "game.kzs"}, false, ""},
  };
  for (const auto& c : cases) {
    std::ostringstream out;
    EXPECT_EQ(answerInfoOption(static_cast<int>(c.args.size()), c.args.data(), info, out), c.answered)
        << c.args.size();
    // Finding the text at position 0 makes this a prefix test: "BRX2 " matches whatever version
    // follows.
    EXPECT_EQ(out.str().rfind(c.expected, 0), 0u) << out.str();
  }
}

}  // namespace
}  // namespace brx
