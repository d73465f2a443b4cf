#pragma once

// Playback record bytes built by hand in the tests, as a peer would write them: independent
// of the player's own writer, so a fault in the writer cannot hide in the expected bytes.

#include <cstdint>
#include <initializer_list>
#include <string>
#include <vector>

#include "player/playback/playback_record.h"

namespace brx::testing {

struct RecordBuilder {
  std::vector<uint8_t> bytes;

  RecordBuilder& raw(std::initializer_list<uint8_t> b) {
    bytes.insert(bytes.end(), b);
    return *this;
  }
  RecordBuilder& marker(uint8_t code) { return raw({record::MARKER, code}); }
  // A unit number as the record's two bytes.
  RecordBuilder& unit(int n) { return raw({static_cast<uint8_t>(n / 255), static_cast<uint8_t>(n % 255)}); }
  RecordBuilder& cell(int col, int row) { return raw({static_cast<uint8_t>(col), static_cast<uint8_t>(row)}); }
  // MoveStart, the units, the list's end, the start cell and the first cell moved to.
  RecordBuilder& moveStart(std::initializer_list<int> units, int fromCol, int fromRow, int toCol, int toRow) {
    marker(record::MOVE_START);
    for (const int n : units) unit(n);
    return marker(record::UNIT_LIST_END).cell(fromCol, fromRow).cell(toCol, toRow);
  }
  RecordBuilder& moveEnd() { return marker(record::MOVE_END); }
  RecordBuilder& comment(const std::string& text) {
    marker(record::PLAIN_COMMENT);
    bytes.insert(bytes.end(), text.begin(), text.end());
    return marker(record::BLOCK_END);
  }
};

}  // namespace brx::testing
