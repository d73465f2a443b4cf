/*
 * Writes settings to a real file and reads them back, then feeds damaged or odd texts straight to
 * the decoder and expects defaults wherever a value is unusable.
 */
#include "platform/window_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <random>

namespace brx {
namespace {

TEST(WindowSettings, WhatIsWrittenReadsBack) {
  // The random number keeps simultaneous runs from sharing, and deleting, one folder.
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("brx_window_settings_" + std::to_string(std::random_device{}()));
  std::filesystem::create_directories(folder);
  const std::string path = windowSettingsPath(folder.string() + "/", "BRX2");
  EXPECT_EQ(path, folder.string() + "/BRX2-window.cfg");
  EXPECT_FALSE(readWindowSettings(path + ".none"));
  // The geometry includes '+', '/' and '=', the three accepted characters that are not
  // alphanumeric; '=' must also survive the key split.
  const WindowSettings settings{"AdnQywADAAAAAAB4AAAAZAAABC8AAAMD+/=", 3};
  ASSERT_TRUE(writeWindowSettings(path, settings));
  EXPECT_EQ(readWindowSettings(path), settings);
  std::filesystem::remove_all(folder);
}

TEST(WindowSettings, WhatCannotBeUsedReadsAsTheDefault) {
  // The "\r\n" case relies on trimming to drop the '\r', which would otherwise spoil both the
  // number and the base64 check.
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
  // 5000 valid characters exceed the 4096 limit, so length alone rejects them.
  EXPECT_EQ(decodeWindowSettings("geometry=" + std::string(5000, 'A')).geometry, "");
}

}  // namespace
}  // namespace brx
