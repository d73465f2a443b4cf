#pragma once

#include <optional>
#include <string>
#include <vector>

#include "player/core/player.h"

namespace brx {

// Start-up to shut-down: colour table, program folder, preferences, module selection and
// load, the main window run modally, release. Returns the process exit code.
// With a saved game and no module, the module is the one whose identity the game names,
// looked for beside the game and in the modules folder; the open dialog asks only when
// none or several match.
int runPlayer(Host& host, const PlayerOptions& options);

// The command line after the program name: MODULE [GAME], or a saved game alone (what a
// file manager passes). None when it is not one of these.
std::optional<PlayerOptions> parsePlayerArguments(const std::vector<std::string>& args);

}  // namespace brx
