#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string_view>

#include "player/playback/playback_reader.h"
#include "player/replay/replay_controls.h"

namespace brx {

struct Player;
class Dialog;
class MapView;
class Movement;

// The Replay move command (REPLAY button and menu item): shows the opponent's move from the
// playback record over the start-of-record position, paced by the Replay Controls window,
// and gives back the game and the view exactly as they were, however it ends.
class ReplayCommand {
 public:
  ReplayCommand(Player& player, Dialog& window, MapView& map, Movement& movement);

  void run();
  bool running() const;
  // The main window's Esc, F2 and F3 while the replay runs: stop at the next frame, pause or
  // record; automatic pacing off and on.
  void requestStop();
  bool stopRequested() const { return stopRequested_; }
  void setAutoReplay(bool on);

  // The pause window, modal; `autoReplay` is read and switched by its buttons and keys. With
  // a listing it shows the record list, and a click there jumps.
  static PauseChoice pause(Player& player, bool& autoReplay, PauseListing* listing = nullptr);

  // Says the record in words for the pause window's list; without one the window has none.
  using RecordListMaker = std::function<std::unique_ptr<PauseRecordList>(std::span<const uint8_t>)>;
  void setRecordListMaker(RecordListMaker maker) { makeList_ = std::move(maker); }

 private:
  Player& player_;
  Dialog& window_;
  MapView& map_;
  Movement& movement_;
  bool stopRequested_ = false;
  bool* autoReplay_ = nullptr;  // the running replay's pacing
  RecordListMaker makeList_;
};

}  // namespace brx
