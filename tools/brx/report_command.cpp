#include "tools/brx/report_command.h"

#include <filesystem>
#include <memory>
#include <optional>
#include <random>
#include <system_error>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/text_encoding.h"
#include "player/core/player.h"
#include "player/reports/report_text.h"
#include "player/savegame/save_commands.h"
#include "resources/player_messages.h"
#include "tools/brx/arguments.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

namespace {

constexpr std::pair<std::string_view, ReportKind> KINDS[] = {{"move", ReportKind::Move},
                                                            {"comments", ReportKind::Comments},
                                                            {"positions", ReportKind::Positions},
                                                            {"sorted", ReportKind::SortedPositions}};

// The loader replaces pb.tmp in the program folder: a folder of the run's own keeps the
// user's files out of reach, and goes with the run.
class ScratchFolder {
 public:
  ScratchFolder() {
    std::error_code ec;
    const std::filesystem::path base = std::filesystem::temp_directory_path(ec);
    std::random_device rd;
    for (int i = 0; i < 100 && path_.empty(); ++i) {
      const std::filesystem::path dir = base / ("brx-report-" + std::to_string(rd()));
      if (std::filesystem::create_directory(dir, ec)) path_ = dir.string() + "/";
    }
  }
  ~ScratchFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// What the player showed while loading, for the error stream.
void reportBoxes(const HeadlessHost& host, size_t from, const std::string& path, std::ostream& err) {
  const auto& boxes = host.messageBoxes();
  for (size_t i = from; i < boxes.size(); ++i) err << ERROR_PREFIX << path << ": " << cp1252ToUtf8(boxes[i].text) << '\n';
}

}  // namespace

int runReport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec SPECS[] = {{"--module", true},   {"--viewer", true},  {"--out", true},
                                         {"--alternate-names"}, {"--hidden"},      {"--steps"},
                                         {"--facing"},          {"--map-order"},     {"--use-alternate-names"}};
  const ParsedArguments parsed = parseArguments(args, SPECS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 2) return usageError(self, err, "give the kind of report and one saved game");
  std::optional<ReportKind> kind;
  for (const auto& [name, k] : KINDS)
    if (parsed.positionals[0] == name) kind = k;
  if (!kind) return usageError(self, err, "the report is move, comments, positions or sorted");
  const std::string& gamePath = parsed.positionals[1];
  const std::optional<std::string> modulePath = parsed.value("--module");
  if (!modulePath || modulePath->empty()) return usageError(self, err, "the saved game's module is needed (--module)");
  int viewer = OBSERVER;
  if (const std::optional<std::string> slot = parsed.value("--viewer")) {
    if (slot->size() != 1 || (*slot)[0] < '0' || (*slot)[0] >= '0' + PLAYER_SLOT_COUNT)
      return usageError(self, err, "the viewer is a player slot 0..7");
    viewer = (*slot)[0] - '0';
  }
  for (const std::string* input : {&gamePath, &*modulePath})
    if (refusedAsNotAFile(*input, err)) return EXIT_FAILED;
  if (!fileExists(gamePath)) {
    err << ERROR_PREFIX << gamePath << ": " << playerMessageText(MSG_PARSE_FAILED) << '\n';
    return EXIT_FAILED;
  }

  const ScratchFolder home;
  if (home.path().empty()) {
    err << ERROR_PREFIX << "cannot make a program folder for the run\n";
    return EXIT_FAILED;
  }
  HeadlessHost host(home.path());
  const auto player = std::make_unique<Player>(host);
  Player& p = *player;
  p.state.programFolder = home.path();

  // The module as start-up loads it; the picture sheet plays no part in a report.
  const ModuleReadResult moduleRead = readModuleFile(*modulePath);
  for (const int number : moduleRead.messages)
    err << ERROR_PREFIX << *modulePath << ": message " << number << ": " << playerMessageText(number) << '\n';
  for (const std::string& note : moduleRead.notes) err << ERROR_PREFIX << *modulePath << ": " << note << '\n';
  if (!moduleRead.ok) return EXIT_FAILED;
  buildModel(moduleRead.content, p.module);
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(*modulePath, ec);
  p.module.modulePath = ec ? *modulePath : absolute.lexically_normal().string();
  p.cards.reset(p.module);

  const LoadResult loaded = runLoader(p, gamePath);
  reportBoxes(host, 0, gamePath, err);
  if (loaded == LoadResult::Refused) return EXIT_FAILED;
  p.state.viewer = viewer;
  // The menu's "Use Alternate Unit Names" and "Use Alternate Hex Names".
  p.state.useAltUnitNames = p.state.useAltHexNames = parsed.has("--use-alternate-names");

  ReportOptions options;
  options.alternateUnitNames = options.alternateHexNames = parsed.has("--alternate-names");
  options.hiddenMovement = options.showHiddenUnits = parsed.has("--hidden");
  options.stepInformation = parsed.has("--steps");
  options.facingInformation = parsed.has("--facing");
  options.mapOrder = parsed.has("--map-order");

  const size_t shown = host.messageBoxes().size();
  const std::optional<Report> report = reportOfGame(p, *kind, options);
  if (!report) {
    err << ERROR_PREFIX << gamePath << ": " << playerMessageText(MSG_NOTHING_TO_REPLAY) << '\n';
    return EXIT_FAILED;
  }
  reportBoxes(host, shown, gamePath, err);
  for (const int number : report->messages)
    err << ERROR_PREFIX << *modulePath << ": " << playerMessageText(number) << '\n';

  return writeOutput(parsed.value("--out").value_or(std::string(STANDARD_OUTPUT)), report->bytes, out, err);
}

}  // namespace brx::tool
