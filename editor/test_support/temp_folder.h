#pragma once

#include <filesystem>
#include <string>

namespace brx::editor_testing {

// A fresh folder under the system's temporary folder, named after the running test and
// this process so that tests run in parallel never share one; removed with everything in
// it, read-only parts included.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  const std::filesystem::path& path() const { return path_; }
  // Ends in '/', as the program folder a host is given does.
  std::string str() const { return path_.string() + "/"; }
  std::string file(const std::string& name) const { return (path_ / name).string(); }

 private:
  std::filesystem::path path_;
};

}  // namespace brx::editor_testing
