#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace brx {

// BRX2-settings.cfg in the program folder, beside prefs.cfg: what the player keeps between
// runs that prefs.cfg (512 bytes, its layout fixed) has no room for. A text file of
// "key value" lines; unknown keys and damaged lines are skipped, so an older or a newer
// program reads what it knows.
inline constexpr const char* SHELL_SETTINGS_FILE = "BRX2-settings.cfg";
inline constexpr size_t RECENT_GAMES_MAX = 8;

struct ShellSettings {
  // At the first action after the opponent's game was loaded: ask whether to start the move
  // with a fresh record, or always do so without asking.
  bool alwaysResetAtTurnStart = false;
  // The last saved games loaded or written, newest first.
  std::vector<std::string> recentGames;

  // Puts `path` first, once, and keeps at most RECENT_GAMES_MAX.
  void addRecentGame(const std::string& path);
};

ShellSettings readShellSettings(const std::string& programFolder);
// False when the file could not be written; the settings then last for this run only.
bool writeShellSettings(const std::string& programFolder, const ShellSettings& settings);

}  // namespace brx
