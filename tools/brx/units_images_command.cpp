/*
 * Cuts a picture of a counter sheet into unit images and saves the result as a new module with its
 * graphics file. The options are turned into a grid, which says where the counters lie, and an
 * assignment, which says where their images go. A unit table, if given, is read early but matched
 * to units only once the module is loaded, since its names are looked up there. The import then
 * changes the module and its sheet in memory, and the save is the last step, so a failure before
 * it writes nothing.
 */
#include "tools/brx/units_images_command.h"

#include <array>
#include <charconv>
#include <optional>
#include <utility>
#include <vector>

#include "common/sheet_import.h"
#include "editor/core/module_document.h"
#include "editor/units/counter_sheet.h"
#include "platform/small_file.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

constexpr std::array<OptionSpec, 10> OPTIONS = {{{"--from", true},
                                                 {"--grid", true},
                                                 {"--cell", true},
                                                 {"--origin", true},
                                                 {"--gap", true},
                                                 {"--backs", true},
                                                 {"--first-unit", true},
                                                 {"--first-image", true},
                                                 {"--table", true},
                                                 {"--out", true}}};

// "AxB" or "A,B" (by `separator`) of two whole numbers from 0.
std::optional<std::pair<int, int>> pair(const std::string& text, char separator) {
  // The first separator splits the text. A second one stays in the right half, where it stops the
  // number early, so "3x4x5" is refused.
  const size_t at = text.find(separator);
  if (at == std::string::npos) return std::nullopt;
  int a = 0, b = 0;
  const char* end = text.data() + text.size();
  const auto [p1, e1] = std::from_chars(text.data(), text.data() + at, a);
  const auto [p2, e2] = std::from_chars(text.data() + at + 1, end, b);
  // from_chars stops without an error at the first character it cannot use, so each number must
  // also end exactly where its half does: "12x8" gives 12 and 8, "12x8mm" is refused. It reports
  // an empty half or an overflow as an error, but accepts a minus sign, hence the last two tests.
  // Zero passes, as "0,0" is a valid origin or gap.
  if (e1 != std::errc() || e2 != std::errc() || p1 != text.data() + at || p2 != end || a < 0 || b < 0) return std::nullopt;
  return std::pair{a, b};
}

// Like pair, this needs the whole text to be one number, but it starts at 1: "7" gives 7, while
// "0", "-2", "7a" and an empty text give nullopt.
std::optional<int> whole(const std::string& text) {
  int v = 0;
  const auto [p, e] = std::from_chars(text.data(), text.data() + text.size(), v);
  if (e != std::errc() || p != text.data() + text.size() || v < 1) return std::nullopt;
  return v;
}

}  // namespace

int runUnitsImages(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = parseArguments(args, OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1) return usageError(self, err, "one module at a time");
  // These five have no default. Testing them here names the option at fault, and makes the
  // value_or("") fallbacks for them below a formality.
  for (const char* required : {"--from", "--grid", "--cell", "--origin", "--out"})
    if (!parsed.value(required) || parsed.value(required)->empty())
      return usageError(self, err, std::string("no ") + required + " given");

  const std::string picturePath = parsed.value("--from").value_or("");
  const std::string target = parsed.value("--out").value_or("");
  CounterSheetGrid grid;
  const std::optional<std::pair<int, int>> size = pair(parsed.value("--grid").value_or(""), 'x');
  const std::optional<std::pair<int, int>> cell = pair(parsed.value("--cell").value_or(""), 'x');
  const std::optional<std::pair<int, int>> origin = pair(parsed.value("--origin").value_or(""), ',');
  // Without --gap the default text goes through the same parser and gives a gap of 0 by 0, so
  // nullopt here means the user's own text was bad.
  const std::optional<std::pair<int, int>> gap = pair(parsed.value("--gap").value_or("0,0"), ',');
  if (!size || !cell || !origin || !gap)
    return usageError(self, err, "--grid and --cell take COLSxROWS and WxH, --origin and --gap X,Y");
  grid.columns = size->first;
  grid.rows = size->second;
  grid.cell = {cell->first, cell->second};
  grid.origin = {origin->first, origin->second};
  grid.gap = {gap->first, gap->second};
  // Without --backs the grid keeps the default that CounterSheetGrid sets.
  if (const std::optional<std::string> backs = parsed.value("--backs")) {
    if (*backs == "right")
      grid.backs = CounterBacks::RightHalf;
    else if (*backs == "below")
      grid.backs = CounterBacks::LowerHalf;
    else
      return usageError(self, err, "--backs takes right or below");
  }
  CounterAssignment to;
  // Each name is paired with a pointer into the assignment, so both options share one check; an
  // option left out keeps the field's default.
  for (const auto& [name, field] : {std::pair{"--first-unit", &to.firstUnit}, std::pair{"--first-image", &to.firstImage}})
    if (const std::optional<std::string> v = parsed.value(name)) {
      const std::optional<int> n = whole(*v);
      if (!n) return usageError(self, err, std::string(name) + " takes a number from 1");
      *field = *n;
    }
  const std::string tablePath = parsed.value("--table").value_or("");
  // An option given with an empty value is refused here, so from now on an empty tablePath means
  // that no table was asked for.
  if (parsed.value("--table") && tablePath.empty()) return usageError(self, err, "no --table given");
  if (!tablePath.empty() && parsed.value("--first-unit"))
    return usageError(self, err, "--table gives the units, --first-unit gives them in order: not both");
  std::optional<std::vector<uint8_t>> tableBytes;
  if (!tablePath.empty()) {
    if (refusedAsNotAFile(tablePath, err)) return EXIT_FAILED;
    SmallFileRead table = readSmallFile(tablePath, COUNTER_TABLE_MAX_BYTES);
    if (!table.bytes) {
      err << ERROR_PREFIX << tablePath
          << (table.tooLarge ? ": the file is larger than any unit table\n" : ": the unit table could not be read\n");
      return EXIT_FAILED;
    }
    // From here on, tableBytes holding a value is the sign that the units come from a table.
    tableBytes = std::move(table.bytes);
  }

  const std::string& modulePath = parsed.positionals[0];
  if (refusedAsNotAFile(modulePath, err)) return EXIT_FAILED;
  ModuleContent content;
  EditableSheet sheet;
  // Both objects are filled here, edited by the import and written by saveModuleFiles, so they
  // must stay together as one pair.
  const ModuleLoad load = loadModuleFiles(modulePath, content, sheet);
  if (!load.ok) {
    err << ERROR_PREFIX << modulePath << ": the module and its graphics file could not be loaded\n";
    return EXIT_FAILED;
  }
  const std::optional<FileBytes> bytes = readInput(picturePath, "the picture could not be read", err);
  if (!bytes) return EXIT_FAILED;
  const PictureReadResult picture = readPicture(*bytes);
  if (!picture.ok) {
    err << ERROR_PREFIX << picturePath << ": " << picture.error << '\n';
    return EXIT_FAILED;
  }
  int unknownNames = 0;
  if (tableBytes) {
    // This has to wait for the loaded content, whose units the names in the table are matched
    // against.
    CountersByTable byTable = countersByUnitTable(*tableBytes, content);
    // An empty list would mean "in order" to the import, which the table did not ask for.
    if (byTable.unitByCounter.empty()) {
      err << ERROR_PREFIX << tablePath << ": the unit table names no unit of the module\n";
      return EXIT_FAILED;
    }
    to.unitByCounter = std::move(byTable.unitByCounter);
    unknownNames = byTable.unknown;
  }
  // Changes content and sheet in memory only; returning on an error discards them, and no file has
  // been touched yet.
  const CounterSheetResult result = importCounterSheet(picture.picture, grid, to, content, sheet);
  if (!result.ok) {
    err << ERROR_PREFIX << picturePath << ": " << result.error << '\n';
    return EXIT_FAILED;
  }
  if (tableBytes) {
    int named = 0;
    // An entry above 0 names a unit. Entries beyond the counters really cut are ignored: with 30
    // entries and 24 counters only the first 24 are looked at, so named cannot exceed the counters
    // reported beside it.
    for (size_t i = 0; i < to.unitByCounter.size() && i < static_cast<size_t>(result.counters); ++i)
      named += to.unitByCounter[i] > 0;
    // Only the file name is shown: "tables/units.txt" is reported as "units.txt", and a path
    // without a slash is shown whole.
    const size_t slash = tablePath.find_last_of('/');
    out << (slash == std::string::npos ? tablePath : tablePath.substr(slash + 1)) << " names " << named << " of the "
        << result.counters << " counters' units";
    if (unknownNames > 0) out << " (" << unknownNames << " names match no unit)";
    out << ".\n";
  }
  out << describeCounterImport(result) << '\n';
  const std::array<uint8_t, 3> id = {content.ModuleId[0], content.ModuleId[1], content.ModuleId[2]};
  // Zero means saved; another value is a message number, which is printed as it is.
  if (const int message = saveModuleFiles(target, content, sheet, id); message != 0) {
    err << ERROR_PREFIX << target << ": the module could not be written (message " << message << ")\n";
    return EXIT_FAILED;
  }
  return EXIT_OK;
}

}  // namespace brx::tool
