/*
 * Checks that a module file and its graphics sheet are replaced as one, so that an interrupted
 * save leaves two old files or two new ones and never a mixture. The fixture writes an old pair
 * into a scratch folder; the tests break savePair through the pair_faults hook or plant its
 * working files by hand, then run the recovery and compare contents. A hook stays set until it is
 * replaced, so the fixture clears it after each test.
 */
#include "common/module_pair.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "common/module_file.h"

namespace brx {
namespace {

namespace fs = std::filesystem;
using pair_faults::Step;

// A file that can't be read comes back as a marker that equals none of the test contents, so its
// absence shows up as an ordinary mismatch.
std::string slurp(const fs::path& p) {
  const auto bytes = readFile(p.string());
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string("(missing)");
}

void put(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }

// The span only points into the string, which must outlive it; the callers pass fixture members.
std::span<const uint8_t> bytesOf(const std::string& s) {
  return {reinterpret_cast<const uint8_t*>(s.data()), s.size()};
}

class ModulePairTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test programs running at the same time out of each other's folder.
    dir = fs::temp_directory_path() / ("brx_pair_" + std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
    module = (dir / "Demo.kzf").string();
    sheet = graphicsPathFor(module);
    put(module, OLD_MODULE);
    put(sheet, OLD_SHEET);
  }
  void TearDown() override {
    pair_faults::setHook({});
    fs::remove_all(dir);
  }
  WriteResult save() { return savePair(module, bytesOf(NEW_MODULE), bytesOf(NEW_SHEET)); }
  // The pair is whole and nothing else is left in the folder.
  void expectPair(bool isNew, const std::string& context) {
    EXPECT_EQ(slurp(module), isNew ? NEW_MODULE : OLD_MODULE) << context;
    EXPECT_EQ(slurp(sheet), isNew ? NEW_SHEET : OLD_SHEET) << context;
    int files = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(dir)) ++files;
    EXPECT_EQ(files, 2) << context;
  }

  const std::string OLD_MODULE = "old module", OLD_SHEET = "old sheet";
  // The two lengths and letters differ, so a swapped or shortened file can't pass for the right
  // one.
  const std::string NEW_MODULE = std::string(70000, 'm'), NEW_SHEET = std::string(90000, 's');
  fs::path dir;
  std::string module, sheet;
};

TEST_F(ModulePairTest, SavesBothAndLeavesNothingBehind) {
  EXPECT_EQ(save(), WriteResult::Ok);
  expectPair(true, "plain save");
  EXPECT_EQ(recoverPair(module), "");
}

// A step that fails gives the old pair and an error until the renames are done; after
// them the save stands.
TEST_F(ModulePairTest, AFailingStepLeavesTheOldPairOrTheNew) {
  for (int k = 0; k < pair_faults::STEP_COUNT; ++k) {
    // Each round needs a fresh old pair; SetUp wipes the folder the previous round left.
    SetUp();
    pair_faults::setHook([k](Step s) { return static_cast<int>(s) == k; });
    const WriteResult r = save();
    pair_faults::setHook({});
    // A failure is undone up to and including the sheet's rename, whereas the kill test below
    // expects the new pair as soon as the record is written.
    const bool committed = k > static_cast<int>(Step::RenameSheet);
    EXPECT_EQ(r == WriteResult::Ok, committed) << "step " << k;
    recoverPair(module);
    expectPair(committed, "failed step " + std::to_string(k));
  }
}

// A kill before each step (and after the last): the next open finds the old pair until the
// commit record is written, the new one from then on, says so once, and cleans up.
TEST_F(ModulePairTest, AKillAtAnyStepIsSetRightByTheNextOpen) {
  for (int k = 0; k <= pair_faults::STEP_COUNT; ++k) {
    SetUp();
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      pair_faults::setHook([k](Step s) {
        // _exit ends the child on the spot, without destructors or TearDown, which would delete
        // the folder the parent is about to inspect.
        if (static_cast<int>(s) == k) ::_exit(9);
        return false;
      });
      ::_exit(save() == WriteResult::Ok ? 0 : 1);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    const ModuleReadResult read = readModuleFile(module);  // the next start
    // With k equal to STEP_COUNT no step matches, so the save runs to its end and there is nothing
    // to report.
    const bool leftSomething = k < pair_faults::STEP_COUNT;
    EXPECT_EQ(!read.notes.empty() && read.notes.front().find("was cut off") != std::string::npos, leftSomething)
        << "kill at " << k;
    expectPair(k > static_cast<int>(Step::WriteRecord), "kill at step " + std::to_string(k));
    EXPECT_EQ(recoverPair(module), "") << "said twice, kill at " << k;
  }
}

// A record cut short, or one with a wrong checksum, is no record: the save is undone.
TEST_F(ModulePairTest, ATornRecordUndoesTheSave) {
  // 0 leaves an empty record, 5 a piece of its first line, 30 the first line and both sizes
  // without the checksum (18 + 6 + 6 bytes), and -1 the whole text.
  for (const int cut : {0, 5, 30, -1}) {
    SetUp();
    pair_faults::setHook([](Step s) { return s == Step::RenameModule; });
    const PairFiles f = pairFilesFor(module);
    put(f.stagedModule, NEW_MODULE);
    put(f.stagedSheet, NEW_SHEET);
    // The sizes are those of the staged files, so in the uncut record only the checksum can give
    // it away.
    std::string record = "BRX pair commit 1\n70000\n90000\n0123456789abcdef\n";
    if (cut >= 0) record.resize(static_cast<size_t>(cut));
    put(f.record, record);
    EXPECT_NE(recoverPair(module).find("as they were"), std::string::npos) << cut;
    expectPair(false, "torn record " + std::to_string(cut));
  }
}

TEST_F(ModulePairTest, LinksAreFollowedAndTheTargetsKeepTheirMode) {
  // The extra folder and links are why this test compares files itself: expectPair would count
  // three entries.
  const fs::path real = dir / "real";
  fs::create_directories(real);
  fs::rename(module, real / "Demo.kzf");
  fs::rename(sheet, real / "Demo.KZG");
  fs::create_symlink(real / "Demo.kzf", module);
  fs::create_symlink(real / "Demo.KZG", sheet);
  fs::permissions(real / "Demo.kzf", fs::perms::owner_read | fs::perms::owner_write);
  EXPECT_EQ(save(), WriteResult::Ok);
  EXPECT_TRUE(fs::is_symlink(module));
  EXPECT_EQ(slurp(real / "Demo.kzf"), NEW_MODULE);
  EXPECT_EQ(slurp(real / "Demo.KZG"), NEW_SHEET);
  EXPECT_EQ(fs::status(real / "Demo.kzf").permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

}  // namespace
}  // namespace brx
