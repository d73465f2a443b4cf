#include "tools/brx/save_command.h"

#include <optional>
#include <vector>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "player/savegame/text_save.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"

namespace brx::tool {

namespace {

// The input and output file of a conversion, or the usage error already reported.
struct Paths {
  std::string input;
  std::string output;
};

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

int writeOutput(const std::string& path, std::span<const uint8_t> bytes, std::ostream& err) {
  const WriteResult written = writeFileReplacing(path, bytes);
  if (written == WriteResult::Ok) return EXIT_OK;
  err << ERROR_PREFIX << path << ": "
      << playerMessageText(written == WriteResult::OpenFailed ? MSG_COULD_NOT_OPEN : MSG_WRITE_ERROR) << '\n';
  return EXIT_FAILED;
}

}  // namespace

int runSaveEncode(const Command& self, std::span<const std::string> args, std::ostream& /*out*/, std::ostream& err) {
  int status = EXIT_OK;
  const std::optional<Paths> paths = twoPaths(self, args, err, status);
  if (!paths) return status;
  const std::optional<std::vector<uint8_t>> bytes = readFile(paths->input);
  if (!bytes) {
    err << ERROR_PREFIX << paths->input << ": " << playerMessageText(MSG_COULD_NOT_OPEN) << '\n';
    return EXIT_FAILED;
  }
  const std::string text = encodeTextSave(*bytes);
  return writeOutput(paths->output, {reinterpret_cast<const uint8_t*>(text.data()), text.size()}, err);
}

int runSaveDecode(const Command& self, std::span<const std::string> args, std::ostream& /*out*/, std::ostream& err) {
  int status = EXIT_OK;
  const std::optional<Paths> paths = twoPaths(self, args, err, status);
  if (!paths) return status;
  const std::optional<std::vector<uint8_t>> text = readFile(paths->input);
  if (!text) {
    err << ERROR_PREFIX << paths->input << ": " << playerMessageText(MSG_PARSE_FAILED) << '\n';
    return EXIT_FAILED;
  }
  const TextSaveDecode decoded = decodeTextSave(*text);
  if (!decoded.found) {
    err << ERROR_PREFIX << paths->input << ": no \"" << TEXT_SAVE_START << "\" marker: not a text save\n";
    return EXIT_FAILED;
  }
  if (decoded.decoded.empty()) {
    err << ERROR_PREFIX << paths->input << ": " << playerMessageText(MSG_DECODE_FAILED) << '\n';
    return EXIT_FAILED;
  }
  return writeOutput(paths->output, decoded.decoded, err);
}

}  // namespace brx::tool
