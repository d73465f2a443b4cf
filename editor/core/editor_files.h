#pragma once

#include <string>
#include <string_view>

namespace brx {

// The name a save dialog's answer gets: with no three-letter extension, "." + `extension`
// is appended; a different extension is replaced by `extension` (compared in either case,
// so "game.KZF" stays as it is).
std::string withExtension(std::string path, std::string_view extension);

// The folder of a path, ending in its separator ("" when the path has none).
std::string folderOf(const std::string& path);

}  // namespace brx
