/*
 * Passes the arguments after the program name to runTool and returns its status.
 */
#include <iostream>
#include <string>
#include <vector>

#include "tools/brx/tool.h"

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  const std::vector<std::string> args(argv + (argc > 0 ? 1 : 0), argv + argc);
  return brx::tool::runTool(args, std::cout, std::cerr);
}
