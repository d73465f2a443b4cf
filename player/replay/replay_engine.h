#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "common/module_model.h"
#include "player/core/game_state.h"
#include "player/playback/playback_reader.h"
#include "player/replay/replay_position.h"

namespace brx {

// The replay's narration: texts without a number, so they stand here, beside the one code
// that shows them; "End of Replay" is message 18 of the player's table.
inline constexpr std::string_view REPLAY_CAPTION = "Replay";
inline constexpr std::string_view REPLAY_CAPTION_UPPER = "REPLAY";
inline constexpr std::string_view COMMENT_CAPTION = "Comment";
inline constexpr std::string_view UNITS_REVEALED_TEXT = "These units were hidden and are now revealed.";
inline constexpr std::string_view UNITS_HIDDEN_TEXT = "These units have been hidden";
inline constexpr std::string_view HIDDEN_MOVE_TEXT = "Hidden units have just moved.";
inline constexpr std::string_view GAME_SAVED_TEXT = "A Save Game occurred at this point.";

// Where the replay stands between two records.
struct ReplayCursor {
  bool inMove = false;
  uint16_t carriedHead = 0;
  int col = 0;  // the replay's current cell
  int row = 0;
  int displayedUnit = 0;  // the first carried unit the viewer may see; 0: the move is hidden
  std::string caption{COMMENT_CAPTION};
  bool showResolvingOnly = false;
};

// What the window makes of each record as it is applied forward: animation, pauses and
// message windows. Steps back and jumps apply records without one.
class ReplayNarration {
 public:
  virtual ~ReplayNarration() = default;
  // A stack the viewer may see was lifted at the cursor's cell.
  virtual void lifted(const ReplayCursor&) {}
  // The visible carried stack went from (fromCol, fromRow) to the cursor's cell.
  virtual void slid(int /*fromCol*/, int /*fromRow*/, const ReplayCursor&) {}
  // A state marker changed the carried units.
  virtual void carriedChanged(const ReplayCursor&) {}
  // A visible stack was put down at the cursor's cell (hidden ones give a message instead).
  virtual void putDown(const ReplayCursor&) {}
  virtual void message(std::string_view /*text*/, std::string_view /*caption*/) {}
  virtual void comment(std::string_view /*text*/, std::string_view /*caption*/) {}
  virtual void encryptedComment(const PlaybackItem&, std::string_view /*caption*/) {}
  virtual void card(const PlaybackItem&) {}
  // Units were marked as the combat's; the cursor's cell is the last one's (0 when none).
  virtual void combatUnits(const ReplayCursor&) {}
  // Every unit may have changed (all flipped, combat marks).
  virtual void allChanged() {}
};

// One record of the replay's table, 16 bytes: its unit list, argument bytes and text stand
// in the table's pools.
struct ReplayRecord {
  static constexpr uint8_t TRUNCATED = 1;
  static constexpr uint8_t ENDS_OPEN_MOVE = 2;

  PlaybackItem::Kind kind = PlaybackItem::Kind::Unknown;
  uint8_t code = 0;
  uint8_t col = 0, row = 0, startCol = 0, startRow = 0;
  uint8_t arguments = 0;  // how many of its `count` bytes are argument values; the rest is text
  uint8_t flags = 0;
  uint32_t first = 0;  // MoveStart and CombatUnits: in the unit pool; the others: in the byte pool
  uint32_t count = 0;

  bool endsOpenMove() const { return (flags & ENDS_OPEN_MOVE) != 0; }
};

// The records of a playback record, read by the typed reader in two passes, one to count and
// one to fill, into three tables of their exact sizes: no container per record.
class ReplayRecords {
 public:
  static ReplayRecords read(std::span<const uint8_t> bytes);

  size_t size() const { return records_.size(); }
  const ReplayRecord& operator[](size_t i) const { return records_[i]; }
  std::span<const uint16_t> units(const ReplayRecord& r) const;
  std::span<const uint8_t> arguments(const ReplayRecord& r) const;
  std::string_view text(const ReplayRecord& r) const;
  // The record as the typed reader handed it out.
  PlaybackItem item(size_t i) const;

 private:
  std::vector<ReplayRecord> records_;
  std::vector<uint16_t> units_;
  std::vector<uint8_t> bytes_;
};

// The replay's model: walks the typed records over the module in its start-of-record
// position with the move state machine, using the stack operations of play (a lift walks each stack only down to its last listed
// unit). Every unit
// number, step, slot and nibble from the file is checked before it is used. Each stop keeps
// what its records overwrote (each unit and cell once), so a step back costs what the step
// forward cost and a jump anywhere never replays from the start.
class ReplayEngine {
 public:
  // `module` must already stand at the start of the record (resetToStartOfRecord).
  ReplayEngine(Module& module, Viewer viewer, ReplayRecords records);

  static ReplayRecords readRecords(std::span<const uint8_t> bytes) { return ReplayRecords::read(bytes); }

  size_t recordCount() const { return records_.size(); }
  // The number of records applied so far.
  size_t at() const { return at_; }
  bool atEnd() const { return at() == records_.size(); }
  PlaybackItem record(size_t i) const { return records_.item(i); }
  const ReplayRecords& records() const { return records_; }
  const ReplayCursor& cursor() const { return cursor_; }

  // Applies the next record; false at the end.
  bool stepForward(ReplayNarration* narration = nullptr);
  // Goes back to the stop before the last step (or jump) forward; false at the start.
  bool stepBack();
  // Goes to the position after `count` records. A jump forward is one stop: the records it
  // passes are applied without a journal entry each, and one step back returns to where it
  // began.
  void jumpTo(size_t count);

 private:
  // What one stop's records overwrote, each unit and cell head once, and where it began.
  struct Change {
    std::vector<std::pair<uint16_t, UnitSnapshot>> units;
    std::vector<std::pair<int, uint16_t>> heads;
    ReplayCursor cursor;
    size_t from = 0;
  };
  void beginStop();

  void apply(const ReplayRecord& r, size_t index, ReplayNarration* n);
  void startMove(const ReplayRecord& r, ReplayNarration* n);
  void moveTo(int col, int row, ReplayNarration* n);
  void endMove(ReplayNarration* n);
  void changeCarried(const ReplayRecord& r, ReplayNarration* n);
  void markCombatUnits(const ReplayRecord& r, ReplayNarration* n);
  void showComment(const ReplayRecord& r, size_t index, ReplayNarration* n);
  void flipAll(bool faceUp, ReplayNarration* n);
  void setResolvingOnAll(bool on);
  int firstVisibleCarried() const;

  // Saves a unit or a cell head once per record before it changes.
  void touchUnit(int n);
  void touchCell(int col, int row);
  void touchCellIndex(int index);

  Module& module_;
  Viewer viewer_;
  ReplayRecords records_;
  ReplayCursor cursor_;
  size_t at_ = 0;
  std::vector<Change> journal_;
  // Stamps (the generation of the record being applied) of the units and cells saved for it.
  std::vector<uint32_t> unitStamp_;
  std::vector<uint32_t> cellStamp_;
  std::vector<uint32_t> sweptStamp_;  // cells a MoveStart takes from, by liftStamp_
  uint32_t liftStamp_ = 0;
  std::vector<uint32_t> cellSlot_;
  uint32_t generation_ = 0;
  std::vector<uint8_t> mark_;
  // Scratch lists of a lift, kept to spare an allocation per move.
  std::vector<uint16_t> listed_, carried_;
  std::vector<std::pair<int, int>> cells_;
};

}  // namespace brx
