#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/dialog.h"

namespace brx {

struct Player;
struct Module;
struct UnitRecord;
struct Viewer;
class MapView;
class Movement;

// The rules of the unit state commands on one unit or one value, shared by the commands
// below and by the replay, which applies the recorded changes the same way.

// step n (0..5) when it exists, else the highest existing step below n and above 0, else
// the step stays.
void selectStep(UnitRecord& unit, int n);
// One place counter-clockwise / clockwise, for a unit whose facing is shown; a unit without
// a direction gets bit 0.
void faceLeft(UnitRecord& unit);
void faceRight(UnitRecord& unit);
void setFacingShown(UnitRecord& unit, bool shown);
// Face Corner (true) and Face Side (false).
void setFaceCorner(UnitRecord& unit, bool corner);
// Steps 1, 3, 5 go to 0, 2, 4 and back, each only when the step it goes to exists.
void flipFaceUp(UnitRecord& unit);
void flipFaceDown(UnitRecord& unit);

// The next value total mode: none or total -> lowest -> highest -> total.
int nextValueTotalMode(int mode);
// The menu text of value v (0..5): its name, a tab, and the mode.
std::string valueMenuText(const Module& module, int v);

struct ValueTotals {
  std::array<int, 6> figures{};
  int units = 0;  // visible units counted
};
// The six figures of the visible units of the list that starts at head.
ValueTotals valueTotals(const Module& module, uint16_t head, const Viewer& viewer);
// "1 unit", "3 units", "0 units".
std::string unitCountText(int units);
// Labels 1009..1014 and 1020 for the stack that starts at head. The stack list calls it
// whenever it lists a stack.
void showValueTotals(Player& player, Dialog& window, uint16_t head);

// The unit state commands of menu 129: steps, facing, flips, hiding, names, held units,
// value totals, the facing colour, and the enabling of the carried-unit menu items. Keys arrive
// here as menu commands even while the items are grayed, so every command checks its own
// preconditions.
class UnitCommands {
 public:
  UnitCommands(Player& player, Dialog& window, MapView& map, Movement& movement);

  // Runs a menu command of these; false when the id is not one of them.
  bool handleMenu(int id);
  // The value totals and the unit count for the stack that starts at head.
  void updateValueTotals(uint16_t head);
  void setValueMenuTexts();

 private:
  // The frame of every carried-unit command: false when nothing is carried; otherwise the
  // pending MoveStart goes first.
  bool beginCarried();
  // The carried list in the stack list, the counter redrawn, the command's marker.
  void endCarried(std::optional<uint8_t> marker, std::optional<uint8_t> value = std::nullopt);
  template <typename F>
  void forEachCarried(F&& f);

  void selectStepCommand(int n);
  void flipCarried(bool faceUp);
  void flipAll(bool faceUp);
  void clearFlags(uint8_t flag);
  void toggleAltUnitNames();
  void toggleAltHexNames();
  void showHeldUnits();
  void cycleValueMode(int v);
  void changeFacingColour();

  Player& player_;
  Dialog& window_;
  MapView& map_;
  Movement& movement_;
};

}  // namespace brx
