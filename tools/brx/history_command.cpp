/*
 * Prints what a game's history folder holds: one line for each kept turn, or a single turn with
 * its rolls, comments and numbered playback items. Both commands check their arguments, open the
 * module in a ScratchGame and only then read the folder, because a kept game is summarized against
 * the open module. Wrong arguments end in a usage error, later failures in EXIT_FAILED after a
 * line on the error stream.
 */
#include "tools/brx/history_command.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "player/history/game_history.h"
#include "player/history_view/turn_summary.h"
#include "player/playback/playback_reader.h"
#include "tools/brx/arguments.h"
#include "tools/brx/scratch_game.h"

namespace brx::tool {

namespace {

// The folder's kept turns, after the module is open; nullopt after the error line.
std::optional<std::vector<HistoryEntry>> historyOf(std::string folder, std::ostream& err) {
  // The error_code form returns false for a bad path instead of throwing, so ec itself needs no
  // look.
  std::error_code ec;
  if (!std::filesystem::is_directory(folder, ec)) {
    err << ERROR_PREFIX << folder << ": not a history folder\n";
    return std::nullopt;
  }
  // An empty name has already been turned away as no directory, so back() has a character to read.
  if (folder.back() != '/') folder += '/';
  if (!fileExists(folder + HISTORY_INDEX)) {
    err << ERROR_PREFIX << folder << ": no " << HISTORY_INDEX << " in this folder: not a history folder\n";
    return std::nullopt;
  }
  return readHistory(folder);
}

// A file that cannot be read is not reported here but summarized as empty bytes.
TurnSummary summaryOf(const HistoryEntry& entry, const Module& module) {
  return summarizeTurn(toVector(readFile(entry.path).value_or(FileBytes{})), module);
}


}  // namespace

int runHistoryList(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--module", true}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1) return usageError(self, err, "give one history folder");
  const std::optional<std::string> modulePath = parsed.value("--module");
  if (!modulePath || modulePath->empty()) return usageError(self, err, "the game's module is needed (--module)");
  ScratchGame game;
  if (!game.ready(err) || !game.openModule(*modulePath, err)) return EXIT_FAILED;
  const std::optional<std::vector<HistoryEntry>> entries = historyOf(parsed.positionals[0], err);
  if (!entries) return EXIT_FAILED;
  for (const HistoryEntry& e : *entries)
    out << cp1252ToUtf8(historyLine(e, summaryOf(e, game.player().module))) << '\n';
  out << entries->size() << (entries->size() == 1 ? " turn kept.\n" : " turns kept.\n");
  return EXIT_OK;
}

int runHistoryShow(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--module", true}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 2) return usageError(self, err, "give the history folder and a turn number");
  const std::string& text = parsed.positionals[1];
  int number = 0;
  // The whole text must be the number: 12x stops short of the end, an empty text or one too large
  // for int sets ec, and 0 or -3 parse but fall below 1.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), number);
  if (ec != std::errc() || end != text.data() + text.size() || number < 1)
    return usageError(self, err, "the turn is a number from 1");
  const std::optional<std::string> modulePath = parsed.value("--module");
  if (!modulePath || modulePath->empty()) return usageError(self, err, "the game's module is needed (--module)");
  ScratchGame game;
  if (!game.ready(err) || !game.openModule(*modulePath, err)) return EXIT_FAILED;
  const std::optional<std::vector<HistoryEntry>> entries = historyOf(parsed.positionals[0], err);
  if (!entries) return EXIT_FAILED;
  for (const HistoryEntry& e : *entries) {
    // The turn is found by its own number, not by its place in the list.
    if (e.number != number) continue;
    const TurnSummary s = summaryOf(e, game.player().module);
    // Printed before the read check, so a turn that cannot be read still shows which file it is
    // in.
    out << cp1252ToUtf8(historyLine(e, s)) << '\n' << "File: " << e.path << '\n';
    if (!s.read) {
      err << ERROR_PREFIX << e.path << ": the kept game cannot be read against this module\n";
      return EXIT_FAILED;
    }
    for (const std::string& roll : s.rolls) out << "Roll: " << quotedText(roll) << '\n';
    for (const std::string& comment : s.comments) out << "Comment: " << quotedText(comment) << '\n';
    PlaybackReader reader(s.record);
    PlaybackItem item;
    size_t n = 0;
    while (reader.next(item)) out << ++n << ": " << describe(item) << '\n';
    return EXIT_OK;
  }
  // Reached only when no entry has the number; the count of kept turns helps the user pick
  // another.
  err << ERROR_PREFIX << parsed.positionals[0] << ": no turn " << number << " (" << entries->size() << " kept)\n";
  return EXIT_FAILED;
}

}  // namespace brx::tool
