#pragma once

#include <ostream>
#include <string>
#include <string_view>

namespace brx {

// "NAME VERSION", the first line of every program's --version.
std::string versionLine(std::string_view program);

// What a desktop program says about itself on the command line.
struct ProgramInfo {
  std::string_view name;     // "BRX2"
  std::string_view usage;    // "BRX2 [MODULE.kzf [GAME.kzs]]"
  std::string_view summary;  // one or more lines, each ending in '\n'
};

// Answers a lone --version, --help or -h argument on `out`; returns true when it did (the
// program then ends with status 0 before any window opens).
bool answerInfoOption(int argc, const char* const* argv, const ProgramInfo& info, std::ostream& out);

}  // namespace brx
