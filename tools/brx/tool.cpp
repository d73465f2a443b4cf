/*
 * Holds the table of the tool's commands and sends a command line to one of them. The table feeds
 * everything else: the lookup by noun and verb, the usage texts, the help and the error for an
 * unknown name. A run first deals with an empty line, help and the version, then finds the
 * command, answers a help option among its arguments, and otherwise hands over the arguments left
 * after the name. Each handler also gets its own table entry, from which usageError prints the
 * synopsis.
 */
#include "tools/brx/tool.h"

#include <algorithm>
#include <array>

#include "platform/program_info.h"
#include "tools/brx/aar_command.h"
#include "tools/brx/edit_command.h"
#include "tools/brx/history_command.h"
#include "tools/brx/module_command.h"
#include "tools/brx/play_command.h"
#include "tools/brx/save_command.h"
#include "tools/brx/record_command.h"
#include "tools/brx/render_command.h"
#include "tools/brx/report_command.h"
#include "tools/brx/sheet_command.h"
#include "tools/brx/sheet_import_command.h"
#include "tools/brx/units_images_command.h"
#include "tools/brx/verify_command.h"
#include "tools/brx/units_command.h"

namespace brx::tool {

namespace {

// Each entry gives noun, verb, arguments, summary and handler. Order counts, as findCommand takes
// the first match and an entry with an empty verb matches whatever follows its noun. So "sheet
// import" has to stand before plain "sheet", or "import" would be taken for a file name. The usage
// text lists the commands in this order too.
const std::array COMMANDS = {
    Command{"module", "show", "FILE.kzf [--json]",
            "Load a module file and print its model; --json prints it as JSON", runModuleShow},
    Command{"sheet", "import",
            "PICTURE --module F.kzf --out NEW.KZG [--new-palette] [--map [--hex 0101=X,Y --hex 2010=X,Y] "
            "[--grid none|black|#RRGGBB]]",
            "Make a PNG or BMP into the module's 8-bit sheet, or with --map into its map area", runSheetImport},
    Command{"sheet", "", "FILE.kzg --png OUT.png", "Decode a picture sheet and write it as a PNG file",
            runSheet},
    Command{"save", "show", "FILE.kzs --module M.kzf [--json]",
            "Print a saved game (or a text save) as the player loads it against its module", runSaveShow},
    Command{"save", "encode", "FILE.kzs OUT.txt", "Write a saved game as text for an e-mail body", runSaveEncode},
    Command{"save", "decode", "MAIL.txt OUT.kzs",
            "Take the saved game out of a text save or a whole saved e-mail", runSaveDecode},
    Command{"play", "", "SCRIPT [--module FILE.kzf] [--game FILE.kzs] [--home FOLDER]",
            "Run the player headless, driven by a script; print what it shows", runPlay},
    Command{"record", "show", "FILE [--module M.kzf] [--password P]",
            "List a playback record (pb.tmp, or the one inside a saved game, whose module is found beside it or "
            "given) one record a line; --password opens encrypted comments",
            runRecordShow},
    Command{"verify", "", "[PREVIOUS.kzs] RECEIVED.kzs --module M.kzf [--password P]",
            "Recompute every roll of the received turn from the game sent before it (none: a first turn, from "
            "the module). Proves each recorded roll is the one drawn at its place; cannot show rolls seen ahead, "
            "the last rolls dropped, or a roll moved to another combat by records before it. Exit 0 all match, "
            "1 one does not match or cannot be read, 3 some encrypted ones not checked",
            runVerify},
    Command{"report", "",
            "move|comments|positions|sorted GAME.kzs --module M.kzf [--viewer SLOT] [--alternate-names] [--hidden] "
            "[--steps] [--facing] [--map-order] [--use-alternate-names] [--out FILE]",
            "Write the player's text report of a saved game for the viewer in slot 0..7 (an observer without)",
            runReport},
    Command{"render", "", "GAME.kzs --module M.kzf [--viewer SLOT] [--at start|end|N] --png OUT.png [--size WxH] "
            "[--origin C,R]",
            "Draw the map as the viewer sees it as the game stands, or at the start of the record, its end or "
            "after record N (an --at past the end says how many records there are)",
            runRender},
    Command{"history", "list", "FOLDER --module M.kzf", "List the kept turns of a game's history folder", runHistoryList},
    Command{"history", "show", "FOLDER N --module M.kzf", "Show kept turn N: its rolls, comments and records", runHistoryShow},
    Command{"aar", "", "HISTORY-OR-GAMES... --module M.kzf --out DIR [--viewer SLOT]",
            "Write the after-action page: the map after each turn, the moves, rolls and comments", runAar},
    Command{"edit", "", "SCRIPT [--module FILE.kzf | --new] [--home FOLDER] [--seed N]",
            "Run the module editor headless, driven by a script; print what it shows", runEdit},
    Command{"module", "new", "OUT.kzf --columns C --rows R [--units N] [--images I] [--seed N]",
            "Write the empty module and sheet the editor's New and Save would write", runModuleNew},
    Command{"hexes", "name", "FILE.kzf --scheme N --at C,R --out NEW.kzf",
            "Name the map's hexes by a coordinate scheme from hex C,R and save the module", runHexesName},
    Command{"hexes", "report", "FILE.kzf OUT.txt", "Write the hex-name report of a module", runHexesReport},
    Command{"units", "export", "FILE.kzf OUT.txt", "Write the unit table as text, as the editor saves it",
            runUnitsExport},
    Command{"units", "import", "FILE.kzf TABLE.txt --out NEW.kzf",
            "Read a unit table into a copy of the module, as the editor loads it", runUnitsImport},
    Command{"units", "images",
            "FILE.kzf --from SHEET.png --grid COLSxROWS --cell WxH --origin X,Y [--gap X,Y] [--backs right|below] "
            "[--first-unit N | --table TABLE.txt] [--first-image N] --out NEW.kzf",
            "Cut a scanned counter sheet into unit images, given to the units in order or by a unit table",
            runUnitsImages},
};

// help is handled in runTool and has no table entry, so its line in the usage text comes from
// here.
constexpr std::string_view HELP_SYNOPSIS = "help [COMMAND]";
constexpr std::string_view HELP_SUMMARY = "Show this text, or the usage of one command";

// One command a line, its name and what it does; `brx help COMMAND` gives its arguments.
void printUsage(std::ostream& out) {
  // The column is as wide as the longest name. Every `left` passed to `line` has to fit in it,
  // because the padding is an unsigned subtraction that would wrap around.
  size_t width = HELP_SYNOPSIS.size();
  for (const Command& c : COMMANDS) width = std::max(width, c.name().size());
  // Summaries wrap at word ends to a terminal's 80 columns, under their own column.
  auto line = [&](std::string_view left, std::string_view summary) {
    // "help [COMMAND]" is the longest name with 14 characters, so the indent is 18 and 62 columns
    // remain for the summary. The floor of 30 keeps the lines usable if names grow.
    const size_t indent = 2 + width + 2, room = std::max<size_t>(80 - indent, 30);
    out << "  " << left << std::string(width - left.size() + 2, ' ');
    while (summary.size() > room) {
      // Looks for the last space at or before `room`, so a piece is at most `room` characters
      // long. A word too long for that is not split: the cut moves to the next space after it.
      size_t cut = summary.rfind(' ', room);
      if (cut == std::string_view::npos || cut == 0) cut = summary.find(' ', room);
      // No space is left to cut at, so the rest goes out on one line after the loop.
      if (cut == std::string_view::npos) break;
      out << summary.substr(0, cut) << '\n' << std::string(indent, ' ');
      // Drops the space at the cut as well, so the next line starts with a word and the loop moves
      // on each time.
      summary.remove_prefix(cut + 1);
    }
    out << summary << '\n';
  };
  out << "Usage: brx <command> [arguments]\n\nCommands:\n";
  for (const Command& c : COMMANDS) line(c.name(), c.summary);
  line(HELP_SYNOPSIS, HELP_SUMMARY);
  line("--version", "Show the version");
  out << "\n\"brx help COMMAND\" shows a command's arguments.\n"
         "Exit status: 0 done, 1 a file could not be read or written, 2 wrong usage.\n";
}

void printCommandUsage(const Command& c, std::ostream& out) {
  out << "Usage: " << c.synopsis() << "\n  " << c.summary << '\n';
}

bool isHelpOption(const std::string& arg) { return arg == "--help" || arg == "-h"; }

// The command the arguments name, and how many of them the name took; null when none.
const Command* findCommand(std::span<const std::string> args, size_t& nameLength) {
  for (const Command& c : COMMANDS) {
    if (args.empty() || args[0] != c.noun) continue;
    // A noun without a verb matches on the first word alone, and what follows is left as
    // arguments. `nameLength` is set on a match and otherwise keeps the caller's value.
    if (c.verb.empty()) {
      nameLength = 1;
      return &c;
    }
    if (args.size() >= 2 && args[1] == c.verb) {
      nameLength = 2;
      return &c;
    }
  }
  return nullptr;
}

bool isNoun(std::string_view word) {
  return std::any_of(COMMANDS.begin(), COMMANDS.end(), [&](const Command& c) { return c.noun == word; });
}

// Needs at least one argument, as args[0] is read without a check; both callers have dealt with an
// empty list before.
int unknownCommand(std::span<const std::string> args, std::ostream& err) {
  // Three cases: "save foo" names both words, "save" alone is told that it needs a command, and
  // "foo" is unknown by itself. The full usage follows on the error stream.
  if (args.size() >= 2 && isNoun(args[0]))
    err << ERROR_PREFIX << "unknown command '" << args[0] << ' ' << args[1] << "'\n";
  else if (isNoun(args[0]))
    err << ERROR_PREFIX << "'" << args[0] << "' needs a command\n";
  else
    err << ERROR_PREFIX << "unknown command '" << args[0] << "'\n";
  printUsage(err);
  return EXIT_USAGE;
}

int help(std::span<const std::string> topic, std::ostream& out, std::ostream& err) {
  if (topic.empty()) {
    printUsage(out);
    return EXIT_OK;
  }
  size_t nameLength = 0;
  const Command* c = findCommand(topic, nameLength);
  // The name has to use up the whole topic: "help save show" matches, while "help play x" finds
  // play but has a word left over and ends as an unknown command.
  if (c != nullptr && nameLength == topic.size()) {
    printCommandUsage(*c, out);
    return EXIT_OK;
  }
  // A noun alone ("brx help units"): the usage of each of its commands.
  if (topic.size() == 1 && isNoun(topic[0])) {
    // Walks the whole table, since the entries of one noun need not stand together: those of
    // "module" are far apart.
    for (const Command& each : COMMANDS)
      if (each.noun == topic[0]) printCommandUsage(each, out);
    return EXIT_OK;
  }
  return unknownCommand(topic, err);
}

}  // namespace

std::string Command::name() const {
  return verb.empty() ? std::string(noun) : std::string(noun) + " " + std::string(verb);
}

// Puts the table's parts together, as in "brx save encode FILE.kzs OUT.txt".
std::string Command::synopsis() const { return "brx " + name() + " " + std::string(arguments); }

// Returns the exit code, so that a handler can print the error and leave in one statement.
int usageError(const Command& command, std::ostream& err, std::string_view why) {
  err << ERROR_PREFIX << why << "\nUsage: " << command.synopsis() << '\n';
  return EXIT_USAGE;
}

// A view of the table itself, not a copy; the table lasts as long as the program.
std::span<const Command> commandTable() { return COMMANDS; }

// The return value is the exit status. A missing command counts as wrong usage, so its usage text
// goes to `err`, while a requested one goes to `out`.
int runTool(std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  if (args.empty()) {
    printUsage(err);
    return EXIT_USAGE;
  }
  // Tested before the table is searched, and the words after it become the topic: "brx --help save
  // show" works like "brx help save show".
  if (args[0] == "help" || isHelpOption(args[0])) return help(args.subspan(1), out, err);
  // Counts only when it stands alone; with more words it falls through to the lookup and ends as
  // an unknown command.
  if (args[0] == "--version" && args.size() == 1) {
    out << versionLine("brx") << '\n';
    return EXIT_OK;
  }

  size_t nameLength = 0;
  const Command* c = findCommand(args, nameLength);
  if (c == nullptr) return unknownCommand(args, err);
  const auto rest = args.subspan(nameLength);
  // A help option anywhere before "--" wins over running the command, even where it stands as the
  // value of another option. After "--" it is passed on like any other argument.
  for (const std::string& arg : rest) {
    if (arg == "--") break;
    if (isHelpOption(arg)) {
      printCommandUsage(*c, out);
      return EXIT_OK;
    }
  }
  // `rest` starts after the one or two words of the name, so a handler sees its own arguments
  // first.
  return c->run(*c, rest, out, err);
}

}  // namespace brx::tool
