#include "editor/test_support/temp_folder.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

namespace brx::editor_testing {

namespace fs = std::filesystem;

namespace {

// The running test's name in characters any file system takes.
std::string testName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "outside_a_test";
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
    if (!plain) c = '_';
  }
  return name;
}

}  // namespace

TempFolder::TempFolder() {
  static std::atomic<int> made{0};
  path_ = fs::temp_directory_path() /
          ("brx_editor_" + testName() + "_" + std::to_string(::getpid()) + "_" + std::to_string(made++));
  std::error_code ec;
  fs::remove_all(path_, ec);  // a folder left by a crashed run with the same process id
  fs::create_directories(path_);
}

TempFolder::~TempFolder() {
  std::error_code ec;
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
  for (auto it = fs::recursive_directory_iterator(path_, fs::directory_options::skip_permission_denied, ec);
       !ec && it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (it->is_directory(ec)) fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
  }
  fs::remove_all(path_, ec);
}

}  // namespace brx::editor_testing
