#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "common/module_model.h"
#include "platform/file_io.h"
#include "player/core/card_state.h"
#include "player/core/player_slots.h"

namespace brx {

// Versions of the saved game. Stored in files: do not change.
inline constexpr int SAVED_GAME_VERSION = 122;
inline constexpr int SAVED_GAME_LAST_OLDER_LAYOUT = 119;

inline constexpr int PLAYER_NAME_BYTES = 15;
inline constexpr int PASSWORD_RECORD_BYTES = 10;

inline constexpr uint8_t ROLE_CARD_LOCATION = 2;

// Sizes of the layout's blocks.
inline constexpr size_t SAVED_HEADER_BYTES = 9;
inline constexpr size_t SAVED_PLAYERS_BYTES = 11 + PLAYER_SLOT_COUNT * PLAYER_NAME_BYTES +
                                              PLAYER_SLOT_COUNT * PASSWORD_RECORD_BYTES + DECK_COUNT;  // offsets 9..239
inline constexpr size_t SAVED_UNIT_BYTES = 15;
inline constexpr size_t OLDER_VALUES_BYTES = 9;
inline constexpr size_t OLDER_UNIT_BYTES = 10;

// The content of a saved game file.
struct SavedGame {
  std::array<uint8_t, 3> moduleId{};
  int version = SAVED_GAME_VERSION;
  int unitCount = 0;
  uint8_t reserved6 = 0;  // kept from load to save, otherwise unused
  uint8_t reserved8 = 0;
  uint8_t setupStage = 0;
  int gameValue = 0;  // carried unchanged, given no meaning
  uint8_t pendingDeclarations = 0;
  std::array<uint8_t, PLAYER_SLOT_COUNT> roles{};
  std::array<std::array<uint8_t, PLAYER_NAME_BYTES>, PLAYER_SLOT_COUNT> names{};
  std::array<std::array<uint8_t, PASSWORD_RECORD_BYTES>, PLAYER_SLOT_COUNT> passwords{};
  std::array<uint8_t, DECK_COUNT> deckSizes{};
  std::array<std::vector<uint8_t>, DECK_COUNT> cardHolder;  // deckSizes[d] bytes each
  int columns = 0;  // the module's; not stored in the file
  int rows = 0;
  std::vector<uint8_t> terrain;   // rows x columns, row by row from (1, 1)
  std::vector<UnitState> units;   // 0..unitCount; entry 0 unused
  std::vector<uint8_t> playback;  // the playback record, byte for byte

  bool operator==(const SavedGame&) const = default;
};

// The file's bytes in the current layout. Short card holder, terrain or unit tables are
// written padded (cards in their deck, terrain 0, units as a new module has them).
std::vector<uint8_t> encodeSavedGame(const SavedGame& game);

// What a load reads, how far it got and what to show. Blocks are read whole: a block cut
// short is not taken over, the ones before it are.
struct SavedGameRead {
  SavedGame game;
  std::vector<int> messages;       // numbered messages, in the order to show them
  bool unitCountRefused = false;   // message 12: the Load command ends at once
  bool stopped = false;            // the load stopped early (10, 12 or 33)
  bool olderLayout = false;        // version 0..119
  // Which parts of `game` hold what the file says (older layout: the text's defaults for
  // roles, setupStage and cards; names, passwords and terrain are then not read).
  bool headerRead = false;         // setupStage
  bool valuesRead = false;         // gameValue, pendingDeclarations
  bool rolesRead = false;
  bool namesRead = false;          // names and passwords
  int decksRead = 0;               // cardHolder of decks 0..decksRead-1
  bool terrainRead = false;
  bool unitsRead = false;
  bool playbackRead = false;       // the playback record replaces pb.tmp
  size_t playbackAt = 0;           // where the playback record starts in the bytes, once read
};

// Reads a saved game against the loaded module with every check of the loader in its
// order: unit count (12), module identity (15), version (13/14), deck sizes (33), short
// reads (10).
SavedGameRead decodeSavedGame(std::span<const uint8_t> bytes, const Module& module);

// The bytes of the saved game a file holds: the text save in it decoded (`fromText`), or
// the file itself. A binary game of this module whose playback record merely quotes the
// text save's marker is the binary game it is.
struct SavedGameBytes {
  FileBytes bytes;
  bool fromText = false;
};
SavedGameBytes savedGameOfFile(FileBytes file, const Module& module);
inline SavedGameBytes savedGameOfFile(std::span<const uint8_t> file, const Module& module) {
  return savedGameOfFile(FileBytes(file.begin(), file.end()), module);
}

// The message the version byte asks for (13 earlier, 14 later), or 0.
int versionMessage(int version);

// A saved game of the module's present position: identity, sizes, deck sizes (all cards in
// their deck), terrain and units. Players, cards and the playback record are the caller's.
SavedGame captureSavedGame(const Module& module);
void captureUnits(const Module& module, SavedGame& game);
void captureTerrain(const Module& module, SavedGame& game);

// What the read took over of the position (terrain and units) into the module; when the
// units were read, the stacks are then rebuilt and repaired. Returns whether a repair was
// made (the caller shows STACK_REPAIR_TEXT).
bool applySavedGame(const SavedGameRead& read, Module& module);

// The slots 2..7 whose role is card location and that hold a card, from the decks read.
std::array<bool, PLAYER_SLOT_COUNT> cardLocationsHoldingCards(const SavedGameRead& read);

}  // namespace brx
