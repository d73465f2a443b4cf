// BRX2, the player: BRX2 [MODULE.kzf [GAME.kzs]] or BRX2 GAME.kzs
// The one place where the player is put on the Qt backend.

#include <cstdio>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "platform/program_info.h"
#include "platform/qt/qt_host.h"
#include "player/shell/startup.h"

namespace {

constexpr brx::ProgramInfo INFO{
    "BRX2", "BRX2 [MODULE.kzf [GAME.kzs]]  or  BRX2 GAME.kzs",
    "The player of hex-map board wargames by e-mail. With a module it opens that module; with a\n"
    "saved game alone it opens the module whose identity matches, found beside the game or in\n"
    "the modules folder; without either it asks for a module.\n"};

}  // namespace

int main(int argc, char** argv) {
  // Before Qt, so that both work without a display.
  if (brx::answerInfoOption(argc, argv, INFO, std::cout)) return 0;

  const std::string bundled = brx::bundledFolder();
  brx::QtHostOptions options;
  options.programFolder = brx::findProgramFolder();
  options.helpFolder = bundled + "help/";
  options.applicationName = "BRX2";
  brx::seedProgramFolder(options.programFolder, bundled);
  // Qt takes its own options (-platform, -style, ...) out of the list first.
  brx::QtHost host(argc, argv, options);

  const std::optional<brx::PlayerOptions> player =
      brx::parsePlayerArguments(std::vector<std::string>(argv + 1, argv + argc));
  if (!player) {
    std::fprintf(stderr, "usage: %s\n", std::string(INFO.usage).c_str());
    return 2;
  }
  return brx::runPlayer(host, *player);
}
