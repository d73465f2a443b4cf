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
  static constexpr OptionSpec SPECS[] = {{"--home", true}, {"--module", true}, {"--game", true}};
  const ParsedArguments parsed = parseArguments(args, SPECS);
  if (!parsed.ok) return usageError(self, err, parsed.error);
  if (parsed.positionals.size() != 1) return usageError(self, err, "give one script file");
  const std::string& scriptPath = parsed.positionals[0];

  const auto bytes = readInput(scriptPath, "cannot read the script", err);
  if (!bytes) return EXIT_FAILED;
  PlayScript script;
  PlayScriptError error;
  if (!parsePlayScript({reinterpret_cast<const char*>(bytes->data()), bytes->size()}, script, error)) {
    err << ERROR_PREFIX << scriptPath << ":" << error.line << ": " << error.message << '\n';
    return EXIT_USAGE;
  }

  std::string home = parsed.value("--home").value_or("");
  // The folder made for this run goes with it; one the user named stays.
  std::optional<ScratchFolder> madeHere;
  if (home.empty()) home = madeHere.emplace("brx-play-").path();
  std::error_code ec;
  std::filesystem::create_directories(home, ec);
  if (home.empty() || !std::filesystem::is_directory(home)) {
    err << ERROR_PREFIX << "cannot make the program folder " << home << '\n';
    return EXIT_FAILED;
  }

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
  const std::string modulePath = module.empty() ? module : std::filesystem::absolute(module, ec).string();
  if (!module.empty() && game.empty()) host.queueFilePath(modulePath);

  std::vector<DialogStep> window;
  bool windowStarted = false;
  int failures = 0;
  for (const play::Item& item : script.items) {
    if (const auto* s = std::get_if<play::WindowStep>(&item)) {
      window.push_back(s->step);
      windowStarted = true;
    } else if (const auto* png = std::get_if<play::WritePng>(&item)) {
      window.push_back(step::Call{[&, path = png->path](Dialog& d) {
        // The picture as the window shows it, zoom included.
        if (writeOutput(path, encodePng(shownClient(d.surface(), d.zoom())), out, err) != EXIT_OK) ++failures;
      }});
      windowStarted = true;
    } else if (const auto* json = std::get_if<play::WriteJson>(&item)) {
      window.push_back(step::Call{[&, path = json->path](Dialog& d) {
        auto* main = dynamic_cast<MainWindow*>(&d);
        std::ostringstream text;
        if (main) {
          JsonWriter writer(text);
          writeGameJson(writer, main->player(), main);
          writer.finish();
        }
        if (!main) {
          err << ERROR_PREFIX << path << ": cannot write the game\n";
          ++failures;
        } else if (writeOutput(path, text.str(), out, err) != EXIT_OK) {
          ++failures;
        }
      }});
      windowStarted = true;
    } else if (!windowStarted) {
      queueAnswer(host, item);
    } else {
      window.push_back(step::Call{[&host, item](Dialog&) { queueAnswer(host, item); }});
    }
  }
  host.queueDialog(DLG_MAIN_WINDOW, std::move(window));

  PlayerOptions options;
  options.savedGamePath = game;
  if (!game.empty()) options.modulePath = modulePath;
  const int code = runPlayer(host, options);

  if (host.pendingDialogScripts() + host.pendingMessageAnswers() + host.pendingFileAnswers() > 0)
    out << "script: unused answers: " << host.pendingDialogScripts() << " dialogs, " << host.pendingMessageAnswers()
        << " message boxes, " << host.pendingFileAnswers() << " file dialogs\n";
  return code != 0 || failures > 0 ? EXIT_FAILED : EXIT_OK;
}

}  // namespace brx::tool
