#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx report move|comments|positions|sorted GAME.kzs --module M.kzf [--viewer SLOT]
//   [--alternate-names] [--hidden] [--steps] [--facing] [--map-order] [--use-alternate-names]
//   [--out FILE]
// The report the player writes for that viewer after loading the game, byte for byte.
int runReport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
