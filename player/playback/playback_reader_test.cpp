/*
 * Checks the playback reader, the encoder and the move grouping against byte sequences written out
 * by hand. readAll drives a reader to its end and describeAll turns the result into text, so most
 * cases pair some bytes with the lines they must give. The cases cover sound records and their way
 * back to bytes, then records cut short or broken by a marker, and last the moves that
 * PlaybackMoveReader hands out whole.
 */
#include "player/playback/playback_reader.h"

#include <gtest/gtest.h>

#include <vector>

namespace brx {
namespace {

using Bytes = std::vector<uint8_t>;
using Kind = PlaybackItem::Kind;

// Collects all records. The guard stops a reader that no longer advances, and the offset check at
// the end makes each test that uses this helper also prove that every byte was consumed.
std::vector<PlaybackItem> readAll(const Bytes& bytes) {
  PlaybackReader reader(bytes);
  std::vector<PlaybackItem> items;
  PlaybackItem item;
  while (reader.next(item)) {
    items.push_back(item);
    if (items.size() > bytes.size()) break;  // every record takes at least one byte
  }
  EXPECT_EQ(reader.offset(), bytes.size());
  return items;
}

std::vector<std::string> describeAll(const Bytes& bytes) {
  std::vector<std::string> lines;
  for (const PlaybackItem& item : readAll(bytes)) lines.push_back(describe(item));
  return lines;
}

// Each case is read, compared as text and encoded again. In the first one the pairs 1 0, 0 254 and
// 2 0 are the units 255, 254 and 510, which covers the carry between the two bytes.
TEST(PlaybackReader, EveryKindReadsAndDescribes) {
  struct Case {
    Bytes bytes;
    std::vector<std::string> lines;
  };
  const Case cases[] = {
      {{0xFF, 0xF1, 1, 0, 0, 254, 2, 0, 0xFF, 0xF7, 3, 4, 5, 6, 7, 8, 0xFF, 0xF8},
       {"MoveStart units 255 254 510 from (3,4) to (5,6)", "Waypoint (7,8)", "MoveEnd"}},
      {{0xFF, 0xF1, 0xFF, 0xF7, 1, 1, 1, 1, 0xFF, 0xF8}, {"MoveStart no units from (1,1) to (1,1)", "MoveEnd"}},
      {{0xFF, 0xDE, 0xFF, 0xDF, 2, 0, 0xFF, 0xE0, 5, 0},
       {"UnitsRevealed", "UnitsHidden for slot 2", "StepSelected step index 5"}},
      {{0xFF, 0xE1, 0xFF, 0xE2, 0xFF, 0xE3, 0xFF, 0xE4, 0xFF, 0xE5, 0xFF, 0xE6},
       {"FaceRight", "FaceLeft", "FaceSide", "FaceCorner", "FacingOff", "FacingOn"}},
      {{0xFF, 0xF3, 0xFF, 0xF4, 0xFF, 0xF5, 0xFF, 0xF6, 0xFF, 0xFD},
       {"AllFaceUp", "AllFaceDown", "CarriedFaceUp", "CarriedFaceDown", "GameSaved"}},
      {{0xFF, 0xE7, 3, 5, 1, 0xFF, 0xE8, 2, 0xFF, 0xE9, 6, 1, 0xFF, 0xEA, 0},
       {"CardShownReturned deck 3 card 5 by slot 1", "CardReturned by slot 2",
        "CardPlaced at location slot 6 by slot 1", "CardDiscarded by slot 0"}},
      {{0xFF, 0xEB, 3, 5, 2, 1, 0xFF, 0xEC, 4, 9, 7, 0xFF, 0xED, 19, 1, 2, 0xFF, 0xED, 23, 1, 2},
       {"CardGiven deck 3 card 5 to slot 2 from slot 1", "CardShown deck 4 card 9 by slot 7",
        "CardDealt from deck 19 to slot 1 by slot 2", "CardDealt from the hand of slot 3 to slot 1 by slot 2"}},
      {{0xFF, 0xEE, 2, 6, 0xFF, 0xF2, 'R', 'o', 'l', 'l', '\r', '\n', '"', 0xE9, 0xFF, 0xF9},
       {"DieRoll 2 dice, 6 sides", "PlainComment \"Roll\\r\\n\\\"\xC3\xA9\""}},
      {{0xFF, 0xF2, 0xFF, 0xF9}, {"PlainComment \"\""}},
      {{0xFF, 0xEF, 0, 3, 1, 45, 0xFF, 0xF9}, {"CombatUnits units 3 300"}},
      {{0xFF, 0xFE, 99, 1, 2, 3, 4, 5, 6, 7, 8, 9, 40, 41, 0xFF, 0xF9},
       {"EncryptedComment start index 99, 9 password bytes, 2 text bytes"}},
      {{0xFF, 0xFA, 0xFF, 0xF7, 0xFF, 0x10}, {"Unknown marker 0xFA", "Unknown marker 0xF7", "Unknown marker 0x10"}},
  };
  for (const Case& c : cases) {
    // Cases whose first line is "Unknown" are left out of the way back, because the encoder writes
    // nothing for such records and the bytes could not match.
    EXPECT_EQ(describeAll(c.bytes), c.lines);
    // Every kind is written by the table it is read by: what reads, encodes back to its bytes.
    if (c.lines[0].starts_with("Unknown")) continue;
    Bytes encoded;
    for (const PlaybackItem& item : readAll(c.bytes)) encodeRecord(item, encoded);
    EXPECT_EQ(encoded, c.bytes) << c.lines[0];
  }
}

// The items are built by hand with a code and data but no kind, which also shows that the encoder
// goes by the code.
TEST(PlaybackReader, EncodingKeepsEveryRecordReadable) {
  PlaybackItem comment;
  comment.code = 0xF2;
  comment.text = "a\xFF\xF9" "b";  // 255 0xF9 would end the text early: the 255 is a "y"
  PlaybackItem dieRoll;
  dieRoll.code = 0xEE;
  dieRoll.values = {2};  // a missing argument is 0, not a shorter record
  PlaybackItem unknown;
  unknown.code = 0xFA;  // no record of its own: nothing is written
  Bytes bytes;
  // The expected bytes show the replaced 255 as 'y' with 0xF9 kept as ordinary text, the die roll
  // filled up with a 0, and nothing at all for 0xFA.
  for (const PlaybackItem& item : {comment, dieRoll, unknown}) encodeRecord(item, bytes);
  EXPECT_EQ(bytes, (Bytes{0xFF, 0xF2, 'a', 'y', 0xF9, 'b', 0xFF, 0xF9, 0xFF, 0xEE, 2, 0}));
  EXPECT_EQ(describeAll(bytes),
            (std::vector<std::string>{"PlainComment \"ay\xC3\xB9" "b\"", "DieRoll 2 dice, 0 sides"}));
}

// Looks at the fields directly, since a described line leaves some out, such as the password bytes
// and the scrambled text.
TEST(PlaybackReader, FieldsOfTheRecords) {
  const auto items = readAll({0xFF, 0xF1, 0, 7, 1, 0, 0xFF, 0xF7, 3, 4, 5,  6,    0xFF, 0xDF, 2,    0, 0xFF, 0xFE,
                              17,   1,    2, 3, 4, 5, 6,    7,    8, 9, 40, 0xFF, 0xF9, 0xFF, 0xEE, 3, 10});
  ASSERT_EQ(items.size(), 4u);
  EXPECT_EQ(items[0].kind, Kind::MoveStart);
  // The pairs 0 7 and 1 0 decode to 7 and 1 * 255 + 0 = 255.
  EXPECT_EQ(items[0].units, (std::vector<int>{7, 255}));
  EXPECT_EQ(items[0].startCol, 3);
  EXPECT_EQ(items[0].startRow, 4);
  EXPECT_EQ(items[0].col, 5);
  EXPECT_EQ(items[0].row, 6);
  EXPECT_EQ(items[1].kind, Kind::Marker);
  EXPECT_EQ(items[1].code, 0xDF);
  EXPECT_EQ(items[1].values, (Bytes{2, 0}));
  EXPECT_EQ(items[2].kind, Kind::EncryptedComment);
  EXPECT_EQ(items[2].values, (Bytes{17, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  // The text is the single byte 40, which is the character "(".
  EXPECT_EQ(items[2].text, "(");
  EXPECT_EQ(items[3].kind, Kind::DieRoll);
  EXPECT_EQ(items[3].values, (Bytes{3, 10}));
}

TEST(PlaybackReader, A255InsideTextEndsItOnlyBeforeBlockEnd) {
  // 255 'A' is dropped as a pair; 255 0xF9 ends the text; what follows is the next record.
  const auto items = readAll({0xFF, 0xF2, 'a', 0xFF, 'A', 'b', 0xFF, 0xFF, 'c', 0xFF, 0xF9, 'd', 'e', 0xFF, 0xF9});
  ASSERT_EQ(items.size(), 3u);
  // Both dropped pairs, 255 'A' and 255 255, leave no trace, and the letters around them join up.
  EXPECT_EQ(items[0].text, "abc");
  EXPECT_FALSE(items[0].truncated);
  EXPECT_EQ(items[1].kind, Kind::StrayPair);
  EXPECT_EQ(items[1].col, 'd');
  EXPECT_EQ(items[1].row, 'e');
  // The text has already ended at the first BlockEnd, so the second one stands alone and is
  // reported as an unknown marker.
  EXPECT_EQ(describe(items[2]), "Unknown marker 0xF9");
}

// Bare pairs stand before the move, between its records and after its MoveEnd. The arguments of
// StepSelected (1 0) and CardReturned (1) must be taken by their records, or the pairs after them
// would shift by a byte or more.
TEST(PlaybackReader, BarePairsAreWaypointsOnlyInsideAMove) {
  const Bytes bytes{1, 2,    0xFF, 0xF1, 0, 7, 0xFF, 0xF7, 3,    4, 5, 6, 7,    8,    0xFF, 0xE2, 9,
                    9, 0xFF, 0xE0, 1,    0, 9, 8,    0xFF, 0xE8, 1, 9, 7, 0xFF, 0xF8, 4,    4};
  std::vector<Kind> kinds;
  for (const PlaybackItem& item : readAll(bytes)) kinds.push_back(item.kind);
  EXPECT_EQ(kinds, (std::vector<Kind>{Kind::StrayPair, Kind::MoveStart, Kind::Waypoint, Kind::Marker, Kind::Waypoint,
                                      Kind::Marker, Kind::Waypoint, Kind::Card, Kind::Waypoint, Kind::MoveEnd,
                                      Kind::StrayPair}));
  EXPECT_EQ(describeAll({1, 2}), (std::vector<std::string>{"Pair (1,2) outside a move"}));
}

// Each case stops at a different point: between units, inside a pair, inside the start cells, in a
// text, after a lone 255, among the arguments or right after the code.
TEST(PlaybackReader, ARecordCutShortEndsAtTheEndOfTheFile) {
  struct Case {
    Bytes bytes;
    std::string line;
  };
  const Case cases[] = {
      {{0xFF, 0xF1, 0, 7, 0, 8}, "MoveStart units 7 8 (cut short)"},
      {{0xFF, 0xF1, 0, 7, 0}, "MoveStart units 7 (cut short)"},
      {{0xFF, 0xF1, 0, 7, 0xFF, 0xF7, 3, 4, 5}, "MoveStart units 7 (cut short)"},
      {{0xFF, 0xF2, 'h', 'i'}, "PlainComment \"hi\" (cut short)"},
      {{0xFF, 0xF2, 'h', 0xFF}, "PlainComment \"h\" (cut short)"},
      {{0xFF, 0xEF, 0, 3}, "CombatUnits units 3 (cut short)"},
      {{0xFF, 0xFE, 5, 1, 2}, "EncryptedComment start index 5 (cut short)"},
      {{0xFF, 0xFE, 5, 1, 2, 3, 4, 5, 6, 7, 8, 9, 40},
       "EncryptedComment start index 5, 9 password bytes, 1 text bytes (cut short)"},
      {{0xFF, 0xEB, 3, 5}, "CardGiven 3 5 (cut short)"},
      {{0xFF, 0xEE, 2}, "DieRoll 2 dice (cut short)"},
      {{0xFF, 0xE0}, "StepSelected (cut short)"},
      {{0xFF}, "Unknown marker (cut short)"},
  };
  for (const Case& c : cases) {
    const auto items = readAll(c.bytes);
    // Exactly one item must come out: the remaining bytes belong to the cut record and must not
    // turn up again as a stray pair.
    ASSERT_EQ(items.size(), 1u) << c.line;
    EXPECT_TRUE(items[0].truncated) << c.line;
    EXPECT_EQ(describe(items[0]), c.line);
  }
  // A lone byte inside a move is a cut waypoint.
  const auto items = readAll({0xFF, 0xF1, 0xFF, 0xF7, 1, 1, 2, 2, 9});
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(describe(items[1]), "Waypoint (cut short)");
}

// Two lists in a row are broken off. The MoveStart keeps unit 7 and leaves 255 0xF8 to be read as
// MoveEnd; CombatUnits keeps unit 2 and leaves the comment's marker, so no later record is lost.
TEST(PlaybackReader, AMarkerInsideAUnitListEndsTheRecord) {
  // The marker is not taken for a unit of number 255 * 255 + code: it is the next record.
  const auto lines = describeAll({0xFF, 0xF1, 0, 7, 0xFF, 0xF8, 0xFF, 0xEF, 0, 2, 0xFF, 0xF2, 0xFF, 0xF9});
  EXPECT_EQ(lines, (std::vector<std::string>{"MoveStart units 7 (cut short)", "MoveEnd",
                                             "CombatUnits units 2 (cut short)", "PlainComment \"\""}));
}

// Cuts a run of sound records at every possible length, from no bytes up to the whole, so that
// each read in the reader meets the end of the bytes at least once.
TEST(PlaybackReader, EveryPrefixOfARecordReadsWithinItsBytes) {
  const Bytes whole{0xFF, 0xF1, 0,    7,    0xFF, 0xF7, 3,    4,    5,    6,    7,    8,    0xFF, 0xDF, 2, 0,
                    0xFF, 0xF8, 0xFF, 0xEE, 2,    6,    0xFF, 0xF2, 'x',  0xFF, 0xF9, 0xFF, 0xFE, 0,    1, 2,
                    3,    4,    5,    6,    7,    8,    9,    0xFF, 0xF9, 0xFF, 0xED, 1,    2,    3};
  for (size_t n = 0; n <= whole.size(); ++n) {
    const Bytes prefix(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n));
    const auto items = readAll(prefix);  // checks the reader ends exactly at the end
    // Only the last record of a prefix may be cut, because the full sequence has no broken list.
    // Writing i + 1 < size() instead of i < size() - 1 avoids the unsigned wrap when the empty
    // prefix gives no items.
    for (size_t i = 0; i + 1 < items.size(); ++i) EXPECT_FALSE(items[i].truncated) << n << " " << i;
  }
}

// What a move holds and where one that was never put down ends, one case per kind of
// boundary: the moves handed out whole, and the records between them.
TEST(PlaybackMoveReader, MovesComeWholeAndEndWhereTheRuleSays) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::vector<std::string> entries;  // "move P points, I inside, ended" or the record's line
  };
  // One unit, number 1, from (1,1) to (2,2). Its first point already counts, so a move with
  // nothing after this start has 1 point.
  const Bytes start = {0xFF, 0xF1, 0, 1, 0xFF, 0xF7, 1, 1, 2, 2};
  const auto with = [&](Bytes tail) {
    Bytes b = start;
    b.insert(b.end(), tail.begin(), tail.end());
    return b;
  };
  // In the first case the points are (2,2), (3,3) and (4,4), and the five inside are UnitsHidden,
  // StepSelected, CardDiscarded, the unknown 0xFA and CarriedFaceDown. The pair after the MoveEnd
  // is already outside.
  const Case cases[] = {
      {"waypoints, markers with arguments, a card and an unknown code stay in",
       with({3, 3, 0xFF, 0xDF, 2, 0, 0xFF, 0xE0, 5, 0, 0xFF, 0xEA, 1, 0xFF, 0xFA, 4, 4, 0xFF, 0xF6, 0xFF, 0xF8, 5, 5}),
       {"move 3 points, 5 inside, ended", "Pair (5,5) outside a move"}},
      {"a comment ends a move never put down", with({3, 3, 0xFF, 0xF2, 'x', 0xFF, 0xF9, 4, 4}),
       {"move 2 points, 0 inside, open", "PlainComment \"x\"", "Pair (4,4) outside a move"}},
      {"a flip of all units ends it", with({0xFF, 0xF3}), {"move 1 points, 0 inside, open", "AllFaceUp"}},
      {"another MoveStart ends it and opens its own", with({0xFF, 0xF1, 0, 2, 0xFF, 0xF7, 1, 1, 6, 6, 7, 7, 0xFF, 0xF8}),
       {"move 1 points, 0 inside, open", "move 2 points, 0 inside, ended"}},
      {"a die roll and a save end it too", with({0xFF, 0xEE, 2, 6, 0xFF, 0xFD}),
       {"move 1 points, 0 inside, open", "DieRoll 2 dice, 6 sides", "GameSaved"}},
      {"the file's end ends it", with({3, 3}), {"move 2 points, 0 inside, open"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The reader holds only a view of c.bytes, which is fine because the case outlives it. The
    // item and the move are reused across calls, so leftovers from one move would show in the
    // counts of the next.
    PlaybackMoveReader reader(c.bytes);
    PlaybackItem item;
    PlaybackMove move;
    std::vector<std::string> entries;
    for (PlaybackMoveReader::Got got; (got = reader.next(item, move)) != PlaybackMoveReader::Got::End;) {
      if (got == PlaybackMoveReader::Got::Record) {
        entries.push_back(describe(item));
        continue;
      }
      // Open or ended is part of the line, so a move cut off by another record cannot pass for one
      // that was put down.
      entries.push_back("move " + std::to_string(move.points.size()) + " points, " + std::to_string(move.inside.size()) +
                        " inside, " + (move.ended ? "ended" : "open"));
      // No case yields anywhere near 20 entries; the limit keeps a reader that repeats the same
      // move from looping forever.
      if (entries.size() > 20) break;
    }
    EXPECT_EQ(entries, c.entries);
  }
}

}  // namespace
}  // namespace brx
