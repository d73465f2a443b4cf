#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace brx::bench {

using Clock = std::chrono::steady_clock;
inline double seconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

inline double median(std::vector<double> v) {
  if (v.empty()) return 0;
  std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(v.size() / 2), v.end());
  return v[v.size() / 2];
}

// One honest baseline: the least work a correct program must do on the same bytes. Its
// counter is "<name>" (the ratio ours / its time) and "<name>_ms" (its median time).
// `before`, when given, runs untimed just before it (to warm a cache, say).
struct Baseline {
  std::string name;
  std::function<void()> run;
  std::function<void()> before = {};
};

// Runs ours and every baseline once each per iteration, in turn, so that all meet the same
// caches and the same neighbours on the machine; ours is the reported time. Ratios are of
// the medians over the iterations, which a noisy neighbour moves least.
template <typename Ours>
void compareAll(benchmark::State& state, Ours&& ours, std::initializer_list<Baseline> baselines) {
  std::vector<double> oursTimes;
  std::vector<std::vector<double>> otherTimes(baselines.size());
  for (auto _ : state) {
    Clock::time_point t = Clock::now();
    ours();
    benchmark::ClobberMemory();
    const double o = seconds(t);
    size_t i = 0;
    for (const Baseline& b : baselines) {
      if (b.before) b.before();
      t = Clock::now();
      b.run();
      benchmark::ClobberMemory();
      otherTimes[i++].push_back(seconds(t));
    }
    oursTimes.push_back(o);
    state.SetIterationTime(o);
  }
  const double mine = median(oursTimes);
  state.counters["ours_ms"] = 1000 * mine;
  size_t i = 0;
  for (const Baseline& b : baselines) {
    const double other = median(otherTimes[i++]);
    state.counters[b.name] = other > 0 ? mine / other : 0;
    state.counters[b.name + "_ms"] = 1000 * other;
  }
}

// Ours against one baseline: "ratio" is ours over the other's time.
template <typename Ours, typename Other>
void compare(benchmark::State& state, Ours&& ours, Other&& other) {
  compareAll(state, ours, {{"ratio", [&] { other(); }}});
  state.counters["other_ms"] = state.counters["ratio_ms"];
  state.counters.erase("ratio_ms");
}

// A block of memory fresh from the system each time one is made: mapped anew, so that
// every page first touched faults, as it does for a program that reads a large file into
// new memory. (A freed heap block of the same size would be handed back already mapped.)
class FreshBlock {
 public:
  explicit FreshBlock(size_t size) : size_(std::max<size_t>(size, 1)) {
    void* p = ::mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    data_ = p == MAP_FAILED ? nullptr : static_cast<uint8_t*>(p);
  }
  ~FreshBlock() {
    if (data_) ::munmap(data_, size_);
  }
  FreshBlock(const FreshBlock&) = delete;
  FreshBlock& operator=(const FreshBlock&) = delete;
  uint8_t* data() const { return data_; }
  size_t size() const { return size_; }

 private:
  size_t size_;
  uint8_t* data_;
};

// How the heap serves large blocks from here on: each as a fresh mapping, as a program
// meets them on its first load, or again from memory it freed before, as on a later load.
// (The heap's own default moves between the two as it runs.)
inline void largeBlocksFresh(bool fresh) {
  mallopt(M_MMAP_THRESHOLD, fresh ? 128 * 1024 : 32 * 1024 * 1024);
  mallopt(M_TRIM_THRESHOLD, fresh ? 128 * 1024 : 1 << 30);
}

}  // namespace brx::bench
