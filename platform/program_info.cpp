/*
 * Prints a version line or a help text when the command line consists of one such option, and
 * reports whether it did.
 */
#include "platform/program_info.h"

namespace brx {

std::string versionLine(std::string_view program) { return std::string(program) + " " + BRX_VERSION; }

bool answerInfoOption(int argc, const char* const* argv, const ProgramInfo& info, std::ostream& out) {
  // argc counts the program name as well, so "--help x" gives 3 and is left to the caller.
  if (argc != 2) return false;
  const std::string_view arg = argv[1];
  if (arg == "--version") {
    out << versionLine(info.name) << '\n';
    return true;
  }
  if (arg == "--help" || arg == "-h") {
    out << "Usage: " << info.usage << "\n\n" << info.summary
        << "\nOptions:\n  --help     show this text\n  --version  show the version\n";
    return true;
  }
  return false;
}

}  // namespace brx
