/*
 * Passes the single output path to writeDemoGame and exits with 0 on success, 1 on failure, 2 on
 * wrong usage.
 */
#include <cstdio>
#include <string>

#include "tools/demo_module/demo_game.h"

// make_demo_game OUT.kzs
int main(int argc, char** argv) {
  if (argc != 2 || argv[1][0] == '-') {
    std::fprintf(stderr, "usage: make_demo_game OUT.kzs\n");
    return 2;
  }
  std::string error;
  if (!brx::demo::writeDemoGame(argv[1], error)) {
    std::fprintf(stderr, "make_demo_game: %s\n", error.c_str());
    return 1;
  }
  return 0;
}
