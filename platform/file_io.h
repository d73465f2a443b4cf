#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brx {

// The whole file in one read; nullopt when it cannot be opened or read, or when the path
// is not a regular file (a FIFO or a device is refused before it is opened, so that a
// read never waits on one).
std::optional<std::vector<uint8_t>> readFile(const std::string& path);

bool fileExists(const std::string& path);

// Why the path cannot be read or replaced as a file ("is a folder, not a file"), or empty
// when it is a regular file or does not exist. Symbolic links are followed.
std::string notAFileReason(const std::string& path);

enum class WriteResult { Ok, OpenFailed, WriteFailed };

// Writes the bytes to a new file beside `path` and only then puts it in the place of the
// old one, so that a failing write never destroys the file it replaces. A symbolic link is
// followed: its target is replaced and the link stays. The new file keeps the old one's
// permission bits, and its data is on disk before the rename, the folder entry after it.
// OpenFailed when the path is not a regular file (see notAFileReason) or the new file
// cannot be created, WriteFailed when it cannot be written whole or put in place (the old
// file is then untouched).
WriteResult writeFileReplacing(const std::string& path, std::span<const uint8_t> bytes);
inline bool replaceFile(const std::string& path, std::span<const uint8_t> bytes) {
  return writeFileReplacing(path, bytes) == WriteResult::Ok;
}

// Appends in one open-write-close. A write that fails or falls short is cut back off, so
// the file is as it was before the call; a path that is not a regular file is refused.
using AppendResult = WriteResult;
WriteResult appendToFile(const std::string& path, std::span<const uint8_t> bytes);

bool removeFile(const std::string& path);

// Cuts a regular file to nothing; true when it is then empty (or does not exist).
bool truncateFile(const std::string& path);

namespace file_faults {
// For tests: every write through this layer stops after `bytes` more bytes in all, as on
// a full disk (ENOSPC); nullopt writes normally again.
void limitWrites(std::optional<size_t> bytes);
}  // namespace file_faults

}  // namespace brx
