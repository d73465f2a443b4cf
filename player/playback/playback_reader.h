#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <utility>
#include <vector>

namespace brx {

// One record of the playback record as the replay, the reports, undo and `brx record show`
// see it. Every consumer reads pb.tmp through PlaybackReader; nobody parses the bytes twice.
struct PlaybackItem {
  enum class Kind : uint8_t {
    MoveStart,   // units, startCol/startRow, col/row (the first point)
    Waypoint,    // col/row: a bare pair inside a move (after its MoveStart, before MoveEnd)
    StrayPair,   // col/row: a bare pair outside any move; nothing acts on it
    MoveEnd,
    Marker,      // a unit-state marker: code; UnitsHidden and StepSelected also values
                 // {value, filler}
    CombatUnits, // units
    DieRoll,     // values[0] dice, values[1] sides
    PlainComment,      // text
    EncryptedComment,  // values[0] start index, values[1..9] the scrambled password,
                       // text the scrambled text bytes
    Card,        // code, values: the card record's argument bytes in file order
    GameSaved,
    Unknown,     // a marker of a code that is not used (or stands out of place): code
  };
  Kind kind = Kind::Unknown;
  uint8_t code = 0;
  std::vector<int> units;
  uint8_t startCol = 0, startRow = 0, col = 0, row = 0;
  std::vector<uint8_t> values;
  std::string text;  // Windows-1252 bytes
  // The record ended early: at the end of the file, or, in a unit list, at a marker other
  // than the list's end (that marker is then read as the next record).
  bool truncated = false;
  // A move was open and this record cannot stand in one (standsInMove): the move ended,
  // never put down, just before it.
  bool endsOpenMove = false;
};

// The one rule of what a move holds. After its MoveStart come the bare pairs (Waypoints),
// the carried units' state markers (UnitsRevealed, UnitsHidden, StepSelected, the facings,
// CarriedFaceUp/Down), card records (the card commands run while a stack is carried) and
// codes of no known kind; its MoveEnd ends it. Everything else (a comment, a die roll, the
// combat's units, a flip of all units, a save, another MoveStart) cannot be recorded while
// a stack is carried, so it shows a move that was never put down: that move ends before it.
bool standsInMove(const PlaybackItem& item);

// A move whole, as the reports take it.
struct PlaybackMove {
  PlaybackItem start;                               // the MoveStart: units, start cell, first point
  std::vector<std::pair<uint8_t, uint8_t>> points;  // the first point, then every Waypoint
  std::vector<PlaybackItem> inside;                 // its markers, card records and unknown codes, in order
  bool ended = false;                               // its MoveEnd was read
  // The later CarriedFaceUp or CarriedFaceDown of the move, 0 for none.
  uint8_t carriedFlip() const;
};

// Reads the records in file order without ever reading past the bytes. Texts follow the
// record's rule: a 255 followed by 0xF9 ends the text, a 255 followed by any other byte is
// dropped together with that byte.
class PlaybackReader {
 public:
  explicit PlaybackReader(std::span<const uint8_t> bytes);
  // The next record; false at the end.
  bool next(PlaybackItem& item);
  size_t offset() const { return at_; }

 private:
  size_t left() const { return bytes_.size() - at_; }
  void readUnits(PlaybackItem& item, uint8_t endCode);
  void readText(PlaybackItem& item);
  void readArguments(PlaybackItem& item, size_t count);
  bool read(PlaybackItem& item);

  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
  bool inMove_ = false;
};

// The records with every move handed out whole: next() gives either one record that stands
// outside any move, or a move with all it holds.
class PlaybackMoveReader {
 public:
  explicit PlaybackMoveReader(std::span<const uint8_t> bytes) : reader_(bytes) {}
  enum class Got { End, Record, Move };
  Got next(PlaybackItem& record, PlaybackMove& move);

 private:
  PlaybackReader reader_;
  PlaybackItem pending_;
  bool hasPending_ = false;
};

// Appends the bytes of one record to `out`, laid out by the same table the reader reads:
// a Waypoint (or StrayPair) is its cell; every other kind is its code's marker and what
// that code carries (item.values fills the argument bytes, missing ones as 0). In a text
// the byte 255, which would start a marker, is written as "y". Kinds without a code of
// their own (Unknown) write nothing.
void encodeRecord(const PlaybackItem& item, std::vector<uint8_t>& out);

// "MoveStart", "FaceLeft", ...; for a code that is not a record, "0xFA".
std::string recordName(uint8_t code);

// The text in double quotes: line ends and other control bytes escaped, the rest as UTF-8.
std::string quotedText(const std::string& bytes);

// A readable line for one record ("MoveStart units 1 2 3 from (1,1) to (4,5)").
std::string describe(const PlaybackItem& item);

}  // namespace brx
