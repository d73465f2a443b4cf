#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_io.h"

namespace brx::tool {

// The output name that means standard output.
inline constexpr std::string_view STANDARD_OUTPUT = "-";

// True, after the error line, when the input path is there but not a regular file: a FIFO
// or a device is refused before anything opens it, so that no command waits on one.
bool refusedAsNotAFile(const std::string& path, std::ostream& err);

// The whole input file; on failure the error line is written ("PATH: failure", or why the
// path is not a file) and nullopt returned.
std::optional<FileBytes> readInput(const std::string& path, std::string_view failure, std::ostream& err);

// Writes a command's output file in place of the old one, or to `out` when the path is
// "-". Returns the exit status, the error line written on failure.
int writeOutput(const std::string& path, std::span<const uint8_t> bytes, std::ostream& out, std::ostream& err);
int writeOutput(const std::string& path, std::string_view text, std::ostream& out, std::ostream& err);

// A program folder made for one run in the system's temporary folder (PREFIXpid-n), so
// that a run never reads or changes the user's own files; removed with everything in it
// when the run ends. path() ends in '/' and is empty when no folder could be made.
class ScratchFolder {
 public:
  explicit ScratchFolder(std::string_view prefix);
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace brx::tool
