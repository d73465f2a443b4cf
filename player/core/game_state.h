#pragma once

#include <cstdint>
#include <string>

#include "common/module_model.h"
#include "platform/colour.h"

namespace brx {

// The player's game-wide values beside the module: who is looking, the phase, the
// carried stack, the view, and the replay's snapshot of a unit.

// viewer before anybody is identified: an observer.
inline constexpr int OBSERVER = 31;

// Who is looking: the player slot at the keyboard and whether it is the game master.
struct Viewer {
  int slot = OBSERVER;
  bool gameMaster = false;
};

// The visibility rule: shown when not hidden, hidden by the viewer, or the viewer is the
// game master.
inline bool isVisible(const UnitRecord& unit, const Viewer& viewer) {
  const int hidden = unit.hiddenBy();
  return hidden == VISIBLE_TO_ALL || hidden == viewer.slot || viewer.gameMaster;
}

// The first visible unit of the list that starts at head, or 0.
int firstVisible(const Module& module, int head, const Viewer& viewer);

// The live state a replay puts aside while it runs.
struct UnitSnapshot {
  uint8_t posCol = 0;
  uint8_t posRow = 0;
  uint8_t facing = 0;
  uint8_t visibility = 0;
  uint8_t step = 0;
  uint16_t next = 0;
  uint8_t flags = 0;
};

enum class Phase : int { Movement = 1, Combat = 2 };
enum class CombatStyle : int { OneByOne = 2, Declare = 3, Resolve = 4 };

inline constexpr int STACK_SLOT_COUNT = 7;

// The player's program-wide variables.
struct GameState {
  int viewer = OBSERVER;
  Phase phase = Phase::Movement;
  CombatStyle combatStyle = CombatStyle::OneByOne;
  uint16_t carriedHead = 0;
  uint8_t pickupCol = 0;
  uint8_t pickupRow = 0;
  uint8_t cursorCol = 0;
  uint8_t cursorRow = 0;
  uint8_t mouseCol = 0;
  uint8_t mouseRow = 0;
  uint8_t selCol = 0;
  uint8_t selRow = 0;
  uint16_t listedStackHead = 0;
  uint16_t shownStackHead = 0;
  uint16_t StackSlots[STACK_SLOT_COUNT] = {};
  int stackScroll = 1;
  int scrollCol = 0;
  int scrollRow = 0;
  int visibleCols = 0;
  int visibleRows = 0;
  int selectedForcepool = 0;
  bool useAltUnitNames = false;
  bool useAltHexNames = false;
  bool showTerrain = false;
  bool showResolvingOnly = false;
  bool keyboardShortcutsOn = true;
  bool replayRunning = false;
  bool savedFlag = false;
  bool flippedUp = false;
  bool flippedDown = false;
  int carriedImageX = 0;
  int carriedImageY = 0;
  bool nameLabelFrozen = false;
  uint8_t facingColourIndex = 0;
  Colour facingColour = tableColour(0);
  bool facingLines = false;
  int helpContext = 0;
  std::string programFolder;
  std::string savedGamesFolder;
  // The saved game last written or loaded, as a path: the shell's list of recent games.
  std::string gameFile;
  // The caption of the Save dialog: the shell names there what the game will hold.
  std::string saveDialogTitle;
};

}  // namespace brx
