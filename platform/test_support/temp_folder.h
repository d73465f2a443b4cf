#pragma once

// The one scratch folder of the tests and benchmarks: under the system's temporary folder,
// named by the label, the process and a count within the process, so that tests run in
// parallel (ctest -j) and the folders of one run never meet; removed with everything in it.

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>
#include <string_view>

namespace brx::testing {

class TempFolder {
 public:
  explicit TempFolder(std::string_view label = "test") {
    static std::atomic<unsigned> made{0};
    path_ = std::filesystem::temp_directory_path() /
            ("brx_" + std::string(label) + "_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
    // A folder left by a killed process with the same id would leak its files into this one.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // Read-only parts a test made (a folder a save must fail in) go too.
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
      if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Ends in '/', as program folders do.
  std::string str() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace brx::testing
