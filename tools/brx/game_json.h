#pragma once

#include "tools/brx/json_writer.h"

namespace brx {
struct Player;
}

namespace brx::tool {

// The game as the player holds it: every unit record, the head of every non-empty cell's
// stack (map and holding row), and the game state, with the model's names as keys.
void writeGameJson(JsonWriter& json, const Player& player);

}  // namespace brx::tool
