#include "player/savegame/stack_repair.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "player/map/stacks_rebuild.h"

namespace brx {

namespace {

UnitRecord& unitOf(Module& m, int k) { return m.units[static_cast<size_t>(k)]; }

bool sameStartCell(const UnitRecord& a, const UnitRecord& b) { return a.startCol == b.startCol && a.startRow == b.startRow; }

// The head mark as the unit's start links stand, the visited mark clear.
void markStartHead(UnitRecord& u, bool linkedTo) {
  u.flags = static_cast<uint8_t>((u.flags & ~(FLAG_HEAD_MARK | FLAG_VISITED_MARK)) | (linkedTo ? 0 : FLAG_HEAD_MARK));
}

// The validating pass over the start-of-record links: in range, each unit linked at most
// once and from its own start cell, no loop. When they are sound the head marks are set on
// the way.
bool startLinksSound(Module& m) {
  const int n = m.unitCount;
  std::vector<uint8_t> linked(static_cast<size_t>(n) + 1, 0);
  for (int k = 1; k <= n; ++k) {
    const UnitRecord& u = unitOf(m, k);
    const int s = u.startNext;
    if (s == 0) continue;
    if (s > n || linked[static_cast<size_t>(s)] || !sameStartCell(u, unitOf(m, s))) return false;
    linked[static_cast<size_t>(s)] = 1;
  }
  int reached = 0;
  for (int k = 1; k <= n; ++k) {
    if (linked[static_cast<size_t>(k)]) continue;
    for (int v = k; v; v = unitOf(m, v).startNext) ++reached;
  }
  if (reached != n) return false;
  for (int k = 1; k <= n; ++k) markStartHead(unitOf(m, k), linked[static_cast<size_t>(k)] != 0);
  return true;
}

// The start-of-record stacks: from each unit nothing links to, in unit order, a link to a
// unit already walked or standing on another start cell is cut. A unit such a cut frees
// heads a list of its own and is walked the same way; a cycle no walk reaches loses the
// link into its lowest unit. Afterwards the head mark is on every start head. A second head
// on one start cell stays: the replay's rebuild puts it below the first.
void repairStartStacks(Module& m) {
  const int n = m.unitCount;
  std::vector<uint16_t> linkedFrom(static_cast<size_t>(n) + 1, 0);
  for (int k = 1; k <= n; ++k) {
    UnitRecord& u = unitOf(m, k);
    if (u.startNext > n) u.startNext = 0;
    ++linkedFrom[u.startNext];
  }
  std::vector<uint8_t> visited(static_cast<size_t>(n) + 1, 0);
  std::vector<int> freed;
  const auto mark = [&](int u) { markStartHead(unitOf(m, u), linkedFrom[static_cast<size_t>(u)] != 0); };
  const auto cut = [&](int u) {
    const int v = unitOf(m, u).startNext;
    unitOf(m, u).startNext = 0;
    if (--linkedFrom[static_cast<size_t>(v)] != 0) return;
    if (visited[static_cast<size_t>(v)])
      mark(v);
    else
      freed.push_back(v);
  };
  const auto walk = [&](int k) {
    for (freed.push_back(k); !freed.empty();) {
      const int h = freed.back();
      freed.pop_back();
      visited[static_cast<size_t>(h)] = 1;
      mark(h);
      for (int u = h; unitOf(m, u).startNext;) {
        const int v = unitOf(m, u).startNext;
        if (visited[static_cast<size_t>(v)] || !sameStartCell(unitOf(m, v), unitOf(m, u))) {
          cut(u);
          break;
        }
        visited[static_cast<size_t>(v)] = 1;
        mark(v);
        u = v;
      }
    }
  };
  for (int k = 1; k <= n; ++k)
    if (linkedFrom[static_cast<size_t>(k)] == 0 && !visited[static_cast<size_t>(k)]) walk(k);
  // What no walk reached is whole cycles, each met first at its lowest unit.
  for (int k = 1; k <= n; ++k) {
    if (visited[static_cast<size_t>(k)]) continue;
    int before = k;
    for (int steps = 0; before && unitOf(m, before).startNext != k && steps < n; ++steps) before = unitOf(m, before).startNext;
    if (before && unitOf(m, before).startNext == k) cut(before);
    freed.clear();
    walk(k);
  }
}

}  // namespace

bool rebuildStacks(Module& module, std::span<const UnitState> units, std::span<const uint8_t> mapTerrain) {
  for (size_t k = 1; k < std::min(units.size(), module.units.size()); ++k) static_cast<UnitState&>(module.units[k]) = units[k];
  module.hexes.setMapTerrain(mapTerrain);
  const StackRebuild live = rebuildCellStacks(module);
  if (module.unitCount > 0 && module.units.size() > static_cast<size_t>(module.unitCount) && !startLinksSound(module))
    repairStartStacks(module);
  return live.warn;
}

}  // namespace brx
