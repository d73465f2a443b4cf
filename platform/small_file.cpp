#include "platform/small_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace brx {

SmallFileRead readSmallFile(const std::string& path, size_t limit) {
  SmallFileRead result;
  // Never waits on a FIFO or a device: only a regular file is read.
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return result;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return result;
  }
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  // The size the folder states is only a hint: the read itself stops at limit + 1 bytes.
  const size_t wanted = limit + 1;
  std::vector<uint8_t> bytes(std::min(wanted, static_cast<size_t>(std::max<off_t>(st.st_size, 0)) + 1));
  size_t done = 0;
  while (done < wanted) {
    if (done == bytes.size()) bytes.resize(std::min(wanted, bytes.size() * 2));
    const ssize_t n = ::read(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      ::close(fd);
      return result;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done > limit) {
    result.tooLarge = true;
    return result;
  }
  bytes.resize(done);
  result.bytes = std::move(bytes);
  return result;
}

}  // namespace brx
