/*
 * Checks the module reader, writer and save path against byte images assembled here field by
 * field. buildCurrent and buildLegacy lay out header, forcepools, hexes and units in StreamBuilder
 * blocks; the tests pass those bytes through read to readModule and compare the content that comes
 * back, some going on to buildModel or encodeModule. sampleContent serves the opposite direction:
 * content made in memory, encoded, then read again. The builders spell out the format's offsets
 * and thresholds as plain numbers instead of sharing constants with the reader, so a change on one
 * side alone shows up as a mismatch.
 */
#include "common/module_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <fstream>


#include "common/byte_codec.h"
#include "platform/file_io.h"
#include "platform/test_support/temp_folder.h"

namespace brx {
namespace {

// An independent, deliberately plain builder of module bytes, so that the reader and the
// writer are both checked against positions worked out by hand.
struct StreamBuilder {
  size_t block;
  std::vector<uint8_t> bytes;
  // Offset in bytes where the current block starts; p counts from here.
  size_t base = 0;
  // May run past block: put counts the bytes it drops, and the nextIf tests depend on that full
  // count.
  size_t p = 0;

  explicit StreamBuilder(size_t blockSize) : block(blockSize) {}
  // Appends a whole block filled with 0xFF, so that whatever no put covers stays recognisable as
  // fill. Must run before the first put, since bytes is empty until then.
  void startBlock() {
    base = bytes.size();
    bytes.resize(base + block, 0xFF);
    p = 0;
  }
  // Bytes that would land past the block's end are dropped, not carried into the next block, yet p
  // still moves by the full length. This mirrors BlockReader::take, which yields zeros for the
  // same positions.
  void put(std::string_view data) {
    for (size_t i = 0; i < data.size(); ++i)
      if (p + i < block) bytes[base + p + i] = static_cast<uint8_t>(data[i]);
    p += data.size();
  }
  void nextIf(bool test) {
    if (test) startBlock();
  }
};

// Cuts or NUL-pads to exactly width bytes, so the fields after it keep their offsets.
std::string field(std::string_view text, size_t width) {
  std::string s(text.substr(0, width));
  s.resize(width, '\0');
  return s;
}

// Two base-255 digits, high one first: 300 becomes 1 and 45. The low digit stops at 254, and 65279
// (255, 254) is the largest number that fits.
std::string pair255(int v) {
  return {static_cast<char>(v / 255), static_cast<char>(v % 255)};
}

// The defaults describe a small valid module, so a test sets just the fields it is about. Nothing
// here is range-checked, which lets tests build files that must be refused.
struct Layout {
  int columns = 3;
  int rows = 2;
  int forcepools = 1;
  int units = 33;
  int version = 122;
  std::vector<int> terrain;  // by hex, default 0
};

std::string unitName(int n) { return "U" + std::to_string(n); }

// The current layout with the thresholds of the format.
std::vector<uint8_t> buildCurrent(const Layout& l) {
  StreamBuilder s(560);
  s.startBlock();
  // The header takes up one whole block, and the stream starts in the next one.
  std::string h(560, '\0');
  h[3] = static_cast<char>(l.columns);
  h[4] = static_cast<char>(l.rows);
  h[5] = static_cast<char>(l.forcepools);
  h[6] = static_cast<char>(l.version);
  h.replace(7, 4, "Info");
  h.replace(510, 2, pair255(l.units));
  h.replace(512, 4, "Att ");
  h.replace(536, 2, pair255(300));
  h[538] = 7;
  h[539] = 18;
  h[540] = 99;
  h[541] = 80;
  // Two bits a value: 0x555 puts 01 in all six pairs.
  h.replace(542, 2, pair255(0x555));
  h.replace(546, 14, std::string(14, '\xFF'));
  s.put(h);
  s.startBlock();
  s.put(std::string(20, '\0'));
  for (int k = 0; k < l.forcepools; ++k) {
    s.put(field("Pool" + std::to_string(k), 14));
    // A 14-byte name still fits when it starts at 546, as 546 + 14 = 560; past that it needs a new
    // block.
    s.nextIf(s.p > 546);
  }
  // Terrain and primary name take 2 + 17 = 19 bytes together, and 541 + 19 = 560. The test stands
  // once before the hexes because the last forcepool name was checked against the looser 546.
  s.nextIf(s.p > 541);
  for (int i = 0; i < l.columns * l.rows; ++i) {
    s.put(pair255(i < static_cast<int>(l.terrain.size()) ? l.terrain[static_cast<size_t>(i)] : 0));
    s.put(field("H" + std::to_string(i), 17));
    // Tested between the two names of one hex, so the alternate name can sit in the block after
    // its primary name.
    s.nextIf(s.p > 541);
    s.put(field("A" + std::to_string(i), 17));
    s.nextIf(s.p > 541);
  }
  // Covers the first unit; the test inside the loop covers the ones after it.
  s.nextIf(s.p > 490);
  for (int n = 1; n <= l.units; ++n) {
    // The short names are NUL-padded here, while the reader hands them back padded with blanks.
    std::string u = field(unitName(n), 11) + field("Alt", 11);
    // Adding 250 takes the number over 255 from unit 6 on, so both digits of the pair get used:
    // unit 7 has 257, stored as 1 and 2.
    for (int st = 0; st < 6; ++st) u += pair255(st == 0 ? n + 250 : 0);
    // Step is the outer loop. The byte for step 3, value 2 is 3 * 10 + 2 = 32, which the reader
    // must place in stepValue[2][3].
    for (int st = 0; st < 6; ++st)
      for (int v = 0; v < 6; ++v) u += static_cast<char>(st * 10 + v);
    // Stays within 1 to 200, so a zero spare after reading means the byte was absent or lost.
    // Versions up to 120 have 70-byte records, later ones 71.
    if (l.version > 120) u += static_cast<char>(n % 200 + 1);
    s.put(u);
    // No new block after the last unit: the deck names follow the block that holds it, and an
    // extra block would shift them by 560 bytes.
    if (n < l.units) s.nextIf(s.p > 490);
  }
  // Twenty names of 20 bytes, appended straight to the bytes because they lie outside the block
  // scheme and its thresholds.
  std::string decks(400, '\0');
  decks.replace(0, 5, "Deck1");
  s.bytes.insert(s.bytes.end(), decks.begin(), decks.end());
  return s.bytes;
}

ModuleReadResult read(const std::vector<uint8_t>& bytes) { return readModule(bytes); }

TEST(ModuleFile, ReadsTheCurrentLayout) {
  Layout l;
  l.terrain = {300, 1, 2, 3, 4, 5};
  const auto r = read(buildCurrent(l));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.messages.empty());
  const ModuleContent& m = r.content;
  EXPECT_EQ(m.columns, 3);
  EXPECT_EQ(std::string(m.ModuleInfo), "Info");
  EXPECT_EQ(std::string(m.ValueNames[0]), "Att ");
  EXPECT_EQ(m.mapTop, 300);
  EXPECT_EQ(m.ValueTotalModes, 0x555);
  EXPECT_EQ(m.forcepoolCount, 1);
  EXPECT_EQ(std::string(m.ForcepoolNames[0]), "Pool0");
  // Hexes run row by row: on this 3-column map (2, 1) is index 1 and (1, 2) is index 3.
  EXPECT_EQ(std::string(m.hex(2, 1).hexName), "H1");
  EXPECT_EQ(std::string(m.hex(1, 2).altHexName), "A3");
  EXPECT_EQ(m.hex(1, 1).terrain, 300u);
  EXPECT_EQ(std::string(m.units[7].name), "U7         ");
  EXPECT_EQ(m.units[7].stepImage[0], 257);
  EXPECT_EQ(m.units[7].stepValue[2][3], 32);  // value-major in memory, step-major on file
  EXPECT_EQ(m.units[7].spare, 8);
  EXPECT_EQ(std::string(m.DeckNames[0]), "Deck1");

  Module model;
  buildModel(m, model);
  EXPECT_EQ(model.cell(1, 1).terrain, 44);  // 300 keeps its low 8 bits in the player
  EXPECT_EQ(std::string(model.hexes.forcepool(0).hexName), "Pool0");
  // The model starts with its units stacked in (1, 1), unit 1 on top.
  EXPECT_EQ(model.cell(1, 1).stackHead, 1);
  EXPECT_EQ(std::string(model.unit(33).name), "U33        ");
}

TEST(ModuleFile, FewerThan33UnitsBecome33) {
  Layout l;
  l.units = 10;
  const auto r = read(buildCurrent(l));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.content.unitCount, 33);
  EXPECT_EQ(std::string(r.content.units[10].name), "U10        ");
  EXPECT_EQ(r.content.units[11].stepImage[0], 0);
  // The units the file does not hold have blank names, as a blank stored unit does, so the
  // module written back reads as the same module.
  EXPECT_EQ(std::string(r.content.units[11].name), "           ");
  EXPECT_EQ(std::string(r.content.units[33].altName), "           ");
  const auto again = read(encodeModule(r.content));
  // Compares encoded bytes, which covers all that the writer stores without listing the fields.
  EXPECT_EQ(encodeModule(again.content), encodeModule(r.content));
}

// The record sizes change how units pack: a fresh block takes eight 70-byte units, the last from
// 490 to 559, but only seven of 71 bytes, since the seventh ends at 497. Equal names and images
// across all 33 units therefore show that the reader follows the right record size.
TEST(ModuleFile, Version120And122LoadTheSameExceptSpare) {
  Layout a;
  a.version = 120;
  Layout b;
  const auto ra = read(buildCurrent(a));
  const auto rb = read(buildCurrent(b));
  ASSERT_TRUE(ra.ok && rb.ok);
  for (int n = 1; n <= 33; ++n) {
    const UnitDefinition& x = ra.content.units[static_cast<size_t>(n)];
    const UnitDefinition& y = rb.content.units[static_cast<size_t>(n)];
    EXPECT_EQ(std::memcmp(x.name, y.name, sizeof x.name), 0);
    EXPECT_EQ(std::memcmp(x.stepImage, y.stepImage, sizeof x.stepImage), 0);
    EXPECT_EQ(std::memcmp(x.stepValue, y.stepValue, sizeof x.stepValue), 0);
    EXPECT_EQ(x.spare, 0);
    EXPECT_NE(y.spare, 0);
  }
}

// The first hex starts at P = 20 + 14 x forcepools; a 1 x 1 map makes the hex section end
// at 56 + 14 x forcepools, which reaches the thresholds only with more forcepools than the
// map holds. Such files must still load, in step.
TEST(ModuleFile, UnitStartingAt490KeepsItsBlockAndLosesItsSpare) {
  Layout l;
  l.columns = 1;
  l.rows = 1;
  // 20 + 14 * 31 + 36 = 490, which is not above the threshold, so unit 1 starts there and its 71
  // bytes reach one past the block.
  l.forcepools = 31;  // hex section ends at P = 490
  const auto bytes = buildCurrent(l);
  const auto r = read(bytes);
  ASSERT_TRUE(r.ok);
  // A 1-column map has no room on its holding row (columns - 2 is negative). The names must still
  // be stepped over in the stream, or the units would be read from the wrong place.
  EXPECT_EQ(r.content.forcepoolCount, 0);
  ASSERT_EQ(r.notes.size(), 1u);  // the named forcepools that were left out, said once
  EXPECT_EQ(std::string(r.content.units[1].name), "U1         ");
  EXPECT_EQ(r.content.units[1].spare, 0);  // its byte would be at P = 560
  EXPECT_EQ(std::string(r.content.units[2].name), "U2         ");
  EXPECT_EQ(r.content.units[2].spare, 3);
  EXPECT_EQ(std::string(r.content.units[33].name), "U33        ");
  // Units start in the hex block: 2 blocks of stream + header before the deck names.
  EXPECT_EQ(r.content.cardSectionOffset, bytes.size());
}

TEST(ModuleFile, HexSectionEndingPast490PutsTheFirstUnitInANewBlock) {
  Layout l;
  l.columns = 1;
  l.rows = 1;
  // One forcepool more than the case above: 504 is over 490, so unit 1 moves to a fresh block and
  // keeps its spare byte.
  l.forcepools = 32;  // ends at P = 504
  const auto bytes = buildCurrent(l);
  const auto r = read(bytes);
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(std::string(r.content.units[1].name), "U1         ");
  EXPECT_EQ(r.content.units[1].spare, 2);
  EXPECT_EQ(std::string(r.content.units[33].name), "U33        ");
  EXPECT_EQ(r.content.cardSectionOffset, bytes.size());
}

TEST(ModuleFile, AlternateNameStaysWhenPrimaryEndsAt541AndMovesPastIt) {
  // With 23 pools the hexes start at 342 and the sixth at 342 + 5 * 36 = 522, so its primary name
  // ends at 541 and the alternate follows in the same block. With 36 pools the only hex starts at
  // 524 and its primary name ends at 543, which moves the alternate to the next block.
  for (auto [pools, hexes] : {std::pair{23, 6}, {36, 1}}) {
    Layout l;
    l.columns = hexes;
    l.rows = 1;
    l.forcepools = pools;  // 23: the 6th primary name ends at 541; 36: the first ends at 543
    const auto r = read(buildCurrent(l));
    ASSERT_TRUE(r.ok) << pools;
    for (int c = 1; c <= hexes; ++c) {
      EXPECT_EQ(std::string(r.content.hex(c, 1).hexName), "H" + std::to_string(c - 1));
      EXPECT_EQ(std::string(r.content.hex(c, 1).altHexName), "A" + std::to_string(c - 1));
    }
    EXPECT_EQ(std::string(r.content.units[33].name), "U33        ");
  }
}

TEST(ModuleFile, WriterMatchesTheLayoutWorkedOutByHand) {
  Layout l;
  l.columns = 20;
  l.rows = 18;
  l.forcepools = 5;
  l.units = 300;
  const auto expected = buildCurrent(l);
  const auto r = read(expected);
  ASSERT_TRUE(r.ok);
  ModuleContent c = r.content;
  // The builder writes a fill where the writer writes zeros for a name's unused bytes, and
  // the header tail the same; compare after writing back what was read.
  const auto written = encodeModule(c);
  // Equal sizes mean the writer used the same number of blocks; this also keeps the byte-by-byte
  // loop below within bounds.
  ASSERT_EQ(written.size(), expected.size());
  const auto again = read(written);
  ASSERT_TRUE(again.ok);
  EXPECT_EQ(encodeModule(again.content), written);
  // Block boundaries agree: every block tail the builder filled is also filled.
  for (size_t i = 560; i < expected.size() - 400; ++i)
    if (expected[i] == 0xFF) {
      // In this stream 0xFF can only be fill: the pairs here have small high digits and low digits
      // up to 254, the step values stop at 55, spares at 200, and the names are plain text. The
      // loop leaves out the header block and the 400 bytes of deck names.
      EXPECT_EQ(written[i], 0xFF) << "offset " << i;
    }
  EXPECT_EQ(written[6], 122);
  EXPECT_EQ(written[507], 0);
  EXPECT_EQ(written[545], 0);
  EXPECT_EQ(written[546], 0xFF);
}

// Many fields are filled to their limit: a 14-character forcepool name, a 20-character deck name,
// 17-character hex names, image 65279, value 255 and a card text of CARD_TEXT_MAX bytes. A field
// cut one byte short would show in the round trip.
ModuleContent sampleContent() {
  ModuleContent c;
  c.ModuleId[0] = 7;
  c.ModuleId[1] = 8;
  c.ModuleId[2] = 254;
  c.columns = 30;
  c.rows = 24;
  c.unitCount = 60;
  setFixedText(c.ModuleInfo, "A test module.");
  setFixedText(c.ValueNames[5], "Sup");
  c.ValueTotalModes = 0xABC;
  c.mapTop = 206;
  c.imageRows = 12;
  c.imageCols = 18;
  c.overviewWidth = 123;
  c.overviewHeight = 99;
  c.forcepoolCount = 3;
  setFixedText(c.ForcepoolNames[2], "Reinforcements");
  c.DeckSizes[0] = 2;
  c.DeckSizes[19] = 1;
  setFixedText(c.DeckNames[19], "Twentieth deck name.");
  // Sizes come first, contents after: allocate uses columns, rows and unitCount and leaves the
  // hexes and units blank.
  c.allocate();
  for (int r = 1; r <= c.rows; ++r)
    for (int col = 1; col <= c.columns; ++col) {
      c.hex(col, r).terrain = static_cast<uint32_t>(col * r);
      setFixedText(c.hex(col, r).hexName, "Hex name of 17 ch");
    }
  setFixedText(c.hex(30, 24).altHexName, "Caf\xE9");
  for (int n = 1; n <= 60; ++n) {
    UnitDefinition& u = c.units[static_cast<size_t>(n)];
    // Given at the full 11 characters, because the reader pads names to that width and a shorter
    // one would come back different.
    setFixedText(u.name, "Unit       ");
    setFixedText(u.altName, "           ");
    u.stepImage[0] = static_cast<uint16_t>(n);
    u.stepImage[5] = 65279;
    u.stepValue[5][5] = 255;
    u.spare = static_cast<uint8_t>(n);
  }
  // Two cards in deck 1 and one in deck 20, in step with the DeckSizes set above. The empty text
  // gives the shortest record, 5 bytes.
  c.cards = {{1, 1, "First card"}, {2, 1, std::string(1063, 'x')}, {1, 20, ""}};
  return c;
}

TEST(ModuleFile, WriteReadRoundTrip) {
  const ModuleContent c = sampleContent();
  const auto bytes = encodeModule(c);
  const auto r = read(bytes);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_TRUE(r.notes.empty());
  const ModuleContent& m = r.content;
  EXPECT_EQ(std::memcmp(m.ModuleId, c.ModuleId, 3), 0);
  EXPECT_EQ(m.ValueTotalModes, 0xABC);
  EXPECT_EQ(std::string(m.ForcepoolNames[2]), "Reinforcements");
  EXPECT_EQ(std::string(m.DeckNames[19]), "Twentieth deck name.");
  EXPECT_EQ(m.DeckSizes[0], 2);
  EXPECT_EQ(m.hex(17, 13).terrain, 17u * 13u);
  EXPECT_EQ(std::string(m.hex(30, 24).altHexName), "Caf\xE9");
  EXPECT_EQ(std::string(m.hex(30, 24).hexName), "Hex name of 17 ch");
  EXPECT_EQ(m.units[60].stepImage[5], 65279);
  EXPECT_EQ(m.units[60].stepValue[5][5], 255);
  for (int n = 1; n <= 60; ++n) EXPECT_EQ(m.units[static_cast<size_t>(n)].spare, n);
  ASSERT_EQ(m.cards.size(), 3u);
  EXPECT_EQ(m.cards[1].text.size(), 1063u);
  EXPECT_EQ(m.cards[2].deck, 20);
  // The card section starts after the header, the stream blocks and the deck names.
  const size_t streamBlocks = (m.cardSectionOffset - 400 - 560) / 560;
  // The division above rounds down, so this equality fails unless a whole number of blocks lies
  // between header and deck names.
  EXPECT_EQ(m.cardSectionOffset, 560 + 560 * streamBlocks + 400);
  EXPECT_EQ(bytes[m.cardSectionOffset], 1);
  EXPECT_EQ(bytes[m.cardSectionOffset + 2], 0);
  // The length counts the whole record: 4 bytes ahead of the text, 10 of text and the NUL, 15 in
  // all. Its high digit is the byte before.
  EXPECT_EQ(bytes[m.cardSectionOffset + 3], 4 + 10 + 1);
}

TEST(ModuleFile, RefusesWhatTheModelCannotHold) {
  struct Case {
    // Sizes just outside the limits of 250 and 32767 as well as far outside them, and zero for
    // each map side.
    int columns, rows, units;
  } cases[] = {{0, 10, 33}, {251, 10, 33}, {10, 0, 33}, {10, 255, 33}, {10, 10, 32768}, {10, 10, 65279}};
  for (const Case& c : cases) {
    Layout l;
    l.columns = c.columns;
    l.rows = c.rows;
    l.units = 1;  // keep the fixture small; the count is patched below
    auto bytes = buildCurrent(l);
    const std::string n = pair255(c.units);
    // Bytes 510 and 511 hold the stated unit count. The reader has to refuse on that number, as
    // the file itself carries one unit.
    bytes[510] = static_cast<uint8_t>(n[0]);
    bytes[511] = static_cast<uint8_t>(n[1]);
    const auto r = read(bytes);
    EXPECT_FALSE(r.ok) << c.columns << "x" << c.rows << " " << c.units;
    ASSERT_EQ(r.notes.size(), 1u);
  }
  Layout max;
  // The widest map allowed must still load, so the limit is inclusive.
  max.columns = 250;
  max.rows = 1;
  EXPECT_TRUE(read(buildCurrent(max)).ok);
}

TEST(ModuleFile, VersionDecidesLayoutAndMessages) {
  Layout l;
  auto bytes = buildCurrent(l);
  bytes[6] = 123;
  auto r = read(bytes);
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.messages, std::vector<int>{32});
  bytes[6] = 255;
  EXPECT_EQ(read(bytes).messages, std::vector<int>{32});
}

TEST(ModuleFile, TruncatedFilesLoadWithOneReadErrorMessage) {
  Layout l;
  l.columns = 40;
  l.rows = 40;
  l.units = 200;
  const auto whole = buildCurrent(l);
  // Seven bytes are the least that carry columns, rows and version; the missing unit count reads
  // as 0 and is raised to 33. The last length removes the deck names and one byte more, leaving
  // just the final unit block short.
  for (size_t keep : {size_t{0}, size_t{7}, size_t{119}, size_t{560}, size_t{3000}, whole.size() - 401}) {
    std::vector<uint8_t> cut(whole.begin(), whole.begin() + static_cast<long>(keep));
    const auto r = read(cut);
    if (keep < 7) {
      // Nothing usable: version 0 reads as the other machine's layout, and 0 columns is refused.
      EXPECT_FALSE(r.ok);
      continue;
    }
    ASSERT_TRUE(r.ok) << keep;
    // Many blocks are short in the smaller cuts, yet the message must appear once.
    EXPECT_EQ(std::count(r.messages.begin(), r.messages.end(), 10), 1) << keep;
  }
  // Only the deck names missing: read without the check.
  std::vector<uint8_t> noDecks(whole.begin(), whole.end() - 400);
  const auto r = read(noDecks);
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.messages.empty());
}

TEST(ModuleFile, DamagedCardRecordsEndTheList) {
  const ModuleContent c = sampleContent();
  auto bytes = encodeModule(c);
  const size_t at = readModule(bytes).content.cardSectionOffset;
  bool damaged = false;
  EXPECT_EQ(readCardRecords(bytes, at, &damaged).size(), 3u);
  EXPECT_FALSE(damaged);
  // Length 4 is below the 5 bytes of an empty card. Length 200 overruns the 15-byte first record
  // into the second, and 255, 255 (65280) goes far beyond the 1088 bytes of the section.
  for (auto [hi, lo] : {std::pair{0, 4}, {0, 200}, {255, 255}}) {
    auto broken = bytes;
    broken[at + 2] = static_cast<uint8_t>(hi);
    broken[at + 3] = static_cast<uint8_t>(lo);
    // Leaves open whether the record with the altered length is itself kept, but nothing after it
    // may be.
    EXPECT_TRUE(readCardRecords(broken, at, &damaged).size() <= 1u);
    EXPECT_TRUE(damaged);
  }
  // Takes the NUL of the last, empty card, so that record is cut short and the two before it
  // remain.
  bytes.pop_back();
  EXPECT_EQ(readCardRecords(bytes, at, &damaged).size(), 2u);
  EXPECT_TRUE(damaged);
}

// Legacy layout: 120-byte blocks and thresholds of their own.
std::vector<uint8_t> buildLegacy(int columns, int rows, int version, std::vector<std::string> units) {
  StreamBuilder s(120);
  s.startBlock();
  std::string h(57, '\0');
  h[3] = static_cast<char>(columns);
  h[4] = static_cast<char>(rows);
  h[5] = 0b0000'0110;  // values 1 and 2 total as "lowest"
  h[6] = static_cast<char>(version);
  h.replace(11, 2, pair255(static_cast<int>(units.size())));
  h.replace(13, 4, "Str ");
  h.replace(37, 2, pair255(400));
  h[39] = 7;
  h[40] = 18;
  s.put(h);
  for (int k = 0; k < 18; ++k) {
    // Three pools have names and fifteen are empty, so a narrow map can drop empty ones without a
    // note.
    s.put(field(k < 3 ? "Pool" + std::to_string(k) : std::string(), 14));
    if (k < 17) s.nextIf(s.p > 106);
  }
  for (int i = 0; i < columns * rows; ++i) {
    // Any number but 0 will do: the reader must step over these two bytes and leave the terrain at
    // 0.
    s.put(pair255(77));
    s.nextIf(s.p > 118);
  }
  // Differs from the 102 tested after each name: a first name may start at 103, where it ends
  // exactly at 120, but a later one may not.
  s.nextIf(s.p > 103);
  for (int i = 0; i < columns * rows; ++i) {
    s.put(field("L" + std::to_string(i), 17));
    s.nextIf(s.p > 102);
  }
  s.nextIf(s.p > 99);
  for (const std::string& u : units) {
    s.put(u);
    // Tested after the last unit too, so a final block of pure fill can follow; the reader makes
    // the same move before it works out where the cards start.
    s.nextIf(s.p > 100);
  }
  return s.bytes;
}

// Name 11 bytes, front image, six values, back image, flags: 20 in all. Flag bits 1 and 2 add 255
// or 510 to the front image, bits 4 and 8 the same to the back.
std::string legacyUnit(std::string_view name, int front, int back, int flags, int value) {
  std::string u = field(name, 11);
  u += static_cast<char>(front);
  for (int v = 0; v < 6; ++v) u += static_cast<char>(value + v);
  u += static_cast<char>(back);
  u += static_cast<char>(flags);
  return u;
}

TEST(ModuleFile, ReadsTheLegacyLayout) {
  std::vector<std::string> units;
  units.push_back(legacyUnit("First", 5, 6, 0b0000, 1));
  units.push_back(legacyUnit("Second", 5, 6, 0b1001, 2));  // +255 front, +510 back
  units.push_back(legacyUnit("Third", 5, 6, 0b0110, 3));   // +510 front, +255 back
  for (int i = 0; i < 40; ++i) units.push_back(legacyUnit("Filler", 1, 0, 0, 0));
  const auto r = read(buildLegacy(21, 5, 60, units));
  ASSERT_TRUE(r.ok);
  EXPECT_TRUE(r.messages.empty());
  const ModuleContent& m = r.content;
  EXPECT_EQ(m.unitCount, 43);
  EXPECT_EQ(m.forcepoolCount, 18);
  EXPECT_EQ(std::string(m.ForcepoolNames[2]), "Pool2");
  EXPECT_EQ(m.mapTop, 400);
  // Header bits 1 and 2 turn the two lowest pairs into 01, and the other four values get 11.
  EXPECT_EQ(m.ValueTotalModes, 0b11'11'11'11'01'01);
  // Index (5 - 1) * 21 + 20 = 104, the last hex, so the walk stayed in step through all the names.
  EXPECT_EQ(std::string(m.hex(21, 5).hexName), "L104");
  EXPECT_EQ(m.hex(21, 5).terrain, 0u);
  EXPECT_EQ(std::string(m.units[2].name), "Second     ");
  EXPECT_EQ(m.units[2].stepImage[0], 260);
  EXPECT_EQ(m.units[2].stepImage[1], 516);
  EXPECT_EQ(m.units[3].stepImage[0], 515);
  EXPECT_EQ(m.units[3].stepImage[1], 261);
  // Value index 4 of a unit that starts at 3 is 3 + 4 = 7. The one stored value serves both front
  // and back, steps 0 and 1, while the later steps stay 0.
  EXPECT_EQ(m.units[3].stepValue[4][0], 7);
  EXPECT_EQ(m.units[3].stepValue[4][1], 7);
  EXPECT_EQ(m.units[3].stepValue[4][2], 0);
  EXPECT_EQ(m.units[3].stepImage[2], 0);
  EXPECT_EQ(std::string(m.units[43].name), "Filler     ");
  for (int d = 0; d < 20; ++d) EXPECT_EQ(m.DeckSizes[d], 0);
}

TEST(ModuleFile, LegacyOldVersionsShiftImagesAndWarn) {
  std::vector<std::string> units(33, legacyUnit("X", 15, 3, 0, 0));
  const auto r = read(buildLegacy(20, 2, 40, units));
  ASSERT_TRUE(r.ok);
  // Version 40 is below 50, hence message 11, and also below 41, hence the shifted images. On 20
  // columns all 18 forcepools fit, so no note comes into play.
  EXPECT_EQ(r.messages, std::vector<int>{11});
  EXPECT_EQ(r.content.units[1].stepImage[0], 5);
  EXPECT_EQ(r.content.units[1].stepImage[1], 0);  // 3 - 10 has no picture
}

TEST(ModuleFile, LegacyNarrowMapsKeepTheForcepoolsThatFit) {
  std::vector<std::string> units(33, legacyUnit("X", 1, 0, 0, 0));
  const auto r = read(buildLegacy(4, 3, 60, units));
  ASSERT_TRUE(r.ok);
  EXPECT_EQ(r.content.forcepoolCount, 2);  // columns - 2
  EXPECT_EQ(r.notes.size(), 1u);           // Pool2 had a name
  // Dropped forcepools still take up their place in the stream; the last hex and the last unit
  // show that the reader did not lose step.
  EXPECT_EQ(std::string(r.content.hex(4, 3).hexName), "L11");
  EXPECT_EQ(std::string(r.content.units[33].name), "X          ");
  // Nothing named is dropped: nothing said.
  const auto quiet = read(buildLegacy(5, 3, 60, units));
  // Five columns leave room for three, exactly the named ones.
  EXPECT_EQ(quiet.content.forcepoolCount, 3);
  EXPECT_TRUE(quiet.notes.empty());
}

TEST(ModuleFile, FileErrorsAndGraphicsPath) {
  const auto r = readModuleFile("/nonexistent/brx/module.kzf");
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.messages, std::vector<int>{4});
  EXPECT_EQ(graphicsPathFor("/a/game.kzf"), "/a/game.KZG");
  // Only the last extension is replaced, whatever its case, and the new one is in capitals.
  EXPECT_EQ(graphicsPathFor("/a/game.v2.KZF"), "/a/game.v2.KZG");
}

}  // namespace
}  // namespace brx

namespace brx {
namespace {

TEST(ModuleFile, AFailedSaveKeepsTheOldFile) {
  const brx::testing::TempFolder scratch("module_save");
  const std::filesystem::path& dir = scratch.path();
  const std::string path = (dir / "game.kzf").string();
  ModuleContent c = sampleContent();
  ASSERT_EQ(writeModuleFile(path, c), 0);
  const auto before = readFile(path);
  ASSERT_TRUE(before);
  EXPECT_EQ(*before, encodeModule(c));
  // The new file cannot be created (its place is taken by a folder): message 4, and the
  // old file is untouched.
  std::filesystem::create_directory(path + ".brx-new");
  // Makes the content differ from what is on disk, otherwise an overwritten file would look
  // untouched. allocate has to follow, since hex positions depend on columns.
  c.columns = 10;
  c.allocate();
  EXPECT_EQ(writeModuleFile(path, c), 4);
  EXPECT_EQ(readFile(path), before);
  std::filesystem::remove(path + ".brx-new");
  // A missing parent folder gives the same message as a blocked new file.
  EXPECT_EQ(writeModuleFile((dir / "missing" / "x.kzf").string(), c), 4);
}

}  // namespace
}  // namespace brx
