/*
 * Works out file names for the save dialogs and keeps the short list of recent modules in a text
 * file. Reading goes through a size-limited read and drops lines that do not qualify. Remembering
 * and forgetting each read the list, change it and write it back, so no copy is held between
 * calls.
 */
#include "editor/core/editor_files.h"

#include <algorithm>
#include <cctype>
#include <fstream>

#include "platform/file_io.h"

namespace brx {

// `extension` comes without its dot and must have at least three characters, as the loop reads
// that many. Only a dot fourth from the end counts: "a.jpeg" becomes "a.jpeg.kzf".
std::string withExtension(std::string path, std::string_view extension) {
  const size_t n = path.size();
  if (n < 4 || path[n - 4] != '.') return path + "." + std::string(extension);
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

std::optional<std::vector<uint8_t>> readFileAtMost(const std::string& path, size_t limit) {
  if (!fileExists(path)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes(limit + 1);
  in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  // A file shorter than the buffer sets the end and fail flags, which is normal here; only a real
  // read error gives nothing.
  if (in.bad()) return std::nullopt;
  bytes.resize(static_cast<size_t>(in.gcount()));
  return bytes;
}

std::string recentModulesPath(const std::string& programFolder) { return programFolder + "BRXEdit-recent.cfg"; }

namespace {

void writeRecentModules(const std::string& programFolder, const std::vector<std::string>& paths) {
  std::string text;
  for (const std::string& p : paths) {
    text += p;
    text += '\n';
  }
  replaceFile(recentModulesPath(programFolder), std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

}  // namespace

std::vector<std::string> readRecentModules(const std::string& programFolder) {
  std::vector<std::string> paths;
  const std::optional<std::vector<uint8_t>> bytes = readFileAtMost(recentModulesPath(programFolder), RECENT_FILE_MAX_BYTES);
  if (!bytes || bytes->size() > RECENT_FILE_MAX_BYTES) return paths;
  std::string line;
  // Ends one line. A repeated path keeps its first, newest place, and entries past the maximum are
  // ignored.
  auto take = [&] {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.size() <= RECENT_PATH_MAX && paths.size() < RECENT_MODULES_MAX &&
        std::find(paths.begin(), paths.end(), line) == paths.end())
      paths.push_back(line);
    line.clear();
  };
  for (const uint8_t b : *bytes) {
    if (b == '\n')
      take();
    else if (b != 0)
      line.push_back(static_cast<char>(b));
  }
  // The last line may lack its line end.
  take();
  return paths;
}

std::vector<std::string> rememberRecentModule(const std::string& programFolder, const std::string& modulePath) {
  std::vector<std::string> paths{modulePath};
  // The module itself is skipped, so it moves to the front and does not appear twice.
  for (std::string& p : readRecentModules(programFolder))
    if (p != modulePath && paths.size() < RECENT_MODULES_MAX) paths.push_back(std::move(p));
  if (modulePath.size() > RECENT_PATH_MAX) paths.erase(paths.begin());  // would not be read back
  writeRecentModules(programFolder, paths);
  return paths;
}

std::vector<std::string> forgetRecentModule(const std::string& programFolder, const std::string& modulePath) {
  std::vector<std::string> paths = readRecentModules(programFolder);
  const auto gone = std::remove(paths.begin(), paths.end(), modulePath);
  // The path was not in the list, so the file is left unwritten.
  if (gone == paths.end()) return paths;
  paths.erase(gone, paths.end());
  writeRecentModules(programFolder, paths);
  return paths;
}

}  // namespace brx
