#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace brx {

// The name a save dialog's answer gets: with no three-letter extension, "." + `extension`
// is appended; a different extension is replaced by `extension` (compared in either case,
// so "game.KZF" stays as it is).
std::string withExtension(std::string path, std::string_view extension);

// The folder of a path, ending in its separator ("" when the path has none).
std::string folderOf(const std::string& path);

// The modules last opened or saved, newest first, kept in `BRXEdit-recent.cfg` in the
// program folder: one path a line, at most RECENT_MODULES_MAX.
inline constexpr size_t RECENT_MODULES_MAX = 4;
std::string recentModulesPath(const std::string& programFolder);
std::vector<std::string> readRecentModules(const std::string& programFolder);
// Puts the path first (once) and writes the list back; a list that cannot be written is
// only not remembered.
std::vector<std::string> rememberRecentModule(const std::string& programFolder, const std::string& modulePath);

}  // namespace brx
