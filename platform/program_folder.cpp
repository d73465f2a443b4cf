/*
 * Decides which folder the program keeps its own files in and where its bundled files lie, and
 * copies missing bundled files from the second to the first. Both choices start from the
 * executable's folder, and a bundled folder that differs from it marks an installed program.
 * Folder strings are compared and joined as text, so they carry a closing '/'.
 */
#include "platform/program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace brx {

namespace fs = std::filesystem;

namespace {

constexpr const char* INSTALLED_SHARE = "../share/brx/";

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

bool isFolder(const std::string& path) {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::string userDataFolder() {
  std::string data;
  // A variable that is set but empty counts as unset. With neither variable usable the result
  // stays empty, without a slash, so that the caller can tell.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    data = withSlash(xdg) + "brx";
  else if (const char* user = std::getenv("HOME"); user && *user)
    data = withSlash(user) + ".local/share/brx";
  else
    return {};
  std::error_code ec;
  // A failure to create the folder is not reported here; the path is returned all the same.
  fs::create_directories(data, ec);
  return withSlash(data);
}

}  // namespace

std::string executableFolder() {
  std::error_code ec;
  // On Linux this link names the running executable; if it can't be read, the current directory
  // stands in.
  auto exe = fs::read_symlink("/proc/self/exe", ec);
  if (ec) return withSlash(fs::current_path(ec).string());
  return withSlash(exe.parent_path().string());
}

std::string bundledFolderFor(const std::string& exeFolder) {
  const std::string exe = withSlash(exeFolder);
  // The build tree keeps the help beside the programs; an installed tree has none there.
  if (!isFolder(exe + "help") && isFolder(exe + INSTALLED_SHARE)) {
    std::error_code ec;
    // Resolves the "..", so /usr/bin/../share/brx/ becomes /usr/share/brx when no links are
    // involved; on error the unresolved path is used.
    const fs::path share = fs::weakly_canonical(exe + INSTALLED_SHARE, ec);
    return withSlash(ec ? exe + INSTALLED_SHARE : share.string());
  }
  return exe;
}

std::string bundledFolder() { return bundledFolderFor(executableFolder()); }

std::string findProgramFolder() {
  // BRX_HOME wins over the rest and is not tested for being writable.
  if (const char* home = std::getenv("BRX_HOME"); home && *home) {
    std::error_code ec;
    fs::create_directories(home, ec);
    return withSlash(home);
  }
  const std::string exe = executableFolder();
  // An installed program's folder is the system's, even when root could write to it.
  const bool installed = bundledFolderFor(exe) != exe;
  if (!installed && ::access(exe.c_str(), W_OK) == 0) return exe;
  const std::string data = userDataFolder();
  return data.empty() ? exe : data;
}

void seedProgramFolder(const std::string& programFolder, const std::string& bundled) {
  std::error_code ec;
  // Compares the folders themselves, not their spelling. If the comparison fails, it yields false
  // and the copying goes on.
  if (fs::equivalent(programFolder, bundled, ec)) return;
  for (const char* sub : {"modules", "Savedgames"}) {
    const fs::path from = fs::path(bundled) / sub;
    const fs::path to = fs::path(programFolder) / sub;
    if (!isFolder(from.string())) continue;
    fs::create_directories(to, ec);
    // A folder that can't be opened gives an empty iteration, so the other one still gets its
    // turn.
    for (const fs::directory_entry& entry : fs::directory_iterator(from, ec)) {
      std::error_code fileEc;
      // Subfolders are skipped, so only the top level of each folder is copied.
      if (!entry.is_regular_file(fileEc)) continue;
      const fs::path target = to / entry.path().filename();
      if (fs::exists(target, fileEc)) continue;
      fs::copy_file(entry.path(), target, fs::copy_options::skip_existing, fileEc);
    }
  }
}

}  // namespace brx
