#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brx {

// The whole file in one read; nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readFile(const std::string& path);

bool fileExists(const std::string& path);

enum class WriteResult { Ok, OpenFailed, WriteFailed };

// Writes the bytes to a new file beside `path` and only then puts it in the place of the
// old one, so that a failing write never destroys the file it replaces. OpenFailed when
// the new file cannot be created, WriteFailed when it cannot be written whole or put in
// place (the old file is then untouched).
WriteResult writeFileReplacing(const std::string& path, std::span<const uint8_t> bytes);
inline bool replaceFile(const std::string& path, std::span<const uint8_t> bytes) {
  return writeFileReplacing(path, bytes) == WriteResult::Ok;
}

// Appends in one open-write-close.
using AppendResult = WriteResult;
WriteResult appendToFile(const std::string& path, std::span<const uint8_t> bytes);

bool removeFile(const std::string& path);

}  // namespace brx
