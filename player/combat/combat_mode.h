#pragma once

#include <string>

namespace brx {

struct Player;
class Dialog;
class MapView;
class Movement;
class UnitCommands;

// The movement and combat modes, the three combat styles, the attack and defend boxes and
// the declaration queue: buttons 1030-1035 and the pending label 1015 of the main window.
// Combat mode moves no unit: counters go into the boxes by their stacking links only, and
// the snapshot taken on entry puts every unit back when combat mode ends.
//
// Combat reveals the units that take part: the report names every unit in the boxes or of
// the declaration, hidden or not, and the resolving draw shows them all.
class CombatControls {
 public:
  CombatControls(Player& player, Dialog& window, MapView& map, Movement& movement, UnitCommands& commands);

  // 1030: movement mode <-> combat mode; message 21 while carrying or with a box filled.
  void phaseButton();
  // 1031: 1 BY 1 -> DECLARE -> RESOLVE, in combat mode with nothing carried and empty boxes.
  void styleButton();
  // 1032: UNDO in movement mode (map/undo.h); in combat mode RELEASE ("1 BY 1",
  // "DECLARE"): the carried units back on their own cells, and when both boxes are empty
  // combat mode ends and the press goes on as UNDO. In "RESOLVE" nothing moves.
  void undoButton();
  // 1033: RESOLVE in 1 BY 1, NEXT in DECLARE and RESOLVE.
  void resolveButton();
  // 1034 / 1035.
  void boxClick(bool defend);
  void boxDoubleClick(bool defend);
  // DIE ROLL (1029).
  void dieRollButton();

  // "n Cmbt[s] pending" in 1015, blank for none.
  void updatePendingLabel();
  bool inCombat() const;

 private:
  void enterCombatMode();
  void leaveCombatMode();
  void setStyleLabels();
  void clearStackListAndRepaint();
  void processBoxes();
  void resolveNext();
  // The roll text of a combat report (after its line break), when dice are rolled.
  std::string combatRoll();

  Player& player_;
  Dialog& window_;
  MapView& map_;
  Movement& movement_;
  UnitCommands& commands_;
};

// The text of the pending label for n declarations.
std::string pendingLabelText(int pending);

}  // namespace brx
