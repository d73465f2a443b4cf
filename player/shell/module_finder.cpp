/*
 * Finds the module files that belong to a saved game by comparing three-byte identities. The
 * identity read from the save is what the folder search compares with the start of each candidate
 * file. A file that cannot be read yields no identity instead of an error.
 */
#include "player/shell/module_finder.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <set>
#include <system_error>

#include "platform/file_io.h"
#include "player/savegame/text_save.h"

namespace brx {

namespace fs = std::filesystem;

namespace {

// The extension includes its dot, so "MAP.KZF" gives ".kzf". Characters pass as unsigned char
// because tolower is undefined for negative values.
bool hasModuleExtension(const fs::path& path) {
  std::string ext = path.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return std::tolower(c); });
  return ext == ".kzf";
}

// The identity is the module file's first three bytes, in both layouts.
std::optional<ModuleIdentity> moduleIdentity(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  ModuleIdentity id{};
  // Fails for a file that did not open and for one shorter than three bytes alike.
  if (!in.read(reinterpret_cast<char*>(id.data()), id.size())) return std::nullopt;
  return id;
}

}  // namespace

bool isModulePath(const std::string& path) { return hasModuleExtension(path); }

std::optional<ModuleIdentity> savedGameModuleIdentity(const std::string& path) {
  const std::optional<FileBytes> bytes = readFile(path);
  if (!bytes) return std::nullopt;
  const TextSaveDecode text = decodeTextSave(*bytes);
  // The span only points into text or bytes, so both must live until the copy below is done.
  const std::span<const uint8_t> game = text.found ? std::span<const uint8_t>(text.decoded) : std::span<const uint8_t>(*bytes);
  ModuleIdentity id{};
  if (game.size() < id.size()) return std::nullopt;
  std::memcpy(id.data(), game.data(), id.size());
  return id;
}

std::vector<std::string> modulesWithIdentity(const ModuleIdentity& id, const std::vector<std::string>& folders) {
  std::vector<std::string> found;
  std::set<fs::path> seen;
  for (const std::string& folder : folders) {
    std::error_code ec;
    std::vector<fs::path> files;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, ec)) {
      std::error_code fileEc;
      if (entry.is_regular_file(fileEc) && hasModuleExtension(entry.path())) files.push_back(entry.path());
    }
    // The order of a folder listing is the file system's; a sorted one reads the same everywhere.
    std::sort(files.begin(), files.end());
    for (const fs::path& file : files) {
      std::error_code canonicalEc;
      const fs::path canonical = fs::weakly_canonical(file, canonicalEc);
      // A folder given twice, or reached through a link, leads to the same canonical path; the
      // first find keeps its place.
      if (!seen.insert(canonicalEc ? file : canonical).second) continue;
      // An unreadable file has no identity and so never equals id.
      if (moduleIdentity(file) == id) found.push_back(canonicalEc ? file.string() : canonical.string());
    }
  }
  return found;
}

}  // namespace brx
