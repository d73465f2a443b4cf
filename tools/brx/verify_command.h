#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx verify PREVIOUS.kzs RECEIVED.kzs --module M.kzf [--password P]: every roll of the
// received turn recomputed from the game its player loaded first; exit 1 when one does
// not match or rolls are missing.
int runVerify(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
