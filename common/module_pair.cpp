#include "common/module_pair.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <string_view>
#include <system_error>
#include <utility>
#include <vector>


namespace brx {

std::string graphicsPathFor(const std::string& modulePath) {
  if (modulePath.size() < 3) return modulePath + "KZG";
  return modulePath.substr(0, modulePath.size() - 3) + "KZG";
}

namespace {

using pair_faults::Step;

std::function<bool(Step)>& faultHook() {
  static std::function<bool(Step)> hook;
  return hook;
}

// True when the step is to fail (a test's fault); a hook may also end the process here.
bool faulted(Step step) {
  const auto& hook = faultHook();
  return hook && hook(step);
}

constexpr std::string_view RECORD_MAGIC = "BRX pair commit 1\n";
constexpr size_t RECORD_LIMIT = 4096;
// Left by earlier versions, by a replacement cut off half way and by a save cut off while it
// kept the old module: never part of a pair.
constexpr const char* LEFTOVERS[] = {".saving", ".brx-new", ".brx-old"};

// A link is followed, as the one safe replacement does: its target is what gets replaced.
std::string resolvedTarget(const std::string& path) {
  std::error_code ec;
  if (std::filesystem::is_symlink(path, ec)) {
    const std::filesystem::path target = std::filesystem::canonical(path, ec);
    if (!ec) return target.string();
  }
  return path;
}

std::string folderOf(const std::string& path) {
  std::string folder = std::filesystem::path(path).parent_path().string();
  return folder.empty() ? "." : folder;
}

bool exists(const std::string& path) {
  struct stat st {};
  return ::lstat(path.c_str(), &st) == 0;
}

// Some file systems cannot sync a file or a folder at all; that is not a failed write.
bool synced(int fd) { return ::fsync(fd) == 0 || errno == EINVAL || errno == ENOTSUP; }

bool syncFolder(const std::string& folder) {
  const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = synced(fd);
  ::close(fd);
  return ok;
}

// Held on the module's folder while a pair there is saved or recovered, so that a program
// opening the module never undoes a save that another one is in the middle of.
class FolderLock {
 public:
  FolderLock(const std::string& folder, bool wait) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd_ < 0) return;  // no lock to be had: go on without it
    while (::flock(fd_, wait ? LOCK_EX : LOCK_EX | LOCK_NB) != 0) {
      if (errno == EINTR) continue;
      if (errno == EWOULDBLOCK) busy_ = true;
      break;
    }
  }
  ~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
  }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool busy() const { return busy_; }

 private:
  int fd_ = -1;
  bool busy_ = false;
};

uint64_t fnv1a(std::string_view text) {
  uint64_t h = 1469598103934665603ull;
  for (const char c : text) h = (h ^ static_cast<uint8_t>(c)) * 1099511628211ull;
  return h;
}

// The record names how long each staged file is (-1: no sheet) and ends in a checksum of
// what comes before it, so a record cut short by a crash reads as no record.
std::string encodeRecord(size_t moduleSize, std::optional<size_t> sheetSize) {
  std::string body(RECORD_MAGIC);
  body += std::to_string(moduleSize) + '\n';
  body += (sheetSize ? std::to_string(*sheetSize) : std::string("-1")) + '\n';
  char sum[32];
  std::snprintf(sum, sizeof sum, "%016llx\n", static_cast<unsigned long long>(fnv1a(body)));
  return body + sum;
}

bool recordIsWhole(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  std::string text(RECORD_LIMIT + 1, '\0');
  size_t done = 0;
  while (done < text.size()) {
    const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) break;
    done += static_cast<size_t>(n);
  }
  ::close(fd);
  if (done > RECORD_LIMIT) return false;
  text.resize(done);
  if (text.size() < 18 || text.back() != '\n') return false;
  const size_t sumAt = text.rfind('\n', text.size() - 2) + 1;
  const std::string_view body(text.data(), sumAt), sum(text.data() + sumAt, text.size() - sumAt - 1);
  if (!body.starts_with(RECORD_MAGIC)) return false;
  uint64_t stated = 0;
  const auto [end, ec] = std::from_chars(sum.data(), sum.data() + sum.size(), stated, 16);
  return ec == std::errc() && end == sum.data() + sum.size() && sum.size() == 16 && stated == fnv1a(body);
}

// A fresh file of our own at `path` with the bytes on disk; what a crash left there, or a
// link someone put there, is removed and never followed.
WriteResult writeStaged(const std::string& path, const std::string& target, std::span<const uint8_t> bytes, Step write,
                        Step sync) {
  constexpr int CREATE = O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC;
  int fd = ::open(path.c_str(), CREATE, 0666);
  if (fd < 0 && errno == EEXIST && ::unlink(path.c_str()) == 0) fd = ::open(path.c_str(), CREATE, 0666);
  if (fd < 0) return WriteResult::OpenFailed;
  struct stat old {};
  if (::stat(target.c_str(), &old) == 0) {
    // The owner first: changing it may clear set-id bits that the mode then restores.
    if (::fchown(fd, old.st_uid, old.st_gid) != 0) { /* not ours to give away: keep ours */ }
    ::fchmod(fd, old.st_mode & 07777);
  }
  // The bytes go through the one append, so that the file layer's own faults reach them.
  ::close(fd);
  bool ok = !faulted(write) && appendToFile(path, bytes) == WriteResult::Ok;
  if (ok) {
    fd = ::open(path.c_str(), O_WRONLY | O_NOFOLLOW | O_CLOEXEC);
    ok = fd >= 0 && !faulted(sync) && synced(fd);
    if (fd >= 0) ok = ::close(fd) == 0 && ok;
  }
  return ok ? WriteResult::Ok : WriteResult::WriteFailed;
}

// What a save cut off by a crash left, set right; the caller holds the folder lock.
std::string recoverLocked(const PairFiles& f) {
  const std::string name = std::filesystem::path(f.module).filename().string();
  std::string said;
  if (recordIsWhole(f.record)) {
    // Everything the save wrote is on disk: finish the renames it had not done.
    bool finished = true;
    for (const auto& [staged, target] : {std::pair{f.stagedModule, f.module}, std::pair{f.stagedSheet, f.sheet}})
      if (exists(staged) && std::rename(staged.c_str(), target.c_str()) != 0) finished = false;
    if (!finished)
      return "The last save of " + name + " was cut off and could not be finished; it will be tried again.";
    syncFolder(folderOf(f.module));
    syncFolder(folderOf(f.sheet));
    said = "The last save of " + name + " was cut off after the module and its graphics file were written; it has "
           "been finished.";
  } else {
    bool undone = false;
    for (const std::string& staged : {f.stagedModule, f.stagedSheet}) undone = removeFile(staged) || undone;
    if (exists(f.record)) undone = true;
    if (undone)
      said = "The last save of " + name + " was cut off before it was complete; the module and its graphics file "
             "are as they were before it.";
  }
  removeFile(f.record);
  for (const std::string& target : {f.module, f.sheet})
    for (const char* suffix : LEFTOVERS) removeFile(target + suffix);
  return said;
}

}  // namespace

PairFiles pairFilesFor(const std::string& modulePath) {
  PairFiles f;
  f.module = resolvedTarget(modulePath);
  f.sheet = resolvedTarget(graphicsPathFor(modulePath));
  f.stagedModule = f.module + ".brx-pair";
  f.stagedSheet = f.sheet + ".brx-pair";
  f.record = f.module + ".brx-commit";
  return f;
}

std::string recoverPair(const std::string& modulePath) {
  const PairFiles f = pairFilesFor(modulePath);
  bool anything = exists(f.record) || exists(f.stagedModule) || exists(f.stagedSheet);
  for (const std::string& target : {f.module, f.sheet})
    for (const char* suffix : LEFTOVERS) anything = anything || exists(target + suffix);
  if (!anything) return {};
  const FolderLock lock(folderOf(f.module), false);
  if (lock.busy()) return {};
  return recoverLocked(f);
}

WriteResult savePair(const std::string& modulePath, std::span<const uint8_t> moduleBytes,
                     std::optional<std::span<const uint8_t>> sheetBytes) {
  const PairFiles f = pairFilesFor(modulePath);
  if (!notAFileReason(f.module).empty() || (sheetBytes && !notAFileReason(f.sheet).empty()))
    return WriteResult::OpenFailed;
  const std::string folder = folderOf(f.module);
  const FolderLock lock(folder, true);
  recoverLocked(f);
  // An earlier save that could not be finished keeps its record: staging over it would let
  // a crash now finish that save with half-written files.
  if (exists(f.record)) return WriteResult::WriteFailed;
  if (!sheetBytes) return writeFileReplacing(f.module, moduleBytes);

  auto undo = [&](WriteResult r) {
    removeFile(f.record);
    removeFile(f.stagedModule);
    removeFile(f.stagedSheet);
    return r;
  };
  WriteResult r = writeStaged(f.stagedModule, f.module, moduleBytes, Step::WriteStagedModule, Step::SyncStagedModule);
  if (r == WriteResult::Ok)
    r = writeStaged(f.stagedSheet, f.sheet, *sheetBytes, Step::WriteStagedSheet, Step::SyncStagedSheet);
  if (r != WriteResult::Ok) return undo(r);
  // The staged files' names must be on disk before a record can say they are whole.
  if (faulted(Step::SyncFolderBeforeRecord) || !syncFolder(folder) || (folderOf(f.sheet) != folder && !syncFolder(folderOf(f.sheet))))
    return undo(WriteResult::WriteFailed);
  const std::string record = encodeRecord(moduleBytes.size(), sheetBytes->size());
  const auto recordBytes = std::span(reinterpret_cast<const uint8_t*>(record.data()), record.size());
  if (writeStaged(f.record, f.module, recordBytes, Step::WriteRecord, Step::SyncRecord) != WriteResult::Ok ||
      faulted(Step::SyncFolderAfterRecord) || !syncFolder(folder))
    return undo(WriteResult::WriteFailed);

  // From here the save is committed. The old module stays reachable under a second name
  // until the sheet is in place, so that a rename failing now can still give the old pair.
  const std::string oldModule = f.module + ".brx-old";
  const bool kept = exists(f.module) && ::link(f.module.c_str(), oldModule.c_str()) == 0;
  if (faulted(Step::RenameModule) || std::rename(f.stagedModule.c_str(), f.module.c_str()) != 0) {
    if (kept) removeFile(oldModule);
    return undo(WriteResult::WriteFailed);
  }
  if (faulted(Step::RenameSheet) || std::rename(f.stagedSheet.c_str(), f.sheet.c_str()) != 0) {
    // Back to the old pair in steps that each leave a pair the next open sets right: the new
    // module to its staged name again (the record still finishes the save), the old module
    // back in place, and only then the record and the staged files gone. Should the first
    // steps fail, the record stays and the next open finishes the save.
    if (::link(f.module.c_str(), f.stagedModule.c_str()) != 0) return WriteResult::WriteFailed;
    const bool restored = kept ? std::rename(oldModule.c_str(), f.module.c_str()) == 0 : removeFile(f.module);
    if (restored) undo(WriteResult::WriteFailed);
    return WriteResult::WriteFailed;
  }
  if (kept) removeFile(oldModule);
  // The renames are done whatever happens to the record now: a record left over is
  // finished by the next open, which then has nothing to rename.
  if (!faulted(Step::SyncFolderAfterRenames)) {
    syncFolder(folder);
    if (folderOf(f.sheet) != folder) syncFolder(folderOf(f.sheet));
  }
  if (!faulted(Step::RemoveRecord)) removeFile(f.record);
  return WriteResult::Ok;
}

namespace pair_faults {
void setHook(std::function<bool(Step)> hook) { faultHook() = std::move(hook); }
}  // namespace pair_faults

}  // namespace brx
