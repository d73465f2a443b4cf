#pragma once

#include "player/core/player.h"

namespace brx {

// Start-up to shut-down: colour table, program folder, preferences, module selection and
// load, the main window run modally, release. Returns the process exit code.
int runPlayer(Host& host, const PlayerOptions& options);

}  // namespace brx
