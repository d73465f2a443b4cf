/*
 * Works on path text alone, never touching the disk, to settle a file's extension and find its
 * folder.
 */
#include "editor/core/editor_files.h"

#include <cctype>

namespace brx {

std::string withExtension(std::string path, std::string_view extension) {
  const size_t n = path.size();
  if (n < 4 || path[n - 4] != '.') return path + "." + std::string(extension);
  // `extension` must hold at least three characters, since the first three are read here.
  for (size_t i = 0; i < 3; ++i) {
    if (std::tolower(static_cast<unsigned char>(path[n - 3 + i])) !=
        std::tolower(static_cast<unsigned char>(extension[i]))) {
      path.replace(n - 3, 3, extension);
      break;
    }
  }
  return path;
}

std::string folderOf(const std::string& path) {
  const size_t slash = path.find_last_of("/\\");
  return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

}  // namespace brx
