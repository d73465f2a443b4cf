#pragma once

#include <cstddef>
#include <optional>
#include <ostream>
#include <span>
#include <string>

#include "platform/geometry.h"
#include "platform/surface.h"
#include "tools/brx/command.h"

namespace brx {
struct Player;
}

namespace brx::tool {

// What a render shows: the client size (none: the whole map alone) and the top-left hex.
struct RenderView {
  std::optional<Size> client;
  int originCol = 1;
  int originRow = 1;
  // A position inside a move shows its lifted stack: this unit's counter still at this cell.
  struct Lifted {
    int unit = 0;
    int col = 0;
    int row = 0;
  };
  std::optional<Lifted> lifted;
};

// The map view as the player draws it for the loaded game's position at this moment, in
// a window of the view's client size; without one, just the map area with every hex.
Surface renderMapView(Player& player, const RenderView& view);

// brx render GAME.kzs --module M.kzf [--viewer SLOT] [--at N] --png OUT.png [--size WxH] [--origin C,R]
// The position the viewer sees at the start of the game's record, or after its record N,
// as a PNG picture.
int runRender(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
