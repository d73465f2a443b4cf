/*
 * Keeps saved and loaded games as numbered files in one folder per module and set of players, with
 * a text index of one tab-separated line per game. keepInHistory works out the folder from the
 * player's present state, reads the index back, drops a game whose hash is listed there, then
 * writes the game file and after it the index line. The index is the only state between calls, so
 * the line it writes and the fields parseHistoryIndex expects must change together.
 */
#include "player/history/game_history.h"

#include <sodium.h>

#include <array>
#include <charconv>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>

#include "platform/file_io.h"
#include "platform/host.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "resources/shared_texts.h"

namespace brx {

namespace {

// Far beyond any game, and far from the ends of an int.
constexpr int64_t MAX_TURNS = 999999;
constexpr const char* HISTORY_NOT_WRITTEN = "The game could not be kept in the game history folder:\r\n";

// Letters, digits, blanks, '-' and '_' stay; every other byte becomes '_'.
std::string safeName(std::string_view text) {
  std::string out;
  for (const char c : text) {
    const auto b = static_cast<unsigned char>(c);
    // Bytes are judged singly, so a two-byte UTF-8 letter gives two '_', and "../../etc" becomes
    // "______etc".
    const bool keep = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z') || b == ' ' ||
                      b == '-' || b == '_';
    out += keep ? c : '_';
  }
  // Blanks at either end make names that look alike.
  const size_t first = out.find_first_not_of(' ');
  // Nothing but blanks counts as no name: historyFolderOf then uses "Module" for the title or
  // leaves the player out.
  if (first == std::string::npos) return "";
  return out.substr(first, out.find_last_not_of(' ') - first + 1);
}

std::string hexOf(std::span<const uint8_t> bytes) {
  static constexpr char HEX[] = "0123456789abcdef";
  std::string out;
  for (const uint8_t b : bytes) {
    // High half first, so 0x5a gives "5a".
    out += HEX[b >> 4];
    out += HEX[b & 15];
  }
  return out;
}

// An unkeyed BLAKE2b digest of 16 bytes, so 32 hex digits; equal bytes give the same text in every
// run, which lets it be compared with the index.
std::string gameHash(std::span<const uint8_t> game) {
  std::array<uint8_t, 16> digest{};
  crypto_generichash(digest.data(), digest.size(), game.data(), game.size(), nullptr, 0);
  return hexOf(digest);
}

// Tabs and line ends would break the index's line.
std::string oneField(std::string text) {
  // The cast matters where char is signed: UTF-8 bytes from 128 up would be negative there and
  // turn into blanks.
  for (char& c : text)
    if (static_cast<unsigned char>(c) < 32) c = ' ';
  return text;
}

// Both the folder's name and the movers rest on this test; letting in another role would rename
// folders, and histories already kept would no longer be found.
bool isPlayingSlot(const PlayerSlot& slot) {
  return slot.role == PlayerRole::Player || slot.role == PlayerRole::GameMaster;
}

// A saved game's move is the one at the keyboard; a loaded one's the others'.
std::string moverOf(const Player& player, HistoryEvent event) {
  const PlayerSlot* me = player.players.slot(player.state.viewer);
  if (event == HistoryEvent::Saved) return me ? me->nameText() : "";
  std::string others;
  for (const PlayerSlot& slot : player.players.slots) {
    // The viewer's slot is told by its address, so another player of the same name is still
    // listed; without a viewer's slot all playing names are.
    if (!isPlayingSlot(slot) || &slot == me) continue;
    if (!others.empty()) others += ", ";
    others += slot.nameText();
  }
  return others;
}

// The whole field must be a number: "12x", " 12", an empty field and a value too large for 64 bits
// all give nullopt.
std::optional<int64_t> number(std::string_view text) {
  int64_t value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

// Splits at no more than count - 1 tabs, so the last piece keeps any further ones: with 6, a mover
// "Bob\twith\ttabs" stays whole. A short line gives fewer pieces. The views point into the
// caller's text, which must outlive them.
std::vector<std::string_view> fields(std::string_view line, size_t count) {
  std::vector<std::string_view> out;
  while (out.size() + 1 < count) {
    const size_t tab = line.find('\t');
    if (tab == std::string_view::npos) break;
    out.push_back(line.substr(0, tab));
    line.remove_prefix(tab + 1);
  }
  out.push_back(line);
  return out;
}

}  // namespace

// These words go into the index, and parseHistoryIndex accepts no others.
const char* historyEventName(HistoryEvent event) { return event == HistoryEvent::Saved ? "saved" : "loaded"; }

std::string historyFolderOf(const Player& player) {
  std::string name = safeName(player.module.moduleTitle);
  if (name.empty()) name = "Module";
  name += " " + hexOf(player.module.ModuleId);
  std::string names;
  // Names follow slot order, as in "test 545301 - Ann, Bob"; a renamed or reordered player
  // therefore leads to another folder.
  for (const PlayerSlot& slot : player.players.slots) {
    if (!isPlayingSlot(slot)) continue;
    const std::string one = safeName(slot.nameText());
    if (one.empty()) continue;
    names += names.empty() ? " - " : ", ";
    names += one;
  }
  name += names.empty() ? " - no players" : names;
  // Names of at most 14 characters keep this well under any file system's limit.
  return programFolder(player) + HISTORY_FOLDER + "/" + name + "/";
}

std::vector<HistoryEntry> parseHistoryIndex(std::string_view text, const std::string& folder) {
  std::vector<HistoryEntry> entries;
  size_t at = 0;
  while (at < text.size()) {
    size_t end = text.find('\n', at);
    // A last line without a line end is read too; at then passes the end of the text and the loop
    // stops.
    if (end == std::string_view::npos) end = text.size();
    const std::string_view line = text.substr(at, end - at);
    at = end + 1;
    // number, event, seconds, hash, file, mover
    const std::vector<std::string_view> f = fields(line, 6);
    if (f.size() != 6) continue;
    const std::optional<int64_t> n = number(f[0]), when = number(f[2]);
    // The upper bound keeps both the cast to int and the next number in keepInHistory from
    // overflowing.
    if (!n || *n < 1 || *n > MAX_TURNS || !when || (f[1] != "saved" && f[1] != "loaded")) continue;
    // The file is a bare name inside the folder: an index never leads outside it.
    if (f[4].empty() || f[4].find('/') != std::string_view::npos || f[4] == "." || f[4] == "..") continue;
    HistoryEntry e;
    e.number = static_cast<int>(*n);
    e.event = f[1] == "saved" ? HistoryEvent::Saved : HistoryEvent::Loaded;
    e.when = *when;
    e.hash = std::string(f[3]);
    e.path = folder + std::string(f[4]);
    e.mover = std::string(f[5]);
    entries.push_back(std::move(e));
  }
  return entries;
}

std::vector<HistoryEntry> readHistory(const std::string& folder) {
  const std::optional<FileBytes> index = readFile(folder + HISTORY_INDEX);
  // An index that cannot be read counts as an empty history, so numbering starts at 1.
  if (!index) return {};
  return parseHistoryIndex({reinterpret_cast<const char*>(index->data()), index->size()}, folder);
}

void keepInHistory(Player& player, std::span<const uint8_t> game, HistoryEvent event) {
  if (game.empty()) return;
  // A game of one's own loaded again is no move of the opponent's, as the turn question
  // and the dice tell it.
  if (event == HistoryEvent::Loaded && player.loadedOwnSave) event = HistoryEvent::Saved;
  const std::string folder = historyFolderOf(player);
  const std::string hash = gameHash(game);
  // Every listed game is compared, not just the newest, so an old turn loaded again adds nothing.
  const std::vector<HistoryEntry> kept = readHistory(folder);
  for (const HistoryEntry& e : kept)
    if (e.hash == hash) return;

  // Counts on from the last readable line, not from the number of lines: after entries 1 and 5
  // comes 6.
  const int number = kept.empty() ? 1 : kept.back().number + 1;
  char fileName[32];
  // Four digits are a minimum: 7 gives turn-0007.kzs, 12345 gives turn-12345.kzs.
  std::snprintf(fileName, sizeof fileName, "turn-%04d.kzs", number);
  std::error_code ec;
  std::filesystem::create_directories(folder, ec);
  // The game goes first, so a failed write leaves no index line naming it. A folder that exists
  // already is no error here.
  bool ok = !ec && writeFileReplacing(folder + fileName, game) == WriteResult::Ok;
  if (ok) {
    const std::string line = std::to_string(number) + '\t' + historyEventName(event) + '\t' +
                             std::to_string(player.host.clock().wallSeconds()) + '\t' + hash + '\t' + fileName + '\t' +
                             oneField(moverOf(player, event)) + '\n';
    ok = appendToFile(folder + HISTORY_INDEX, {reinterpret_cast<const uint8_t*>(line.data()), line.size()}) ==
         WriteResult::Ok;
  }
  if (ok) return;
  player.host.messageBox(HISTORY_NOT_WRITTEN + folder, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
  if (player.window) player.window->mapNoLongerPainted();
}

}  // namespace brx
