// The command table's cost per action: 10,000 commands on a carried unit (Face Left, Face
// Right, each recorded) sent through the main window's router, against the same commands
// called directly on the unit commands, interleaved on the same window and record. The
// ratio is the router's share; it should stay near 1.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/compare.h"
#include "bench/max_module.h"
#include "platform/headless/headless_host.h"
#include "platform/test_support/temp_folder.h"
#include "player/core/player.h"
#include "player/map/stacks.h"
#include "player/shell/main_window.h"
#include "resources/player_ids.h"

namespace brx::bench {
namespace {

constexpr int COMMANDS = 10000;

struct Scene {
  Scene() : host(folder.path().string()) {
    const ModuleContent content = maxModule();
    buildModel(content, player.module);
    player.sheet.loadFromBytes(encodeBmp8(maxSheet(content)));
    player.state.programFolder = host.programFolder();
    player.prefs.promptFlags.fill(0);
    window.resizeClient({1024, 700});
    window.onInit();
    // One unit in hand, in movement mode: what the carried-unit commands need.
    Module& m = player.module;
    GameState& s = player.state;
    s.selCol = 1;
    s.selRow = 1;
    s.carriedHead = static_cast<uint16_t>(popUnit(m, m.cell(1, 1).stackHead));
  }
  brx::testing::TempFolder folder{"command_router_bench"};
  HeadlessHost host;
  Player player{host};
  MainWindow window{player};
};

void BM_CarriedCommandsThroughTheRouter(benchmark::State& state) {
  Scene scene;
  MainWindow& w = scene.window;
  compare(
      state,
      [&] {
        for (int i = 0; i < COMMANDS; ++i) w.onMenu(i % 2 == 0 ? CMD_FACE_LEFT : CMD_FACE_RIGHT);
      },
      [&] {
        for (int i = 0; i < COMMANDS; ++i) w.unitCommands().handleMenu(i % 2 == 0 ? CMD_FACE_LEFT : CMD_FACE_RIGHT);
      });
  if (scene.player.state.carriedHead == 0) state.SkipWithError("nothing carried");
  state.SetItemsProcessed(state.iterations() * COMMANDS);
}
BENCHMARK(BM_CarriedCommandsThroughTheRouter)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
