#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/module_model.h"
#include "tools/demo_module/demo_module.h"

namespace brx::demo {

// The demo's set-up game: both armies in position on the map, nobody identified yet, an
// empty playback record. The Nordmark army stands west of the river, the Sudland army on
// its east bank with a bridgehead in Halvern.
Module demoSetUpPosition(const DemoModule& demo);
std::vector<uint8_t> encodeDemoGame(const DemoModule& demo);

// Writes the set-up game to `path`. On failure returns false and says why in `error`.
bool writeDemoGame(const std::string& path, std::string& error);

}  // namespace brx::demo
