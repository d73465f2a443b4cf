/*
 * Checks the dice rolls recorded in a received saved game against rolls recomputed from the
 * previous one. The module is loaded first because decoding either save needs it; loadGame then
 * prepares both games for checkTurnRolls. runVerify prints a line per roll and a summary, and its
 * exit status follows the check's verdict.
 */
#include "tools/brx/verify_command.h"

#include <memory>
#include <optional>
#include <vector>

#include "common/module_file.h"
#include "player/combat/roll_check.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/text_save.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

// A saved game's bytes as the player loads them (a text save decoded) and its record.
struct LoadedGame {
  std::vector<uint8_t> bytes;
  // Stays empty when the playback part could not be read; the game is still accepted.
  std::vector<uint8_t> record;
};

// Returns nullopt once the reason has been written to err. Messages from decoding do not refuse a
// game by themselves; a refused unit count does.
std::optional<LoadedGame> loadGame(const std::string& path, const Module& module, std::ostream& err) {
  std::optional<std::vector<uint8_t>> bytes = readInput(path, playerMessageText(MSG_PARSE_FAILED), err);
  if (!bytes) return std::nullopt;
  TextSaveDecode text = decodeTextSave(*bytes);
  // Bytes that hold no text save are used as they are. A text save that is found but decodes to
  // nothing is an error.
  if (text.found) {
    if (text.decoded.empty()) {
      err << ERROR_PREFIX << path << ": " << playerMessageText(MSG_DECODE_FAILED) << '\n';
      return std::nullopt;
    }
    bytes = std::move(text.decoded);
  }
  const SavedGameRead read = decodeSavedGame(*bytes, module);
  for (const int number : read.messages)
    err << ERROR_PREFIX << path << ": message " << number << ": " << playerMessageText(number) << '\n';
  if (read.unitCountRefused) return std::nullopt;
  LoadedGame game;
  if (read.playbackRead) game.record = read.game.playback;
  // Moved only now, because decodeSavedGame above still needed the bytes.
  game.bytes = std::move(*bytes);
  return game;
}

// Joins the values with commas: 3 and 5 give "3, 5", and an empty list gives an empty text.
std::string numbers(const std::vector<int>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + std::to_string(values[i]);
  return text;
}

// Adds an "s" unless n is 1, so zero gives "0 rolls".
std::string plural(int n, const char* word) { return std::to_string(n) + " " + word + (n == 1 ? "" : "s"); }

}  // namespace

int runVerify(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  // Both options take a value. The password may be left out; the module is checked for below.
  static constexpr OptionSpec SPECS[] = {{"--module", true}, {"--password", true}};
  const ParsedArguments parsed = parseArguments(args, SPECS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 2)
    return usageError(self, err, "the previous saved game and the received one are needed");
  const std::optional<std::string> modulePath = parsed.value("--module");
  if (!modulePath || modulePath->empty()) return usageError(self, err, "the games' module is needed (--module)");

  if (refusedAsNotAFile(*modulePath, err)) return EXIT_FAILED;
  const ModuleReadResult moduleRead = readModuleFile(*modulePath);
  if (!moduleRead.ok) {
    err << ERROR_PREFIX << *modulePath << ": the module could not be loaded\n";
    return EXIT_FAILED;
  }
  const auto module = std::make_unique<Module>();
  buildModel(moduleRead.content, *module);
  const std::optional<LoadedGame> previous = loadGame(parsed.positionals[0], *module, err);
  if (!previous) return EXIT_FAILED;
  const std::optional<LoadedGame> received = loadGame(parsed.positionals[1], *module, err);
  if (!received) return EXIT_FAILED;

  // The previous game gives its bytes and its record, the received one just its record. Without a
  // password, encrypted rolls can come back as Unreadable.
  const TurnRollsCheck check =
      checkTurnRolls(previous->bytes, previous->record, received->record, parsed.value("--password"));
  if (check.recordRestarted)
    out << "The received record does not continue the previous game's record (was the recorder reset?): "
           "all its rolls are checked as rolls of this turn.\n";
  int matching = 0, wrong = 0, missing = 0, unread = 0;
  for (const RollCheck& r : check.rolls) {
    // The index counts from zero, the printed number from one.
    out << "roll " << r.index + 1 << " (" << plural(r.dice.dice, "die") << " of " << r.dice.sides << " sides): ";
    switch (r.result) {
      case RollCheck::Result::Matches:
        out << numbers(r.recorded) << " - matches";
        if (r.missingBefore > 0) out << ", but " << plural(r.missingBefore, "roll") << " before it are missing";
        ++matching;
        break;
      case RollCheck::Result::DoesNotMatch:
        out << numbers(r.recorded) << " - DOES NOT MATCH: the roll drawn here is " << numbers(r.expected);
        ++wrong;
        break;
      case RollCheck::Result::Unreadable:
        out << "not checked (an encrypted roll: give its --password)";
        ++unread;
        break;
    }
    // Counted for each result, although only the line of a matching roll mentions the gap before
    // it.
    missing += r.missingBefore;
    out << '\n';
  }
  // The summary still follows, with all its counts at zero.
  if (check.rolls.empty()) out << "No rolls in this turn.\n";
  out << plural(matching, "roll") << " match, " << wrong << " do not, " << missing << " missing, " << unread
      << " not checked.\n";
  if (wrong > 0)
    out << "Rolls made without loading the previous game first (a game's first turn) come from the clock "
           "and cannot be checked.\n";
  // Flushed before the test, so that a failure to write buffered text is noticed here. It then
  // decides the exit status, even if all rolls match.
  out.flush();
  if (!out) {
    err << ERROR_PREFIX << "the output could not be written\n";
    return EXIT_FAILED;
  }
  // A failed check gives the same status as a file that could not be loaded; the printed text
  // tells them apart.
  return check.allMatch() ? EXIT_OK : EXIT_FAILED;
}

}  // namespace brx::tool
