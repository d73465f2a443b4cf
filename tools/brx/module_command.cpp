/*
 * Loads one module file and prints it as a short text summary or as one JSON object. runModuleShow
 * reads the bytes, decodes them with readModule and builds a Module from the decoded content. Both
 * the model and the read result go to the writers, since cards, messages and notes are taken from
 * the read and the rest from the model. A read that fails ends in error lines on err, with nothing
 * written to out.
 */
#include "tools/brx/module_command.h"

#include <algorithm>
#include <array>
#include <filesystem>
#include <memory>

#include "common/byte_codec.h"
#include "platform/file_io.h"
#include "platform/text_encoding.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"
#include "resources/player_messages.h"

namespace brx::tool {

namespace {

using Layout = JsonWriter::Layout;

constexpr std::array<OptionSpec, 1> OPTIONS = {{{"--json", false}}};

// How much of the module information the summary shows.
constexpr size_t INFO_SUMMARY_LENGTH = 72;

// When playerMessageText has no text for the number, the line ends after the number.
void writeMessageLine(std::ostream& err, const std::string& path, int number) {
  err << ERROR_PREFIX << path << ": message " << number;
  const std::string_view text = playerMessageText(number);
  if (!text.empty()) err << ": " << text;
  err << '\n';
}

// Goes row by row, counting from 1: a map of 3 columns and 2 rows gives (1,1), (2,1), (3,1), then
// (1,2). Note that cell() takes the column first.
void writeHexes(JsonWriter& json, const Module& module) {
  json.key("hexes");
  json.beginArray();
  for (int row = 1; row <= module.rows; ++row) {
    for (int col = 1; col <= module.columns; ++col) {
      const HexRecord& hex = module.cell(col, row);
      json.beginObject(Layout::Inline);
      json.member("col", col);
      json.member("row", row);
      json.member("terrain", hex.terrain);
      json.member("hexName", fieldText(hex.hexName, HEX_NAME_LENGTH));
      json.member("altHexName", fieldText(hex.altHexName, HEX_NAME_LENGTH));
      json.endObject();
    }
  }
  json.endArray();
}

void writeUnits(JsonWriter& json, const Module& module) {
  json.key("units");
  json.beginArray();
  // Units are numbered from 1, so entry 0 of the vector is passed over. The second condition keeps
  // the index inside the vector if unitCount is larger: with unitCount 5 and 4 entries, units 1 to
  // 3 are written.
  for (int n = 1; n <= module.unitCount && static_cast<size_t>(n) < module.units.size(); ++n) {
    const UnitRecord& unit = module.units[static_cast<size_t>(n)];
    json.beginObject(Layout::Inline);
    json.member("number", n);
    json.member("name", fieldText(unit.name, UNIT_NAME_LENGTH));
    json.member("altName", fieldText(unit.altName, UNIT_NAME_LENGTH));
    json.key("stepImage");
    // The arrays in here name no layout; they stay on the unit's line because the object around
    // them is inline.
    json.beginArray();
    for (uint16_t image : unit.stepImage) json.value(image);
    json.endArray();
    json.key("stepValue");
    json.beginArray();
    for (const auto& steps : unit.stepValue) {
      json.beginArray();
      for (uint8_t v : steps) json.value(v);
      json.endArray();
    }
    json.endArray();
    json.member("spare", unit.spare);
    json.endObject();
  }
  json.endArray();
}

void writeCards(JsonWriter& json, const std::vector<CardRecord>& cards) {
  json.key("cards");
  json.beginArray();
  for (const CardRecord& card : cards) {
    json.beginObject(Layout::Inline);
    json.member("deck", card.deck);
    json.member("card", card.card);
    json.member("text", cp1252ToUtf8(card.text));
    json.endObject();
  }
  json.endArray();
}

// N and W are deduced from the array itself. A count above N is cut to N, and W - 1 keeps the last
// byte of each row out of the text.
template <size_t N, size_t W>
void writeNames(JsonWriter& json, std::string_view key, const char (&names)[N][W], size_t count, Layout layout) {
  json.key(key);
  json.beginArray(layout);
  for (size_t i = 0; i < count && i < N; ++i) json.value(fieldText(names[i], W - 1));
  json.endArray();
}

// What the command read: the module file's bytes; the sheet beside it is never opened.
void writeWhatWasRead(std::ostream& out, const std::string& path, size_t bytesRead) {
  out << "  read        " << bytesRead << " bytes of " << std::filesystem::path(path).filename().string()
      << "; the sheet " << std::filesystem::path(graphicsPathFor(path)).filename().string() << " is not opened\n";
}

void writeSummary(std::ostream& out, const std::string& path, const Module& module, const ModuleReadResult& read) {
  std::string_view info = fixedText(module.ModuleInfo, MODULE_INFO_LENGTH);
  // Only the first line is kept. Without a line break find_first_of returns npos, and substr then
  // keeps everything.
  info = info.substr(0, info.find_first_of("\r\n"));
  // Cut while the text is still cp1252, one byte a character; cutting after the conversion could
  // split a UTF-8 sequence.
  if (info.size() > INFO_SUMMARY_LENGTH) info = info.substr(0, INFO_SUMMARY_LENGTH);

  int decks = 0;
  // Only decks with a size other than 0 count: sizes 10, 0, 5 make 2 decks.
  for (uint8_t size : module.DeckSizes) decks += size != 0 ? 1 : 0;

  // The int{} around the ModuleId bytes makes the stream print numbers instead of characters.
  out << "Module " << std::filesystem::path(path).stem().string();
  if (!info.empty()) out << ": " << cp1252ToUtf8(info);
  out << '\n'
      << "  ModuleId    " << int{module.ModuleId[0]} << ' ' << int{module.ModuleId[1]} << ' '
      << int{module.ModuleId[2]} << ", version " << module.version << '\n'
      << "  map         " << module.columns << " x " << module.rows << " hexes, mapTop " << module.mapTop
      << '\n'
      << "  units       " << module.unitCount << ", image grid " << module.imageRows << " x "
      << module.imageCols << '\n'
      << "  overview    " << module.overviewWidth << " x " << module.overviewHeight << '\n'
      << "  forcepools  " << module.forcepoolCount << '\n'
      << "  decks       " << decks << ", " << read.content.cards.size() << " cards\n";
  // runModuleShow comes here only after a read that was ok, so these are messages about a module
  // that loaded all the same.
  for (int number : read.messages) {
    out << "  message " << number;
    const std::string_view text = playerMessageText(number);
    if (!text.empty()) out << ": " << text;
    out << '\n';
  }
  for (const std::string& note : read.notes) out << "  note: " << note << '\n';
}

}  // namespace

// The width counts bytes in the file, so the field is cut first and converted after; the UTF-8
// result can be longer than the width.
std::string fieldText(const char* field, size_t width) { return cp1252ToUtf8(fixedText(field, width)); }

// Writes the object but does not call finish(); that is left to the caller that made the writer.
void writeModuleJson(JsonWriter& json, const Module& module, const ModuleReadResult& read) {
  json.beginObject();
  json.key("ModuleId");
  json.beginArray(Layout::Inline);
  for (uint8_t b : module.ModuleId) json.value(b);
  json.endArray();
  json.member("version", module.version);
  json.member("columns", module.columns);
  json.member("rows", module.rows);
  json.member("unitCount", module.unitCount);
  json.member("ModuleInfo", fieldText(module.ModuleInfo, MODULE_INFO_LENGTH));
  writeNames(json, "ValueNames", module.ValueNames, VALUE_COUNT, Layout::Inline);
  json.member("ValueTotalModes", module.ValueTotalModes);
  json.member("mapTop", module.mapTop);
  json.member("imageRows", module.imageRows);
  json.member("imageCols", module.imageCols);
  json.member("overviewWidth", module.overviewWidth);
  json.member("overviewHeight", module.overviewHeight);
  json.member("forcepoolCount", module.forcepoolCount);
  // A negative count is raised to 0 before the cast. Cast as it is, -1 would become a huge size_t
  // and writeNames would list the whole array.
  writeNames(json, "ForcepoolNames", module.ForcepoolNames,
             static_cast<size_t>(std::max(module.forcepoolCount, 0)), Layout::Block);
  json.key("DeckSizes");
  json.beginArray(Layout::Inline);
  for (uint8_t size : module.DeckSizes) json.value(size);
  json.endArray();
  writeNames(json, "DeckNames", module.DeckNames, DECK_COUNT, Layout::Block);
  json.member("cardSectionOffset", module.cardSectionOffset);
  writeHexes(json, module);
  writeUnits(json, module);
  writeCards(json, read.content.cards);
  json.key("messages");
  json.beginArray(Layout::Inline);
  for (int number : read.messages) json.value(number);
  json.endArray();
  json.key("notes");
  json.beginArray();
  for (const std::string& note : read.notes) json.value(note);
  json.endArray();
  json.endObject();
}

// A wrong command line returns what usageError gives; a file that cannot be loaded or output that
// cannot be written returns EXIT_FAILED.
int runModuleShow(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = parseArguments(args, OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1)
    return usageError(self, err, parsed.positionals.empty() ? "no module file given" : "one module file at a time");
  const std::string& path = parsed.positionals[0];

  if (refusedAsNotAFile(path, err)) return EXIT_FAILED;
  const std::optional<FileBytes> bytes = readFile(path);
  // A file that cannot be read leaves its message in the same result, so one block below reports
  // both kinds of failure. This relies on a ModuleReadResult starting out not ok, since the code
  // after that block uses bytes without another check.
  ModuleReadResult read;
  if (bytes)
    read = readModule(*bytes);
  else
    read.messages.push_back(MSG_COULD_NOT_OPEN);
  if (!read.ok) {
    for (int number : read.messages) writeMessageLine(err, path, number);
    for (const std::string& note : read.notes) err << ERROR_PREFIX << path << ": " << note << '\n';
    // A failed read that left neither message nor note still gets an error line.
    if (read.messages.empty() && read.notes.empty())
      err << ERROR_PREFIX << path << ": the module could not be loaded\n";
    return EXIT_FAILED;
  }

  // The model of a big module is large; keep it off the stack.
  const auto module = std::make_unique<Module>();
  buildModel(read.content, *module);

  if (parsed.has("--json")) {
    JsonWriter json(out);
    writeModuleJson(json, *module, read);
    json.finish();
  } else {
    writeSummary(out, path, *module, read);
    writeWhatWasRead(out, path, bytes->size());
    // Flushed before the stream is tested, so that a write error on text still in the buffer is
    // noticed.
    out.flush();
  }
  if (!out) {
    err << ERROR_PREFIX << "the output could not be written\n";
    return EXIT_FAILED;
  }
  return EXIT_OK;
}

}  // namespace brx::tool
