#include "player/savegame/stack_repair.h"

#include <algorithm>
#include <cstddef>
#include <span>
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

// The validating pass over the start-of-record links (read from `units`, a compact copy of
// the records' state): in range, each unit linked at most once and from its own start cell,
// no loop. `linked` tells, for each unit, whether a start link leads to it.
bool startLinksSound(std::span<const UnitState> units, int n, std::vector<uint8_t>& linked) {
  linked.assign(static_cast<size_t>(n) + 1, 0);
  LinkDirections seen;
  int links = 0;
  for (int k = 1; k <= n; ++k) {
    const UnitState& u = units[static_cast<size_t>(k)];
    const int s = u.startNext;
    if (s == 0) continue;
    if (s > n || linked[static_cast<size_t>(s)]) return false;
    const UnitState& below = units[static_cast<size_t>(s)];
    if (below.startCol != u.startCol || below.startRow != u.startRow) return false;
    linked[static_cast<size_t>(s)] = 1;
    ++links;
    seen.see(k, s);
  }
  if (links == n) return false;  // nothing heads a list: the links close loops
  return !hasLoop(n, seen, [&units](int k) { return static_cast<int>(units[static_cast<size_t>(k)].startNext); });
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
  const int n = module.unitCount;
  if (n <= 0 || module.units.size() < static_cast<size_t>(n) + 1) {
    for (size_t k = 1; k < std::min(units.size(), module.units.size()); ++k) static_cast<UnitState&>(module.units[k]) = units[k];
    return rebuildCellStacks(module, {}, mapTerrain).warn;
  }
  // The checks read the compact state a load brings; the records are written once.
  const bool whole = units.size() > static_cast<size_t>(n);
  std::vector<uint8_t> startLinked;
  const bool startSound = whole && startLinksSound(units, n, startLinked);
  for (int k = 1; k <= n; ++k) {
    UnitRecord& u = unitOf(module, k);
    if (static_cast<size_t>(k) < units.size()) static_cast<UnitState&>(u) = units[static_cast<size_t>(k)];
    if (startSound) markStartHead(u, startLinked[static_cast<size_t>(k)] != 0);
  }
  const StackRebuild live = rebuildCellStacks(module, whole ? units : std::span<const UnitState>(), mapTerrain);
  if (!startSound) repairStartStacks(module);
  return live.warn;
}

bool loadedStacksSound(const Module& module, std::span<const UnitState> units) {
  const int n = module.unitCount;
  if (n <= 0 || module.units.size() < static_cast<size_t>(n) + 1 || units.size() <= static_cast<size_t>(n)) return true;
  std::vector<uint8_t> startLinked;
  return cellStacksSound(module, units) && startLinksSound(units, n, startLinked);
}

}  // namespace brx
