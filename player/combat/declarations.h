#pragma once

namespace brx {

struct Player;

// Records the units of the combat boxes for the current combat style as one CombatUnits
// record. "1 BY 1" and "DECLARE": the attack box, then the defend box; in "DECLARE" the
// units are stamped with declaration number N (attack box +N, defend box -N, at most
// 120). "RESOLVE": the units of declaration 1 in unit order. This overload takes N as the
// largest declaration number on any unit + 1; the other is given it by the caller that
// keeps the count of pending declarations.
void recordCombatUnits(Player& player);
void recordCombatUnits(Player& player, int declaration);

}  // namespace brx
