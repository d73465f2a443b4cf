#include "player/map/undo.h"

#include "common/module_model.h"
#include "platform/host.h"
#include "player/core/messages.h"
#include "player/core/playback_recorder.h"
#include "player/core/player.h"
#include "player/map/map_view.h"
#include "player/map/movement.h"
#include "player/map/stacks.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

constexpr int UNDO_GROUP_PAUSE_MS = 400;

}  // namespace

UndoTarget undoTarget(const Module& m, int col, int row, const UnitRecord& unit) {
  if (m.hexes.contains(col, row)) return {col, row};
  if (m.hexes.contains(unit.posCol, unit.posRow)) return {unit.posCol, unit.posRow};
  return {};
}

void bringIntoView(MapView& map, const Module& m, int col, int row) {
  if (m.hexes.isMapCell(col, row) && !map.geometry().inView(col, row)) map.centreOn(col, row);
}

// Group by group, each group the carried units that share the first one's
// start cell, put down there as a put-down of the stack list.
void undoInMovement(Player& p, MapView& map, Movement& movement) {
  Module& m = p.module;
  GameState& s = p.state;
  showPrompt(p, PROMPT_UNDO);
  // Every round leaves at least its first unit on its cell, so the unit count bounds them.
  for (int round = 0; s.carriedHead != 0 && round <= m.unitCount; ++round) {
    const int first = s.carriedHead;
    const UnitRecord& head = m.unit(first);
    const UndoTarget t = undoTarget(m, head.startCol, head.startRow, head);
    s.mouseCol = static_cast<uint8_t>(t.col);
    s.mouseRow = static_cast<uint8_t>(t.row);
    s.selCol = s.mouseCol;
    s.selRow = s.mouseRow;
    const int last = lastUnit(m, s.carriedHead);
    bringIntoView(map, m, t.col, t.row);
    if (m.hexes.isMapCell(t.col, t.row) && s.pickupCol != 0) movement.recorder().flushPendingMoveStart();

    movement.putDown(t.col, t.row);
    map.drawCursor();
    p.host.sleep(UNDO_GROUP_PAUSE_MS);

    // The units put down below the first that started elsewhere are lifted out of the
    // target's stack again, in order; the units the stack held before stay.
    if (last != first)
      s.carriedHead = extractIf(
          m, m.unit(first).next, [&](int n) { return m.unit(n).startCol != t.col || m.unit(n).startRow != t.row; },
          last);
  }
}

}  // namespace brx
