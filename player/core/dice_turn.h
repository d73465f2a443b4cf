#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

namespace brx {

struct Player;

// Fair dice. A roll's place in the stream is fixed by what the turn started from and the
// rolls recorded before it in the turn, never by anything the roller picks after seeing a
// number: each roll is derived from the seed of the game the turn started from (a first
// turn: from the module file), its place in the turn and the dice definition, so that the
// opponent, who sent that game, can recompute every recorded roll.
using TurnSeed = std::array<uint8_t, 32>;

// BLAKE2b-256 of the bytes.
TurnSeed turnSeedOf(std::span<const uint8_t> bytes);
// The seed of a turn that starts from a saved game: what the game holds of the play, its
// bytes up to its record (at `recordAt`) and the record without the GameSaved markers that
// every save appends, so that every save of one position gives the same rolls.
TurnSeed gameSeedOf(std::span<const uint8_t> game, size_t recordAt);
// The seed of a first turn, played from the module's own set-up.
TurnSeed moduleSeedOf(std::span<const uint8_t> moduleFile);
// A record without its GameSaved markers.
std::vector<uint8_t> playOfRecord(std::span<const uint8_t> record);

// The turn's dice after a load of `game` (its record at `recordAt`): a game this program
// saved during a turn, in any form, continues that turn's rolls where its record stands;
// any other game starts a new turn. What was saved is kept in a file of the program folder,
// so that a restart changes nothing. True when the game is such a save of this program
// folder's, false for a game from elsewhere (the opponent's).
bool beginTurnFrom(Player& player, std::span<const uint8_t> game, size_t recordAt);
// Remembers a save of the running turn for beginTurnFrom.
void rememberTurnSave(Player& player, std::span<const uint8_t> game, size_t recordAt);

// The seed of the running turn.
TurnSeed currentTurnSeed(Player& player);
}  // namespace brx
