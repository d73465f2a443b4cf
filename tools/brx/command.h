#pragma once

#include <ostream>
#include <span>
#include <string>
#include <string_view>

namespace brx::tool {

// Exit status of the tool.
inline constexpr int EXIT_OK = 0;
inline constexpr int EXIT_FAILED = 1;  // a file could not be read or written
inline constexpr int EXIT_USAGE = 2;   // the command line was wrong

struct Command;
// Runs a command with the arguments after its name; output goes to out, errors to err.
using CommandRun = int (*)(const Command& self, std::span<const std::string> args, std::ostream& out,
                           std::ostream& err);

// One entry of the tool's command table: "brx <noun> <verb> <arguments>", or
// "brx <noun> <arguments>" when the verb is empty.
struct Command {
  std::string_view noun;
  std::string_view verb;
  std::string_view arguments;  // the synopsis after the name, "FILE.kzf [--json]"
  std::string_view summary;
  CommandRun run = nullptr;

  std::string name() const;      // "module show"
  std::string synopsis() const;  // "brx module show FILE.kzf [--json]"
};

// Reports a wrong command line with the command's synopsis; returns EXIT_USAGE.
int usageError(const Command& command, std::ostream& err, std::string_view why);

// "brx: " before every error line.
inline constexpr std::string_view ERROR_PREFIX = "brx: ";

}  // namespace brx::tool
