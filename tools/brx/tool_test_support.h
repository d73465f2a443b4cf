#pragma once

// Running the tool in the tests' own process, as the shell would run `brx args...`.

#include <sstream>
#include <string>
#include <vector>

#include "tools/brx/tool.h"

namespace brx::tool {

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

inline ToolRun runBrx(const std::vector<std::string>& args) {
  std::ostringstream out, err;
  ToolRun r;
  r.status = runTool(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

}  // namespace brx::tool
