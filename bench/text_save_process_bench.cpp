// `brx save encode` and `brx save decode` as whole processes against `base64` and
// `base64 -d` as whole processes on the same largest game, each started directly (no
// shell) with its output going to a file. "ratio" is (brx) / (base64), timed in turn.
// The _Stdout cases write to "-", as base64 does; the others replace the output file
// safely (synced to disk), as the tool must for a named file.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "bench/compare.h"
#include "bench/max_game.h"
#include "platform/file_io.h"

extern char** environ;

namespace brx::bench {
namespace {

constexpr const char* BASE64 = "/usr/bin/base64";

// Runs the program with its standard output in `out`; its exit status.
int run(std::vector<std::string> args, const std::string& out) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  int status = -1;
  if (posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
  posix_spawn_file_actions_destroy(&actions);
  return status;
}

// The two commands as processes, timed in turn.
void compareRuns(benchmark::State& state, const std::vector<std::string>& ours, const std::string& oursOut,
                 const std::vector<std::string>& theirs, const std::string& theirsOut) {
  compare(
      state,
      [&] {
        if (run(ours, oursOut) != 0) state.SkipWithError("brx failed");
      },
      [&] {
        if (run(theirs, theirsOut) != 0) state.SkipWithError("base64 failed");
      });
}

MaxGame& game() {
  MaxGame& g = maxGame("text_save_process_bench");
  static const bool b64 = [&g] { return run({BASE64, g.gamePath}, g.folder + "max.b64") == 0; }();
  (void)b64;
  return g;
}

void BM_EncodeProcess(benchmark::State& state, bool toStdout) {
  MaxGame& g = game();
  const std::string out = g.folder + "encoded.txt";
  compareRuns(state, {BRX_TOOL, "save", "encode", g.gamePath, toStdout ? "-" : out}, toStdout ? out : "/dev/null",
              {BASE64, g.gamePath}, g.folder + "encoded.b64");
}
BENCHMARK_CAPTURE(BM_EncodeProcess, File, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_EncodeProcess, Stdout, true)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_DecodeProcess(benchmark::State& state, bool toStdout) {
  MaxGame& g = game();
  const std::string out = g.folder + "decoded.kzs";
  compareRuns(state, {BRX_TOOL, "save", "decode", g.textPath, toStdout ? "-" : out}, toStdout ? out : "/dev/null",
              {BASE64, "-d", g.folder + "max.b64"}, g.folder + "decoded.bin");
}
BENCHMARK_CAPTURE(BM_DecodeProcess, File, false)->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_DecodeProcess, Stdout, true)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace brx::bench

BENCHMARK_MAIN();
