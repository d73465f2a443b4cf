/*
 * Decodes one picture sheet and writes it as a PNG, once the arguments have proved to name one
 * input and a non-empty output path.
 */
#include "tools/brx/sheet_command.h"

#include <array>

#include "common/dib.h"
#include "common/module_file.h"
#include "platform/png_writer.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"
#include "resources/player_messages.h"

namespace brx::tool {

namespace {

constexpr std::array<OptionSpec, 1> OPTIONS = {{{"--png", true}}};

}  // namespace

int runSheet(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  const ParsedArguments parsed = parseArguments(args, OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1)
    return usageError(self, err, parsed.positionals.empty() ? "no graphics file given" : "one graphics file at a time");
  const std::optional<std::string> png = parsed.value("--png");
  if (!png || png->empty()) return usageError(self, err, "no output file given (--png OUT.png)");
  const std::string& path = parsed.positionals[0];

  if (refusedAsNotAFile(path, err)) return EXIT_FAILED;
  CDib dib;
  const DibLoadResult loaded = dib.load(path);
  if (!loaded.ok) {
    // A failed load may bring no message boxes; the general "could not open" message then takes
    // their place, so the user gets at least one line.
    if (loaded.boxes.empty()) err << ERROR_PREFIX << path << ": " << playerMessageText(MSG_COULD_NOT_OPEN) << '\n';
    for (std::string_view box : loaded.boxes) err << ERROR_PREFIX << path << ": " << box << '\n';
    return EXIT_FAILED;
  }
  // The PNG is encoded in memory before writeOutput is called, so a sheet that fails to load never
  // touches the output path.
  return writeOutput(*png, encodePng(dib.toSurface()), out, err);
}

}  // namespace brx::tool
