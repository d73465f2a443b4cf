/*
 * Checks the file layer against a real file system: replacing, appending, truncating and refusing
 * what is not a regular file. The tests work in the fixture's scratch folder, set files up through
 * replaceFile and read the outcome back with readFile, so a fault in either can show up in tests
 * of something else. Full disks are imitated by a write budget shared by the whole process, which
 * has to be lifted before a test can write normally again.
 */
#include "platform/file_io.h"

#include <sys/stat.h>

#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "platform/test_support/temp_folder.h"

namespace brx {
namespace {

namespace fs = std::filesystem;

std::vector<uint8_t> bytesOf(std::string_view s) { return {s.begin(), s.end()}; }
std::string textOf(const std::optional<std::vector<uint8_t>>& b) {
  // A failed read gets a text of its own, so it cannot pass for an empty file.
  return b ? std::string(b->begin(), b->end()) : std::string("<none>");
}

class FileIo : public ::testing::Test {
 protected:
  // The budget outlives the fixture; a test that ended early with it set would make the next
  // test's writes fail.
  void TearDown() override {
    file_faults::limitWrites(std::nullopt);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // A failed ASSERT returns from this helper only, so the calling test still runs on.
  void put(const std::string& name, std::string_view text) {
    ASSERT_TRUE(replaceFile(path(name), bytesOf(text)));
  }
  // Only the files the test made: no temporary file left behind.
  size_t entries() const { return static_cast<size_t>(std::distance(fs::directory_iterator(dir_), {})); }

  brx::testing::TempFolder scratch_{"file_io"};
  // Initialised from scratch_, so it must stay declared after it.
  const fs::path& dir_ = scratch_.path();
};

TEST_F(FileIo, ReplacingThroughALinkWritesItsTargetAndKeepsTheLink) {
  fs::create_directories(dir_ / "real");
  put("real/game.kzs", "old");
  fs::create_symlink("real/game.kzs", dir_ / "link.kzs");  // relative to the link's folder
  ASSERT_TRUE(replaceFile(path("link.kzs"), bytesOf("new")));
  EXPECT_TRUE(fs::is_symlink(dir_ / "link.kzs"));
  EXPECT_EQ(textOf(readFile(path("real/game.kzs"))), "new");

  // A dangling link makes its target.
  fs::create_symlink("real/fresh.kzs", dir_ / "dangling");
  ASSERT_TRUE(replaceFile(path("dangling"), bytesOf("made")));
  EXPECT_TRUE(fs::is_symlink(dir_ / "dangling"));
  EXPECT_EQ(textOf(readFile(path("real/fresh.kzs"))), "made");
}

TEST_F(FileIo, WhatIsNotAFileIsRefusedAndLeftAlone) {
  ASSERT_EQ(::mkfifo(path("pipe").c_str(), 0644), 0);
  fs::create_directories(dir_ / "folder");
  // The link names itself: stat reports ELOOP, and resolveLinks gives up after 40 hops with an
  // empty path.
  fs::create_symlink("loop", dir_ / "loop");
  const struct {
    const char* name;
    const char* reason;
  } cases[] = {{"pipe", "is a pipe (FIFO), not a file"},
               {"folder", "is a folder, not a file"},
               {"loop", "is a loop of symbolic links"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(notAFileReason(path(c.name)), c.reason);
    // A read of the FIFO would wait for a writer for ever if it were opened.
    EXPECT_FALSE(readFile(path(c.name)));
    EXPECT_EQ(writeFileReplacing(path(c.name), bytesOf("x")), WriteResult::OpenFailed);
    EXPECT_EQ(appendToFile(path(c.name), bytesOf("x")), WriteResult::OpenFailed);
  }
  EXPECT_TRUE(fs::is_fifo(dir_ / "pipe"));
  EXPECT_TRUE(fs::is_directory(dir_ / "folder"));
  EXPECT_TRUE(fs::is_empty(dir_ / "folder"));
  // The pipe, the folder and the link: each refusal came before a temporary file was created.
  EXPECT_EQ(entries(), 3u);
  EXPECT_EQ(notAFileReason(path("missing")), "");
}

TEST_F(FileIo, TheNewFileKeepsThePermissionBits) {
  put("secret.kzs", "old");
  ASSERT_EQ(::chmod(path("secret.kzs").c_str(), 0600), 0);
  ASSERT_TRUE(replaceFile(path("secret.kzs"), bytesOf("new")));
  struct stat st {};
  ASSERT_EQ(::stat(path("secret.kzs").c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 07777, 0600u);
}

TEST_F(FileIo, AFailedReplacementLeavesTheOldFileAndNoTemporaryFile) {
  put("game.kzs", "the old game");
  // With 0 the first write fails; with 5 the temporary file receives 5 of the 17 bytes before the
  // next write fails. Both end in the unlink.
  for (const size_t budget : {size_t{0}, size_t{5}}) {
    file_faults::limitWrites(budget);
    EXPECT_EQ(writeFileReplacing(path("game.kzs"), bytesOf("a longer new game")), WriteResult::WriteFailed);
    file_faults::limitWrites(std::nullopt);
    EXPECT_EQ(textOf(readFile(path("game.kzs"))), "the old game");
    EXPECT_EQ(entries(), 1u);
  }
  // Someone else's file at the temporary name is neither followed nor overwritten.
  put("other", "theirs");
  // The exclusive open fails with EEXIST, unlink removes the link itself, and the second open
  // makes a fresh file.
  fs::create_symlink("other", dir_ / "game.kzs.brx-new");
  ASSERT_TRUE(replaceFile(path("game.kzs"), bytesOf("new")));
  EXPECT_EQ(textOf(readFile(path("other"))), "theirs");
  EXPECT_EQ(textOf(readFile(path("game.kzs"))), "new");
}

TEST_F(FileIo, AShortAppendIsCutBackToTheFileAsItWas) {
  put("pb.tmp", "abc");
  // Of 7 bytes, a budget of 1 leaves "abc1" and 6 leaves "abc123456" until ftruncate restores the
  // length of 3; 0 adds nothing.
  for (const size_t budget : {size_t{0}, size_t{1}, size_t{6}}) {
    file_faults::limitWrites(budget);
    EXPECT_EQ(appendToFile(path("pb.tmp"), bytesOf("1234567")), WriteResult::WriteFailed) << budget;
    file_faults::limitWrites(std::nullopt);
    EXPECT_EQ(textOf(readFile(path("pb.tmp"))), "abc") << budget;
  }
  ASSERT_EQ(appendToFile(path("pb.tmp"), bytesOf("de")), WriteResult::Ok);
  EXPECT_EQ(textOf(readFile(path("pb.tmp"))), "abcde");
}

TEST_F(FileIo, TruncateEmptiesAFileAndRefusesAFolder) {
  put("pb.tmp", "another game");
  EXPECT_TRUE(truncateFile(path("pb.tmp")));
  EXPECT_EQ(textOf(readFile(path("pb.tmp"))), "");
  // ENOENT counts as success, and no file is created.
  EXPECT_TRUE(truncateFile(path("missing")));
  fs::create_directories(dir_ / "folder");
  EXPECT_FALSE(truncateFile(path("folder")));
}

}  // namespace
}  // namespace brx
