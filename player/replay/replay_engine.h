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

// The replay's model: walks the typed records over the module in its start-of-record
// position with the move state machine, using the stack operations of play (a lift walks each stack only down to its last listed
// unit). Every unit
// number, step, slot and nibble from the file is checked before it is used. Each applied
// record keeps what it overwrote, so a step back costs what the step forward cost and a
// jump anywhere never replays from the start.
class ReplayEngine {
 public:
  // `module` must already stand at the start of the record (resetToStartOfRecord).
  ReplayEngine(Module& module, Viewer viewer, std::vector<PlaybackItem> records);

  static std::vector<PlaybackItem> readRecords(std::span<const uint8_t> bytes);

  size_t recordCount() const { return records_.size(); }
  // The number of records applied so far.
  size_t at() const { return journal_.size(); }
  bool atEnd() const { return at() == records_.size(); }
  const PlaybackItem& record(size_t i) const { return records_[i]; }
  const ReplayCursor& cursor() const { return cursor_; }

  // Applies the next record; false at the end.
  bool stepForward(ReplayNarration* narration = nullptr);
  // Takes the last applied record back; false at the start.
  bool stepBack();
  // Goes to the position after `count` records.
  void jumpTo(size_t count);

 private:
  struct Change {
    std::vector<std::pair<uint16_t, UnitSnapshot>> units;
    std::vector<std::pair<int, uint16_t>> heads;
    ReplayCursor cursor;
  };

  void apply(const PlaybackItem& item, ReplayNarration* n);
  void startMove(const PlaybackItem& item, ReplayNarration* n);
  void moveTo(int col, int row, ReplayNarration* n);
  void endMove(ReplayNarration* n);
  void changeCarried(const PlaybackItem& item, ReplayNarration* n);
  void markCombatUnits(const PlaybackItem& item, ReplayNarration* n);
  void showComment(const PlaybackItem& item, ReplayNarration* n);
  void flipAll(bool faceUp, ReplayNarration* n);
  void setResolvingOnAll(bool on);
  int firstVisibleCarried() const;

  // Saves a unit or a cell head once per record before it changes.
  void touchUnit(int n);
  void touchCell(int col, int row);
  void touchCellIndex(int index);

  Module& module_;
  Viewer viewer_;
  std::vector<PlaybackItem> records_;
  ReplayCursor cursor_;
  std::vector<Change> journal_;
  // Stamps (the generation of the record being applied) of the units and cells saved for it.
  std::vector<uint32_t> unitStamp_;
  std::vector<uint32_t> cellStamp_;
  std::vector<uint32_t> sweptStamp_;  // cells a MoveStart takes from
  std::vector<uint32_t> cellSlot_;
  uint32_t generation_ = 0;
  std::vector<uint8_t> mark_;
  // Scratch lists of a lift, kept to spare an allocation per move.
  std::vector<uint16_t> listed_, carried_;
  std::vector<std::pair<int, int>> cells_;
};

}  // namespace brx
