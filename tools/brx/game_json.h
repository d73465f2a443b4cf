#pragma once

#include "tools/brx/json_writer.h"

namespace brx {
class Dialog;
struct Player;
}

namespace brx::tool {

// The game as the player holds it: every unit record, the head of every non-empty cell's
// stack (map and holding row), and the game state, with the model's names as keys; with a
// window, also what it shows: every control's text and state, every menu item's.
void writeGameJson(JsonWriter& json, const Player& player, const Dialog* window = nullptr);

}  // namespace brx::tool
