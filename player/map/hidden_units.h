#pragma once

namespace brx {

struct Player;
struct UnitRecord;
class Movement;

// Sets the unit's hiddenBy (a slot 0..7, or VISIBLE_TO_ALL) and leaves the high nibble,
// the replay's start-of-record copy, as it is. The replay re-applies the hide and unhide
// records through this too.
void setHiddenBy(UnitRecord& unit, int slot);

// Whether Hide Units and Unhide Units may act: units are carried, in movement mode, by an
// identified player. The keys reach the commands while their items are grayed, so an
// observer is stopped here as well as by the menu.
bool canChangeHiding(const Player& player);

// Hide Units (C): the carried units become hidden by the viewer. The pending MoveStart is
// written first, then the units change, the stack list and the carried counter are
// refreshed, and UnitsHidden (the viewer's slot, then 0) is appended. Does nothing and
// returns false when canChangeHiding says no.
bool hideCarriedUnits(Player& player, Movement& movement);
// Unhide Units (D): the same with the units seen by everybody and UnitsRevealed.
bool unhideCarriedUnits(Player& player, Movement& movement);

}  // namespace brx
