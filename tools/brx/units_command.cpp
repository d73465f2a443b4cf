/*
 * Writes a module's unit table to a file and reads one back in. Both commands parse their
 * arguments, then open the module through openModule, which reports trouble to err. Export encodes
 * the table and hands it to writeOutput. Import reads the table into the module held in memory,
 * then saves that module under a new name together with its graphics file. The checks and reads of
 * an import all come before its single save, so an early return leaves the target as it was.
 */
#include "tools/brx/units_command.h"

#include <array>

#include "common/module_file.h"
#include "common/module_pair.h"
#include "editor/units/unit_table.h"
#include "platform/file_io.h"
#include "platform/small_file.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

constexpr std::array<OptionSpec, 1> IMPORT_OPTIONS = {{{"--out", true}}};

// The module as the editor opens it; its messages are written as warnings, a refusal as an
// error (nullopt).
std::optional<ModuleContent> openModule(const std::string& path, std::ostream& err) {
  if (refusedAsNotAFile(path, err)) return std::nullopt;
  ModuleReadResult read = readModuleFile(path);
  for (int number : read.messages) {
    err << ERROR_PREFIX << path << ": message " << number;
    // A number without a known text still gets its line, only without the text after it, so no
    // message is lost.
    if (const std::string_view text = playerMessageText(number); !text.empty()) err << ": " << text;
    err << '\n';
  }
  for (const std::string& note : read.notes) err << ERROR_PREFIX << path << ": " << note << '\n';
  if (!read.ok) {
    // Messages or notes already explain a refusal; this line keeps a failure without either from
    // ending silently.
    if (read.messages.empty() && read.notes.empty()) err << ERROR_PREFIX << path << ": the module could not be loaded\n";
    return std::nullopt;
  }
  // A member of a local is not moved implicitly on return, so without std::move the whole content
  // would be copied.
  return std::move(read.content);
}

}  // namespace

int runUnitsExport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = parseArguments(args, {});
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 2) return usageError(self, err, "a module file and an output file are needed");
  const std::optional<ModuleContent> content = openModule(parsed.positionals[0], err);
  if (!content) return EXIT_FAILED;
  const std::vector<int> splitting = unitsWithSplittingNames(*content);
  // Only a warning: the table is still written, and the exit status comes from writeOutput alone.
  if (!splitting.empty()) err << ERROR_PREFIX << "warning: " << splittingNamesWarning(*content, splitting) << '\n';
  return writeOutput(parsed.positionals[1], encodeUnitTable(*content), out, err);
}

int runUnitsImport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = parseArguments(args, IMPORT_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 2) return usageError(self, err, "a module file and a unit table are needed");
  const std::optional<std::string> target = parsed.value("--out");
  if (!target || target->empty()) return usageError(self, err, "no output module given (--out NEW.kzf)");
  const std::string& modulePath = parsed.positionals[0];
  std::optional<ModuleContent> content = openModule(modulePath, err);
  if (!content) return EXIT_FAILED;
  const std::string& tablePath = parsed.positionals[1];
  if (refusedAsNotAFile(tablePath, err)) return EXIT_FAILED;
  // No bytes means either over the limit or unreadable; tooLarge tells the two apart for the
  // message.
  const SmallFileRead table = readSmallFile(tablePath, MAX_UNIT_TABLE_BYTES);
  if (!table.bytes) {
    err << ERROR_PREFIX << tablePath << ": "
        << (table.tooLarge ? "the file is too large to be a unit table" : "the unit table could not be read") << '\n';
    return EXIT_FAILED;
  }
  // The table is read into content itself, which encodeModule later turns into the new module.
  // After an error content is abandoned, never saved.
  const UnitTableReadResult read = readUnitTable(*table.bytes, *content);
  if (!read.error.empty()) {
    err << ERROR_PREFIX << tablePath << ": " << read.error << "; nothing was written\n";
    return EXIT_FAILED;
  }
  // A short table is no failure: if it ends after 25 of 40 units, this reports "25 of 40 units
  // read" with the note, and the module is still saved.
  out << read.unitsRead << " of " << content->unitCount << " units read"
      << (read.endedEarly ? "; the table ended before the last unit, the rest keep their data" : "") << '\n';

  // A module is a pair: the new one gets its sheet beside it.
  const std::string sheetFrom = graphicsPathFor(modulePath), sheetTo = graphicsPathFor(*target);
  std::optional<std::vector<uint8_t>> sheet;
  // Equal names mean the target already has this graphics file beside it. A module without one is
  // no error: sheet stays empty and savePair is given none.
  if (sheetFrom != sheetTo && fileExists(sheetFrom)) {
    sheet = readInput(sheetFrom, "the graphics file could not be read", err);
    if (!sheet) return EXIT_FAILED;
  }
  if (refusedAsNotAFile(*target, err) || (sheet && refusedAsNotAFile(sheetTo, err))) return EXIT_FAILED;
  // The new module and its sheet change together, or neither does.
  const std::vector<uint8_t> moduleBytes = encodeModule(*content);
  std::optional<std::span<const uint8_t>> sheetBytes;
  // This span only views the bytes in sheet, so sheet must stay alive and unchanged until savePair
  // returns.
  if (sheet) sheetBytes = std::span<const uint8_t>(*sheet);
  switch (savePair(*target, moduleBytes, sheetBytes)) {
    case WriteResult::Ok:
      return EXIT_OK;
    case WriteResult::OpenFailed:
      err << ERROR_PREFIX << *target << ": " << playerMessageText(MSG_COULD_NOT_OPEN) << '\n';
      break;
    case WriteResult::WriteFailed:
      err << ERROR_PREFIX << *target << (sheet ? " and " + sheetTo : std::string()) << ": "
          << playerMessageText(MSG_WRITE_ERROR) << "; the files there are as they were\n";
      break;
  }
  return EXIT_FAILED;
}

}  // namespace brx::tool
