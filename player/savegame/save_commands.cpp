#include "player/savegame/save_commands.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <filesystem>
#include <optional>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/host.h"
#include "player/core/dice_turn.h"
#include "player/core/file_choice.h"
#include "player/core/playback_recorder.h"
#include "player/core/program_files.h"
#include "player/players/players_dialogs.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/stack_repair.h"
#include "player/savegame/text_save.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/history/game_history.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

constexpr const char* SAVED_GAMES_FILTER = "BRX Saved Games(*.kzs)";
constexpr const char* TEXT_SAVES_FILTER = "BRX Saved Games(*.txt)";
constexpr const char* ENCODED_TEXT_FILTER = "Encoded text file(*.txt)";
constexpr const char* ALL_FILES_FILTER = "All Files";

// The name the user chose, without its folder and its extension: what the caption shows.
std::string titleOf(const std::string& path) { return std::filesystem::path(path).stem().string(); }

// For module "test" and the file "turn 3.kzs" the caption becomes "test: turn 3", the form
// moveMailSubject takes apart again.
void setGameCaption(Player& player, GameWindow& window, const std::string& chosen) {
  window.showCaption(player.module.moduleTitle + ": " + titleOf(chosen));
}

// Says nothing on success. A caller may ignore the result when a failed write should be reported
// but not end its work.
bool reportWrite(Player& player, WriteResult result) {
  if (result == WriteResult::OpenFailed) showMessage(player, MSG_COULD_NOT_OPEN);
  if (result == WriteResult::WriteFailed) showMessage(player, MSG_WRITE_ERROR);
  return result == WriteResult::Ok;
}

// The writer: the name rule, the overwrite question for the file the user gets, then the
// whole file written beside the old one before it takes its place. True when written.
bool writeSavedGame(Player& player, const std::string& chosen, bool textForm) {
  std::string target = savedGameName(chosen);
  if (textForm) target.replace(target.size() - 3, 3, "txt");
  if (fileExists(target)) {
    const MessageAnswer answer =
        player.host.messageBox(OVERWRITE_QUESTION, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::YesNo);
    if (player.window) player.window->mapNoLongerPainted();
    if (answer != MessageAnswer::Yes) return false;
  }
  const WaitCursor wait(player.host);
  const std::vector<uint8_t> bytes = savedGameBytes(player);
  WriteResult result;
  if (textForm) {
    const std::string text = encodeTextSave(bytes);
    result = writeFileReplacing(target, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
  } else {
    result = writeFileReplacing(target, bytes);
  }
  if (!reportWrite(player, result)) return false;
  player.state.savedFlag = true;
  player.state.gameFile = target;
  keepInHistory(player, bytes, HistoryEvent::Saved);
  rememberSave(player, bytes);
  return true;
}

void save(Player& player, GameWindow& window, bool textForm) {
  if (textForm) showPrompt(player, PROMPT_INTERNET_SAVE);
  const std::string chosen =
      textForm ? chooseFile(player, true, {{TEXT_SAVES_FILTER, "*.txt"}, {ALL_FILES_FILTER, "*.*"}})
               : chooseFile(player, true, {{SAVED_GAMES_FILTER, "*.kzs"}, {ALL_FILES_FILTER, "*.*"}});
  if (chosen.empty()) return;
  if (writeSavedGame(player, chosen, textForm)) player.recorder.appendMarker(record::GAME_SAVED);
  setGameCaption(player, window, chosen);
}

// The players, cards and carried values of a read, as far as the file held them.
void takeOverPlayers(Player& player, const SavedGameRead& read) {
  const SavedGame& g = read.game;
  Players& players = player.players;
  // Each group of values has its own flag. A file that ends early therefore replaces only what it
  // contained, and the rest of the running game stays.
  if (read.headerRead) players.setupStage = g.setupStage;
  if (read.valuesRead) {
    player.gameValue = g.gameValue;
    player.pendingDeclarations = g.pendingDeclarations;
  }
  for (int s = 0; s < PLAYER_SLOT_COUNT; ++s) {
    PlayerSlot& slot = players.slots[static_cast<size_t>(s)];
    if (read.rolesRead) slot.role = static_cast<PlayerRole>(g.roles[static_cast<size_t>(s)]);
    if (!read.namesRead) continue;
    std::memcpy(slot.name.data(), g.names[static_cast<size_t>(s)].data(), PLAYER_NAME_LENGTH);
    // The last byte is the terminator whatever the file says.
    slot.name.back() = 0;
    std::memcpy(slot.password.bytes.data(), g.passwords[static_cast<size_t>(s)].data(), PASSWORD_RECORD_LENGTH);
  }
  // Bounded by both counts: with decksRead at 3, decks 0 to 2 get new holders and the later ones
  // keep theirs.
  for (int d = 0; d < read.decksRead && d < DECK_COUNT; ++d)
    player.cards.cardHolder[static_cast<size_t>(d)] = g.cardHolder[static_cast<size_t>(d)];
  if (read.headerRead) player.cards.locationHasCards = cardLocationsHoldingCards(read);
}

// A failed write is shown to the user, but the load carries on, with units and players already
// replaced.
void replacePlayback(Player& player, std::span<const uint8_t> record) {
  reportWrite(player, writeFileReplacing(playbackPath(player), record));
}

}  // namespace

void rememberSave(Player& player, std::span<const uint8_t> game) {
  const SavedGameRead read = decodeSavedGame(game, player.module);
  rememberTurnSave(player, game, read.playbackRead ? read.playbackAt : game.size());
}

std::string savedGameName(const std::string& chosen) { return withExtension(chosen, "kzs"); }

std::vector<uint8_t> savedGameBytes(const Player& player) {
  const Module& m = player.module;
  SavedGame g = captureSavedGame(m);
  const Players& players = player.players;
  g.setupStage = players.setupStage;
  g.gameValue = player.gameValue;
  g.pendingDeclarations = player.pendingDeclarations;
  for (int s = 0; s < PLAYER_SLOT_COUNT; ++s) {
    const PlayerSlot& slot = players.slots[static_cast<size_t>(s)];
    g.roles[static_cast<size_t>(s)] = static_cast<uint8_t>(slot.role);
    std::memcpy(g.names[static_cast<size_t>(s)].data(), slot.name.data(), PLAYER_NAME_LENGTH);
    std::memcpy(g.passwords[static_cast<size_t>(s)].data(), slot.password.bytes.data(), PASSWORD_RECORD_LENGTH);
  }
  for (int d = 0; d < DECK_COUNT; ++d) g.cardHolder[static_cast<size_t>(d)] = player.cards.cardHolder[static_cast<size_t>(d)];
  // A missing record leaves the file ending after the units.
  if (std::optional<FileBytes> record = readFile(playbackPath(player)); record && !player.playbackStale)
    g.playback.assign(record->begin(), record->end());
  // A roll whose append failed travels all the same.
  g.playback.insert(g.playback.end(), player.unwrittenRecords.begin(), player.unwrittenRecords.end());
  return encodeSavedGame(g);
}

void saveNormal(Player& player, GameWindow& window) { save(player, window, false); }

void saveInternetEncoded(Player& player, GameWindow& window) { save(player, window, true); }

LoadResult runLoader(Player& player, const std::string& path, std::vector<uint8_t>* game) {
  std::optional<FileBytes> file = readFile(path);
  if (!file) {
    showMessage(player, MSG_PARSE_FAILED);
    return LoadResult::Stopped;
  }
  const WaitCursor wait(player.host);

  // A text save is decoded in memory; the decode file beside it holds the bytes while the
  // load runs and goes afterwards, whatever happened.
  SavedGameBytes saved = savedGameOfFile(std::move(*file), player.module);
  file.reset();
  std::optional<std::string> decodeFile;
  if (saved.fromText) {
    if (saved.bytes.empty()) {
      showMessage(player, MSG_DECODE_FAILED);
      return LoadResult::Stopped;
    }
    decodeFile = decodeFilePath(path);
    reportWrite(player, writeFileReplacing(*decodeFile, saved.bytes));
  }

  const SavedGameRead read = decodeSavedGame(saved.bytes, player.module);
  FileBytes loaded = std::move(saved.bytes);
  saved.bytes = {};
  for (const int number : read.messages) showMessage(player, number);
  if (!read.headerRead) {
    // Refused for its number of units, or too short for a header: nothing was replaced,
    // so the game is as saved or unsaved as it was.
    if (decodeFile) removeFile(*decodeFile);
    return read.unitCountRefused ? LoadResult::Refused : LoadResult::Stopped;
  }

  player.state.savedFlag = true;
  takeOverPlayers(player, read);
  const bool repaired = applySavedGame(read, player.module);
  if (read.playbackRead) replacePlayback(player, read.game.playback);
  // A game without a record is nobody's turn saved here; the last game's answer must not stay.
  player.loadedOwnSave = false;
  if (read.playbackRead) {
    player.unwrittenRecords.clear();
    player.loadedOwnSave = beginTurnFrom(player, loaded, read.playbackAt);
  }
  if (decodeFile) removeFile(*decodeFile);
  if (game) game->assign(loaded.begin(), loaded.end());

  if (repaired) {
    player.host.messageBox(STACK_REPAIR_TEXT, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
    if (player.window) player.window->mapNoLongerPainted();
  }
  return read.stopped ? LoadResult::Stopped : LoadResult::Loaded;
}

void loadSavedGame(Player& player, GameWindow& window, const std::string& path) {
  std::vector<uint8_t> game;
  const LoadResult loaded = runLoader(player, path, &game);
  if (loaded == LoadResult::Refused) return;
  player.state.gameFile = path;
  setGameCaption(player, window, path);
  identifyPlayers(player, player.players, window.dialog());
  // After the identification, so that the history knows whose move came in.
  if (loaded == LoadResult::Loaded) keepInHistory(player, game, HistoryEvent::Loaded);
  GameState& s = player.state;
  window.listStack(player.module.cell(s.selCol, s.selRow).stackHead);
  window.redrawMap();
}

void loadSavedGame(Player& player, GameWindow& window) {
  const std::string chosen = chooseFile(
      player, false, {{SAVED_GAMES_FILTER, "*.kzs"}, {ENCODED_TEXT_FILTER, "*.txt"}, {ALL_FILES_FILTER, "*.*"}});
  if (chosen.empty()) return;
  loadSavedGame(player, window, chosen);
}

}  // namespace brx
