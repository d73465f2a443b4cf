#include "tools/brx/record_command.h"

#include "common/module_file.h"
#include "platform/file_io.h"
#include "player/playback/playback_reader.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

int runRecordShow(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = parseArguments(args, {});
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1)
    return usageError(self, err,
                      parsed.positionals.empty() ? "no playback record given" : "one playback record at a time");
  const std::string& path = parsed.positionals[0];

  const std::optional<std::vector<uint8_t>> bytes = readInput(path, playerMessageText(MSG_COULD_NOT_OPEN), err);
  if (!bytes) return EXIT_FAILED;
  PlaybackReader reader(*bytes);
  PlaybackItem item;
  while (reader.next(item)) out << describe(item) << '\n';
  return EXIT_OK;
}

}  // namespace brx::tool
