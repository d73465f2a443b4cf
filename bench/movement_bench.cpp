// Lifting the largest stack the formats allow (all 32,767 units in hex (1, 1), as the
// largest module starts) by double-click and putting it down again, each time with the
// stack listed: linear in the stack's length, against walking and listing the stack by
// hand (compare.h). Items are units lifted and put down.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "bench/compare.h"
#include "bench/max_module.h"
#include "platform/dialog.h"
#include "platform/headless/headless_host.h"
#include "platform/test_support/temp_folder.h"
#include "player/map/map_view.h"
#include "player/map/movement.h"
#include "player/map/unit_commands.h"
#include "player/core/player.h"
#include "resources/player_main_window.h"

namespace brx::bench {
namespace {

struct Scene {
  Scene()
      : host(folder.path().string()),
        player(host),
        window(mainWindowTemplate()),
        view(player, window),
        movement(player, window, view),
        commands(player, window, view, movement) {
    const ModuleContent content = maxModule();
    buildModel(content, player.module);
    player.sheet.loadFromBytes(encodeBmp8(maxSheet(content)));
    player.state.programFolder = host.programFolder();
    movement.setUnitCommands(&commands);
    window.resizeClient({1024, 700});
    view.repaint();
  }
  brx::testing::TempFolder folder{"movement_bench"};
  HeadlessHost host;
  Player player;
  Dialog window;
  MapView view;
  Movement movement;
  UnitCommands commands;
};

// The least a lift and a put-down of a listed stack must do: walk the stack twice, each
// time marking every unit and copying its name into the list.
void BM_LiftAndPutDownTheLargestStack(benchmark::State& state) {
  Scene scene;
  GameState& s = scene.player.state;
  Module& m = scene.player.module;
  std::string list;
  list.reserve(static_cast<size_t>(m.unitCount) * (UNIT_NAME_LENGTH + 1));
  auto walkAndList = [&](uint8_t mark) {
    list.clear();
    for (int n = m.cell(1, 1).stackHead, steps = 0; m.isUnit(n) && steps < m.unitCount; n = m.unit(n).next, ++steps) {
      UnitRecord& u = m.unit(n);
      u.spare = mark;
      list.append(u.name, UNIT_NAME_LENGTH).push_back('\n');
    }
    benchmark::DoNotOptimize(list.data());
  };
  compare(
      state,
      [&] {
        s.mouseCol = 1;
        s.mouseRow = 1;
        scene.movement.mapDoubleClick();  // lifts
        if (s.carriedHead == 0) state.SkipWithError("nothing lifted");
        scene.movement.mapDoubleClick();  // puts down on its own hex: only MoveEnd is recorded
      },
      [&] {
        walkAndList(1);
        walkAndList(0);
      });
  state.SetItemsProcessed(state.iterations() * m.unitCount);
}
BENCHMARK(BM_LiftAndPutDownTheLargestStack)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
