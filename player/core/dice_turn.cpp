#include "player/core/dice_turn.h"

#include <sodium.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "platform/file_io.h"
#include "platform/small_file.h"
#include "player/core/playback_recorder.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "player/playback/playback_reader.h"

namespace brx {

namespace {

// Goes into every first turn's seed: changing it breaks `brx verify` for games already played.
constexpr std::string_view MODULE_CONTEXT = "BRX first turn v1";
// The saves of the turns played in this program folder: one line a saved game, its seed,
// the seed of the turn it belongs to, and that turn's roll offset.
constexpr const char* TURNS_FILE_NAME = "dice_turns.txt";
// The newest lines kept when the file grows past twice as many.
constexpr size_t TURNS_KEPT = 2000;
// A line is 131 bytes and a little: a larger file is damage, read as no saves and rewritten.
constexpr size_t TURNS_FILE_MAX = 2 * TURNS_KEPT * 160;

}  // namespace

TurnSeed turnSeedOf(std::span<const uint8_t> bytes) {
  TurnSeed seed{};
  crypto_generichash(seed.data(), seed.size(), bytes.data(), bytes.size(), nullptr, 0);
  return seed;
}

std::vector<uint8_t> playOfRecord(std::span<const uint8_t> record) {
  std::vector<uint8_t> play;
  play.reserve(record.size());
  PlaybackReader reader(record);
  size_t from = 0;
  for (PlaybackItem item; reader.next(item); from = reader.offset())
    if (item.kind != PlaybackItem::Kind::GameSaved)
      play.insert(play.end(), record.begin() + static_cast<std::ptrdiff_t>(from),
                  record.begin() + static_cast<std::ptrdiff_t>(reader.offset()));
  return play;
}

namespace {

struct GamePlay {
  TurnSeed seed{};
  int rolls = 0;  // the DieRoll records of its record
};

// The seed and the rolls of a game in one walk of its record. The hash streams: a load of
// the largest game hashes megabytes, and copies of them would cost as much again.
GamePlay playOfGame(std::span<const uint8_t> game, size_t recordAt) {
  recordAt = std::min(recordAt, game.size());
  GamePlay play;
  crypto_generichash_state state;
  crypto_generichash_init(&state, nullptr, 0, play.seed.size());
  crypto_generichash_update(&state, game.data(), recordAt);
  const std::span<const uint8_t> record = game.subspan(recordAt);
  PlaybackReader reader(record);
  size_t runFrom = 0, from = 0;
  for (PlaybackItem item; reader.next(item); from = reader.offset()) {
    play.rolls += item.kind == PlaybackItem::Kind::DieRoll;
    if (item.kind == PlaybackItem::Kind::GameSaved) {
      crypto_generichash_update(&state, record.data() + runFrom, from - runFrom);
      runFrom = reader.offset();
    }
  }
  crypto_generichash_update(&state, record.data() + runFrom, from - runFrom);
  crypto_generichash_final(&state, play.seed.data(), play.seed.size());
  return play;
}

}  // namespace

TurnSeed gameSeedOf(std::span<const uint8_t> game, size_t recordAt) { return playOfGame(game, recordAt).seed; }

TurnSeed moduleSeedOf(std::span<const uint8_t> moduleFile) {
  std::vector<uint8_t> bytes(MODULE_CONTEXT.begin(), MODULE_CONTEXT.end());
  bytes.insert(bytes.end(), moduleFile.begin(), moduleFile.end());
  return turnSeedOf(bytes);
}

namespace {

std::string hexOf(const TurnSeed& seed) {
  static constexpr char DIGITS[] = "0123456789abcdef";
  std::string text;
  for (const uint8_t b : seed) {
    text += DIGITS[b >> 4];
    text += DIGITS[b & 15];
  }
  return text;
}

std::optional<TurnSeed> seedOfHex(std::string_view text) {
  TurnSeed seed{};
  if (text.size() != seed.size() * 2) return std::nullopt;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const int v = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
    if (v < 0) return std::nullopt;
    seed[i / 2] = static_cast<uint8_t>(seed[i / 2] << 4 | v);
  }
  return seed;
}

struct TurnSave {
  TurnSeed game{};
  TurnSeed turn{};
  int offset = 0;
};

std::string turnsPath(const Player& player) { return programFolder(player) + TURNS_FILE_NAME; }

std::vector<TurnSave> readTurnSaves(const Player& player) {
  std::vector<TurnSave> saves;
  const std::vector<uint8_t> file =
      readSmallFile(turnsPath(player), TURNS_FILE_MAX).bytes.value_or(std::vector<uint8_t>{});
  const std::string_view text(reinterpret_cast<const char*>(file.data()), file.size());
  for (size_t at = 0; at < text.size();) {
    size_t end = text.find('\n', at);
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // A damaged line is no save.
    if (line.size() < 131 || line[64] != ' ' || line[129] != ' ') continue;
    const std::optional<TurnSeed> game = seedOfHex(line.substr(0, 64)), turn = seedOfHex(line.substr(65, 64));
    const std::string offset(line.substr(130));
    char* rest = nullptr;
    const long value = std::strtol(offset.c_str(), &rest, 10);
    if (!game || !turn || rest == offset.c_str() || *rest != 0 || value < -(1L << 30) || value > (1L << 30)) continue;
    saves.push_back({*game, *turn, static_cast<int>(value)});
  }
  return saves;
}

std::string lineOf(const TurnSave& save) {
  return hexOf(save.game) + ' ' + hexOf(save.turn) + ' ' + std::to_string(save.offset) + '\n';
}

void keepTurnSave(Player& player, const TurnSave& save) {
  const std::string line = lineOf(save);
  std::vector<TurnSave> saves = readTurnSaves(player);
  std::error_code error;
  const uintmax_t size = std::filesystem::file_size(turnsPath(player), error);
  if (saves.size() < 2 * TURNS_KEPT && (error || size + line.size() <= TURNS_FILE_MAX)) {
    appendToFile(turnsPath(player), {reinterpret_cast<const uint8_t*>(line.data()), line.size()});
    return;
  }
  std::string text;
  for (size_t i = saves.size() - std::min(saves.size(), TURNS_KEPT); i < saves.size(); ++i) text += lineOf(saves[i]);
  text += line;
  writeFileReplacing(turnsPath(player), {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace

bool beginTurnFrom(Player& player, std::span<const uint8_t> game, size_t recordAt) {
  const GamePlay play = playOfGame(game, recordAt);
  const TurnSeed& seed = play.seed;
  const std::vector<TurnSave> saves = readTurnSaves(player);
  // The newest save of the same play wins: the same game may start one turn and end another.
  for (auto it = saves.rbegin(); it != saves.rend(); ++it)
    if (it->game == seed) {
      player.turnSeed = it->turn;
      player.turnSeedKnown = true;
      player.turnRollOffset = it->offset;
      return true;
    }
  player.turnSeed = seed;
  player.turnSeedKnown = true;
  player.turnRollOffset = -play.rolls;
  return false;
}

void rememberTurnSave(Player& player, std::span<const uint8_t> game, size_t recordAt) {
  keepTurnSave(player, {gameSeedOf(game, recordAt), currentTurnSeed(player), player.turnRollOffset});
}

TurnSeed currentTurnSeed(Player& player) {
  if (!player.turnSeedKnown) {
    player.turnSeed = moduleSeedOf(readFile(player.module.modulePath).value_or(FileBytes{}));
    player.turnSeedKnown = true;
    player.turnRollOffset = 0;
  }
  return player.turnSeed;
}

}  // namespace brx
