#include "tools/brx/play_command.h"

#include <filesystem>
#include <optional>
#include <fstream>
#include <sstream>
#include <system_error>


#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/png_writer.h"
#include "player/shell/main_window.h"
#include "player/shell/startup.h"
#include "resources/player_ids.h"
#include "tools/brx/arguments.h"
#include "tools/brx/game_json.h"
#include "tools/brx/play_script.h"
#include "tools/brx/tool_files.h"

namespace brx::tool {

int runPlay(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err) {
  static constexpr OptionSpec KNOWN_OPTIONS[] = {{"--home", true}, {"--module", true}, {"--game", true}};
  const ParsedArguments parsed = parseArguments(args, KNOWN_OPTIONS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1) return usageError(self, err, "give one script file");
  const std::string& scriptPath = parsed.positionals[0];

  PlayScript script;
  if (const int status = readPlayScript(scriptPath, script, err); status != EXIT_OK) return status;

  // The folder made for this run goes with it; one the user named stays.
  std::optional<ScratchFolder> madeHere;
  const std::string home = scriptRunFolder(parsed.value("--home").value_or(""), "brx-play-", madeHere, err);
  if (home.empty()) return EXIT_FAILED;

  const std::string module = parsed.value("--module").value_or("");
  if (!module.empty() && !fileExists(module)) {
    const std::string reason = notAFileReason(module);
    err << ERROR_PREFIX << module << ": the module cannot be read" << (reason.empty() ? "" : " (it " + reason + ")")
        << '\n';
    return EXIT_FAILED;
  }

  const std::string game = parsed.value("--game").value_or("");
  if (!game.empty() && refusedAsNotAFile(game, err)) return EXIT_FAILED;

  HeadlessHost host(home);
  host.setLineSink([&out](const std::string& line) { out << line << '\n'; });
  // With a game, both go on the command line as BRX2 MODULE GAME: the module finder would
  // otherwise skip the open dialog and leave the answer to the next file dialog.
  std::error_code ec;
  const std::string modulePath = module.empty() ? module : std::filesystem::absolute(module, ec).string();
  if (!module.empty() && game.empty()) host.queueFilePath(modulePath);

  // Inside a dialog block a picture is of the main window under the dialog, as it shows
  // (a replay's lifted or sliding counter included), and a dump holds the game and that
  // dialog's controls.
  Snapshots snapshots;
  snapshots.png = [&](Dialog& open, const std::string& path) {
    Dialog* main = host.outermostDialog();
    const Dialog& shown = main != nullptr ? *main : open;
    // The picture as the window shows it, zoom included.
    return writeOutput(path, encodePng(shownClient(shown.surface(), shown.zoom())), out, err) == EXIT_OK;
  };
  snapshots.json = [&](Dialog& open, const std::string& path) {
    auto* main = dynamic_cast<MainWindow*>(host.outermostDialog());
    if (main == nullptr) {
      err << ERROR_PREFIX << path << ": cannot write the game before the main window opens\n";
      return false;
    }
    std::ostringstream text;
    JsonWriter writer(text);
    writeGameJson(writer, main->player(), &open);
    writer.finish();
    return writeOutput(path, text.str(), out, err) == EXIT_OK;
  };
  int failures = 0;
  std::vector<DialogStep> window = queueScript(host, script, snapshots, failures);
  host.queueDialog(DLG_MAIN_WINDOW, std::move(window));

  PlayerOptions options;
  options.savedGamePath = game;
  if (!game.empty()) options.modulePath = modulePath;
  const int code = runPlayer(host, options);

  reportUnusedAnswers(host, out);
  return code != 0 || failures > 0 ? EXIT_FAILED : EXIT_OK;
}

}  // namespace brx::tool
