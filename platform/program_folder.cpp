#include "platform/program_folder.h"

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace brx {

namespace {

std::string withSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

}  // namespace

std::string executableFolder() {
  std::error_code ec;
  auto exe = std::filesystem::read_symlink("/proc/self/exe", ec);
  if (ec) return withSlash(std::filesystem::current_path(ec).string());
  return withSlash(exe.parent_path().string());
}

std::string findProgramFolder() {
  if (const char* home = std::getenv("BRX_HOME"); home && *home) {
    std::error_code ec;
    std::filesystem::create_directories(home, ec);
    return withSlash(home);
  }
  const std::string exe = executableFolder();
  if (::access(exe.c_str(), W_OK) == 0) return exe;
  std::string data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    data = withSlash(xdg) + "brx";
  else if (const char* user = std::getenv("HOME"); user && *user)
    data = withSlash(user) + ".local/share/brx";
  else
    return exe;
  std::error_code ec;
  std::filesystem::create_directories(data, ec);
  return withSlash(data);
}

}  // namespace brx
