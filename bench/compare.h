#pragma once

#include <benchmark/benchmark.h>

#include <chrono>

namespace brx::bench {

using Clock = std::chrono::steady_clock;
inline double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Runs ours and the other, its honest baseline, once each per iteration, in turn so that
// both meet the same caches; ours is the reported time, "ratio" ours over the other's.
template <typename Ours, typename Other>
void compare(benchmark::State& state, Ours&& ours, Other&& other) {
  double oursTotal = 0;
  double otherTotal = 0;
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    ours();
    const double o = seconds(t);
    t = Clock::now();
    other();
    otherTotal += seconds(t);
    oursTotal += o;
    state.SetIterationTime(o);
  }
  state.counters["ratio"] = otherTotal > 0 ? oursTotal / otherTotal : 0;
  state.counters["other_ms"] = 1000 * otherTotal / static_cast<double>(state.iterations());
}

}  // namespace brx::bench
