#pragma once

#include <cstddef>
#include <memory>
#include <ostream>
#include <string>

#include "platform/headless/headless_host.h"
#include "player/core/player.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

// A player of the run's own, in a program folder of its own: the loader replaces pb.tmp
// there, so the user's files stay out of reach, and the folder goes with the run. The
// tool's commands that read a saved game as the player does all start here.
class ScratchGame {
 public:
  ScratchGame();
  ScratchGame(const ScratchGame&) = delete;
  ScratchGame& operator=(const ScratchGame&) = delete;

  // False, after the error line, when no program folder could be made.
  bool ready(std::ostream& err) const;
  Player& player() { return *player_; }
  const HeadlessHost& host() const { return *host_; }
  HeadlessHost& host() { return *host_; }

  // The module as start-up reads it (the picture sheet is the caller's); false after the
  // error lines.
  bool openModule(const std::string& modulePath, std::ostream& err);
  // The saved game through the player's Load; what the player showed goes to `err`.
  // False when the load was refused.
  bool loadGame(const std::string& gamePath, std::ostream& err);
  // The last load stopped before the game's end (a damaged or cut-short file): after the
  // error line naming the game, true.
  bool loadStopped(const std::string& gamePath, std::ostream& err) const;
  // The message boxes shown from `from` on, as error lines naming `path`.
  void relayBoxes(size_t from, const std::string& path, std::ostream& err) const;

 private:
  // Declared first, so that it goes last: the player and its host write into it.
  ScratchFolder folder_;
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Player> player_;
  bool stopped_ = false;
};

}  // namespace brx::tool
