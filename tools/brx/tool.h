#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// Every command of the tool. A new command is a file of its own and one line here.
std::span<const Command> commandTable();

// The whole tool: args are the command-line arguments without the program name.
// Returns the exit status.
int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
