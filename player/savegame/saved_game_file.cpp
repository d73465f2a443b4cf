#include "player/savegame/saved_game_file.h"

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <type_traits>
#include <utility>

#include "common/byte_codec.h"
#include "common/module_file.h"
#include "player/savegame/stack_repair.h"
#include "player/savegame/text_save.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

// Header and players block offsets.
constexpr size_t H_ID = 0;
// Header and players block offsets.
constexpr size_t H_VERSION = 3;
// The unit count and the game value take two bytes each, read by decode255 as the first byte times
// 255 plus the second.
constexpr size_t H_UNITS = 4;
constexpr size_t H_RESERVED6 = 6;
constexpr size_t H_SETUP_STAGE = 7;
constexpr size_t H_RESERVED8 = 8;
constexpr size_t P_GAME_VALUE = 9;
constexpr size_t P_PENDING = 11;
// The offsets leave 8 bytes for the roles, 120 for the names and 80 for the passwords. The bytes
// per slot times the number of slots must fit these gaps, or one block would overwrite the next.
constexpr size_t P_ROLES = 12;
constexpr size_t P_NAMES = 20;
constexpr size_t P_PASSWORDS = 140;
constexpr size_t P_DECK_SIZES = 220;
// In the older layout this value is one byte later than P_PENDING. The same number as P_ROLES does
// no harm, because a file is read by one layout or the other.
constexpr size_t OLD_PENDING = 12;

// The unit record, described once: UnitState's fields in file order, a unit pair for each
// 16-bit field and one byte for each other. The older layout holds the first ten bytes.
template <typename State, typename Visit>
constexpr void forEachSavedField(State& u, Visit&& visit) {
  // The order here is the file format, shared by reading and writing. Two pairs and the six bytes
  // up to flags make the 10 of the older layout; the five after them bring the record to 15.
  visit(u.next);
  visit(u.startNext);
  visit(u.startCol);
  visit(u.startRow);
  visit(u.posCol);
  visit(u.posRow);
  visit(u.declaration);
  visit(u.flags);
  visit(u.facing);
  visit(u.startFacing);
  visit(u.step);
  visit(u.startStep);
  visit(u.visibility);
}

constexpr size_t savedRecordBytes() {
  UnitState u;
  size_t bytes = 0;
  forEachSavedField(u, [&](auto& field) { bytes += sizeof(field); });
  return bytes;
}
// Ties the record size used for offsets and block lengths to the fields listed above, so adding a
// field without changing the constant does not build.
static_assert(savedRecordBytes() == SAVED_UNIT_BYTES);

// The fields of a record of `RecordBytes` bytes.
template <size_t RecordBytes>
void readUnit(const uint8_t* p, UnitState& u) {
  size_t at = 0;
  forEachSavedField(u, [&](auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    if (at + sizeof(Field) > RecordBytes) return;
    if constexpr (sizeof(Field) == 2)
      field = static_cast<Field>(decode255(p + at));
    else
      field = static_cast<Field>(p[at]);
    at += sizeof(Field);
  });
}

// The current record is UnitState's own layout but for its two byte pairs: each field at
// the offset it has in the file. A load of the largest game decodes 32,767 of them.
constexpr bool recordIsStateLayout() {
  return offsetof(UnitState, next) == 0 && offsetof(UnitState, startNext) == 2 && offsetof(UnitState, startCol) == 4 &&
         offsetof(UnitState, startRow) == 5 && offsetof(UnitState, posCol) == 6 && offsetof(UnitState, posRow) == 7 &&
         offsetof(UnitState, declaration) == 8 && offsetof(UnitState, flags) == 9 && offsetof(UnitState, facing) == 10 &&
         offsetof(UnitState, startFacing) == 11 && offsetof(UnitState, step) == 12 &&
         offsetof(UnitState, startStep) == 13 && offsetof(UnitState, visibility) == 14 &&
         std::is_trivially_copyable_v<UnitState>;
}

void readCurrentUnit(const uint8_t* p, UnitState& u) {
  if constexpr (recordIsStateLayout()) {
    std::memcpy(static_cast<void*>(&u), p, SAVED_UNIT_BYTES);  // trivially copyable, see above
    u.next = static_cast<uint16_t>(decode255(p));
    u.startNext = static_cast<uint16_t>(decode255(p + 2));
  } else {
    readUnit<SAVED_UNIT_BYTES>(p, u);
  }
}

// Units 1..n from their records, entry 0 unused, appended in order.
template <size_t RecordBytes, typename Convert>
void readUnits(const uint8_t* p, size_t n, std::vector<UnitState>& units, Convert&& convert) {
  units.clear();
  units.reserve(n + 1);
  units.emplace_back();
  for (size_t k = 0; k < n; ++k, p += RecordBytes) {
    UnitState& u = units.emplace_back();
    if constexpr (RecordBytes == SAVED_UNIT_BYTES)
      readCurrentUnit(p, u);
    else
      readUnit<RecordBytes>(p, u);
    convert(u);
  }
}

void writeUnit(const UnitState& u, uint8_t* p) {
  size_t at = 0;
  forEachSavedField(u, [&](const auto& field) {
    if constexpr (sizeof(field) == 2)
      encode255(field, p + at);
    else
      p[at] = static_cast<uint8_t>(field);
    at += sizeof(field);
  });
}

// How a header field is stored: one byte, a pair (written split, see encodeSplit255), or
// its bytes as they are.
struct AsByte {};
struct AsPair {};
struct AsBytes {};

// The header and the players block, each described once: SavedGame's fields with their
// file offsets. Stored in files: do not change.
template <typename Game, typename Visit>
constexpr void forEachHeaderField(Game& g, Visit&& visit) {
  visit(H_ID, g.moduleId, AsBytes{});
  visit(H_VERSION, g.version, AsByte{});
  visit(H_UNITS, g.unitCount, AsPair{});
  visit(H_RESERVED6, g.reserved6, AsByte{});
  visit(H_SETUP_STAGE, g.setupStage, AsByte{});
  visit(H_RESERVED8, g.reserved8, AsByte{});
}

template <typename Game, typename Visit>
constexpr void forEachPlayersField(Game& g, Visit&& visit) {
  visit(P_GAME_VALUE, g.gameValue, AsPair{});
  visit(P_PENDING, g.pendingDeclarations, AsByte{});
  constexpr size_t slots = PLAYER_SLOT_COUNT;
  for (size_t s = 0; s < slots; ++s) visit(P_ROLES + s, g.roles[s], AsByte{});
  for (size_t s = 0; s < slots; ++s) visit(P_NAMES + s * g.names[s].size(), g.names[s], AsBytes{});
  for (size_t s = 0; s < slots; ++s) visit(P_PASSWORDS + s * g.passwords[s].size(), g.passwords[s], AsBytes{});
  visit(P_DECK_SIZES, g.deckSizes, AsBytes{});
}

// Reads the fields a description visits from `file`, which points at the file's byte 0.
template <typename Describe>
void readFields(const uint8_t* file, SavedGame& g, Describe&& describe) {
  describe(g, [&](size_t at, auto& field, auto how) {
    using How = decltype(how);
    if constexpr (std::is_same_v<How, AsBytes>)
      std::memcpy(field.data(), file + at, field.size());
    else if constexpr (std::is_same_v<How, AsPair>)
      field = decode255(file + at);
    else
      field = static_cast<std::remove_reference_t<decltype(field)>>(file[at]);
  });
}

template <typename Describe>
void writeFields(const SavedGame& g, uint8_t* file, Describe&& describe) {
  describe(g, [&](size_t at, const auto& field, auto how) {
    using How = decltype(how);
    if constexpr (std::is_same_v<How, AsBytes>)
      std::memcpy(file + at, field.data(), field.size());
    else if constexpr (std::is_same_v<How, AsPair>)
      encodeSplit255(field, file + at);
    else
      file[at] = static_cast<uint8_t>(field);
  });
}

constexpr auto headerFields = [](auto& g, auto&& visit) { forEachHeaderField(g, visit); };
constexpr auto playersFields = [](auto& g, auto&& visit) { forEachPlayersField(g, visit); };

// The older layout kept the sides in the flags and the holding row one column further
// left.
void convertOlderUnit(UnitState& u, int rows) {
  // Runs after readUnit, since it takes the steps from the flags: 0x01 gives the present step and
  // 0x10 the starting one. Rows beyond the map are holding rows, so on a map of 8 rows a unit at
  // column 2, row 9 moves to column 3, while units on the map stay where they are.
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
    // Written as a subtraction so that a large n cannot overflow. at_ grows only by amounts
    // checked here and so never passes the end.
    if (bytes_.size() - at_ < n) return nullptr;
    const uint8_t* p = bytes_.data() + at_;
    at_ += n;
    return p;
  }
  std::span<const uint8_t> rest() const { return bytes_.subspan(at_); }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

// deckSizes must be filled in first, as it gives the number of entries; a deck of size 0 gets an
// empty list.
void allCardsInDeck(SavedGame& game) {
  for (int d = 0; d < DECK_COUNT; ++d) game.cardHolder[d].assign(game.deckSizes[d], CARD_IN_DECK);
}

}  // namespace

int versionMessage(int version) {
  // Below the current version only 50 and those over 100 give a message; 100 or 49, for example,
  // pass without one.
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
  writeFields(game, h, headerFields);
  h[H_VERSION] = SAVED_GAME_VERSION;  // a game is always saved in this version's layout
  encodeSplit255(n, h + H_UNITS);
  writeFields(game, h, playersFields);

  for (int d = 0; d < DECK_COUNT; ++d) {
    const std::vector<uint8_t>& holders = game.cardHolder[d];
    for (size_t c = 0; c < game.deckSizes[d]; ++c) out.push_back(c < holders.size() ? holders[c] : CARD_IN_DECK);
  }
  const size_t terrainKept = std::min(cells, game.terrain.size());
  out.insert(out.end(), game.terrain.begin(), game.terrain.begin() + static_cast<std::ptrdiff_t>(terrainKept));
  out.resize(out.size() + (cells - terrainKept), 0);

  const size_t unitsAt = out.size();
  out.resize(unitsAt + SAVED_UNIT_BYTES * static_cast<size_t>(n));
  const UnitState blank;
  for (int k = 1; k <= n; ++k) {
    const UnitState& u = static_cast<size_t>(k) < game.units.size() ? game.units[static_cast<size_t>(k)] : blank;
    writeUnit(u, out.data() + unitsAt + SAVED_UNIT_BYTES * static_cast<size_t>(k - 1));
  }
  out.insert(out.end(), game.playback.begin(), game.playback.end());
  return out;
}

namespace {

// The one reading of the layout. Without `copyBlocks` only the header fields, the checks and
// where each block ends are read: the terrain, units and playback record stay in the bytes.
template <bool copyBlocks>
SavedGameRead readSavedGame(std::span<const uint8_t> bytes, const Module& module) {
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
  readFields(h, g, headerFields);
  if (g.unitCount != module.unitCount) {
    r.messages.push_back(MSG_UNIT_COUNT_MISMATCH);
    r.unitCountRefused = true;
    r.stopped = true;
    return r;
  }
  if (std::memcmp(h, module.ModuleId, 3) != 0) r.messages.push_back(MSG_MODULE_ID_MISMATCH);
  if (const int m = versionMessage(g.version)) r.messages.push_back(m);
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
    if constexpr (copyBlocks)
      readUnits<OLDER_UNIT_BYTES>(u, n, g.units, [&](UnitState& unit) { convertOlderUnit(unit, module.rows); });
    r.unitsRead = true;
  } else {
    const uint8_t* p = in.take(SAVED_PLAYERS_BYTES);
    if (!p) return shortRead();
    readFields(p - SAVED_HEADER_BYTES, g, playersFields);  // the description has file offsets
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
    if constexpr (copyBlocks) g.terrain.assign(t, t + cells);
    r.terrainRead = true;
    const uint8_t* u = in.take(SAVED_UNIT_BYTES * n);
    if (!u) return shortRead();
    if constexpr (copyBlocks) readUnits<SAVED_UNIT_BYTES>(u, n, g.units, [](UnitState&) {});
    r.unitsRead = true;
  }
  const std::span<const uint8_t> rest = in.rest();
  r.playbackAt = bytes.size() - rest.size();
  if constexpr (copyBlocks) g.playback.assign(rest.begin(), rest.end());
  r.playbackRead = true;
  return r;
}

}  // namespace

SavedGameRead decodeSavedGame(std::span<const uint8_t> bytes, const Module& module) {
  return readSavedGame<true>(bytes, module);
}

void captureUnits(const Module& module, SavedGame& game) {
  const size_t n = static_cast<size_t>(std::max(module.unitCount, 0));
  game.unitCount = module.unitCount;
  game.units.assign(n + 1, UnitState{});
  // The list has one entry per unit plus the unused entry 0. Should the module hold fewer records
  // than unitCount, the others stay blank.
  for (size_t k = 1; k <= n && k < module.units.size(); ++k) game.units[k] = module.units[k];
}

void captureTerrain(const Module& module, SavedGame& game) {
  game.columns = module.columns;
  game.rows = module.rows;
  game.terrain.clear();
  game.terrain.reserve(static_cast<size_t>(module.rows) * static_cast<size_t>(module.columns));
  // Row by row from 1, the order in which the file keeps the cells. The holding rows below the map
  // are left out, so a map of 10 by 8 gives 80 bytes.
  for (int row = 1; row <= module.rows; ++row)
    for (int col = 1; col <= module.columns; ++col) game.terrain.push_back(module.cell(col, row).terrain);
}

// Fills in only what the module knows. Players, the real card holders, the game value and the
// playback record are for the caller to add.
SavedGame captureSavedGame(const Module& module) {
  SavedGame game;
  std::memcpy(game.moduleId.data(), module.ModuleId, 3);
  std::memcpy(game.deckSizes.data(), module.DeckSizes, DECK_COUNT);
  allCardsInDeck(game);
  captureTerrain(module, game);
  captureUnits(module, game);
  return game;
}

bool applySavedGame(const SavedGameRead& read, Module& module) {
  const SavedGame& g = read.game;
  const std::span<const uint8_t> terrain = read.terrainRead ? std::span<const uint8_t>(g.terrain) : std::span<const uint8_t>();
  // Without units the present stacks are left as they are, and false is returned because no
  // rebuilding took place.
  if (!read.unitsRead) {
    module.hexes.setMapTerrain(terrain);
    return false;
  }
  return rebuildStacks(module, g.units, terrain);
}

SavedGameBytes savedGameOfFile(std::vector<uint8_t> file, const Module& module) {
  // A saved game read whole before a marker is the binary game it is: the marker is part of
  // its playback record. So only a marker starting before the record counts, and the record,
  // most of a large game, is not searched.
  std::span<const uint8_t> searched(file);
  if (const SavedGameRead binary = readSavedGame<false>(file, module); !binary.stopped)
    searched = searched.first(std::min(searched.size(), binary.playbackAt + TEXT_SAVE_MARKER_SEARCHED - 1));
  if (findTextSave(searched) == TEXT_SAVE_ABSENT) return {std::move(file), false};
  return {decodeTextSave(file).decoded, true};
}

std::array<bool, PLAYER_SLOT_COUNT> cardLocationsHoldingCards(const SavedGameRead& read) {
  // Holders are tested against the number of slots before they index the roles, since the values
  // for cards in no one's hand share the same byte. Only decks that were read are searched. With
  // holders 1 and 3 and a card location in slot 3, only slot 3 is marked.
  std::array<bool, PLAYER_SLOT_COUNT> has{};
  if (read.olderLayout) return has;
  for (int d = 0; d < read.decksRead && d < DECK_COUNT; ++d)
    for (uint8_t holder : read.game.cardHolder[d])
      if (holder >= 2 && holder < PLAYER_SLOT_COUNT && read.game.roles[holder] == ROLE_CARD_LOCATION) has[holder] = true;
  return has;
}

}  // namespace brx
