/*
 * Names the scratch folder after the running test by handing a cleaned suite and test name to the
 * base class.
 */
#include "editor/test_support/temp_folder.h"

#include <gtest/gtest.h>

#include <string>

namespace brx::editor_testing {

namespace {

// The running test's name in characters any file system takes.
std::string testName() {
  const ::testing::TestInfo* info = ::testing::UnitTest::GetInstance()->current_test_info();
  std::string name = info != nullptr ? std::string(info->test_suite_name()) + "." + info->name() : "outside_a_test";
  for (char& c : name) {
    const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.';
    // Parameterized tests have a '/' in their names, which would otherwise be taken as a
    // subfolder.
    if (!plain) c = '_';
  }
  return name;
}

}  // namespace

TempFolder::TempFolder() : brx::testing::TempFolder("editor_" + testName()) {}

}  // namespace brx::editor_testing
