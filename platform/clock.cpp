/*
 * Reads the standard library's clocks: milliseconds from the steady one, which never runs
 * backwards, and seconds from the system one.
 */
#include "platform/clock.h"

#include <chrono>

namespace brx {

uint64_t SystemClock::nowMs() {
  using namespace std::chrono;
  return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

int64_t SystemClock::wallSeconds() {
  using namespace std::chrono;
  return duration_cast<seconds>(system_clock::now().time_since_epoch()).count();
}

}  // namespace brx
