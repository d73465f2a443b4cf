#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "player/history/game_history.h"

namespace brx {

struct Module;

// What one kept game says of its turn, read from its playback record.
struct TurnSummary {
  bool read = false;  // the game's blocks read against the module up to its record
  std::vector<uint8_t> record;        // the playback record it carries
  size_t records = 0;                 // as `brx record show` counts them
  std::vector<std::string> comments;  // plain comments, Windows-1252, in order
  std::vector<std::string> rolls;     // the comment of every die roll ("Die Roll: 3, 5 ...")
};

// The turn of a saved game's bytes (binary, or a text save) for the module.
TurnSummary summarizeTurn(std::vector<uint8_t> game, const Module& module);

// "2027-01-04 08:40 UTC".
std::string historyTime(int64_t seconds);

// One line of the list: number, when, who and how, records, the first comment.
std::string historyLine(const HistoryEntry& entry, const TurnSummary& summary);

}  // namespace brx
