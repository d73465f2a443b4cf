#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "player/core/game_state.h"
#include "player/replay/replay_controls.h"

namespace brx {

struct Module;
struct Players;

// One line of the record list: the records [first, first + count) of the playback record
// (numbered as the typed reader and the replay count them) in words.
struct RecordLine {
  size_t first = 0;
  size_t count = 1;
  std::string text;  // Windows-1252
};

// The playback record in words, one line a record, as the reports say them (units and hexes
// by name, comments, rolls, cards, saves). A move the viewer may not see (under the
// visibility rule, as the reports apply it to the units as they stand) is the one line "A
// hidden stack moved." standing for the whole move, so that not even its length shows.
std::vector<RecordLine> recordLines(std::span<const uint8_t> record, const Module& module, const Players& players,
                                    const Viewer& viewer);

// The texts of the lines for the list, moved out of them (the lines keep their records).
std::vector<std::string> recordListItems(std::vector<RecordLine>& lines);

// The number of records a click on line `line` replays to: the position after its last
// record, the same as that many steps of the replay.
size_t jumpTarget(const std::vector<RecordLine>& lines, size_t line);

// The line to mark while the replay stands after `applied` records (-1 before the first).
int lineOfPosition(const std::vector<RecordLine>& lines, size_t applied);

// The same lines for the replay's pause window, which marks and jumps by them.
std::unique_ptr<PauseRecordList> pauseRecordList(std::span<const uint8_t> record, const Module& module,
                                                 const Players& players, const Viewer& viewer);

}  // namespace brx
