/*
 * Tests the window settings text and file round trip, and the size limit of the small-file reader
 * beneath it. The decoder is fed strings directly, while the file tests work in a temporary folder
 * of their own and remove it at the end. The last test reads a huge file in a forked child, so
 * that an address limit set there does not stay on the test process.
 */
#include "platform/window_settings.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <random>

#include "platform/file_io.h"
#include "platform/small_file.h"

#if defined(__SANITIZE_ADDRESS__)
#define BRX_NO_ADDRESS_LIMIT 1  // the sanitizer's shadow memory needs terabytes of addresses
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define BRX_NO_ADDRESS_LIMIT 1
#endif
#endif

namespace brx {
namespace {

TEST(WindowSettings, WhatIsWrittenReadsBack) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("brx_window_settings_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  const std::string path = windowSettingsPath(folder.string() + "/", "BRX2");
  EXPECT_EQ(path, folder.string() + "/BRX2-window.cfg");
  EXPECT_FALSE(readWindowSettings(path + ".none"));
  // The geometry includes '+', '/' and '=', the characters that isBase64 allows besides letters
  // and digits.
  const WindowSettings settings{"AdnQywADAAAAAAB4AAAAZAAABC8AAAMD+/=", 3};
  ASSERT_TRUE(writeWindowSettings(path, settings));
  EXPECT_EQ(readWindowSettings(path), settings);
  std::filesystem::remove_all(folder);
}

TEST(WindowSettings, WhatCannotBeUsedReadsAsTheDefault) {
  // Each row gives the input, then the geometry and zoom expected. Zoom 3 is accepted and 4 is
  // not, so these rows depend on ClientZoom::MAX_FACTOR being 3. The last row shows a bad geometry
  // wiping out the good one before it.
  const struct {
    const char* text;
    std::string geometry;
    int zoom;
  } cases[] = {
      {"", "", 1},
      {"zoom=2\r\ngeometry=QUJD\r\n", "QUJD", 2},
      {"  zoom = 3  \n# zoom=1\nwhat=ever\nno equals sign\n", "", 3},
      {"zoom=4\n", "", 1},
      {"zoom=0\n", "", 1},
      {"zoom=2x\n", "", 1},
      {"zoom=-1\n", "", 1},
      {"zoom=99999999999999999999\n", "", 1},
      {"geometry=<script>\n", "", 1},
      {"geometry=QUJD\ngeometry=bad value\n", "", 1},
  };
  for (const auto& c : cases) {
    const WindowSettings s = decodeWindowSettings(c.text);
    EXPECT_EQ(s.geometry, c.geometry) << c.text;
    EXPECT_EQ(s.zoom, c.zoom) << c.text;
  }
  EXPECT_EQ(decodeWindowSettings(std::string(100000, 'z')).zoom, 1);
  // 5000 valid characters exceed the limit of 4096, so length alone refuses them.
  EXPECT_EQ(decodeWindowSettings("geometry=" + std::string(5000, 'A')).geometry, "");
}


// Settings files are read by size: a file at the limit is read, one byte more is refused,
// and a 3 GB sparse file costs nothing even under a 512 MB address limit.
TEST(SmallFiles, ReadUpToTheirLimitAndNoFurther) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("brx_small_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  const std::string path = (folder / "f").string();
  // Size 0 must still yield a value holding no bytes, which differs from a failed read.
  for (const size_t size : {size_t{0}, size_t{99}, size_t{100}, size_t{101}}) {
    ASSERT_TRUE(replaceFile(path, std::vector<uint8_t>(size, 'x')));
    const SmallFileRead read = readSmallFile(path, 100);
    EXPECT_EQ(read.bytes.has_value(), size <= 100) << size;
    EXPECT_EQ(read.tooLarge, size > 100) << size;
    if (read.bytes) {
      EXPECT_EQ(read.bytes->size(), size);
    }
  }
  EXPECT_FALSE(readSmallFile((folder / "none").string(), 100).bytes);
  EXPECT_FALSE(readSmallFile(folder.string(), 100).bytes);

  const std::string settings = windowSettingsPath(folder.string() + "/", "BRX2");
  {
    // The file starts with a valid setting, so a reader that took just the beginning would return
    // zoom 2 and fail the test.
    std::ofstream sparse(settings, std::ios::binary);
    sparse << "zoom=2\n";
  }
  std::filesystem::resize_file(settings, uint64_t{3} << 30);
  // The child reports through its exit status: 0 when the read was refused, 1 when settings came
  // back. It leaves with _exit, so the exit handlers and buffers copied from the parent do not run
  // a second time.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
#ifndef BRX_NO_ADDRESS_LIMIT
    const rlimit limit{512ul << 20, 512ul << 20};
    ::setrlimit(RLIMIT_AS, &limit);
#endif
    ::_exit(readWindowSettings(settings) ? 1 : 0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  // WEXITSTATUS has meaning only after a normal exit, so a child that was killed by a signal fails
  // on the first half.
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << status;
  std::filesystem::remove_all(folder);
}

}  // namespace
}  // namespace brx
