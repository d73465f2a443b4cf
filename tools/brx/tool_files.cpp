/*
 * Reads a command's whole input file and writes its whole output, to a file or to standard output,
 * with an error line on failure and a nullopt or an exit status for the caller to pass on. File
 * paths go through refusedAsNotAFile() before they are read or written. ScratchFolder ties the
 * life of a temporary folder to that of an object.
 */
#include "tools/brx/tool_files.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "resources/player_messages.h"
#include "tools/brx/command.h"

namespace brx::tool {

bool refusedAsNotAFile(const std::string& path, std::ostream& err) {
  const std::string reason = notAFileReason(path);
  if (reason.empty()) return false;
  err << ERROR_PREFIX << path << ": " << reason << '\n';
  return true;
}

std::optional<std::vector<uint8_t>> readInput(const std::string& path, std::string_view failure, std::ostream& err) {
  if (refusedAsNotAFile(path, err)) return std::nullopt;
  std::optional<std::vector<uint8_t>> bytes = readFile(path);
  if (!bytes) err << ERROR_PREFIX << path << ": " << failure << '\n';
  return bytes;
}

int writeOutput(const std::string& path, std::span<const uint8_t> bytes, std::ostream& out, std::ostream& err) {
  if (path == STANDARD_OUTPUT) {
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    out.flush();
    if (out) return EXIT_OK;
    err << ERROR_PREFIX << "the output could not be written\n";
    return EXIT_FAILED;
  }
  if (refusedAsNotAFile(path, err)) return EXIT_FAILED;
  // Cleared so that a value left by an earlier call is not printed as the cause of this failure.
  errno = 0;
  const WriteResult written = writeFileReplacing(path, bytes);
  if (written == WriteResult::Ok) return EXIT_OK;
  // Kept at once, because the printing and fileExists() below may change errno.
  const int why = errno;
  err << ERROR_PREFIX << path << ": "
      << (written == WriteResult::OpenFailed ? "the file could not be created" : "the file could not be written whole");
  if (why != 0) err << " (" << std::strerror(why) << ")";
  err << "; " << (fileExists(path) ? "the old file is kept" : "nothing was written") << '\n';
  return EXIT_FAILED;
}

int writeOutput(const std::string& path, std::string_view text, std::ostream& out, std::ostream& err) {
  return writeOutput(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, out, err);
}

ScratchFolder::ScratchFolder(std::string_view prefix) {
  std::error_code ec;
  const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
  // A name already taken makes create_directory() return false, so the next number is tried; after
  // 1000 failures path_ stays empty.
  for (int i = 0; i < 1000 && path_.empty(); ++i) {
    const std::filesystem::path dir = base / (std::string(prefix) + std::to_string(::getpid()) + "-" + std::to_string(i));
    if (std::filesystem::create_directory(dir, ec)) path_ = dir.string() + "/";
  }
}

ScratchFolder::~ScratchFolder() {
  std::error_code ignored;
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace brx::tool
