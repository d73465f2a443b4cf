#include "player/combat/combat_mode.h"

#include "common/module_model.h"
#include "platform/dialog.h"
#include "player/core/player.h"
#include "player/map/map_view.h"
#include "player/map/movement.h"
#include "player/map/stacks.h"
#include "player/map/undo.h"
#include "resources/player_ids.h"

namespace brx {

namespace {

// "1 BY 1" and "DECLARE": the carried units, one by one, back on top of their own cells.
void undoInCombat(Player& p, Dialog& window, MapView& map) {
  Module& m = p.module;
  GameState& s = p.state;
  for (int guard = 0; s.carriedHead != 0 && guard <= m.unitCount; ++guard) {
    const int n = popUnit(m, s.carriedHead);
    const UnitRecord& u = m.unit(n);
    const UndoTarget t = undoTarget(m, u.posCol, u.posRow, u);
    pushUnit(m, m.cell(t.col, t.row).stackHead, n);
    bringIntoView(map, m, t.col, t.row);
    map.redrawAround(t.col, t.row);
  }
  s.carriedHead = 0;
  if (m.hexes.attackBox().stackHead == 0 && m.hexes.defendBox().stackHead == 0) leaveCombatMode(p, window, map);
}

}  // namespace

void leaveCombatMode(Player& p, Dialog& window, MapView& map) {
  Module& m = p.module;
  p.state.phase = Phase::Movement;
  window.setText(ID_PHASE, "MOVEMENT");
  for (int n = 1; n <= m.unitCount; ++n) {
    UnitRecord& u = m.unit(n);
    if ((u.flags & FLAG_SNAPSHOT_TOP) && m.hexes.contains(u.posCol, u.posRow))
      m.cell(u.posCol, u.posRow).stackHead = static_cast<uint16_t>(n);
  }
  for (int n = 1; n <= m.unitCount; ++n) m.unit(n).next = m.unit(n).combatLink;
  map.repaint();
  window.setText(ID_UNDO, "UNDO");
  window.setText(ID_RESOLVE, {});
  window.setText(ID_COMBAT_STYLE, {});
}

void undoCarried(Player& player, Dialog& window, MapView& map, Movement& movement) {
  GameState& s = player.state;
  movement.restoreCarriedBackground();
  if (s.phase == Phase::Combat) {
    // Resolving pending declarations: the carried units stay where they are.
    if (s.combatStyle == CombatStyle::Resolve) {
      map.redrawAround(s.cursorCol, s.cursorRow);
      return;
    }
    undoInCombat(player, window, map);
  }
  if (s.phase == Phase::Movement) undoInMovement(player, map, movement);
  map.redrawAround(s.cursorCol, s.cursorRow);
}

}  // namespace brx
