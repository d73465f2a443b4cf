#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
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

// A small file the editor keeps or is given, read no further than `limit` + 1 bytes: a
// result longer than `limit` says the file is larger than any the reader takes. Empty when
// the file cannot be read.
std::optional<std::vector<uint8_t>> readFileAtMost(const std::string& path, size_t limit);

// The modules last opened or saved, newest first, kept in `BRXEdit-recent.cfg` in the
// program folder: one path a line, at most RECENT_MODULES_MAX. A file larger than that
// many longest paths is not the editor's and gives no list.
inline constexpr size_t RECENT_MODULES_MAX = 4;
inline constexpr size_t RECENT_PATH_MAX = 4096;
inline constexpr size_t RECENT_FILE_MAX_BYTES = RECENT_MODULES_MAX * (RECENT_PATH_MAX + 2);
std::string recentModulesPath(const std::string& programFolder);
std::vector<std::string> readRecentModules(const std::string& programFolder);
// Puts the path first (once) and writes the list back; a list that cannot be written is
// only not remembered.
std::vector<std::string> rememberRecentModule(const std::string& programFolder, const std::string& modulePath);
// Takes the path out of the list (a module that is gone) and writes the list back.
std::vector<std::string> forgetRecentModule(const std::string& programFolder, const std::string& modulePath);

}  // namespace brx
