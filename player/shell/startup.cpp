#include "player/shell/startup.h"

#include <filesystem>
#include <system_error>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "player/shell/main_window.h"
#include "player/shell/module_finder.h"
#include "player/core/messages.h"
#include "player/core/preferences.h"
#include "player/core/program_files.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

constexpr const char* LOAD_ERROR_TEXT = "Load Error. Application Terminated";
constexpr const char* LOAD_ERROR_CAPTION = " ";
constexpr size_t MODULE_TITLE_MAX = 63;
constexpr const char* STALE_RECORD_TEXT =
    "The playback record pb.tmp of an earlier game could not be deleted (is the program folder "
    "read-only?). Moves are not recorded in this run, and saved games carry no playback.";

// The file name without the extension after its last dot: "game.v2.kzf" -> "game.v2".
std::string moduleTitleOf(const std::string& path) {
  std::string name = std::filesystem::path(path).filename().string();
  if (const size_t dot = name.rfind('.'); dot != std::string::npos) name.resize(dot);
  if (name.size() > MODULE_TITLE_MAX) name.resize(MODULE_TITLE_MAX);
  return name;
}

// The folders users look for beside the program: where modules go and where games are saved.
void makeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(path, ec);
}

std::string absolutePath(const std::string& path) {
  std::error_code ec;
  const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
  return ec ? path : absolute.lexically_normal().string();
}

std::string chooseModule(Player& p) {
  FileDialogRequest request;
  request.filters = {{"BRX Modules(*.kzf)", "*.kzf"}, {"All Files", "*.*"}};
  request.filterIndex = 0;
  request.initialFolder = p.state.programFolder + "modules/";
  request.fileMustExist = true;
  request.pathMustExist = true;
  const FileDialogResult result = p.host.fileDialog(request);
  if (!result.accepted) {
    showFileDialogError(p, result.errorCode);
    return {};
  }
  return result.path;
}

// The player's module load: the model from the file, then the picture sheet beside it.
bool loadModule(Player& p, const std::string& path) {
  // A newly loaded module starts with no recorded move. A pb.tmp that cannot be deleted (a
  // read-only program folder) is emptied instead; failing that, it is left out of play.
  const std::string record = playbackPath(p);
  p.playbackStale = !removeFile(record) && !truncateFile(record);
  if (p.playbackStale)
    p.host.messageBox(STALE_RECORD_TEXT, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
  p.module.cardSectionOffset = 0;

  ModuleReadResult read = readModuleFile(path);
  for (const int number : read.messages) showMessage(p, number);
  for (const std::string& note : read.notes)
    p.host.messageBox(note, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
  if (!read.ok) return false;

  p.state.savedFlag = true;
  buildModel(read.content, p.module);

  const DibLoadResult picture = p.sheet.load(graphicsPathFor(path));
  for (const std::string_view box : picture.boxes)
    p.host.messageBox(box, {}, MessageIcon::Information, MessageButtons::Ok);
  if (!picture.ok) showMessage(p, MSG_GRAPHICS_MISSING);
  return true;
}

// The one module beside the saved game or in the modules folder that the game names; empty
// when there is none or more than one, so that the user chooses.
std::string moduleForSavedGame(const GameState& s, const std::string& gamePath) {
  const std::optional<ModuleIdentity> id = savedGameModuleIdentity(gamePath);
  if (!id) return {};
  const std::vector<std::string> found = modulesWithIdentity(
      *id, {std::filesystem::path(gamePath).parent_path().string(), s.programFolder + "modules/"});
  return found.size() == 1 ? found.front() : std::string();
}

}  // namespace

std::optional<PlayerOptions> parsePlayerArguments(const std::vector<std::string>& args) {
  if (args.size() > 2) return std::nullopt;
  for (const std::string& arg : args)
    if (arg.empty() || arg[0] == '-') return std::nullopt;
  PlayerOptions options;
  if (args.size() == 2) {
    options.modulePath = args[0];
    options.savedGamePath = args[1];
  } else if (args.size() == 1) {
    (isModulePath(args[0]) ? options.modulePath : options.savedGamePath) = args[0];
  }
  return options;
}

int runPlayer(Host& host, const PlayerOptions& options) {
  Player p(host);
  GameState& s = p.state;

  // The colour table is a constant of the model (COLOUR_TABLE), fixed before anything runs.
  s.programFolder = host.programFolder();
  makeFolder(s.programFolder + "modules/");
  makeFolder(s.programFolder + "Savedgames/");

  // Also sets the facing colour from the table and the facing line flag.
  loadPreferences(p);
  std::string path = options.modulePath.empty() ? std::string() : absolutePath(options.modulePath);
  const std::string gamePath = options.savedGamePath.empty() ? std::string() : absolutePath(options.savedGamePath);
  if (path.empty() && !gamePath.empty()) path = moduleForSavedGame(s, gamePath);
  // Prompt 3 asks the user to choose a module: not when one is chosen already.
  if (p.prefs.promptFlags[PROMPT_LOAD_MODULE] && path.empty()) showPrompt(p, PROMPT_LOAD_MODULE);

  s.phase = Phase::Movement;
  if (path.empty()) {
    path = chooseModule(p);
    if (path.empty()) return 0;
  }

  const bool loaded = loadModule(p, path);
  p.module.moduleTitle = moduleTitleOf(path);
  p.module.modulePath = path;
  s.savedGamesFolder = s.programFolder + "Savedgames/";

  p.random.seed(static_cast<uint32_t>(host.clock().wallSeconds()));

  if (loaded) {
    MainWindow window(p);
    if (!gamePath.empty()) window.setSavedGameToOpen(gamePath);
    host.runModal(window);
  } else {
    host.messageBox(LOAD_ERROR_TEXT, LOAD_ERROR_CAPTION, MessageIcon::None, MessageButtons::Ok);
  }
  // The model, the unit and image tables and the sheet go with `p`.
  return loaded ? 0 : 1;
}

}  // namespace brx
