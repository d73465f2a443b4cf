/*
 * Writes one of the player's text reports for a saved game without opening the player's window.
 * The arguments and input paths are checked first, then the module and the game are loaded into a
 * scratch game, and the viewer and options are set on it before the report is made. Wrong
 * arguments end in a usage error, and anything wrong with the files or the game in EXIT_FAILED.
 * The output is written as the last step, so a run that fails earlier leaves an existing report
 * file alone.
 */
#include "tools/brx/report_command.h"

#include <optional>

#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "player/core/player.h"
#include "player/reports/report_commands.h"
#include "player/reports/report_text.h"
#include "player/savegame/save_commands.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/scratch_game.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

// The words accepted as the first argument. The usage text in runReport lists the same four and
// has to be changed along with them.
constexpr std::pair<std::string_view, ReportKind> KINDS[] = {{"move", ReportKind::Move},
                                                            {"comments", ReportKind::Comments},
                                                            {"positions", ReportKind::Positions},
                                                            {"sorted", ReportKind::SortedPositions}};

}  // namespace

int runReport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  // Options marked true are followed by a value, which is read with value(); the rest are switches
  // asked for with has().
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--module", true},   {"--viewer", true},  {"--out", true},
                                         {"--alternate-names"}, {"--hidden"},      {"--steps"},
                                         {"--facing"},          {"--map-order"},     {"--use-alternate-names"}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 2) return usageError(self, err, "give the kind of report and one saved game");
  std::optional<ReportKind> kind;
  for (const auto& [name, k] : KINDS)
    if (parsed.positionals[0] == name) kind = k;
  if (!kind) return usageError(self, err, "the report is move, comments, positions or sorted");
  const std::string& gamePath = parsed.positionals[1];
  const std::optional<std::string> modulePath = parsed.value("--module");
  if (!modulePath || modulePath->empty()) return usageError(self, err, "the saved game's module is needed (--module)");
  int viewer = OBSERVER;
  if (const std::optional<std::string> slot = parsed.value("--viewer")) {
    // The length is tested first, so an empty value never reaches the character tests, and "10" is
    // refused instead of being read as slot 1.
    if (slot->size() != 1 || (*slot)[0] < '0' || (*slot)[0] >= '0' + PLAYER_SLOT_COUNT)
      return usageError(self, err, "the viewer is a player slot 0..7");
    viewer = (*slot)[0] - '0';
  }
  for (const std::string* input : {&gamePath, &*modulePath})
    if (refusedAsNotAFile(*input, err)) return EXIT_FAILED;
  if (!fileExists(gamePath)) {
    err << ERROR_PREFIX << gamePath << ": " << playerMessageText(MSG_PARSE_FAILED) << '\n';
    return EXIT_FAILED;
  }

  ScratchGame game;
  if (!game.ready(err)) return EXIT_FAILED;
  Player& p = game.player();
  // The module as start-up loads it; the picture sheet plays no part in a report.
  if (!game.openModule(*modulePath, err) || !game.loadGame(gamePath, err)) return EXIT_FAILED;
  // Asked separately after loadGame has succeeded, so that a game whose loading stopped gives no
  // report of half a position.
  if (game.loadStopped(gamePath, err)) return EXIT_FAILED;
  p.state.viewer = viewer;
  // The menu's "Use Alternate Unit Names" and "Use Alternate Hex Names".
  p.state.useAltUnitNames = p.state.useAltHexNames = parsed.has("--use-alternate-names");

  ReportOptions options;
  options.alternateUnitNames = options.alternateHexNames = parsed.has("--alternate-names");
  options.hiddenMovement = options.showHiddenUnits = parsed.has("--hidden");
  options.stepInformation = parsed.has("--steps");
  options.facingInformation = parsed.has("--facing");
  options.mapOrder = parsed.has("--map-order");

  // Counted before the report is made, so that relayBoxes passes on only the boxes that come up
  // from here on.
  const size_t shown = game.host().messageBoxes().size();
  const std::optional<Report> report = reportOfGame(p, *kind, options);
  // No report at all and a report with nothing in it end the same way, before any output.
  if (!report || nothingToReport(p, *kind)) {
    err << ERROR_PREFIX << gamePath << ": " << playerMessageText(MSG_NOTHING_TO_REPLAY) << '\n';
    return EXIT_FAILED;
  }
  game.relayBoxes(shown, gamePath, err);
  // These messages do not fail the command; they go to the error stream beside the report, under
  // the module's name.
  for (const int number : report->messages)
    err << ERROR_PREFIX << *modulePath << ": " << playerMessageText(number) << '\n';

  return writeOutput(parsed.value("--out").value_or(std::string(STANDARD_OUTPUT)), report->bytes, out, err);
}

}  // namespace brx::tool
