/*
 * Turns the bytes of a playback record into PlaybackItem values, groups them into whole moves,
 * writes them back and renders them as readable lines. One table, CODES, holds the name, kind and
 * byte layout of the known marker codes; reader and encoder both switch on that layout. As
 * PlaybackReader advances it tracks its position and whether a move is open, which decides if a
 * bare pair is a waypoint or a stray one. Its next() wraps read() to flag a record that ends an
 * unfinished move, and PlaybackMoveReader stops such a move at that flag.
 */
#include "player/playback/playback_reader.h"

#include <algorithm>
#include <array>
#include <cstdio>

#include "common/byte_codec.h"
#include "common/module_model.h"
#include "platform/text_encoding.h"
#include "player/playback/playback_record.h"

namespace brx {

namespace {

// How the bytes after a record's marker are laid out. The reader and encodeRecord both
// follow it, so every kind is written as it is read.
enum class Shape {
  Arguments,          // `arguments` single bytes
  MoveStart,          // unit pairs, UnitListEnd, the start cell, the first point
  UnitBlock,          // unit pairs, BlockEnd
  Text,               // text bytes, BlockEnd
  ArgumentsThenText,  // `arguments` single bytes, then text bytes, BlockEnd
};

// One row of the table. The place of the argument bytes depends on the shape: MoveStart has its 4
// after the unit list, ArgumentsThenText has its 10 before the text.
struct CodeInfo {
  uint8_t code;
  const char* name;
  PlaybackItem::Kind kind;
  Shape shape;
  size_t arguments;  // single bytes after the marker
};

using Kind = PlaybackItem::Kind;
using enum Shape;

// The record kinds, described once. Stored in files: do not change.
constexpr std::array<CodeInfo, 29> CODES = {{
    {record::UNITS_REVEALED, "UnitsRevealed", Kind::Marker, Arguments, 0},
    {record::UNITS_HIDDEN, "UnitsHidden", Kind::Marker, Arguments, 2},
    {record::STEP_SELECTED, "StepSelected", Kind::Marker, Arguments, 2},
    {record::FACE_RIGHT, "FaceRight", Kind::Marker, Arguments, 0},
    {record::FACE_LEFT, "FaceLeft", Kind::Marker, Arguments, 0},
    {record::FACE_SIDE, "FaceSide", Kind::Marker, Arguments, 0},
    {record::FACE_CORNER, "FaceCorner", Kind::Marker, Arguments, 0},
    {record::FACING_OFF, "FacingOff", Kind::Marker, Arguments, 0},
    {record::FACING_ON, "FacingOn", Kind::Marker, Arguments, 0},
    {record::CARD_SHOWN_RETURNED, "CardShownReturned", Kind::Card, Arguments, 3},
    {record::CARD_RETURNED, "CardReturned", Kind::Card, Arguments, 1},
    {record::CARD_PLACED, "CardPlaced", Kind::Card, Arguments, 2},
    {record::CARD_DISCARDED, "CardDiscarded", Kind::Card, Arguments, 1},
    {record::CARD_GIVEN, "CardGiven", Kind::Card, Arguments, 4},
    {record::CARD_SHOWN, "CardShown", Kind::Card, Arguments, 3},
    {record::CARD_DEALT, "CardDealt", Kind::Card, Arguments, 3},
    {record::DIE_ROLL, "DieRoll", Kind::DieRoll, Arguments, 2},
    {record::COMBAT_UNITS, "CombatUnits", Kind::CombatUnits, UnitBlock, 0},
    {record::MOVE_START, "MoveStart", Kind::MoveStart, MoveStart, 4},
    {record::PLAIN_COMMENT, "PlainComment", Kind::PlainComment, Text, 0},
    {record::ALL_FACE_UP, "AllFaceUp", Kind::Marker, Arguments, 0},
    {record::ALL_FACE_DOWN, "AllFaceDown", Kind::Marker, Arguments, 0},
    {record::CARRIED_FACE_UP, "CarriedFaceUp", Kind::Marker, Arguments, 0},
    {record::CARRIED_FACE_DOWN, "CarriedFaceDown", Kind::Marker, Arguments, 0},
    {record::UNIT_LIST_END, "UnitListEnd", Kind::Unknown, Arguments, 0},
    {record::MOVE_END, "MoveEnd", Kind::MoveEnd, Arguments, 0},
    {record::BLOCK_END, "BlockEnd", Kind::Unknown, Arguments, 0},
    {record::GAME_SAVED, "GameSaved", Kind::GameSaved, Arguments, 0},
    {record::ENCRYPTED_COMMENT, "EncryptedComment", Kind::EncryptedComment, ArgumentsThenText, 10},
}};

// Null means the code has no row at all. UnitListEnd and BlockEnd do have rows, with
// Kind::Unknown, so code that needs a real record must test the kind as well as the pointer.
const CodeInfo* findCode(uint8_t code) {
  for (const CodeInfo& info : CODES)
    if (info.code == code) return &info;
  return nullptr;
}

std::string hexByte(uint8_t b) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "0x%02X", b);
  return buffer;
}

// to_string takes the bytes as integers, so column 7 prints as "7" and not as the character with
// that code.
std::string cell(uint8_t col, uint8_t row) {
  return "(" + std::to_string(col) + "," + std::to_string(row) + ")";
}

std::string unitList(const std::vector<int>& units) {
  std::string out = units.empty() ? " no units" : " units";
  for (const int n : units) out += " " + std::to_string(n);
  return out;
}

std::string slot(uint8_t s) { return "slot " + std::to_string(s); }
std::string number(uint8_t v) { return std::to_string(v); }

// The part of a card's line after its name, with its own leading space. A complete record gets
// worded roles; a cut one falls through to its bare numbers, as in "CardGiven 3 5".
std::string describeCard(const PlaybackItem& item) {
  const std::vector<uint8_t>& v = item.values;
  const auto deckCard = [&] { return " deck " + number(v[0]) + " card " + number(v[1]); };
  // The worded forms index up to v[3], and only a record that was not cut short is sure to hold
  // all the arguments its code calls for.
  if (!item.truncated) {
    switch (item.code) {
      case record::CARD_SHOWN_RETURNED:
      case record::CARD_SHOWN:
        return deckCard() + " by " + slot(v[2]);
      case record::CARD_RETURNED:
      case record::CARD_DISCARDED:
        return " by " + slot(v[0]);
      case record::CARD_PLACED:
        return " at location " + slot(v[0]) + " by " + slot(v[1]);
      case record::CARD_GIVEN:
        return deckCard() + " to " + slot(v[2]) + " from " + slot(v[3]);
      case record::CARD_DEALT: {
        // The first byte of CardDealt covers two ranges: below DECK_COUNT it is a deck, from there
        // on a player's hand. With a DECK_COUNT of 20, 19 is deck 19 and 23 is the hand of slot 3.
        const std::string source = v[0] < DECK_COUNT ? "deck " + number(v[0])
                                                               : "the hand of " + slot(v[0] - DECK_COUNT);
        return " from " + source + " to " + slot(v[1]) + " by " + slot(v[2]);
      }
      default:
        break;
    }
  }
  std::string out;
  for (const uint8_t b : v) out += " " + number(b);
  return out;
}

}  // namespace

// The text in double quotes: line ends and other control bytes escaped, the rest as UTF-8.
std::string quotedText(const std::string& bytes) {
  std::string out = "\"";
  for (const char ch : bytes) {
    // char may be signed, which would make 0xE9 negative and send it to the control-byte branch;
    // the range tests below need the unsigned value.
    const auto b = static_cast<uint8_t>(ch);
    if (b == '\r') {
      out += "\\r";
    } else if (b == '\n') {
      out += "\\n";
    } else if (b == '\t') {
      out += "\\t";
    } else if (b == '"' || b == '\\') {
      out += '\\';
      out += ch;
    } else if (b < 0x20 || b == 0x7F) {
      char buffer[8];
      std::snprintf(buffer, sizeof buffer, "\\x%02X", b);
      out += buffer;
    } else if (b >= 0x80) {
      // Windows-1252 is a single-byte encoding, so each byte can be converted alone: 0xE9 becomes
      // the two UTF-8 bytes 0xC3 0xA9.
      out += cp1252ToUtf8(std::string_view(&ch, 1));
    } else {
      out += ch;
    }
  }
  return out + "\"";
}

std::string recordName(uint8_t code) {
  const CodeInfo* info = findCode(code);
  return info ? info->name : hexByte(code);
}

// Only a view of the bytes is kept, so the caller's buffer must outlive the reader and stay
// unchanged while it is read.
PlaybackReader::PlaybackReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

// Appends units until the marker with endCode, which is consumed. When the list is cut short, the
// units read so far stay in the item.
void PlaybackReader::readUnits(PlaybackItem& item, uint8_t endCode) {
  while (true) {
    // A pair needs two bytes. A single one left over is skipped, so that it is not read again as a
    // record of its own: 0 7 0 gives unit 7 and a cut list.
    if (left() < 2) {
      at_ = bytes_.size();
      item.truncated = true;
      return;
    }
    const uint8_t hi = bytes_[at_], lo = bytes_[at_ + 1];
    // This test must come before decoding, since the list's own end also starts with 255 and would
    // otherwise be taken for a unit.
    if (hi == record::MARKER) {
      if (lo == endCode) {
        at_ += 2;
        return;
      }
      // A unit pair never starts with 255: the list is damaged, and the marker is left
      // for the next record rather than taken as a unit.
      item.truncated = true;
      return;
    }
    // The high byte counts in steps of 255, so 1 45 is 255 + 45 = 300 and 2 0 is 510.
    item.units.push_back(decode255(hi, lo));
    at_ += 2;
  }
}

// Appends the text up to its BlockEnd, which is consumed but not stored. If the bytes run out
// first, the text so far is kept and the item is marked as cut.
void PlaybackReader::readText(PlaybackItem& item) {
  while (true) {
    if (left() == 0) {
      item.truncated = true;
      return;
    }
    const uint8_t b = bytes_[at_++];
    if (b != record::MARKER) {
      item.text += static_cast<char>(b);
      continue;
    }
    // A 255 as the very last byte has no partner to tell its meaning, so it is left out of the
    // text and the record counts as cut.
    if (left() == 0) {
      item.truncated = true;
      return;
    }
    // Both bytes of the pair are consumed whatever the second one is. In 255 255 'c' the second
    // 255 therefore starts no new marker, and 'c' is plain text.
    if (bytes_[at_++] == record::BLOCK_END) return;
  }
}

// Takes what is there when fewer than count bytes remain, so a cut record still shows its first
// arguments; values.size() tells how many arrived.
void PlaybackReader::readArguments(PlaybackItem& item, size_t count) {
  const size_t n = std::min(count, left());
  item.values.assign(bytes_.begin() + static_cast<std::ptrdiff_t>(at_),
                     bytes_.begin() + static_cast<std::ptrdiff_t>(at_ + n));
  at_ += n;
  if (n < count) item.truncated = true;
}

// Kinds not listed here, MoveStart among them, fall to false, so a kind added later would end an
// open move until it gets a case.
bool standsInMove(const PlaybackItem& item) {
  switch (item.kind) {
    case Kind::Waypoint:
    case Kind::MoveEnd:
    case Kind::Card:
    case Kind::Unknown: return true;
    case Kind::Marker: return item.code != record::ALL_FACE_UP && item.code != record::ALL_FACE_DOWN;
    default: return false;
  }
}

// Each match overwrites the one before, so the last flip in file order wins.
uint8_t PlaybackMove::carriedFlip() const {
  uint8_t flip = 0;
  for (const PlaybackItem& item : inside)
    if (item.kind == Kind::Marker && (item.code == record::CARRIED_FACE_UP || item.code == record::CARRIED_FACE_DOWN))
      flip = item.code;
  return flip;
}

// Hands out a held-back record first, then reads on. After Got::Move the contents of `record` have
// been moved into move.start, so only `move` is meaningful then.
PlaybackMoveReader::Got PlaybackMoveReader::next(PlaybackItem& record, PlaybackMove& move) {
  if (hasPending_) {
    record = std::move(pending_);
    hasPending_ = false;
  } else if (!reader_.next(record)) {
    return Got::End;
  }
  if (record.kind != Kind::MoveStart) return Got::Record;
  move.start = std::move(record);
  // The caller may pass the same PlaybackMove again and again; without these resets the points and
  // markers of the previous move would carry over.
  move.points.clear();
  move.inside.clear();
  move.ended = false;
  move.points.emplace_back(move.start.col, move.start.row);
  PlaybackItem item;
  while (reader_.next(item)) {
    // This record is already consumed from the reader but does not belong to the move, so it waits
    // for the next call. If it is a MoveStart, that call opens the next move with it.
    if (item.endsOpenMove) {
      pending_ = std::move(item);
      hasPending_ = true;
      break;
    }
    // The MoveEnd itself is not stored; only the flag remembers it. A move that stops at the end
    // of the bytes or at a held-back record keeps ended false.
    if (item.kind == Kind::MoveEnd) {
      move.ended = true;
      break;
    }
    if (item.kind == Kind::Waypoint)
      move.points.emplace_back(item.col, item.row);
    else
      move.inside.push_back(std::move(item));
  }
  return Got::Move;
}

bool PlaybackReader::next(PlaybackItem& item) {
  // read() changes inMove_ itself, at a MoveStart or a MoveEnd, so the state from before the
  // record has to be saved first.
  const bool wasInMove = inMove_;
  if (!read(item)) return false;
  // Any record that cannot stand in a move closes the open one, and bare pairs after it are stray.
  // Only a MoveStart leaves inMove_ true, because it opens a move of its own.
  if (wasInMove && !standsInMove(item)) {
    item.endsOpenMove = true;
    inMove_ = item.kind == Kind::MoveStart;
  }
  return true;
}

// Reads one record and advances by at least one byte unless nothing is left. The item is reset
// first because callers reuse it, and a field left from the last record would look like part of
// this one.
bool PlaybackReader::read(PlaybackItem& item) {
  // The lists keep their room from one record to the next.
  item.kind = Kind::Unknown;
  item.code = 0;
  item.units.clear();
  item.startCol = item.startRow = item.col = item.row = 0;
  item.values.clear();
  item.text.clear();
  item.truncated = false;
  item.endsOpenMove = false;
  if (left() == 0) return false;
  // A lone last byte is either a marker without its code or the column of a pair without its row;
  // both are reported as cut short, with the row left at 0.
  if (left() == 1) {
    const uint8_t b = bytes_[at_++];
    item.truncated = true;
    if (b == record::MARKER) return true;  // Unknown: a marker without its code
    item.kind = inMove_ ? Kind::Waypoint : Kind::StrayPair;
    item.col = b;
    return true;
  }
  const uint8_t first = bytes_[at_], second = bytes_[at_ + 1];
  at_ += 2;
  if (first != record::MARKER) {
    item.kind = inMove_ ? Kind::Waypoint : Kind::StrayPair;
    item.col = first;
    item.row = second;
    return true;
  }
  item.code = second;
  const CodeInfo* info = findCode(second);
  // The two end codes land here when they stand outside a list or text. Just the marker's two
  // bytes are consumed, so whatever follows is read as the next record.
  if (info == nullptr || info->kind == Kind::Unknown) {
    item.kind = Kind::Unknown;
    return true;
  }
  item.kind = info->kind;
  // From here on bare pairs are stray again. next() needs no flag for this case, since MoveEnd is
  // a record that may stand in a move.
  if (item.kind == Kind::MoveEnd) inMove_ = false;
  switch (info->shape) {
    case MoveStart:
      // Whatever follows until MoveEnd belongs to this move, even a damaged start.
      inMove_ = true;
      readUnits(item, record::UNIT_LIST_END);
      // A list broken off by a marker leaves that marker unread; taking four arguments now would
      // swallow the start of the next record.
      if (!item.truncated) {
        readArguments(item, info->arguments);
        if (!item.truncated) {
          item.startCol = item.values[0];
          item.startRow = item.values[1];
          item.col = item.values[2];
          item.row = item.values[3];
        }
        // The cells live in their own fields, and the encoder writes them from there. With fewer
        // than four bytes present all four fields stay 0 and the partial bytes are dropped.
        item.values.clear();
      }
      break;
    case UnitBlock:
      readUnits(item, record::BLOCK_END);
      break;
    case Text:
      readText(item);
      break;
    case ArgumentsThenText:
      readArguments(item, info->arguments);
      if (!item.truncated) readText(item);
      break;
    case Arguments:
      if (info->arguments > 0) readArguments(item, info->arguments);
      break;
  }
  return true;
}

namespace {

void putPair(std::vector<uint8_t>& out, uint8_t first, uint8_t second) {
  out.push_back(first);
  out.push_back(second);
}

// The inverse of readUnits: two bytes per unit, then the marker with endCode. An empty list is
// written as the end marker alone.
void putUnits(std::vector<uint8_t>& out, const std::vector<int>& units, uint8_t endCode) {
  uint8_t pair[2];
  for (const int n : units) {
    encode255(n, pair);
    putPair(out, pair[0], pair[1]);
  }
  putPair(out, record::MARKER, endCode);
}

// A byte 255 would start a marker inside the text (255 0xF9 would end it early), so "ÿ"
// is written as "y".
void putText(std::vector<uint8_t>& out, const std::string& text) {
  for (const char ch : text) {
    const auto b = static_cast<uint8_t>(ch);
    out.push_back(b == record::MARKER ? static_cast<uint8_t>('y') : b);
  }
  putPair(out, record::MARKER, record::BLOCK_END);
}

// Exactly `count` argument bytes: missing ones are 0, extra ones are not written.
void putArguments(std::vector<uint8_t>& out, const std::vector<uint8_t>& values, size_t count) {
  for (size_t i = 0; i < count; ++i) out.push_back(i < values.size() ? values[i] : 0);
}

}  // namespace

void encodeRecord(const PlaybackItem& item, std::vector<uint8_t>& out) {
  // Pairs have no marker or code, so they are recognised by kind and must be handled before the
  // table is searched.
  if (item.kind == Kind::Waypoint || item.kind == Kind::StrayPair) {
    putPair(out, item.col, item.row);
    return;
  }
  // From here the code alone selects the layout and item.kind is not consulted, so an item built
  // by hand needs only its code and its data. Nor is truncated consulted: a cut record is written
  // out as a complete one.
  const CodeInfo* info = findCode(item.code);
  if (info == nullptr || info->kind == Kind::Unknown) return;
  putPair(out, record::MARKER, item.code);
  switch (info->shape) {
    case MoveStart:
      putUnits(out, item.units, record::UNIT_LIST_END);
      putArguments(out, {item.startCol, item.startRow, item.col, item.row}, info->arguments);
      break;
    case UnitBlock:
      putUnits(out, item.units, record::BLOCK_END);
      break;
    case Text:
      putText(out, item.text);
      break;
    case ArgumentsThenText:
      putArguments(out, item.values, info->arguments);
      putText(out, item.text);
      break;
    case Arguments:
      putArguments(out, item.values, info->arguments);
      break;
  }
}

std::string describe(const PlaybackItem& item) {
  std::string out;
  switch (item.kind) {
    case Kind::MoveStart:
      out = "MoveStart" + unitList(item.units);
      if (!item.truncated) out += " from " + cell(item.startCol, item.startRow) + " to " + cell(item.col, item.row);
      break;
    case Kind::Waypoint:
    case Kind::StrayPair:
      out = item.kind == Kind::Waypoint ? "Waypoint" : "Pair";
      if (!item.truncated) out += " " + cell(item.col, item.row);
      if (item.kind == Kind::StrayPair) out += " outside a move";
      break;
    case Kind::MoveEnd:
    case Kind::GameSaved:
      out = recordName(item.code);
      break;
    case Kind::Marker:
      out = recordName(item.code);
      // Only UnitsHidden and StepSelected carry values, so the other markers print just their
      // name, as do these two when cut right after the code.
      if (!item.values.empty()) {
        if (item.code == record::UNITS_HIDDEN) out += " for " + slot(item.values[0]);
        else if (item.code == record::STEP_SELECTED) out += " step index " + number(item.values[0]);
        // The second byte is normally 0 and then goes unmentioned; any other value is printed so
        // that the line does not hide it.
        if (item.values.size() == 2 && item.values[1] != 0) out += " filler " + number(item.values[1]);
      }
      break;
    case Kind::CombatUnits:
      out = "CombatUnits" + unitList(item.units);
      break;
    case Kind::DieRoll:
      out = "DieRoll";
      if (item.values.size() == 2) out += " " + number(item.values[0]) + " dice, " + number(item.values[1]) + " sides";
      else if (item.values.size() == 1) out += " " + number(item.values[0]) + " dice";
      break;
    case Kind::PlainComment:
      out = "PlainComment " + quotedText(item.text);
      break;
    case Kind::EncryptedComment:
      out = "EncryptedComment";
      if (!item.values.empty()) out += " start index " + number(item.values[0]);
      // Ten values are the start index and the nine password bytes. Password and text are
      // scrambled, so they are counted and not printed.
      if (item.values.size() == 10) out += ", 9 password bytes, " + std::to_string(item.text.size()) + " text bytes";
      break;
    case Kind::Card:
      out = recordName(item.code) + describeCard(item);
      break;
    case Kind::Unknown:
      out = "Unknown marker";
      // A lone 255 at the end leaves code 0 and is cut, so no code is printed; a complete marker
      // 255 0 still prints 0x00.
      if (item.code != 0 || !item.truncated) out += " " + hexByte(item.code);
      break;
  }
  if (item.truncated) out += " (cut short)";
  return out;
}

}  // namespace brx
