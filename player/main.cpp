// BRX2, the player: BRX2 [MODULE.kzf [GAME.kzs]]
// The one place where the player is put on the Qt backend.

#include <cstdio>

#include "platform/program_folder.h"
#include "platform/qt/qt_host.h"
#include "player/shell/startup.h"

int main(int argc, char** argv) {
  brx::QtHostOptions options;
  options.programFolder = brx::findProgramFolder();
  options.helpFolder = brx::executableFolder() + "help/";
  options.applicationName = "BRX2";
  // Qt takes its own options (-platform, -style, ...) out of the list first.
  brx::QtHost host(argc, argv, options);

  if (argc > 3 || (argc > 1 && argv[1][0] == '-')) {
    std::fprintf(stderr, "usage: BRX2 [MODULE.kzf [GAME.kzs]]\n");
    return 2;
  }
  brx::PlayerOptions player;
  if (argc > 1) player.modulePath = argv[1];
  if (argc > 2) player.savedGamePath = argv[2];
  return brx::runPlayer(host, player);
}
