#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/dib.h"
#include "common/module_model.h"
#include "platform/host.h"
#include "platform/random.h"
#include "player/core/card_state.h"
#include "player/core/card_texts.h"
#include "player/core/game_state.h"
#include "player/core/game_window.h"
#include "player/core/playback_recorder.h"
#include "player/core/player_slots.h"
#include "player/core/preferences.h"

namespace brx {

// What the command line gives the player: a module (and a saved game) to open without
// asking, so that a file manager or a script can start it.
struct PlayerOptions {
  std::string modulePath;     // empty: ask with the open dialog
  std::string savedGamePath;  // empty: none
};

// The player's program-wide state. Exactly one per run, created by start-up and passed by
// reference to every subsystem; nothing else in the player holds mutable state of its own
// beyond a window's view of it.
struct Player {
  explicit Player(Host& h) : host(h) {}
  Player(const Player&) = delete;
  Player& operator=(const Player&) = delete;

  Host& host;
  Module module;
  CDib sheet;  // the ModuleBitmap
  GameState state;
  // The live state a replay puts aside, one entry a unit (0..unitCount); the replay sizes it.
  std::vector<UnitSnapshot> snapshots;
  Preferences prefs;
  Random random;
  Players players;  // the eight positions and the setup stage; travel in the saved game
  CardState cards;  // travel in the saved game
  CardTexts cardTexts;  // the module's card texts, indexed on first use
  // Also carried by the saved game: the number of pending combat declarations, and a value
  // the program keeps from a load to the next save without giving it a meaning.
  uint8_t pendingDeclarations = 0;
  int gameValue = 0;
  // The one recorder of the player's actions into pb.tmp.
  PlaybackRecorder recorder{*this};
  // The main window while it exists (start-up, the tool and tests may run without one).
  GameWindow* window = nullptr;
  // pb.tmp holds another game's moves that could not be deleted at module load (a read-only
  // program folder): nothing is recorded into it and no save carries it.
  bool playbackStale = false;
  // The dice of the running turn (player/combat/dice.h): the seed of what the turn started
  // from (unset: the module's, for a first turn), and what to add to the number of rolls in
  // the record to get the next roll's place in the turn.
  std::array<uint8_t, 32> turnSeed{};
  bool turnSeedKnown = false;
  int turnRollOffset = 0;
  // The game last loaded is one this program folder saved during a turn (dice_turn.h):
  // the player's own game, not the opponent's.
  bool loadedOwnSave = false;
  // Records whose append failed while a roll was among them, in order: written again before
  // the next record and carried by a save, so that no roll leaves the turn's stream.
  std::vector<uint8_t> unwrittenRecords;
  // The comment password: the last one entered in the password window, blank-padded to
  // nine characters; nine zeros until then. Kept for the program's run.
  std::array<char, 9> commentPassword{};
  // Where the Replay Controls window was left when it last closed, for the program's run.
  std::optional<Point> replayControlsPosition;

  // Who is at the keyboard, for the visibility rule.
  Viewer viewer() const { return viewerOf(players, state.viewer); }
};

}  // namespace brx
