#pragma once

#include "platform/dialog.h"
#include "player/map/map_view.h"

namespace brx {

struct Player;

// The player's only top-level window (dialog 102, menu 129).
class MainWindow : public Dialog {
 public:
  explicit MainWindow(Player& player);
  Player& player() { return player_; }
  MapView& map() { return map_; }

 private:
  Player& player_;
  MapView map_;
};

}  // namespace brx
