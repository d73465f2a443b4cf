#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx play SCRIPT [--home FOLDER] [--module FILE.kzf] [--game FILE.kzs]
// Runs the player on the headless host, driven by the script; prints the transcript.
int runPlay(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
