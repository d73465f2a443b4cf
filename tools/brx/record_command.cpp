/*
 * Prints a playback record one item a line, taken from a bare record or from inside a saved game.
 * For a saved game, recordOfSavedGame loads the module, decodes the game against it and returns
 * the playback bytes, which replace the input. PlaybackReader then walks the bytes in either case,
 * and encrypted comments are opened with the password or shown as hex.
 */
#include "tools/brx/record_command.h"

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <memory>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "player/comments/comment_records.h"
#include "player/playback/playback_reader.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/text_save.h"
#include "player/shell/module_finder.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

// Two hex digits a byte with spaces between: the bytes 0A E9 give "0A E9". The cast to uint8_t
// matters because a negative char would give a negative index into HEX.
std::string scrambledBytes(const std::string& bytes) {
  static constexpr char HEX[] = "0123456789ABCDEF";
  std::string out;
  for (const char c : bytes) {
    const auto b = static_cast<uint8_t>(c);
    if (!out.empty()) out += ' ';
    out += HEX[b >> 4];
    out += HEX[b & 15];
  }
  return out;
}

// A saved game (a .kzs file, or a text save anywhere in a text) rather than a bare record.
bool holdsASavedGame(const std::string& path, std::span<const uint8_t> bytes) {
  // The extension is lowered first, so .KZS counts as well. A file with another extension is
  // judged by its content.
  std::string extension = std::filesystem::path(path).extension().string();
  std::transform(extension.begin(), extension.end(), extension.begin(), [](unsigned char c) { return std::tolower(c); });
  return extension == ".kzs" || decodeTextSave(bytes).found;
}

// The module a saved game names, beside it or in the modules folder above it: the one
// found, or none.
std::string moduleBeside(const std::string& gamePath) {
  // Without an identity in the game there is nothing to search for, and the empty result makes the
  // caller ask for --module.
  const std::optional<ModuleIdentity> id = savedGameModuleIdentity(gamePath);
  if (!id) return {};
  const std::filesystem::path folder = std::filesystem::path(gamePath).parent_path();
  const std::vector<std::string> found =
      modulesWithIdentity(*id, {folder.string(), (folder.empty() ? std::filesystem::path("..") : folder.parent_path()).string() + "/modules/"});
  // Several matches count as none, since nothing here tells which of them the game was played
  // with.
  return found.size() == 1 ? found.front() : std::string();
}

// The record inside a saved game, read as the player loads it; none after the error line.
std::optional<FileBytes> recordOfSavedGame(const std::string& path, FileBytes bytes,
                                           const std::optional<std::string>& given, std::ostream& err) {
  // A module given by the user wins over one found beside the game.
  const std::string modulePath = given.value_or(moduleBeside(path));
  if (modulePath.empty()) {
    err << ERROR_PREFIX << path << ": a saved game; its module is not beside it: give it with --module\n";
    return std::nullopt;
  }
  if (refusedAsNotAFile(modulePath, err)) return std::nullopt;
  const ModuleReadResult moduleRead = readModuleFile(modulePath);
  if (!moduleRead.ok) {
    err << ERROR_PREFIX << modulePath << ": the module could not be loaded\n";
    return std::nullopt;
  }
  // The game can only be decoded against the module's model, so the module is built first.
  const auto module = std::make_unique<Module>();
  buildModel(moduleRead.content, *module);
  const SavedGameBytes game = savedGameOfFile(std::move(bytes), *module);
  const SavedGameRead read = decodeSavedGame(game.bytes, *module);
  // Messages alone do not stop the command. Only playbackRead decides, so a game that drew
  // messages can still give its record.
  for (const int number : read.messages)
    err << ERROR_PREFIX << path << ": message " << number << ": " << playerMessageText(number) << '\n';
  if (!read.playbackRead) {
    err << ERROR_PREFIX << path << ": this saved game is damaged or cut short before its record\n";
    return std::nullopt;
  }
  // Copied out, because read ends with this function.
  return FileBytes(read.game.playback.begin(), read.game.playback.end());
}

}  // namespace

int runRecordShow(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--password", true}, {"--module", true}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1)
    return usageError(self, err,
                      parsed.positionals.empty() ? "no playback record given" : "one playback record at a time");
  const std::string& path = parsed.positionals[0];

  std::optional<FileBytes> bytes = readInput(path, playerMessageText(MSG_COULD_NOT_OPEN), err);
  if (!bytes) return EXIT_FAILED;
  // Giving --module makes the input count as a saved game, whatever its name or content.
  if (parsed.value("--module") || holdsASavedGame(path, *bytes)) {
    bytes = recordOfSavedGame(path, std::move(*bytes), parsed.value("--module"), err);
    if (!bytes) return EXIT_FAILED;
  }
  PlaybackReader reader(*bytes);
  PlaybackItem item;
  const std::optional<std::string> password = parsed.value("--password");
  while (reader.next(item)) {
    out << describe(item);
    // Scrambled bytes unless the comment's password is given.
    if (item.kind == PlaybackItem::Kind::EncryptedComment) {
      // An opened comment shows its text. Without a password the bytes follow as hex, and with one
      // that does not fit the line says so before the hex.
      const std::optional<std::string> text =
          password ? openEncryptedComment(item, commentPassword(*password)) : std::nullopt;
      if (text)
        out << ", opened: " << quotedText(*text);
      else
        out << (password ? ", the password does not open it: " : ": ") << scrambledBytes(item.text);
    }
    out << '\n';
  }
  return EXIT_OK;
}

}  // namespace brx::tool
