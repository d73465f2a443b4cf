// The game's history and the after-action page on the largest module.
//
// History_KeepOneSave: what the history adds to a save (the hash, the index, the kept game)
// against the one safe write of the same game that the save itself makes; each iteration
// keeps another game, so nothing is skipped as already kept.
// RecordList_OneMegabyte: the record list of a 1 MB record, its lines made and the list
// filled in one go, against the typed reader reading the same bytes.
// RecordList_OnePause: one pause of the replay with the record list of that 1 MB record
// (the window opened, its list filled and the line marked, then closed), against the typed
// reader reading the same bytes: the price of the list at every pause (lent to the window,
// not copied; a backend that draws the list pays for its own model on top).
// Aar_TwentyTurns: `brx aar` of a 20-turn game as one process against `brx render` of its
// 20 pictures, 20 processes, in turn.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include "bench/compare.h"
#include "bench/max_game.h"
#include "bench/max_module.h"
#include "common/dib.h"
#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/dialog.h"
#include "player/history/game_history.h"
#include "player/history_view/record_list.h"
#include "player/playback/playback_reader.h"
#include "player/replay/replay_command.h"
#include "resources/history_dialogs.h"
#include "resources/replay_dialogs.h"

extern char** environ;

namespace brx::bench {
namespace {

void History_KeepOneSave(benchmark::State& state) {
  MaxGame& g = maxGame("history_bench");
  std::filesystem::remove_all(g.folder + HISTORY_FOLDER);
  std::vector<uint8_t> game = g.saved;
  uint32_t turn = 0;
  const std::string plain = g.folder + "plain.kzs";
  compare(
      state,
      [&] {
        // Another game each time: the last bytes of the record count the turns (never 255).
        ++turn;
        for (size_t i = 0; i < 3; ++i) game[game.size() - 1 - i] = static_cast<uint8_t>((turn >> (8 * i)) % 255);
        keepInHistory(*g.player, game, HistoryEvent::Saved);
      },
      [&] {
        if (!replaceFile(plain, game)) state.SkipWithError("write failed");
      });
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(game.size()));
}
BENCHMARK(History_KeepOneSave)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void RecordList_OneMegabyte(benchmark::State& state) {
  MaxGame& g = maxGame("history_bench");
  Player& p = *g.player;
  Dialog window(recordListTemplate());
  size_t lines = 0;
  compare(
      state,
      [&] {
        std::vector<RecordLine> list = recordLines(g.playback, p.module, p.players, p.viewer());
        std::vector<std::string> texts = recordListItems(list);
        lines = texts.size();
        window.setItems(ID_RECORD_LINES, std::move(texts));
      },
      [&] {
        PlaybackReader reader(g.playback);
        PlaybackItem item;
        size_t n = 0;
        while (reader.next(item)) ++n;
        benchmark::DoNotOptimize(n);
      });
  state.counters["lines"] = static_cast<double>(lines);
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(g.playback.size()));
}
BENCHMARK(RecordList_OneMegabyte)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

void RecordList_OnePause(benchmark::State& state) {
  MaxGame& g = maxGame("brx_history_bench");
  Player& p = *g.player;
  const std::unique_ptr<PauseRecordList> list = pauseRecordList(g.playback, p.module, p.players, p.viewer());
  PauseListing listing{*list, g.playback.size() / 4};
  bool autoReplay = false;
  compare(
      state,
      [&] {
        g.host->queueDialog(DLG_REPLAY_CONTROLS, {step::Press{ID_REPLAY_STOP}});
        if (ReplayCommand::pause(p, autoReplay, &listing) != PauseChoice::Stop) state.SkipWithError("no pause");
      },
      [&] {
        PlaybackReader reader(g.playback);
        PlaybackItem item;
        size_t n = 0;
        while (reader.next(item)) ++n;
        benchmark::DoNotOptimize(n);
      });
  state.counters["lines"] = static_cast<double>(list->items().size());
}
BENCHMARK(RecordList_OnePause)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(200);

int run(std::vector<std::string> args) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

void Aar_TwentyTurns(benchmark::State& state) {
  MaxGame& g = maxGame("history_bench");
  const ModuleContent module = maxModule();
  const std::string modulePath = g.folder + "max.kzf";
  replaceFile(modulePath, encodeModule(module));
  replaceFile(graphicsPathFor(modulePath), encodeBmp8(maxSheet(module)));
  std::vector<std::string> aar = {BRX_TOOL, "aar"};
  std::vector<std::vector<std::string>> renders;
  for (int t = 1; t <= 20; ++t) {
    const std::string turn = g.folder + "turn" + std::to_string(t) + ".kzs";
    replaceFile(turn, g.saved);
    aar.push_back(turn);
    renders.push_back({BRX_TOOL, "render", turn, "--module", modulePath, "--png", g.folder + "render.png"});
  }
  for (const std::string& a : {std::string("--module"), modulePath, std::string("--out"), g.folder + "aar"})
    aar.push_back(a);
  compare(
      state,
      [&] {
        if (run(aar) != 0) state.SkipWithError("brx aar failed");
      },
      [&] {
        for (const auto& r : renders)
          if (run(r) != 0) state.SkipWithError("brx render failed");
      });
}
BENCHMARK(Aar_TwentyTurns)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
