/*
 * Runs the editor from a script without a screen, and offers three direct module jobs: writing a
 * new module, naming its hexes and reporting the names. For a scripted run the answers to the
 * dialogs are queued in a headless host before the editor starts, and snapshots are taken through
 * callbacks while it runs. The direct jobs skip the editor window and work on module content in
 * memory between a load and a save or report. Options are parsed and checked before a module is
 * read, except for the position in the map, which needs the map's size.
 */
#include "tools/brx/edit_command.h"

#include <charconv>
#include <filesystem>
#include <optional>
#include <sstream>
#include <system_error>


#include "common/byte_codec.h"
#include "editor/core/editor.h"
#include "editor/core/editor_messages.h"
#include "editor/core/module_document.h"
#include "editor/core/new_module.h"
#include "editor/map/coordinate_schemes.h"
#include "editor/map/hex_names.h"
#include "editor/shell/editor_startup.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/png_writer.h"
#include "platform/text_encoding.h"
#include "resources/editor_ids.h"
#include "resources/editor_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/json_writer.h"
#include "tools/brx/play_script.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

// The whole text must be one decimal int. "12x", "+5", " 5", an empty text and a number too large
// for int give nullopt, just as an absent option does. "-5" is accepted, so callers check the
// range themselves.
std::optional<int> number(const std::optional<std::string>& text) {
  if (!text || text->empty()) return std::nullopt;
  int v = 0;
  const auto [end, ec] = std::from_chars(text->data(), text->data() + text->size(), v);
  if (ec != std::errc() || end != text->data() + text->size()) return std::nullopt;
  return v;
}

// Writes the editor's current state, with the hexes row by row and counted from 1: two columns and
// two rows come out as (1,1), (2,1), (1,2), (2,2). Module texts are Windows-1252 and are
// converted, since JSON is UTF-8.
void writeEditorJson(JsonWriter& w, const Editor& editor) {
  const ModuleContent& m = editor.content;
  w.beginObject();
  w.member("columns", m.columns);
  w.member("rows", m.rows);
  w.member("units", m.unitCount);
  w.member("mapTop", m.mapTop);
  w.member("imageRows", m.imageRows);
  w.member("imageCols", m.imageCols);
  w.member("overviewWidth", m.overviewWidth);
  w.member("overviewHeight", m.overviewHeight);
  w.member("info", cp1252ToUtf8(fixedText(m.ModuleInfo, MODULE_INFO_LENGTH)));
  w.member("changed", editor.state.changed);
  w.member("sheetWidth", editor.sheet.width());
  w.member("sheetHeight", editor.sheet.height());
  w.key("hexes");
  w.beginArray();
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c) {
      const HexDefinition& h = m.hex(c, r);
      w.beginObject(JsonWriter::Layout::Inline);
      w.member("column", c);
      w.member("row", r);
      w.member("name", cp1252ToUtf8(trimmedName(h.hexName)));
      w.member("alternate", cp1252ToUtf8(trimmedName(h.altHexName)));
      w.member("terrain", h.terrain);
      w.endObject();
    }
  w.endArray();
  w.endObject();
}

bool writeText(const std::string& path, const std::string& text) {
  return replaceFile(path, {reinterpret_cast<const uint8_t*>(text.data()), text.size()});
}

}  // namespace

int runEdit(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--home", true}, {"--module", true}, {"--new", false}, {"--seed", true}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1) return usageError(self, err, "give one script file");
  if (parsed.has("--new") && parsed.has("--module")) return usageError(self, err, "--new or --module, not both");
  const std::optional<int> seed = number(parsed.value("--seed"));
  // number() gives nullopt for a missing and for a malformed value alike, so has() tells the two
  // apart. Negative seeds are refused because the value is cast to unsigned later.
  if (parsed.has("--seed") && (!seed || *seed < 0)) return usageError(self, err, "--seed takes a number");
  const std::string& scriptPath = parsed.positionals[0];
  PlayScript script;
  if (const int status = readPlayScript(scriptPath, script, err); status != EXIT_OK) return status;
  // The folder made for this run goes with it; one the user named stays.
  std::optional<ScratchFolder> madeHere;
  // madeHere is declared before the host and the editor, so it is destroyed after them and the
  // folder outlives both. An empty result means there is no folder to run in.
  std::string home = scriptRunFolder(parsed.value("--home").value_or(""), "brx-edit-", madeHere, err);
  if (home.empty()) return EXIT_FAILED;
  if (home.back() != '/') home += '/';
  const std::string module = parsed.value("--module").value_or("");
  if (!module.empty() && !fileExists(module)) {
    err << ERROR_PREFIX << module << ": the module cannot be read\n";
    return EXIT_FAILED;
  }

  HeadlessHost host(home);
  host.setLineSink([&out](const std::string& line) { out << line << '\n'; });
  Editor editor(host);
  // These answers go into the queue ahead of the script's own, which queueScript adds further
  // down.
  if (parsed.has("--new")) {
    host.queueDialog(DLG_START, {step::Press{ID_START_NEW}});
    // Looks for a block of the script that answers the New Module dialog. get_if gives null for
    // the other kinds of item, hence the test of d before its id is read.
    const bool sized = std::any_of(script.items.begin(), script.items.end(), [](const play::Item& item) {
      const auto* d = std::get_if<play::AnswerDialog>(&item);
      return d && d->templateId == DLG_NEW_MODULE;
    });
    // Without a block of its own the New Module dialog takes its defaults.
    if (!sized) host.queueDialog(DLG_NEW_MODULE, {step::Press{ID_OK}});
  }

  // Inside a dialog block a picture is of the main window under the dialog, as it shows.
  Snapshots snapshots;
  // Both callbacks refer to locals of this function, so they must not be called after it returns.
  // If the host has no outermost dialog, the picture is of the dialog passed in.
  snapshots.png = [&](Dialog& open, const std::string& path) {
    Dialog* main = host.outermostDialog();
    if (writePng(path, (main != nullptr ? *main : open).surface())) return true;
    err << ERROR_PREFIX << path << ": cannot write the picture\n";
    return false;
  };
  // The editor is read when the snapshot is taken, not when the script is queued, so the JSON
  // shows the effect of the steps before it.
  snapshots.json = [&](Dialog&, const std::string& path) {
    std::ostringstream text;
    {
      // The inner block finishes and destroys the writer before the text is taken from the stream.
      JsonWriter writer(text);
      writeEditorJson(writer, editor);
      writer.finish();
    }
    if (writeText(path, text.str())) return true;
    err << ERROR_PREFIX << path << ": cannot write the module\n";
    return false;
  };
  int failures = 0;
  // The steps returned here are those for the main window. They have to be queued before
  // runEditor, which is where the dialogs open.
  std::vector<DialogStep> window = queueScript(host, script, snapshots, failures);
  host.queueDialog(DLG_EDITOR_WINDOW, std::move(window));

  EditorOptions options;
  std::error_code ec;
  // A relative path is resolved against the current folder, not against the run's home folder.
  if (!module.empty()) options.modulePath = std::filesystem::absolute(module, ec).string();
  if (seed) options.seed = static_cast<uint32_t>(*seed);
  const int code = runEditor(editor, options);
  reportUnusedAnswers(host, out);
  // Read after the run, so a failed script step fails the command even when the editor itself
  // ended with 0.
  return code != 0 || failures > 0 ? EXIT_FAILED : EXIT_OK;
}

// Creates a module from sizes alone: the content comes from the request, the graphics sheet from
// the content, and the two are saved together under a fresh id.
int runModuleNew(const Command& self, std::span<const std::string> args, std::ostream&, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {
      {"--columns", true}, {"--rows", true}, {"--units", true}, {"--images", true}, {"--seed", true}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1) return usageError(self, err, "give one module file to write");
  const std::optional<int> columns = number(parsed.value("--columns"));
  const std::optional<int> rows = number(parsed.value("--rows"));
  // Both sizes are required. The test for a missing value stands first, so the comparisons read
  // values that exist.
  if (!columns || !rows || *columns < 1 || *columns > MAX_COLUMNS || *rows < 1 || *rows > MAX_ROWS)
    return usageError(self, err, "--columns and --rows take 1..250");
  NewModuleRequest request;
  request.columns = *columns;
  request.rows = *rows;
  // Units and images may be left out, and the request then keeps its own defaults. An option that
  // is given must hold a valid number; a bad one is not replaced by the default.
  if (parsed.has("--units")) {
    const std::optional<int> units = number(parsed.value("--units"));
    if (!units || *units < 0 || *units > MAX_UNITS) return usageError(self, err, "--units takes 0..32767");
    request.units = *units;
  }
  if (parsed.has("--images")) {
    const std::optional<int> images = number(parsed.value("--images"));
    if (!images || *images < 0 || *images > 65000) return usageError(self, err, "--images takes 0..65000");
    request.images = *images;
  }
  const std::optional<int> seed = number(parsed.value("--seed"));
  if (parsed.has("--seed") && (!seed || *seed < 0)) return usageError(self, err, "--seed takes a number");
  // The id is the one thing drawn from this generator, so the same seed gives the same id. Without
  // a seed the clock supplies one.
  Random random(seed ? static_cast<uint32_t>(*seed) : static_cast<uint32_t>(SystemClock().wallSeconds()));
  std::array<uint8_t, 3> id{};
  for (uint8_t& b : id) b = static_cast<uint8_t>(random.next() % 255);

  const ModuleContent content = newModuleContent(request);
  const EditableSheet sheet = newModuleSheet(content);
  const std::string path = parsed.positionals[0];
  // The result is a message number, with 0 for success.
  if (const int message = saveModuleFiles(path, content, sheet, id); message != 0) {
    err << ERROR_PREFIX << path << ": " << editorMessageText(message) << '\n';
    return EXIT_FAILED;
  }
  return EXIT_OK;
}

// Names the hexes of a module by one of the numbered schemes, starting from the position given
// with --at, and writes the result to the file named by --out.
int runHexesName(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--scheme", true}, {"--at", true}, {"--out", true}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1) return usageError(self, err, "give one module file");
  const std::optional<int> scheme = number(parsed.value("--scheme"));
  if (!scheme || *scheme < 1 || *scheme > COORDINATE_SCHEME_COUNT) return usageError(self, err, "--scheme takes 1..17");
  const std::string at = parsed.value("--at").value_or("");
  const size_t comma = at.find(',');
  // "3,5" gives column 3 and row 5. A text without a comma leaves both unset, and "3,5,7" leaves
  // the row unset because "5,7" is no number; either way the check below refuses it.
  const std::optional<int> c = comma == std::string::npos ? std::nullopt : number(at.substr(0, comma));
  const std::optional<int> r = comma == std::string::npos ? std::nullopt : number(at.substr(comma + 1));
  const std::string outPath = parsed.value("--out").value_or("");
  if (outPath.empty()) return usageError(self, err, "no output module given (--out NEW.kzf)");
  if (!c || !r) return usageError(self, err, "--at takes COLUMN,ROW");

  const std::string& path = parsed.positionals[0];
  ModuleContent content;
  EditableSheet sheet;
  const ModuleLoad load = loadModuleFiles(path, content, sheet);
  // Messages and notes are printed even when the load succeeds; load.ok alone decides whether to
  // go on.
  for (const int message : load.messages) err << ERROR_PREFIX << path << ": " << editorMessageText(message) << '\n';
  for (const std::string& note : load.notes) err << ERROR_PREFIX << path << ": " << note << '\n';
  if (!load.ok) return EXIT_FAILED;
  const int column = c.value_or(0), row = r.value_or(0);
  // This check has to wait for the load. On a map of 20 columns "20,1" is accepted and "21,1" is a
  // usage error.
  if (column < 1 || row < 1 || column > content.columns || row > content.rows)
    return usageError(self, err, "--at lies outside the map");
  // Changes the names in memory. A text that comes back is passed on to the user and does not stop
  // the save.
  const std::string adjustment = applyCoordinateScheme(content, *scheme, column, row);
  if (!adjustment.empty()) out << adjustment << '\n';
  // The written module keeps the id it was read with, where a new module draws one. The copy takes
  // every byte of ModuleId, so the array must not be shorter than that field.
  std::array<uint8_t, 3> id{};
  std::copy(std::begin(content.ModuleId), std::end(content.ModuleId), id.begin());
  if (const int message = saveModuleFiles(outPath, content, sheet, id); message != 0) {
    err << ERROR_PREFIX << outPath << ": " << editorMessageText(message) << '\n';
    return EXIT_FAILED;
  }
  return EXIT_OK;
}

int runHexesReport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  // With no known options, an argument starting with a dash is refused unless it follows "--"; a
  // lone "-" still passes as a positional.
  const ParsedArguments parsed = parseArguments(args, {});
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 2) return usageError(self, err, "give the module file and the report file");
  const std::string& path = parsed.positionals[0];
  // Reads the module file without a graphics sheet, as the report is made from the content alone.
  const ModuleReadResult read = readModuleFile(path);
  for (const int message : read.messages) err << ERROR_PREFIX << path << ": " << editorMessageText(message) << '\n';
  for (const std::string& note : read.notes) err << ERROR_PREFIX << path << ": " << note << '\n';
  if (!read.ok) return EXIT_FAILED;
  // "-" is standard output, as for every output of the tool.
  return writeOutput(parsed.positionals[1], hexNameReport(read.content), out, err);
}

}  // namespace brx::tool
