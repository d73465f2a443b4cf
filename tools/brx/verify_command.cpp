/*
 * Checks the dice rolls recorded in a received saved game against those that would be drawn from
 * the game its turn started from. That start is either the previous saved game or, on a first
 * turn, the module's own set-up; both are brought to the same LoadedGame form. splitTurn uses the
 * records and units to find where the turn begins, and checkTurnRolls then draws the rolls again
 * from the start's seed. The report goes to out and load errors to err, while the exit status sums
 * up the verdict.
 */
#include "tools/brx/verify_command.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <vector>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "player/combat/roll_check.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/text_save.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

// Returned when the turn could be placed and no check failed, but something stayed unchecked, so
// that a calling script does not take it for a full pass.
constexpr int EXIT_UNCHECKED = 3;

constexpr std::string_view LIMITS =
    "What this proves: every roll listed as matching is the one the program drew at its place in the turn, "
    "from the game the turn started from; a roll changed, forged, deleted or moved among the rolls does not "
    "match. What it cannot show: rolls the player saw ahead (rolled, then reloaded an earlier save) and so "
    "could spend on the attack he liked, the last rolls of a turn dropped that way, or a roll moved to another "
    "combat by the records before it.\n";

// A saved game as the player loads it (a text save decoded): its record, its units and the
// seed of a turn that starts from it.
struct LoadedGame {
  // The playback bytes of the saved game; empty for a start made from the module.
  std::vector<uint8_t> record;
  std::vector<UnitState> units;
  TurnSeed seed{};
};

// Returns nullopt after any failure that makes the game useless for the comparison. Messages from
// the decoder are printed but do not by themselves stop the load.
std::optional<LoadedGame> loadGame(const std::string& path, const Module& module, std::ostream& err) {
  std::optional<FileBytes> bytes = readInput(path, playerMessageText(MSG_PARSE_FAILED), err);
  if (!bytes) return std::nullopt;
  TextSaveDecode text = decodeTextSave(*bytes);
  if (text.found) {
    // The file was recognised as a text save but yielded no bytes. That is an error of its own and
    // must not fall through to the binary decoder.
    if (text.decoded.empty()) {
      err << ERROR_PREFIX << path << ": " << playerMessageText(MSG_DECODE_FAILED) << '\n';
      return std::nullopt;
    }
    // From here on bytes holds the binary form for both kinds of file, so the decoding and the
    // seed below work on the same data.
    bytes = FileBytes(text.decoded.begin(), text.decoded.end());
  }
  const SavedGameRead read = decodeSavedGame(*bytes, module);
  for (const int number : read.messages)
    err << ERROR_PREFIX << path << ": message " << number << ": " << playerMessageText(number) << '\n';
  if (read.unitCountRefused) return std::nullopt;
  // splitTurn compares both units and records, so a game with only one of them is of no use here.
  if (!read.unitsRead || !read.playbackRead) {
    err << ERROR_PREFIX << path << ": the saved game is cut short: its units and record cannot be compared\n";
    return std::nullopt;
  }
  LoadedGame game;
  game.record = read.game.playback;
  game.units = read.game.units;
  // playbackAt was found in these decoded bytes, so the seed must be taken from them and not from
  // the text file as read.
  game.seed = gameSeedOf(*bytes, read.playbackAt);
  return game;
}

// A first turn starts from the module's own set-up.
LoadedGame moduleStart(std::span<const uint8_t> moduleFile, const Module& module) {
  LoadedGame game;
  // Units are numbered from 1, so a module with 40 units needs 41 entries and entry 0 keeps its
  // default state. The record stays empty, because nothing has been played yet.
  game.units.resize(static_cast<size_t>(module.unitCount) + 1);
  for (int n = 1; n <= module.unitCount; ++n) game.units[static_cast<size_t>(n)] = module.unit(n);
  game.seed = moduleSeedOf(moduleFile);
  return game;
}

// Joins with a comma before each value but the first: 3, 5 and 1 become "3, 5, 1", and an empty
// list gives an empty text.
std::string numbers(const std::vector<int>& values) {
  std::string text;
  for (size_t i = 0; i < values.size(); ++i) text += (i ? ", " : "") + std::to_string(values[i]);
  return text;
}

// Only exactly 1 takes the singular: 1 gives "1 die", while 0 gives "0 dice".
std::string plural(int n, const char* one, const char* many) { return std::to_string(n) + " " + (n == 1 ? one : many); }

// One line, control bytes shown as blanks.
std::string oneLine(const std::string& text) {
  std::string line;
  // Where char is signed, bytes from 128 up are negative and would be blanked too without the
  // cast, spoiling accented or UTF-8 text. A line break in the comment becomes a blank, so it
  // cannot pass for a new line of the report.
  for (const char c : text) line += static_cast<unsigned char>(c) < 32 ? ' ' : c;
  return line;
}

// What the comparison found about where the turn starts; false when the rolls cannot be
// placed in a turn that PREVIOUS started.
bool explainStart(const TurnSplit& split, const std::string& previous, bool firstTurn, std::ostream& out) {
  // The phrase is worded to fit the sentences below for both kinds of start, so the later cases
  // need no separate text for a first turn.
  const std::string sent = firstTurn ? "the module's set-up" : "PREVIOUS (" + previous + ")";
  switch (split.start) {
    case TurnStart::ContinuesRecord:
      if (firstTurn) {
        out << "Compared: the rolls of the received record, a first turn from the module's set-up, with the dice "
               "drawn from the module file.\n";
        return true;
      }
      out << "Compared: the received turn, " << plural(static_cast<int>(split.recordsBefore), "record", "records")
          << " after the record of " << sent << ", with the dice drawn from " << sent
          << " (save markers left out).\n";
      return true;
    case TurnStart::ResetAtTurnStart:
      out << "Compared: the received record, reset when the turn began at the position of " << sent
          << ", with the dice drawn from " << sent << ".\n";
      return true;
    case TurnStart::RecordDiffers:
      // The two numbers show where the records part: with 12 in common out of 20, the text says
      // they part after record 12 of its 20.
      out << sent << " is not a game the opponent could have loaded: its record and the received one part after "
          << "record " << split.commonRecords << " of its " << split.recordsBefore << ". Likely it is another save "
          << "of the game than the one sent (one made after more moves, or before the last ones), or the records "
          << "before the turn were changed.\n";
      return false;
    case TurnStart::StartDiffers:
      out << "The received record starts neither where the record of " << sent << " starts nor at its position: "
          << "the opponent reset the recorder after making moves in his turn (what he did before the reset, "
          << "rolls too, is not in the record), or " << sent << " is not the game his turn started from.\n";
      return false;
  }
  // Each case above returns, so this is reached only by a value outside the enumerators; it counts
  // as not placed.
  return false;
}

}  // namespace

int runVerify(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--module", true}, {"--password", true}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  // One file means a first turn, two mean the previous game and then the received one.
  if (parsed.positionals.empty() || parsed.positionals.size() > 2)
    return usageError(self, err, "the previous saved game (none for a first turn) and the received one are needed");
  const std::optional<std::string> modulePath = parsed.value("--module");
  if (!modulePath || modulePath->empty()) return usageError(self, err, "the games' module is needed (--module)");

  if (refusedAsNotAFile(*modulePath, err)) return EXIT_FAILED;
  // The raw bytes are kept beside the parsed module because moduleStart takes a first turn's seed
  // from the file itself.
  const std::optional<FileBytes> moduleFile = readFile(*modulePath);
  const ModuleReadResult moduleRead = moduleFile ? readModuleFile(*modulePath) : ModuleReadResult{};
  if (!moduleFile || !moduleRead.ok) {
    err << ERROR_PREFIX << *modulePath << ": the module could not be loaded\n";
    return EXIT_FAILED;
  }
  const auto module = std::make_unique<Module>();
  buildModel(moduleRead.content, *module);
  const bool firstTurn = parsed.positionals.size() == 1;
  std::optional<LoadedGame> previous;
  if (firstTurn)
    previous = moduleStart(*moduleFile, *module);
  else
    previous = loadGame(parsed.positionals[0], *module, err);
  // Only loadGame can leave this empty, and it has already written the reason.
  if (!previous) return EXIT_FAILED;
  // The received game is the last argument in both forms: the only one on a first turn, the second
  // otherwise.
  const std::optional<LoadedGame> received = loadGame(parsed.positionals.back(), *module, err);
  if (!received) return EXIT_FAILED;

  const TurnSplit split = splitTurn(previous->record, previous->units, received->record, received->units);
  const bool placed = explainStart(split, firstTurn ? std::string() : parsed.positionals[0], firstTurn, out);
  // The rolls are checked even if the turn could not be placed. They are still listed, but accuse
  // then softens the wording and the exit status is a failure.
  const TurnRollsCheck check = checkTurnRolls(previous->seed, split.turnRecord, parsed.value("--password"));
  // A roll is accused only where another roll of the turn shows that PREVIOUS is what the
  // turn started from: against another game no honest roll matches.
  const bool anyMatch = std::any_of(check.rolls.begin(), check.rolls.end(),
                                    [](const RollCheck& r) { return r.result == RollCheck::Result::Matches; });
  const bool anyWrong = std::any_of(check.rolls.begin(), check.rolls.end(),
                                    [](const RollCheck& r) { return r.result == RollCheck::Result::DoesNotMatch; });
  // With 4 matches and 1 mismatch in a placed turn, the odd one is reported as DOES NOT MATCH.
  // With 5 mismatches and no match, each is only called not the roll drawn from PREVIOUS, since
  // the start itself is in doubt.
  const bool accuse = placed && anyMatch;
  int matching = 0, wrong = 0, missing = 0, unread = 0, sealed = 0;
  for (const RollCheck& r : check.rolls) {
    out << "roll " << r.index + 1 << " (" << plural(r.dice.dice, "die", "dice") << " of " << r.dice.sides
        << " sides): ";
    switch (r.result) {
      case RollCheck::Result::Matches:
        out << numbers(r.recorded) << " - matches";
        // A roll can match and still reveal a gap: these rolls were drawn before it but do not
        // appear in the record.
        if (r.missingBefore > 0)
          out << ", but " << plural(r.missingBefore, "roll", "rolls") << " drawn before it "
              << (r.missingBefore == 1 ? "is" : "are") << " not in the record";
        ++matching;
        break;
      case RollCheck::Result::DoesNotMatch:
        // Against a game the turn did not start from, no roll says anything.
        if (accuse)
          out << numbers(r.recorded) << " - DOES NOT MATCH: the roll drawn here is " << numbers(r.expected);
        else
          out << numbers(r.recorded) << " - not the roll drawn from PREVIOUS at this place";
        // Counted whether or not the roll is accused, so the totals below agree with the lines
        // above.
        ++wrong;
        break;
      case RollCheck::Result::NotARoll:
        out << "CANNOT BE READ: " << r.problem;
        ++unread;
        break;
      case RollCheck::Result::Sealed:
        out << "not checked (an encrypted roll: "
            << (parsed.value("--password") ? "the --password given does not open it)" : "give its --password)");
        // A roll that stays encrypted is neither right nor wrong; it gets its own count and leaves
        // both anyMatch and anyWrong alone.
        ++sealed;
        break;
    }
    // Added outside the switch, so a gap is counted whatever the result of the roll after it.
    missing += r.missingBefore;
    out << '\n';
  }
  // These are listed apart and enter none of the totals. The text comes from the received file, so
  // it goes through oneLine first.
  for (const RollLookalike& l : check.lookalikes)
    out << "record " << l.record << " of the turn is a comment that reads like a die roll but is NOT A ROLL "
        << "(typed, not drawn): \"" << oneLine(l.text) << "\"\n";
  if (check.rolls.empty()) out << "No rolls in this turn.\n";
  // anyWrong is needed as well: a turn whose rolls are all sealed or unreadable has no match
  // either, yet says nothing against PREVIOUS.
  if (placed && anyWrong && !anyMatch)
    out << "None of the rolls was drawn from PREVIOUS: it is not a game the opponent could have loaded (likely "
           "another save of the game than the one sent, made after more moves or before the last ones), or every "
           "roll was changed.\n";
  // For example: "5 rolls match, 1 do not, 0 cannot be read, 2 missing, 1 not checked."
  out << plural(matching, "roll matches", "rolls match") << ", " << wrong << " do not, " << unread
      << " cannot be read, " << missing << " missing, " << sealed << " not checked.\n";
  out << LIMITS;
  // Buffered output can fail as late as the flush, for instance on a full disk. Testing the stream
  // only afterwards keeps a lost report from ending in a success status.
  out.flush();
  if (!out) {
    err << ERROR_PREFIX << "the output could not be written\n";
    return EXIT_FAILED;
  }
  // Failure is tested before the unchecked case, so a turn with both a failed and a sealed roll
  // returns EXIT_FAILED.
  if (!placed || !check.noneFails()) return EXIT_FAILED;
  return check.someUnchecked() ? EXIT_UNCHECKED : EXIT_OK;
}

}  // namespace brx::tool
