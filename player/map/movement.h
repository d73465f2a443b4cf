#pragma once

#include <cstdint>

#include "platform/dialog.h"
#include "platform/geometry.h"
#include "platform/surface.h"
#include "player/core/playback_recorder.h"

namespace brx {

struct Player;
class MapView;
class UnitCommands;

// Client pixels of the stack list: slot k's counter picture is at (x, y0 + pitch * (k - 1)).
inline constexpr int STACK_PICTURE_X = 133;
inline constexpr int STACK_PICTURE_Y = 210;
inline constexpr int STACK_PICTURE_PITCH = 19;
inline constexpr int STACK_SLOTS = 6;
// The carried counter sits this far right of and below the mouse.
inline constexpr int CARRIED_OFFSET_X = 13;
inline constexpr int CARRIED_OFFSET_Y = 25;
// The pixels kept under the carried counter, from (counter x - 2, counter y - 3).
inline constexpr int CARRIED_BACKGROUND_SIZE = 25;

// Lifting, carrying and putting down units: the stack list in the left panel, the carried
// counter under the mouse, the forcepool button and list.
class Movement {
 public:
  Movement(Player& player, Dialog& window, MapView& map);

  // The totals and the carried-unit menu items belong to the unit commands, built after
  // this object; until set, neither is touched.
  void setUnitCommands(UnitCommands* commands) { unitCommands_ = commands; }

  // Draws the stack list of the stack at `head`; it changes nothing in the game.
  void showStack(uint16_t head);
  // A command lists a stack: with nothing carried its order is remembered (the model's
  // rememberListedOrder), then the list shows it.
  void listStack(uint16_t head);
  void pickFromSlot(int slot);  // 1..6
  void mapClick(int x, int y, bool shift);
  void mapDoubleClick();
  // Puts the carried units down on the cell (col, row).
  void putDown(int col, int row);
  // The Forcepool button: a click lists the selected forcepool, a double-click (after its
  // click) lifts its stack or puts the carried units into it.
  void forcepoolClick();
  void forcepoolDoubleClick();
  // A new selection in the forcepool list.
  void selectForcepool(int index);
  // The stack list's up-down control: +1 toward the top of the stack, -1 toward the bottom.
  void scrollStack(int delta);

  // Every mouse event over the window tells where the mouse is: the carried counter is
  // drawn there after a click or a command.
  void mouseAt(int x, int y) { mouse_ = {x, y}; }
  // The carried counter follows the mouse.
  void carriedMouseMove(int x, int y);
  // Draws the carried counter for the mouse at (x, y), unless it is drawn already.
  void drawCarriedCounter(int x, int y);
  // Takes the carried counter off and draws it again at the mouse (after a unit command).
  void redrawCarriedCounter();
  void restoreCarriedBackground();
  bool carriedCounterDrawn() const;
  // A replay keeps the counter off the map while it moves stacks itself.
  void allowCarriedCounter(bool allowed) { counterAllowed_ = allowed; }

  bool carrying() const;
  // Whether the stack list shows the carried list (its buttons then lift nothing).
  bool showsCarriedList() const { return !shownNotCarried_; }

  // The player's recorder, which the move protocol writes through.
  PlaybackRecorder& recorder();

 private:
  bool inCombat() const;
  bool resolveStyle() const;
  bool isCombatBox(int col, int row) const;
  bool isForcepoolCell(int col, int row) const;
  // Lifting ends here: the pickup cell, the counter, the menu items.
  void startCarrying(bool enableItems);
  // The menu items that depend on carrying are brought up to date.
  void carriedItemsChanged();
  // The recording of a click on the selected cell while carrying (the move protocol).
  void recordClickOnSelected();
  // The list text of a slot: the name padded to 15, then the H/D/C and M marks.
  std::string slotText(int unit) const;
  void clearSlotPictures();

  Player& player_;
  Dialog& window_;
  MapView& map_;
  UnitCommands* unitCommands_ = nullptr;
  Surface background_{CARRIED_BACKGROUND_SIZE, CARRIED_BACKGROUND_SIZE};
  Point mouse_{0, 0};
  bool shownNotCarried_ = true;
  bool counterAllowed_ = true;
};

}  // namespace brx
