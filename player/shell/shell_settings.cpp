/*
 * Keeps the shell's settings in a small text file in the program folder, one setting to a line: a
 * key, a space, the value. Reading is lenient and skips lines it cannot use, while writing builds
 * the whole file anew from the settings, so unknown lines are not kept.
 */
#include "player/shell/shell_settings.h"

#include <algorithm>
#include <span>
#include <sstream>

#include "platform/file_io.h"
#include "platform/small_file.h"

namespace brx {

namespace {

// A line longer than any path a file system allows is damage, not a setting.
constexpr size_t SETTING_LINE_MAX = 4096;

// With b put into a, b, c the result is b, a, c. A new value in a full list pushes out the last
// entry.
void putFirst(std::vector<std::string>& list, const std::string& value, size_t max) {
  std::vector<std::string> kept{value};
  for (std::string& old : list)
    if (old != value && kept.size() < max) kept.push_back(std::move(old));
  list = std::move(kept);
}

}  // namespace

// An empty path or one with a line break could not be read back from a line, so it is ignored.
void ShellSettings::addRecentGame(const std::string& path) {
  if (!path.empty() && path.size() < SETTING_LINE_MAX && path.find('\n') == std::string::npos)
    putFirst(recentGames, path, RECENT_GAMES_MAX);
}


ShellSettings readShellSettings(const std::string& programFolder) {
  ShellSettings settings;
  // Read by size: the lists hold a few paths, so anything far larger is no settings file.
  const std::optional<std::vector<uint8_t>> bytes =
      readSmallFile(programFolder + SHELL_SETTINGS_FILE, (RECENT_GAMES_MAX + 4) * SETTING_LINE_MAX).bytes;
  // A missing or oversized file gives the defaults.
  if (!bytes) return settings;
  std::istringstream in(std::string(bytes->begin(), bytes->end()));
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.size() >= SETTING_LINE_MAX) continue;
    const size_t space = line.find(' ');
    if (space == std::string::npos) continue;
    // Split at the first space only, so paths may contain spaces. The heading line gets the key
    // "#", which matches nothing.
    const std::string key = line.substr(0, space), value = line.substr(space + 1);
    if (key == "turn-reset") {
      // Any value but "always" means asking.
      settings.alwaysResetAtTurnStart = value == "always";
    } else if (key == "recent" && !value.empty() && settings.recentGames.size() < RECENT_GAMES_MAX) {
      if (std::find(settings.recentGames.begin(), settings.recentGames.end(), value) == settings.recentGames.end())
        settings.recentGames.push_back(value);
    }
  }
  return settings;
}

bool writeShellSettings(const std::string& programFolder, const ShellSettings& settings) {
  std::string text = "# BRX2 settings beside prefs.cfg\n";
  text += std::string("turn-reset ") + (settings.alwaysResetAtTurnStart ? "always" : "ask") + "\n";
  for (const std::string& path : settings.recentGames) text += "recent " + path + "\n";
  const std::span<const uint8_t> bytes{reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  // False for any result other than Ok.
  return writeFileReplacing(programFolder + SHELL_SETTINGS_FILE, bytes) == WriteResult::Ok;
}

}  // namespace brx
