/*
 * Prints a playback record as text: runRecordShow reads the one file named, steps through its
 * items with a PlaybackReader and writes a line for each, with an encrypted comment shown either
 * opened or as hex bytes.
 */
#include "tools/brx/record_command.h"

#include "common/module_file.h"
#include "platform/file_io.h"
#include "player/comments/comment_records.h"
#include "player/playback/playback_reader.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

// Goes through uint8_t before shifting because char may be signed, and a negative value would
// index outside HEX. The byte 0xE9 gives the digits 14 and 9, so "E9"; a space goes before each
// byte but the first.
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

}  // namespace

int runRecordShow(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec SPECS[] = {{"--password", true}};
  const ParsedArguments parsed = parseArguments(args, SPECS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1)
    return usageError(self, err,
                      parsed.positionals.empty() ? "no playback record given" : "one playback record at a time");
  const std::string& path = parsed.positionals[0];

  const std::optional<std::vector<uint8_t>> bytes = readInput(path, playerMessageText(MSG_COULD_NOT_OPEN), err);
  if (!bytes) return EXIT_FAILED;
  PlaybackReader reader(*bytes);
  PlaybackItem item;
  const std::optional<std::string> password = parsed.value("--password");
  while (reader.next(item)) {
    out << describe(item);
    // Scrambled bytes unless the comment's password is given.
    if (item.kind == PlaybackItem::Kind::EncryptedComment) {
      // Without a password no opening is tried. A password that doesn't fit is noted on the line
      // and the bytes follow as hex, so one wrong password doesn't stop the listing.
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
