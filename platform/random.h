#pragma once

#include <cstdint>

namespace brx {

// The classic linear congruential generator: values 0..32767, repeatable from a seed.
class Random {
 public:
  explicit Random(uint32_t seed = 1) : state_(seed) {}
  void seed(uint32_t seed) { state_ = seed; }
  int next() {
    state_ = state_ * 214013u + 2531011u;
    return static_cast<int>((state_ >> 16) & 0x7FFF);
  }

 private:
  uint32_t state_;
};

}  // namespace brx
