/*
 * Hides the carried units from other players or reveals them again, and records the change for
 * playback. Both commands share one routine, which first checks that the change is allowed, so a
 * refused command leaves units and record untouched. It then writes the waiting move start,
 * changes every carried unit, refreshes the display and appends the marker.
 */
#include "player/map/hidden_units.h"

#include "common/module_model.h"
#include "player/map/movement.h"
#include "player/map/stacks.h"
#include "player/core/playback_recorder.h"
#include "player/core/player_slots.h"
#include "player/core/player.h"

namespace brx {

namespace {

bool changeHiding(Player& player, Movement& movement, bool hide) {
  if (!canChangeHiding(player)) return false;
  PlaybackRecorder& recorder = movement.recorder();
  // The marker must follow the MoveStart of the stack it applies to.
  recorder.flushPendingMoveStart();
  Module& m = player.module;
  const int slot = hide ? player.state.viewer : VISIBLE_TO_ALL;
  for (const int n : listUnits(m, player.state.carriedHead)) setHiddenBy(m.unit(n), slot);
  // Drawn after the units have changed, so that the list shows their new marks.
  movement.showStack(player.state.carriedHead);
  movement.redrawCarriedCounter();
  if (hide)
    recorder.appendMarkerWithValue(record::UNITS_HIDDEN, static_cast<uint8_t>(slot));
  else
    recorder.appendMarker(record::UNITS_REVEALED);
  return true;
}

}  // namespace

void setHiddenBy(UnitRecord& unit, int slot) {
  // Only the low nibble is replaced: 0x5F with slot 3 becomes 0x53.
  unit.visibility = static_cast<uint8_t>((unit.visibility & 0xF0) | (slot & 0x0F));
}

bool canChangeHiding(const Player& player) {
  const GameState& s = player.state;
  return s.carriedHead != 0 && s.phase != Phase::Combat && isIdentified(player.players, s.viewer);
}

bool hideCarriedUnits(Player& player, Movement& movement) { return changeHiding(player, movement, true); }

bool unhideCarriedUnits(Player& player, Movement& movement) { return changeHiding(player, movement, false); }

}  // namespace brx
