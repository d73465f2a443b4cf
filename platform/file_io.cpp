#include "platform/file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>

namespace brx {

namespace {

std::optional<size_t> writeBudget;  // file_faults: bytes left before writes fail

ssize_t writeSome(int fd, const uint8_t* data, size_t size) {
  if (writeBudget) {
    if (*writeBudget == 0) {
      errno = ENOSPC;
      return -1;
    }
    size = std::min(size, *writeBudget);
    const ssize_t n = ::write(fd, data, size);
    if (n > 0) *writeBudget -= static_cast<size_t>(n);
    return n;
  }
  return ::write(fd, data, size);
}

bool writeAll(int fd, std::span<const uint8_t> bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = writeSome(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    if (n == 0) return false;
    done += static_cast<size_t>(n);
  }
  return true;
}

// Some file systems cannot sync a file or a folder at all; that is not a failed write.
#ifdef __EMSCRIPTEN__
// The web build's files are in memory (the host saves them to the browser's storage), and
// its fsync breaks a program built with Asyncify.
bool synced(int) { return true; }
#else
bool synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP; }
#endif

const char* kindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a folder, not a file";
  if (S_ISFIFO(mode)) return "is a pipe (FIFO), not a file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a file";
  if (S_ISSOCK(mode)) return "is a socket, not a file";
  return "is not a regular file";
}

// The file a path names once its symbolic links are followed (a dangling link names the
// file it would create); empty for a link loop.
std::string resolveLinks(const std::string& path) {
  namespace fs = std::filesystem;
  fs::path current = path;
  for (int hops = 0; hops < 40; ++hops) {
    struct stat st {};
    if (::lstat(current.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return current.string();
    std::error_code ec;
    const fs::path target = fs::read_symlink(current, ec);
    if (ec) return {};
    current = target.is_absolute() ? target : current.parent_path() / target;
  }
  return {};
}

// Opens a regular file without waiting on a FIFO; -1 for anything else.
int openRegular(const std::string& path, int flags, mode_t mode, struct stat& st) {
  const int fd = ::open(path.c_str(), flags | O_NONBLOCK | O_CLOEXEC, mode);
  if (fd < 0) return -1;
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return -1;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  return fd;
}

void syncFolderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  if (folder.empty()) folder = ".";
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  synced(fd);
  ::close(fd);
}

}  // namespace

std::optional<FileBytes> readFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return std::nullopt;
  const int fd = openRegular(path, O_RDONLY, 0, st);
  if (fd < 0) return std::nullopt;
  FileBytes bytes;
  bytes.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  while (true) {
    if (done == bytes.size()) bytes.resize(bytes.size() + 65536);  // the file grew
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      ::close(fd);
      return std::nullopt;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
    if (done == static_cast<size_t>(st.st_size)) {
      // Common case: one read got it all; check for end of file without another allocation.
      uint8_t probe;
      const ssize_t more = ::read(fd, &probe, 1);
      if (more <= 0) break;
      bytes.push_back(probe);
      ++done;
    }
  }
  ::close(fd);
  bytes.resize(done);
  return bytes;
}

bool fileExists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string notAFileReason(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) return S_ISREG(st.st_mode) ? std::string() : kindOf(st.st_mode);
  if (errno == ELOOP) return "is a loop of symbolic links";
  return {};
}

WriteResult writeFileReplacing(const std::string& path, std::span<const uint8_t> bytes) {
  const std::string target = resolveLinks(path);
  if (target.empty()) return WriteResult::OpenFailed;
  struct stat old {};
  const bool exists = ::stat(target.c_str(), &old) == 0;
  if (exists && !S_ISREG(old.st_mode)) return WriteResult::OpenFailed;

  // A fresh file of our own beside the target: what an earlier crash left at the name (or a
  // link someone put there) is removed, never followed; a folder there stops the write.
  const std::string temp = target + ".brx-new";
  constexpr int CREATE = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(temp.c_str(), CREATE, 0666);
  if (fd < 0 && errno == EEXIST && ::unlink(temp.c_str()) == 0) fd = ::open(temp.c_str(), CREATE, 0666);
  if (fd < 0) return WriteResult::OpenFailed;
  if (exists) {
    // The owner first: changing it may clear set-id bits that the mode then restores.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) { /* not ours to give away: keep ours */ }
    ::fchmod(fd, old.st_mode & 07777);
  }
  const bool written = writeAll(fd, bytes) && synced(fd);
  const bool closed = ::close(fd) == 0;
  if (!written || !closed || std::rename(temp.c_str(), target.c_str()) != 0) {
    ::unlink(temp.c_str());
    return WriteResult::WriteFailed;
  }
  syncFolderOf(target);
  return WriteResult::Ok;
}

WriteResult appendToFile(const std::string& path, std::span<const uint8_t> bytes) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return WriteResult::OpenFailed;
  const int fd = openRegular(path, O_WRONLY | O_CREAT | O_APPEND, 0644, st);
  if (fd < 0) return WriteResult::OpenFailed;
  const off_t before = st.st_size;
  const bool written = writeAll(fd, bytes);
  // A record cut short would make the reader take what follows as its rest.
  if (!written && ::ftruncate(fd, before) != 0) { /* nothing more can be done */ }
  const bool closed = ::close(fd) == 0;
  return written && closed ? WriteResult::Ok : WriteResult::WriteFailed;
}

bool removeFile(const std::string& path) { return ::unlink(path.c_str()) == 0; }

bool truncateFile(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno == ENOENT;
  const int fd = openRegular(path, O_WRONLY | O_TRUNC, 0, st);
  if (fd < 0) return false;
  ::close(fd);
  return true;
}

namespace file_faults {
void limitWrites(std::optional<size_t> bytes) { writeBudget = bytes; }
}  // namespace file_faults

}  // namespace brx
