// A full repaint of a 1920 x 1080 main window at 1 x, 2 x and 3 x on the largest module,
// with a counter in every visible hex: the map drawn into the 1 x surface, then, zoomed,
// the whole client shown as the Qt backend shows it (renderShown), against one memcpy of a
// 1920 x 1080 x 4-byte frame, timed in turn in every iteration (compare.h). "ratio" is
// against the copy right after the repaint; "ratio_hot" against a copy made right after
// another one, whose buffers are still in the cache.
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <vector>

#include "bench/compare.h"
#include "bench/max_module.h"
#include "platform/client_zoom.h"
#include "platform/dialog.h"
#include "platform/headless/headless_host.h"
#include "platform/test_support/temp_folder.h"
#include "player/core/player.h"
#include "player/map/map_geometry.h"
#include "player/map/map_view.h"

namespace brx::bench {
namespace {

constexpr int CLIENT_WIDTH = 1920;
constexpr int CLIENT_HEIGHT = 1080;

DialogTemplate mainWindow() {
  DialogTemplate t;
  t.id = 102;
  t.rect = {0, 0, 320, 225};
  t.hasClientSurface = true;
  t.controls.push_back({1002, ControlKind::Label, {}, {1, 53, 79, 62}});
  return t;
}

struct Scene {
  explicit Scene(int factor)
      : host(folder.path().string()),
        player(host),
        window(mainWindow()),
        view(player, window) {
    const ModuleContent content = maxModule();
    buildModel(content, player.module);
    player.sheet.loadFromBytes(encodeBmp8(maxSheet(content)));
    // One unit a cell, row by row from (1, 1), as far as the units go (131 rows).
    Module& m = player.module;
    m.cell(1, 1).stackHead = 0;
    int n = 1;
    for (int r = 1; r <= m.rows && n <= m.unitCount; ++r)
      for (int c = 1; c <= m.columns && n <= m.unitCount; ++c, ++n) {
        m.unit(n).next = 0;
        m.cell(c, r).stackHead = static_cast<uint16_t>(n);
      }
    window.resizeClient({CLIENT_WIDTH, CLIENT_HEIGHT});
    window.setZoom({{MAP_VIEW_LEFT, MAP_VIEW_TOP}, factor});
    shown = Surface(CLIENT_WIDTH, CLIENT_HEIGHT);
    view.repaint();  // the first paint also fits the view and erases the map area
  }

  brx::testing::TempFolder folder{"map_repaint_bench"};
  HeadlessHost host;
  Player player;
  Dialog window;
  MapView view;
  Surface shown;
};

void BM_FullRepaint(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  const size_t frameBytes = size_t{CLIENT_WIDTH} * CLIENT_HEIGHT * 4;
  std::vector<uint8_t> from(frameBytes, 1), to(frameBytes, 0);
  auto copyFrame = [&] {
    std::memcpy(to.data(), from.data(), frameBytes);
    benchmark::DoNotOptimize(to.data());
  };
  compareAll(
      state,
      [&] {
        scene.view.repaint();
        // At 1 x the backend shows the surface itself; zoomed it builds the shown picture.
        if (scene.window.zoom().zoomed())
          renderShown(scene.window.surface(), scene.window.zoom(), scene.shown, scene.shown.bounds());
      },
      {{"ratio", copyFrame}, {"ratio_hot", copyFrame, copyFrame}});
  state.counters["visible_cells"] = scene.player.state.visibleCols * scene.player.state.visibleRows;
}
BENCHMARK(BM_FullRepaint)->ArgName("zoom")->Arg(1)->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor under the 1 x repaint: the frame's pixels looked up in the sheet's palette in
// one call, with no counters, no gaps and no stacks, against the same frame copy.
void BM_PaletteFloor(benchmark::State& state) {
  Scene scene(1);
  Surface frame(CLIENT_WIDTH, CLIENT_HEIGHT);
  const size_t frameBytes = size_t{CLIENT_WIDTH} * CLIENT_HEIGHT * 4;
  std::vector<uint8_t> from(frameBytes, 1), to(frameBytes, 0);
  auto copyFrame = [&] {
    std::memcpy(to.data(), from.data(), frameBytes);
    benchmark::DoNotOptimize(to.data());
  };
  compareAll(
      state, [&] { scene.player.sheet.draw(frame, frame.bounds(), Rect::fromSize(0, 200, CLIENT_WIDTH, CLIENT_HEIGHT)); },
      {{"ratio", copyFrame}, {"ratio_hot", copyFrame, copyFrame}});
}
BENCHMARK(BM_PaletteFloor)->Unit(benchmark::kMillisecond)->UseManualTime();

// The floor under a zoomed repaint: the shown picture built from a surface already drawn,
// against the same frame copy.
void BM_ShowZoomedFloor(benchmark::State& state) {
  Scene scene(static_cast<int>(state.range(0)));
  const size_t frameBytes = size_t{CLIENT_WIDTH} * CLIENT_HEIGHT * 4;
  std::vector<uint8_t> from(frameBytes, 1), to(frameBytes, 0);
  auto copyFrame = [&] {
    std::memcpy(to.data(), from.data(), frameBytes);
    benchmark::DoNotOptimize(to.data());
  };
  compareAll(
      state, [&] { renderShown(scene.window.surface(), scene.window.zoom(), scene.shown, scene.shown.bounds()); },
      {{"ratio", copyFrame}, {"ratio_hot", copyFrame, copyFrame}});
}
BENCHMARK(BM_ShowZoomedFloor)->ArgName("zoom")->Arg(2)->Arg(3)->Unit(benchmark::kMillisecond)->UseManualTime();

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
