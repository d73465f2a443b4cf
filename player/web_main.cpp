// BRX2 as a web page: the player on the web host, its program folder in the browser's
// storage (/brx/), the demo built in (/bundle/). The one place that picks the web host.

#include <optional>
#include <string>
#include <vector>

#include "platform/program_folder.h"
#include "platform/web/web_host.h"
#include "player/shell/startup.h"

int main(int argc, char** argv) {
  brx::WebHostOptions options;
  options.programFolder = "/brx/";
  options.applicationName = "BRX2";
  brx::seedProgramFolder(options.programFolder, "/bundle/");
  brx::WebHost host(options);
  const std::optional<brx::PlayerOptions> player =
      brx::parsePlayerArguments(std::vector<std::string>(argv + 1, argv + argc));
  return player ? brx::runPlayer(host, *player) : 2;
}
