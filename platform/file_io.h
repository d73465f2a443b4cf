#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <new>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brx {

// An allocator whose elements start uninitialised when a vector grows without a value, so
// that a buffer about to be filled by a read is not first written with zeros.
template <typename T>
struct DefaultInitAllocator : std::allocator<T> {
  DefaultInitAllocator() = default;
  template <typename U>
  DefaultInitAllocator(const DefaultInitAllocator<U>&) noexcept {}
  template <typename U>
  void construct(U* p) noexcept(std::is_nothrow_default_constructible_v<U>) {
    ::new (static_cast<void*>(p)) U;
  }
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
  }
};

// A file's bytes as read; spans and ranges see them as any other byte buffer.
using FileBytes = std::vector<uint8_t, DefaultInitAllocator<uint8_t>>;

// Compared with, and copied to, the plain byte vectors held elsewhere; what keeps a large
// file's bytes (the picture sheet, a saved game) takes FileBytes and never copies them.
inline bool operator==(const FileBytes& a, const std::vector<uint8_t>& b) {
  return std::equal(a.begin(), a.end(), b.begin(), b.end());
}

inline std::vector<uint8_t> toVector(const FileBytes& bytes) { return {bytes.begin(), bytes.end()}; }

// The whole file in one read; nullopt when it cannot be opened or read, or when the path
// is not a regular file (a FIFO or a device is refused before it is opened, so that a
// read never waits on one).
std::optional<FileBytes> readFile(const std::string& path);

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
