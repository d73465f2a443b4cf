#include "player/savegame/saved_game_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>

#include "common/byte_codec.h"
#include "common/module_file.h"
#include "player/savegame/stack_repair.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

// Unit record layout (15 bytes); the older layout keeps the first 10 of them.
constexpr size_t U_NEXT = 0;
constexpr size_t U_START_NEXT = 2;
constexpr size_t U_START_COL = 4;
constexpr size_t U_START_ROW = 5;
constexpr size_t U_POS_COL = 6;
constexpr size_t U_POS_ROW = 7;
constexpr size_t U_DECLARATION = 8;
constexpr size_t U_FLAGS = 9;
constexpr size_t U_FACING = 10;
constexpr size_t U_START_FACING = 11;
constexpr size_t U_STEP = 12;
constexpr size_t U_START_STEP = 13;
constexpr size_t U_VISIBILITY = 14;

// Header and players block offsets.
constexpr size_t H_VERSION = 3;
constexpr size_t H_UNITS = 4;
constexpr size_t H_RESERVED6 = 6;
constexpr size_t H_SETUP_STAGE = 7;
constexpr size_t H_RESERVED8 = 8;
constexpr size_t P_GAME_VALUE = 9;
constexpr size_t P_PENDING = 11;
constexpr size_t P_ROLES = 12;
constexpr size_t P_NAMES = 20;
constexpr size_t P_PASSWORDS = 140;
constexpr size_t P_DECK_SIZES = 220;
constexpr size_t OLD_PENDING = 12;

uint16_t unitPair(const uint8_t* p) { return static_cast<uint16_t>(decode255(p)); }

// U is SavedUnit or the module's UnitRecord, which name the saved fields alike.
template <typename U>
void readUnit(const uint8_t* p, U& u, bool older) {
  u.next = unitPair(p + U_NEXT);
  u.startNext = unitPair(p + U_START_NEXT);
  u.startCol = p[U_START_COL];
  u.startRow = p[U_START_ROW];
  u.posCol = p[U_POS_COL];
  u.posRow = p[U_POS_ROW];
  u.declaration = static_cast<int8_t>(p[U_DECLARATION]);
  u.flags = p[U_FLAGS];
  if (older) return;
  u.facing = p[U_FACING];
  u.startFacing = p[U_START_FACING];
  u.step = p[U_STEP];
  u.startStep = p[U_START_STEP];
  u.visibility = p[U_VISIBILITY];
}

// The eleven one-byte fields from U_START_COL on lie in the record as in the file.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Winvalid-offsetof"
constexpr size_t recordOffset(size_t savedOffset) { return offsetof(UnitRecord, startCol) + savedOffset - U_START_COL; }
static_assert(offsetof(UnitRecord, startRow) == recordOffset(U_START_ROW) &&
              offsetof(UnitRecord, posCol) == recordOffset(U_POS_COL) &&
              offsetof(UnitRecord, posRow) == recordOffset(U_POS_ROW) &&
              offsetof(UnitRecord, declaration) == recordOffset(U_DECLARATION) &&
              offsetof(UnitRecord, flags) == recordOffset(U_FLAGS) &&
              offsetof(UnitRecord, facing) == recordOffset(U_FACING) &&
              offsetof(UnitRecord, startFacing) == recordOffset(U_START_FACING) &&
              offsetof(UnitRecord, step) == recordOffset(U_STEP) &&
              offsetof(UnitRecord, startStep) == recordOffset(U_START_STEP) &&
              offsetof(UnitRecord, visibility) == recordOffset(U_VISIBILITY));
#pragma GCC diagnostic pop

// readUnit of the current layout but for the links, which StackRebuilder::readUnits
// stores cut to the table; every byte is read before the store, which might alias it.
LoadedUnit readCurrentUnit(const uint8_t* p, UnitRecord& u) {
  const LoadedUnit l{unitPair(p + U_NEXT), unitPair(p + U_START_NEXT), p[U_FLAGS],     p[U_POS_COL],
                     p[U_POS_ROW],         p[U_START_COL],              p[U_START_ROW]};
  std::memcpy(&u.startCol, p + U_START_COL, U_VISIBILITY + 1 - U_START_COL);
  return l;
}

// The older layout kept the sides in the flags and the holding row one column further
// left.
template <typename U>
void convertOlderUnit(U& u, int rows) {
  u.facing = 0;
  u.startFacing = 0;
  u.visibility = VISIBILITY_INITIAL;
  u.step = (u.flags & 0x01) ? 1 : 0;
  u.startStep = (u.flags & 0x10) ? 1 : 0;
  if (u.posRow > rows) ++u.posCol;
  if (u.startRow > rows) ++u.startCol;
}

class Reader {
 public:
  explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  // The next n bytes, or nullptr (and nothing consumed) when the file ends first.
  const uint8_t* take(size_t n) {
    if (bytes_.size() - at_ < n) return nullptr;
    const uint8_t* p = bytes_.data() + at_;
    at_ += n;
    return p;
  }
  std::span<const uint8_t> rest() const { return bytes_.subspan(at_); }
  size_t offsetOf(const uint8_t* p) const { return static_cast<size_t>(p - bytes_.data()); }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

void allCardsInDeck(SavedGame& game) {
  for (int d = 0; d < DECK_COUNT; ++d) game.cardHolder[d].assign(game.deckSizes[d], CARD_IN_DECK);
}

size_t mapCells(const Module& module) {
  return static_cast<size_t>(std::max(module.rows, 0)) * static_cast<size_t>(std::max(module.columns, 0));
}

// The terrain block a decode with SavedTables::InBytes read, cut to the map; empty unless
// it was read.
std::span<const uint8_t> savedTerrain(std::span<const uint8_t> bytes, const SavedGameRead& read, const Module& module) {
  if (!read.terrainRead) return {};
  const size_t at = std::min(read.terrainAt, bytes.size());
  return bytes.subspan(at, std::min(bytes.size() - at, mapCells(module)));
}

}  // namespace

void encodeSplitValue(int v, uint8_t* out) {
  if (v >= 0 && v <= 255) {
    out[0] = 0;
    out[1] = static_cast<uint8_t>(v);
  } else if (v > MAX_CODED_VALUE) {
    out[0] = 255;  // 255, 255 reads back as 65280, the largest value a pair holds
    out[1] = 255;
  } else {
    encode255(v, out);
  }
}

int versionMessage(int version) {
  if (version < SAVED_GAME_VERSION && (version > 100 || version == 50)) return MSG_EARLIER_VERSION;
  if (version > SAVED_GAME_VERSION) return MSG_LATER_VERSION;
  return 0;
}

std::vector<uint8_t> encodeSavedGame(const SavedGame& game) {
  const int n = std::max(game.unitCount, 0);
  const size_t cells = static_cast<size_t>(std::max(game.rows, 0)) * static_cast<size_t>(std::max(game.columns, 0));
  size_t cards = 0;
  for (uint8_t size : game.deckSizes) cards += size;
  std::vector<uint8_t> out;
  out.reserve(SAVED_HEADER_BYTES + SAVED_PLAYERS_BYTES + cards + cells + SAVED_UNIT_BYTES * static_cast<size_t>(n) +
              game.playback.size());
  out.resize(SAVED_HEADER_BYTES + SAVED_PLAYERS_BYTES);
  uint8_t* h = out.data();
  std::memcpy(h, game.moduleId.data(), 3);
  h[H_VERSION] = SAVED_GAME_VERSION;
  encodeSplitValue(n, h + H_UNITS);
  h[H_RESERVED6] = game.reserved6;
  h[H_SETUP_STAGE] = game.setupStage;
  h[H_RESERVED8] = game.reserved8;
  encodeSplitValue(game.gameValue, h + P_GAME_VALUE);
  h[P_PENDING] = game.pendingDeclarations;
  for (int s = 0; s < PLAYER_SLOT_COUNT; ++s) {
    h[P_ROLES + s] = game.roles[s];
    std::memcpy(h + P_NAMES + s * PLAYER_NAME_BYTES, game.names[s].data(), PLAYER_NAME_BYTES);
    std::memcpy(h + P_PASSWORDS + s * PASSWORD_RECORD_BYTES, game.passwords[s].data(), PASSWORD_RECORD_BYTES);
  }
  std::memcpy(h + P_DECK_SIZES, game.deckSizes.data(), DECK_COUNT);

  for (int d = 0; d < DECK_COUNT; ++d) {
    const std::vector<uint8_t>& holders = game.cardHolder[d];
    for (size_t c = 0; c < game.deckSizes[d]; ++c) out.push_back(c < holders.size() ? holders[c] : CARD_IN_DECK);
  }
  const size_t terrainKept = std::min(cells, game.terrain.size());
  out.insert(out.end(), game.terrain.begin(), game.terrain.begin() + static_cast<std::ptrdiff_t>(terrainKept));
  out.resize(out.size() + (cells - terrainKept), 0);

  const size_t unitsAt = out.size();
  out.resize(unitsAt + SAVED_UNIT_BYTES * static_cast<size_t>(n));
  const SavedUnit blank;
  for (int k = 1; k <= n; ++k) {
    const SavedUnit& u = static_cast<size_t>(k) < game.units.size() ? game.units[static_cast<size_t>(k)] : blank;
    uint8_t* p = out.data() + unitsAt + SAVED_UNIT_BYTES * static_cast<size_t>(k - 1);
    encode255(u.next, p + U_NEXT);
    encode255(u.startNext, p + U_START_NEXT);
    p[U_START_COL] = u.startCol;
    p[U_START_ROW] = u.startRow;
    p[U_POS_COL] = u.posCol;
    p[U_POS_ROW] = u.posRow;
    p[U_DECLARATION] = static_cast<uint8_t>(u.declaration);
    p[U_FLAGS] = u.flags;
    p[U_FACING] = u.facing;
    p[U_START_FACING] = u.startFacing;
    p[U_STEP] = u.step;
    p[U_START_STEP] = u.startStep;
    p[U_VISIBILITY] = u.visibility;
  }
  out.insert(out.end(), game.playback.begin(), game.playback.end());
  return out;
}

SavedGameRead decodeSavedGame(std::span<const uint8_t> bytes, const Module& module, SavedTables tables) {
  const bool copy = tables == SavedTables::Copied;
  SavedGameRead r;
  SavedGame& g = r.game;
  g.columns = module.columns;
  g.rows = module.rows;
  Reader in(bytes);
  auto shortRead = [&r]() -> SavedGameRead& {
    r.messages.push_back(MSG_READ_ERROR);
    r.stopped = true;
    return r;
  };

  const uint8_t* h = in.take(SAVED_HEADER_BYTES);
  if (!h) return shortRead();
  g.unitCount = decode255(h + H_UNITS);
  if (g.unitCount != module.unitCount) {
    r.messages.push_back(MSG_UNIT_COUNT_MISMATCH);
    r.unitCountRefused = true;
    r.stopped = true;
    return r;
  }
  std::memcpy(g.moduleId.data(), h, 3);
  if (std::memcmp(h, module.ModuleId, 3) != 0) r.messages.push_back(MSG_MODULE_ID_MISMATCH);
  g.version = h[H_VERSION];
  if (const int m = versionMessage(g.version)) r.messages.push_back(m);
  g.reserved6 = h[H_RESERVED6];
  g.reserved8 = h[H_RESERVED8];
  r.headerRead = true;
  const size_t n = static_cast<size_t>(g.unitCount);

  if (g.version <= SAVED_GAME_LAST_OLDER_LAYOUT) {
    r.olderLayout = true;
    g.setupStage = 0;
    r.rolesRead = true;
    std::memcpy(g.deckSizes.data(), module.DeckSizes, DECK_COUNT);
    allCardsInDeck(g);
    r.decksRead = DECK_COUNT;
    const uint8_t* v = in.take(OLDER_VALUES_BYTES);
    if (!v) return shortRead();
    g.gameValue = decode255(v);
    g.pendingDeclarations = v[OLD_PENDING - P_GAME_VALUE];
    r.valuesRead = true;
    const uint8_t* u = in.take(OLDER_UNIT_BYTES * n);
    if (!u) return shortRead();
    r.unitsAt = in.offsetOf(u);
    if (copy) {
      g.units.assign(n + 1, SavedUnit{});
      for (size_t k = 1; k <= n; ++k) {
        readUnit(u + OLDER_UNIT_BYTES * (k - 1), g.units[k], true);
        convertOlderUnit(g.units[k], module.rows);
      }
    }
    r.unitsRead = true;
  } else {
    g.setupStage = h[H_SETUP_STAGE];
    const uint8_t* p = in.take(SAVED_PLAYERS_BYTES);
    if (!p) return shortRead();
    p -= SAVED_HEADER_BYTES;  // offsets below are file offsets
    g.gameValue = decode255(p + P_GAME_VALUE);
    g.pendingDeclarations = p[P_PENDING];
    for (int s = 0; s < PLAYER_SLOT_COUNT; ++s) {
      g.roles[s] = p[P_ROLES + s];
      std::memcpy(g.names[s].data(), p + P_NAMES + s * PLAYER_NAME_BYTES, PLAYER_NAME_BYTES);
      std::memcpy(g.passwords[s].data(), p + P_PASSWORDS + s * PASSWORD_RECORD_BYTES, PASSWORD_RECORD_BYTES);
    }
    std::memcpy(g.deckSizes.data(), p + P_DECK_SIZES, DECK_COUNT);
    r.valuesRead = r.rolesRead = r.namesRead = true;
    if (std::memcmp(g.deckSizes.data(), module.DeckSizes, DECK_COUNT) != 0) {
      r.messages.push_back(MSG_CARD_COUNT_MISMATCH);
      r.stopped = true;
      return r;
    }
    for (int d = 0; d < DECK_COUNT; ++d) {
      if (g.deckSizes[d] > 0) {
        const uint8_t* c = in.take(g.deckSizes[d]);
        if (!c) return shortRead();
        g.cardHolder[d].assign(c, c + g.deckSizes[d]);
      }
      r.decksRead = d + 1;
    }
    const size_t cells = static_cast<size_t>(module.rows) * static_cast<size_t>(module.columns);
    const uint8_t* t = in.take(cells);
    if (!t) return shortRead();
    r.terrainAt = in.offsetOf(t);
    if (copy) g.terrain.assign(t, t + cells);
    r.terrainRead = true;
    const uint8_t* u = in.take(SAVED_UNIT_BYTES * n);
    if (!u) return shortRead();
    r.unitsAt = in.offsetOf(u);
    if (copy) {
      g.units.assign(n + 1, SavedUnit{});
      for (size_t k = 1; k <= n; ++k) readUnit(u + SAVED_UNIT_BYTES * (k - 1), g.units[k], false);
    }
    r.unitsRead = true;
  }
  const std::span<const uint8_t> rest = in.rest();
  r.playbackAt = bytes.size() - rest.size();
  if (copy) g.playback.assign(rest.begin(), rest.end());
  r.playbackRead = true;
  return r;
}

void captureUnits(const Module& module, SavedGame& game) {
  const size_t n = static_cast<size_t>(std::max(module.unitCount, 0));
  game.unitCount = module.unitCount;
  game.units.assign(n + 1, SavedUnit{});
  for (size_t k = 1; k <= n && k < module.units.size(); ++k) {
    const UnitRecord& m = module.units[k];
    SavedUnit& s = game.units[k];
    s.next = m.next;
    s.startNext = m.startNext;
    s.startCol = m.startCol;
    s.startRow = m.startRow;
    s.posCol = m.posCol;
    s.posRow = m.posRow;
    s.declaration = m.declaration;
    s.flags = m.flags;
    s.facing = m.facing;
    s.startFacing = m.startFacing;
    s.step = m.step;
    s.startStep = m.startStep;
    s.visibility = m.visibility;
  }
}

void captureTerrain(const Module& module, SavedGame& game) {
  game.columns = module.columns;
  game.rows = module.rows;
  game.terrain.clear();
  game.terrain.reserve(static_cast<size_t>(module.rows) * static_cast<size_t>(module.columns));
  for (int row = 1; row <= module.rows; ++row)
    for (int col = 1; col <= module.columns; ++col) game.terrain.push_back(module.cell(col, row).terrain);
}

SavedGame captureSavedGame(const Module& module) {
  SavedGame game;
  std::memcpy(game.moduleId.data(), module.ModuleId, 3);
  std::memcpy(game.deckSizes.data(), module.DeckSizes, DECK_COUNT);
  allCardsInDeck(game);
  captureTerrain(module, game);
  captureUnits(module, game);
  return game;
}

void applySavedUnits(const SavedGame& game, Module& module) {
  const size_t n = std::min(game.units.size(), module.units.size());
  const SavedUnit* saved = game.units.data();
  UnitRecord* units = module.units.data();
  for (size_t k = 1; k < n; ++k) {
    const SavedUnit& s = saved[k];
    UnitRecord& m = units[k];
    m.next = s.next;
    m.startNext = s.startNext;
    m.startCol = s.startCol;
    m.startRow = s.startRow;
    m.posCol = s.posCol;
    m.posRow = s.posRow;
    m.declaration = s.declaration;
    m.flags = s.flags;
    m.facing = s.facing;
    m.startFacing = s.startFacing;
    m.step = s.step;
    m.startStep = s.startStep;
    m.visibility = s.visibility;
  }
}

void applySavedTerrain(const SavedGame& game, Module& module) { module.hexes.setMapTerrain(game.terrain); }

void applySavedUnits(std::span<const uint8_t> bytes, const SavedGameRead& read, Module& module) {
  if (!read.unitsRead || module.units.empty()) return;
  const size_t record = read.olderLayout ? OLDER_UNIT_BYTES : SAVED_UNIT_BYTES;
  const size_t n = std::min({static_cast<size_t>(std::max(read.game.unitCount, 0)), module.units.size() - 1,
                             (bytes.size() - std::min(read.unitsAt, bytes.size())) / record});
  const uint8_t* p = bytes.data() + read.unitsAt;
  UnitRecord* units = module.units.data();
  if (read.olderLayout) {
    for (size_t k = 1; k <= n; ++k, p += record) {
      readUnit(p, units[k], true);
      convertOlderUnit(units[k], module.rows);
    }
  } else {
    for (size_t k = 1; k <= n; ++k, p += record) readUnit(p, units[k], false);
  }
}

void applySavedTerrain(std::span<const uint8_t> bytes, const SavedGameRead& read, Module& module) {
  module.hexes.setMapTerrain(savedTerrain(bytes, read, module));
}

bool applySavedTablesAndRebuild(std::span<const uint8_t> bytes, const SavedGameRead& read, Module& module) {
  if (!read.unitsRead || module.units.empty()) {
    applySavedTerrain(bytes, read, module);
    applySavedUnits(bytes, read, module);
    return false;
  }
  const size_t record = read.olderLayout ? OLDER_UNIT_BYTES : SAVED_UNIT_BYTES;
  // A decode that read the units took the whole block: a record for every unit.
  if (bytes.size() < read.unitsAt || (bytes.size() - read.unitsAt) / record < static_cast<size_t>(module.unitCount)) {
    applySavedTerrain(bytes, read, module);
    applySavedUnits(bytes, read, module);
    return rebuildStacks(module);
  }
  const uint8_t* saved = bytes.data() + read.unitsAt;
  const int rows = module.rows;
  StackRebuilder rebuild(module);
  if (read.olderLayout) {
    rebuild.readUnits([&](int k, UnitRecord& u) {
      readUnit(saved + record * static_cast<size_t>(k - 1), u, true);
      convertOlderUnit(u, rows);
      return LoadedUnit::of(u);
    });
  } else {
    rebuild.readUnits([&](int k, UnitRecord& u) { return readCurrentUnit(saved + record * static_cast<size_t>(k - 1), u); });
  }
  return rebuild.finish(savedTerrain(bytes, read, module));
}

std::span<const uint8_t> savedPlayback(std::span<const uint8_t> bytes, const SavedGameRead& read) {
  if (!read.playbackRead) return {};
  return bytes.subspan(std::min(read.playbackAt, bytes.size()));
}

std::array<bool, PLAYER_SLOT_COUNT> cardLocationsHoldingCards(const SavedGameRead& read) {
  std::array<bool, PLAYER_SLOT_COUNT> has{};
  if (read.olderLayout) return has;
  for (int d = 0; d < read.decksRead && d < DECK_COUNT; ++d)
    for (uint8_t holder : read.game.cardHolder[d])
      if (holder >= 2 && holder < PLAYER_SLOT_COUNT && read.game.roles[holder] == ROLE_CARD_LOCATION) has[holder] = true;
  return has;
}

}  // namespace brx
