#include "player/shell/startup.h"

#include <filesystem>
#include <system_error>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "player/shell/main_window.h"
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

}  // namespace

int runPlayer(Host& host, const PlayerOptions& options) {
  Player p(host);
  GameState& s = p.state;

  // The colour table is a constant of the model (COLOUR_TABLE), fixed before anything runs.
  s.programFolder = host.programFolder();
  makeFolder(s.programFolder + "modules/");
  makeFolder(s.programFolder + "Savedgames/");

  // Also sets the facing colour from the table and the facing line flag.
  loadPreferences(p);
  if (p.prefs.promptFlags[PROMPT_LOAD_MODULE] && options.modulePath.empty()) showPrompt(p, PROMPT_LOAD_MODULE);

  s.phase = Phase::Movement;
  std::string path = options.modulePath;
  if (path.empty()) {
    path = chooseModule(p);
    if (path.empty()) return 0;
  } else {
    std::error_code ec;
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    if (!ec) path = absolute.lexically_normal().string();
  }

  const bool loaded = loadModule(p, path);
  p.module.moduleTitle = moduleTitleOf(path);
  p.module.modulePath = path;
  s.savedGamesFolder = s.programFolder + "Savedgames/";

  p.random.seed(static_cast<uint32_t>(host.clock().wallSeconds()));

  if (loaded) {
    MainWindow window(p);
    if (!options.savedGamePath.empty()) {
      std::error_code ec;
      const std::filesystem::path absolute = std::filesystem::absolute(options.savedGamePath, ec);
      window.setSavedGameToOpen(ec ? options.savedGamePath : absolute.lexically_normal().string());
    }
    host.runModal(window);
  } else {
    host.messageBox(LOAD_ERROR_TEXT, LOAD_ERROR_CAPTION, MessageIcon::None, MessageButtons::Ok);
  }
  // The model, the unit and image tables and the sheet go with `p`.
  return loaded ? 0 : 1;
}

}  // namespace brx
