// Reads any bytes as a playback record and lists each record as `brx record show` does;
// the sound records before the first damaged one (cut short, a marker of no record, a unit
// beyond any module),
// written back with the one encoder, read again as the same records, byte for byte.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "player/playback/playback_reader.h"

namespace {

// A unit number beyond the largest module's 32,767 reads from two bytes but has no
// writing that is not a marker: such a record is damaged too.
bool unitsInRange(const brx::PlaybackItem& item) {
  for (const int unit : item.units)
    if (unit < 0 || unit > 32767) return false;
  return true;
}

struct WrittenBack {
  std::vector<uint8_t> bytes;
  size_t sound = 0;  // records before the first damaged one
  bool damaged = false;
};

WrittenBack readAndWriteBack(std::span<const uint8_t> bytes, bool describeEach) {
  brx::PlaybackReader reader(bytes);
  brx::PlaybackItem item;
  WrittenBack out;
  size_t items = 0;
  while (reader.next(item)) {
    if (describeEach && brx::describe(item).empty()) std::abort();
    // Every record takes at least one byte: a reader that stands still would never end.
    if (++items > bytes.size()) std::abort();
    if (out.damaged) continue;
    if (item.truncated || item.kind == brx::PlaybackItem::Kind::Unknown || !unitsInRange(item)) {
      out.damaged = true;
      continue;
    }
    brx::encodeRecord(item, out.bytes);
    ++out.sound;
  }
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const WrittenBack first = readAndWriteBack({data, size}, true);
  const WrittenBack again = readAndWriteBack(first.bytes, false);
  if (again.damaged || again.sound != first.sound || again.bytes != first.bytes) std::abort();
  return 0;
}
