/*
 * Implements three commands on saved games: print one against its module, turn one into text for
 * mail, and get it back out of such text. Printing is the long path: the module is read and built
 * into a model, the game's bytes are found and decoded, the decoded state is applied to that
 * model, and the result goes out as JSON or as a short summary. The order matters, because
 * finding, decoding and applying each take the model, and applying sets the units that the JSON
 * prints. Loader messages and errors go to the error stream, apart from the result.
 */
#include "tools/brx/save_command.h"

#include <array>
#include <memory>
#include <optional>
#include <vector>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "player/playback/playback_reader.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/stack_repair.h"
#include "player/savegame/text_save.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/json_writer.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

// The input and output file of a conversion, or the usage error already reported.
struct Paths {
  std::string input;
  std::string output;
};

// Accepts exactly two positional arguments and declares no options. On nullopt the usage error is
// already printed and `status` holds the exit code for the caller to return; on success `status`
// is left as it was.
std::optional<Paths> twoPaths(const Command& self, std::span<const std::string> args, std::ostream& err, int& status) {
  const ParsedArguments parsed = parseArguments(args, {});
  if (!parsed.ok) {
    status = usageError(self, err, parsed.error);
    return std::nullopt;
  }
  if (parsed.positionals.size() != 2) {
    status = usageError(self, err, parsed.positionals.size() < 2 ? "an input and an output file are needed"
                                                                  : "one input and one output file");
    return std::nullopt;
  }
  return Paths{parsed.positionals[0], parsed.positionals[1]};
}

using Layout = JsonWriter::Layout;

// Stops at the first zero byte or at the end of the field, since a name that fills the whole field
// has no zero after it. The bytes are code page 1252 and leave as UTF-8.
std::string nameText(const std::array<uint8_t, PLAYER_NAME_BYTES>& field) {
  size_t n = 0;
  while (n < field.size() && field[n] != 0) ++n;
  return cp1252ToUtf8({reinterpret_cast<const char*>(field.data()), n});
}

// The known values are 0, 1, 2 and 4. A 3, like any other byte a file may hold, gives "unknown"
// instead of failing.
const char* roleName(uint8_t role) {
  switch (role) {
    case 0: return "not used";
    case 1: return "player";
    case 2: return "card location";
    case 4: return "game master";
    default: return "unknown";
  }
}

// What the loader took from the file: as far as it got, with its messages; the units as
// the load left them, stacks repaired.
void writeSavedGameJson(JsonWriter& json, const SavedGameRead& read, const Module& module, bool repaired) {
  const SavedGame& g = read.game;
  json.beginObject();
  json.key("messages");
  json.beginArray(Layout::Inline);
  for (const int number : read.messages) json.value(number);
  json.endArray();
  json.member("stopped", read.stopped);
  json.member("stacksRepaired", repaired);
  json.member("olderLayout", read.olderLayout);
  json.key("moduleId");
  json.beginArray(Layout::Inline);
  for (const uint8_t b : g.moduleId) json.value(b);
  json.endArray();
  json.member("version", g.version);
  json.member("unitCount", g.unitCount);
  // From here on the flags of `read` guard the parts a stopped load may not have reached. A key
  // left out means the part was not read, which a printed zero could not tell.
  if (read.headerRead) json.member("setupStage", g.setupStage);
  if (read.valuesRead) {
    json.member("gameValue", g.gameValue);
    json.member("pendingDeclarations", g.pendingDeclarations);
  }
  if (read.rolesRead) {
    // Passwords stay out: scrambled is not secret.
    json.key("players");
    json.beginArray();
    for (size_t s = 0; s < PLAYER_SLOT_COUNT; ++s) {
      json.beginObject(Layout::Inline);
      json.member("slot", s);
      json.member("role", g.roles[s]);
      json.member("roleName", roleName(g.roles[s]));
      if (read.namesRead) json.member("name", nameText(g.names[s]));
      json.endObject();
    }
    json.endArray();
  }
  json.key("cardHolder");
  json.beginArray();
  // The array is written even when no deck was read, and is then empty; with decksRead at 2 it
  // holds two inner arrays. The second bound keeps the index inside cardHolder.
  for (int d = 0; d < read.decksRead && d < DECK_COUNT; ++d) {
    json.beginArray(Layout::Inline);
    for (const uint8_t holder : g.cardHolder[static_cast<size_t>(d)]) json.value(holder);
    json.endArray();
  }
  json.endArray();
  if (read.unitsRead) {
    json.key("units");
    json.beginArray();
    // Unit numbers start at 1, so entry 0 is passed over. The values come from the module, which
    // applySavedGame has already changed, and not from read.game; the loop is held to the smaller
    // of the two sizes.
    for (size_t n = 1; n < g.units.size() && n < module.units.size(); ++n) {
      const UnitState& u = module.units[n];
      json.beginObject(Layout::Inline);
      json.member("number", n);
      json.member("next", u.next);
      json.member("startNext", u.startNext);
      json.member("posCol", u.posCol);
      json.member("posRow", u.posRow);
      json.member("startCol", u.startCol);
      json.member("startRow", u.startRow);
      json.member("declaration", u.declaration);
      json.member("flags", u.flags);
      json.member("facing", u.facing);
      json.member("startFacing", u.startFacing);
      json.member("step", u.step);
      json.member("startStep", u.startStep);
      // One byte carries two four-bit halves, the present state low and the one at the start high:
      // 0x31 gives hiddenFor 1 and startHiddenFor 3.
      json.member("hiddenFor", u.visibility & 0x0F);
      json.member("startHiddenFor", u.visibility >> 4);
      json.endObject();
    }
    json.endArray();
  }
  if (read.playbackRead) {
    json.key("playback");
    json.beginArray();
    PlaybackReader reader(g.playback);
    PlaybackItem item;
    while (reader.next(item)) json.value(cp1252ToUtf8(describe(item)));
    json.endArray();
  }
  json.endObject();
}

// Needs the decoded game alone, not the module, so the effect of a stack repair does not show
// here. The same flags as in the JSON decide which parts are printed.
void writeSavedGameSummary(std::ostream& out, const SavedGameRead& read) {
  const SavedGame& g = read.game;
  out << "version " << g.version << (read.olderLayout ? " (older layout)" : "") << ", " << g.unitCount << " units";
  if (read.headerRead) out << ", setup stage " << int{g.setupStage};
  if (read.valuesRead) out << ", " << int{g.pendingDeclarations} << " pending declarations";
  out << '\n';
  // With rolesRead false the loop does not run at all. Slots count from 1 here but from 0 in the
  // JSON, so "#1" is the JSON's slot 0; unused slots are skipped.
  for (size_t s = 0; read.rolesRead && s < PLAYER_SLOT_COUNT; ++s)
    if (g.roles[s] != 0)
      out << "#" << s + 1 << ": " << roleName(g.roles[s]) << (read.namesRead ? " " + nameText(g.names[s]) : "")
          << '\n';
  if (read.playbackRead) {
    PlaybackReader reader(g.playback);
    PlaybackItem item;
    while (reader.next(item)) out << cp1252ToUtf8(describe(item)) << '\n';
  }
}

}  // namespace

int runSaveShow(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--module", true}, {"--json", false}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1)
    return usageError(self, err, parsed.positionals.empty() ? "no saved game given" : "one saved game at a time");
  const std::optional<std::string> modulePath = parsed.value("--module");
  if (!modulePath || modulePath->empty()) return usageError(self, err, "the saved game's module is needed (--module)");
  const std::string& path = parsed.positionals[0];

  if (refusedAsNotAFile(*modulePath, err)) return EXIT_FAILED;
  const ModuleReadResult moduleRead = readModuleFile(*modulePath);
  if (!moduleRead.ok) {
    // A failed read may bring numbered messages or none. The general line below covers the second
    // case, so that the user gets a reason either way.
    for (const int number : moduleRead.messages)
      err << ERROR_PREFIX << *modulePath << ": message " << number << ": " << playerMessageText(number) << '\n';
    if (moduleRead.messages.empty()) err << ERROR_PREFIX << *modulePath << ": the module could not be loaded\n";
    return EXIT_FAILED;
  }
  const auto module = std::make_unique<Module>();
  buildModel(moduleRead.content, *module);

  std::optional<FileBytes> bytes = readInput(path, playerMessageText(MSG_PARSE_FAILED), err);
  if (!bytes) return EXIT_FAILED;
  // The load the player runs: a text save anywhere in a text decoded first, then the
  // checks, the position taken over and the stacks repaired.
  const SavedGameBytes saved = savedGameOfFile(std::move(*bytes), *module);
  // The file was taken as a text save but gave no bytes. An empty result that did not come from
  // text goes on to decodeSavedGame instead.
  if (saved.fromText && saved.bytes.empty()) {
    err << ERROR_PREFIX << path << ": " << playerMessageText(MSG_DECODE_FAILED) << '\n';
    return EXIT_FAILED;
  }
  const SavedGameRead read = decodeSavedGame(saved.bytes, *module);
  // Messages do not end the command: what was read before a stop is still applied and printed, and
  // the exit status tells of the stop at the end.
  for (const int number : read.messages)
    err << ERROR_PREFIX << path << ": message " << number << ": " << playerMessageText(number) << '\n';
  // Has to run before the JSON is written, which takes its units from the module. The result tells
  // whether stacks were repaired.
  const bool repaired = applySavedGame(read, *module);
  if (repaired) err << ERROR_PREFIX << path << ": " << STACK_REPAIR_TEXT << '\n';

  if (parsed.has("--json")) {
    JsonWriter json(out);
    writeSavedGameJson(json, read, *module, repaired);
    json.finish();
  } else {
    writeSavedGameSummary(out, read);
    out.flush();
  }
  // One test after the last write is enough, because a stream that has failed stays failed until
  // its state is cleared.
  if (!out) {
    err << ERROR_PREFIX << "the output could not be written\n";
    return EXIT_FAILED;
  }
  // A stopped load has printed what it got but still exits as failed, so a script can tell it from
  // a whole game.
  return read.stopped ? EXIT_FAILED : EXIT_OK;
}

// The bytes are encoded as they stand, without being parsed, which is why no module is asked for.
int runSaveEncode(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  int status = EXIT_OK;
  const std::optional<Paths> paths = twoPaths(self, args, err, status);
  if (!paths) return status;
  const std::optional<FileBytes> bytes =
      readInput(paths->input, playerMessageText(MSG_COULD_NOT_OPEN), err);
  if (!bytes) return EXIT_FAILED;
  return writeOutput(paths->output, encodeTextSave(*bytes), out, err);
}

int runSaveDecode(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  int status = EXIT_OK;
  const std::optional<Paths> paths = twoPaths(self, args, err, status);
  if (!paths) return status;
  const std::optional<FileBytes> text = readInput(paths->input, playerMessageText(MSG_PARSE_FAILED), err);
  if (!text) return EXIT_FAILED;
  const TextSaveDecode decoded = decodeTextSave(*text);
  // A text without the marker and a marker with nothing decoded behind it get different error
  // lines. Both return before writeOutput is called.
  if (!decoded.found) {
    err << ERROR_PREFIX << paths->input << ": no \"" << TEXT_SAVE_START << "\" marker: not a text save\n";
    return EXIT_FAILED;
  }
  if (decoded.decoded.empty()) {
    err << ERROR_PREFIX << paths->input << ": " << playerMessageText(MSG_DECODE_FAILED) << '\n';
    return EXIT_FAILED;
  }
  return writeOutput(paths->output, decoded.decoded, out, err);
}

}  // namespace brx::tool
