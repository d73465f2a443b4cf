#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx history list FOLDER --module M.kzf: the kept turns of a game's history folder.
int runHistoryList(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);
// brx history show FOLDER N --module M.kzf: one kept turn, its rolls, comments and records.
int runHistoryShow(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
