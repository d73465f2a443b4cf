#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx aar HISTORY-OR-GAMES... --module M.kzf --out DIR [--viewer SLOT]: the after-action
// page, DIR/index.html with one picture a turn beside it.
int runAar(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
