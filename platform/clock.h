#pragma once

#include <cstdint>

namespace brx {

// Time as the programs see it; the headless backend's clock only moves when told to, so
// that replays and waits run instantly in tests.
class Clock {
 public:
  virtual ~Clock() = default;
  // Milliseconds since an arbitrary start.
  virtual uint64_t nowMs() = 0;
  // Seconds since 1970, for seeding the random generator.
  virtual int64_t wallSeconds() = 0;
};

class SystemClock final : public Clock {
 public:
  uint64_t nowMs() override;
  int64_t wallSeconds() override;
};

class FakeClock final : public Clock {
 public:
  uint64_t nowMs() override { return now_; }
  int64_t wallSeconds() override { return wall_ + static_cast<int64_t>(now_ / 1000); }
  void advance(uint64_t ms) { now_ += ms; }
  void setWallSeconds(int64_t s) { wall_ = s; }

 private:
  uint64_t now_ = 0;
  int64_t wall_ = 1'000'000'000;
};

}  // namespace brx
