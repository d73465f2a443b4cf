/*
 * Runs the file dialog for loading and saving, carrying the chosen folder from one call to the
 * next, and puts the wanted extension on a chosen name.
 */
#include "player/core/file_choice.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

#include "player/core/messages.h"
#include "player/core/player.h"

namespace brx {

namespace {

// A bare name such as game.txt has no parent and gives an empty folder; saves/game.txt gives
// saves/.
std::string folderOf(const std::string& path) {
  const std::filesystem::path parent = std::filesystem::path(path).parent_path();
  return parent.empty() ? std::string() : parent.string() + "/";
}

}  // namespace

std::string chooseFile(Player& player, bool save, std::vector<FileFilter> filters) {
  FileDialogRequest request;
  request.save = save;
  if (save) request.title = player.state.saveDialogTitle;
  request.filters = std::move(filters);
  request.filterIndex = 0;
  request.initialFolder = player.state.savedGamesFolder;
  request.pathMustExist = true;
  request.fileMustExist = !save;
  // The earlier value is put back, not simply true, since a caller may already have switched the
  // keys off.
  const bool keys = player.state.keyboardShortcutsOn;
  player.state.keyboardShortcutsOn = false;
  const FileDialogResult result = player.host.fileDialog(request);
  player.state.keyboardShortcutsOn = keys;
  if (!result.accepted) {
    showFileDialogError(player, result.errorCode);
    return {};
  }
  player.state.savedGamesFolder = folderOf(result.path);
  return result.path;
}

std::string withExtension(const std::string& chosen, std::string_view extension) {
  const size_t n = chosen.size();
  // With extension txt, a.TXT (n = 5, dot at index 1) stays, a.doc becomes a.txt, and a.c becomes
  // a.c.txt.
  if (n >= 4 && chosen[n - 4] == '.') {
    const std::string_view last = std::string_view(chosen).substr(n - 3);
    const bool same = last.size() == extension.size() &&
                      std::equal(last.begin(), last.end(), extension.begin(), [](char a, char b) {
                        return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
                      });
    return same ? chosen : chosen.substr(0, n - 3) + std::string(extension);
  }
  return chosen + "." + std::string(extension);
}

}  // namespace brx
