#pragma once

#include "platform/test_support/temp_folder.h"

namespace brx::editor_testing {

// The tests' one scratch folder, named after the running editor test, so that a folder left
// behind says whose it was.
class TempFolder : public brx::testing::TempFolder {
 public:
  TempFolder();
};

}  // namespace brx::editor_testing
