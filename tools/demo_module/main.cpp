/*
 * Turns the command line into one writeDemoModule call and reports failure through the exit code:
 * 2 for bad usage, 1 for a failed write.
 */
#include <cstdio>
#include <string>

#include "tools/demo_module/demo_module.h"

// make_demo_module OUTDIR [--png SHEET.png]
int main(int argc, char** argv) {
  std::string folder;
  std::string png;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--png" && i + 1 < argc) {
      png = argv[++i];
    } else if (folder.empty() && !arg.starts_with("-")) {
      folder = arg;
    } else {
      // Clearing the folder sends a second folder or a trailing --png to the usage message.
      folder.clear();
      break;
    }
  }
  if (folder.empty()) {
    std::fprintf(stderr, "usage: make_demo_module OUTDIR [--png SHEET.png]\n");
    return 2;
  }
  std::string error;
  if (!brx::demo::writeDemoModule(folder, png, error)) {
    std::fprintf(stderr, "make_demo_module: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
