/*
 * Turns saved games into one HTML page with a map picture a turn. The options are checked first,
 * then the inputs are expanded into a flat list of turns, and one module with its graphics is
 * opened in a scratch game. The turns are loaded one after another into that same player, so the
 * state left by a load is what the picture and the report of that turn are made from. The page
 * grows in a string and is written last, after the pictures it refers to.
 */
#include "tools/brx/aar_command.h"

#include <cstdio>
#include <filesystem>
#include <optional>
#include <system_error>
#include <vector>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/png_writer.h"
#include "platform/text_encoding.h"
#include "player/core/player.h"
#include "player/history/game_history.h"
#include "player/history_view/turn_summary.h"
#include "player/reports/report_text.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/render_command.h"
#include "tools/brx/scratch_game.h"

namespace brx::tool {

namespace {

// One turn of the page: a kept game of a history folder, or a game named alone.
struct AarTurn {
  std::string path;
  std::string heading;
};

// Windows-1252 bytes as HTML text.
std::string html(const std::string& cp1252) {
  std::string out;
  // Going byte by byte is sound after the conversion: in UTF-8 the bytes of a multi-byte character
  // are 0x80 or higher and cannot equal one of the characters escaped here.
  for (const char c : cp1252ToUtf8(cp1252)) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      // CR LF becomes a plain LF, which is enough inside the pre blocks.
      case '\r': break;
      default: out += c;
    }
  }
  return out;
}

// A history folder gives its kept games in order; anything else is one game.
bool collectTurns(const std::string& input, std::vector<AarTurn>& turns, std::ostream& err) {
  std::error_code ec;
  // With an error code a path that does not exist gives false instead of an exception, so it is
  // handled as a single game.
  if (!std::filesystem::is_directory(input, ec)) {
    if (refusedAsNotAFile(input, err)) return false;
    turns.push_back({input, std::filesystem::path(input).filename().string()});
    return true;
  }
  // An empty input is no directory and was dealt with above, so back() has a character to read.
  const std::string folder = input.back() == '/' ? input : input + "/";
  if (!fileExists(folder + HISTORY_INDEX)) {
    err << ERROR_PREFIX << input << ": no " << HISTORY_INDEX << " in this folder: not a history folder\n";
    return false;
  }
  // An index without entries adds nothing and still succeeds; runAar checks for an empty list once
  // the inputs are through.
  for (const HistoryEntry& e : readHistory(folder)) {
    const std::string who = e.mover.empty() ? "nobody identified" : e.mover;
    turns.push_back({e.path, historyTime(e.when) + ", " + historyEventName(e.event) + ", move of " + who});
  }
  return true;
}

void list(std::string& page, const char* title, const std::vector<std::string>& texts) {
  if (texts.empty()) return;
  // The style class hangs on the first letter of the title: "Die rolls" gives rolls, a title with
  // another first letter gives comments.
  page += "<h3>" + std::string(title) + "</h3>\n<ul class=\"" + (title[0] == 'D' ? "rolls" : "comments") + "\">\n";
  for (const std::string& t : texts) page += "<li><pre>" + html(t) + "</pre></li>\n";
  page += "</ul>\n";
}

}  // namespace

int runAar(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--module", true}, {"--out", true}, {"--viewer", true}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.empty()) return usageError(self, err, "give a history folder or saved games");
  const std::optional<std::string> modulePath = parsed.value("--module");
  // "--module=" yields a value that is present but empty, so both cases are tested. The same goes
  // for --out, whose last character is read further down.
  if (!modulePath || modulePath->empty()) return usageError(self, err, "the games' module is needed (--module)");
  const std::optional<std::string> outDir = parsed.value("--out");
  if (!outDir || outDir->empty()) return usageError(self, err, "name the folder to write the page into (--out)");
  int viewer = OBSERVER;
  if (const std::optional<std::string> slot = parsed.value("--viewer")) {
    // The length is tested first, so an empty value is refused before its first character is read.
    // "7" becomes slot 7, while "12" and "8" are usage errors.
    if (slot->size() != 1 || (*slot)[0] < '0' || (*slot)[0] >= '0' + PLAYER_SLOT_COUNT)
      return usageError(self, err, "the viewer is a player slot 0..7");
    viewer = (*slot)[0] - '0';
  }
  std::vector<AarTurn> turns;
  for (const std::string& input : parsed.positionals)
    if (!collectTurns(input, turns, err)) return EXIT_FAILED;
  if (turns.empty()) {
    err << ERROR_PREFIX << "the history holds no turns yet\n";
    return EXIT_FAILED;
  }

  ScratchGame game;
  if (!game.ready(err) || !game.openModule(*modulePath, err)) return EXIT_FAILED;
  Player& p = game.player();
  // The path comes from the opened module, so openModule has to succeed before this.
  const std::string sheetPath = graphicsPathFor(p.module.modulePath);
  if (!p.sheet.load(sheetPath).ok) {
    err << ERROR_PREFIX << sheetPath << ": " << playerMessageText(MSG_GRAPHICS_MISSING) << '\n';
    return EXIT_FAILED;
  }
  std::error_code ec;
  std::filesystem::create_directories(*outDir, ec);
  const std::string dir = outDir->back() == '/' ? *outDir : *outDir + "/";

  const std::string title = html(std::filesystem::path(p.module.modulePath).stem().string());
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\">\n<head>\n<meta charset=\"utf-8\">\n<title>After-action report: " + title +
      "</title>\n<style>body{font-family:sans-serif;margin:1em 2em}img{max-width:100%;border:1px solid #888}"
      "pre{white-space:pre-wrap;margin:0}section{margin-bottom:2em}</style>\n</head>\n<body>\n<h1>After-action report: " +
      title + "</h1>\n";
  int failed = 0;
  for (size_t i = 0; i < turns.size(); ++i) {
    const AarTurn& turn = turns[i];
    const std::string number = std::to_string(i + 1);
    page += "<section class=\"turn\" id=\"turn-" + number + "\">\n<h2>Turn " + number + ": " + html(turn.heading) +
            "</h2>\n";
    // A game that does not load keeps its heading and number, and the loop goes on. With the
    // second of three games bad, the pictures are turn-001.png and turn-003.png and the exit
    // status is EXIT_FAILED.
    if (!game.loadGame(turn.path, err)) {
      page += "<p>This game does not belong to the module and is left out.</p>\n</section>\n";
      ++failed;
      continue;
    }
    // Set after the load, whatever that left here, and before the picture and the report are made.
    p.state.viewer = viewer;
    char picture[32];
    // Numbers are padded to three digits and grow beyond that: 7 gives turn-007.png, 1000 gives
    // turn-1000.png. Even a 20-digit number fits in the 32 bytes.
    std::snprintf(picture, sizeof picture, "turn-%03zu.png", i + 1);
    // The position as the game stands after the turn, as the viewer sees it.
    if (writeOutput(dir + picture, encodePng(renderMapView(p, RenderView{})), out, err) != EXIT_OK) return EXIT_FAILED;
    page += "<img src=\"" + std::string(picture) + "\" alt=\"The map after turn " + number + "\">\n";
    // The summary works on the raw bytes of the file, not on the loaded game; its record then
    // feeds the report. An unreadable file counts as empty.
    const TurnSummary summary = summarizeTurn(toVector(readFile(turn.path).value_or(FileBytes{})), p.module);
    const Report moves = buildReport(p, ReportKind::Move, ReportOptions{}, summary.record);
    page += "<h3>The move</h3>\n";
    // A report of nothing but blanks and line ends counts as no move.
    if (moves.bytes.find_first_not_of(" \r\n") == std::string::npos)
      page += "<p class=\"move\">Nothing was recorded in this turn.</p>\n";
    else
      page += "<pre class=\"move\">" + html(moves.bytes) + "</pre>\n";
    list(page, "Die rolls", summary.rolls);
    list(page, "Comments", summary.comments);
    page += "</section>\n";
  }
  page += "</body>\n</html>\n";
  if (writeOutput(dir + "index.html", std::vector<uint8_t>(page.begin(), page.end()), out, err) != EXIT_OK)
    return EXIT_FAILED;
  return failed == 0 ? EXIT_OK : EXIT_FAILED;
}

}  // namespace brx::tool
