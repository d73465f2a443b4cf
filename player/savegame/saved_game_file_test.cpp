/*
 * Checks that a saved game survives the trip to bytes and back, and that damaged, short, older or
 * foreign input stops or degrades as the loader promises. A played module is built on top of
 * smallModule and captured into a SavedGame with players, cards and a playback record added. The
 * tests encode it, patch single bytes or cut the result, and decode it against a module of the
 * same shape. Many patches use literal file offsets, so they depend on the layout and on the sizes
 * smallModule gives: 40 units, 20 terrain cells and five cards.
 */
#include "player/savegame/saved_game_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <string>

#include "common/byte_codec.h"
#include "common/module_file.h"
#include "player/savegame/saved_game_test_support.h"
#include "player/savegame/stack_repair.h"
#include "player/savegame/text_save.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using test::smallModule;

// Units spread over the map and the holding row in stacks of increasing number, with
// hidden owners, steps, facings and declarations; start state equal to the present one.
Module playedModule() {
  Module m = smallModule();
  const int cols = m.columns;
  const int rows = m.rows;
  // Heads are cleared first because the loop below chains each unit to whatever head it finds in
  // its cell.
  m.hexes.forEach([](HexRecord& c) { c.stackHead = 0; });
  std::vector<int> last(static_cast<size_t>((cols + 1) * (rows + 2)), 0);
  for (int k = m.unitCount; k >= 1; --k) {  // put down from the bottom up
    UnitRecord& u = m.units[static_cast<size_t>(k)];
    const int col = k % 7 == 0 ? 1 : 1 + k % cols;
    const int row = k % 7 == 0 ? rows + 1 : 1 + k % rows;  // every 7th in the defend box
    HexRecord& cell = m.cell(col, row);
    // Each unit goes in front of the present head. As k counts down, a stack ends up headed by its
    // lowest number, with next leading to higher ones and 0 at the bottom.
    u.next = cell.stackHead;
    cell.stackHead = static_cast<uint16_t>(k);
    u.posCol = u.startCol = static_cast<uint8_t>(col);
    u.posRow = u.startRow = static_cast<uint8_t>(row);
    u.startNext = u.next;
    u.step = u.startStep = static_cast<uint8_t>(k % 6);
    // Facing keeps the high bit and one of six low bits: unit 8 gets 0x80 | 1 << 2, which is 0x84.
    u.facing = u.startFacing = static_cast<uint8_t>(0x80 | (1 << (k % 6)));
    // Every third unit gets a value other than 0xFF: unit 9 gets 0xF0 | 1, which is 0xF1.
    u.visibility = static_cast<uint8_t>(k % 3 == 0 ? 0xF0 | (k % 8) : 0xFF);
    // Every fifth unit gets a value from -1 to -4, so the signed byte is exercised: unit 15 gives
    // -3 - 1 = -4, unit 20 gives -1.
    u.declaration = static_cast<int8_t>(k % 5 == 0 ? -(k % 4) - 1 : 0);
    u.flags = static_cast<uint8_t>(k % 2 ? FLAG_MOVED : FLAG_COMBAT);
  }
  // A second pass is needed because a cell's final head is known only after all units are down.
  // The round trip compares flags exactly, so the source must carry the mark too.
  for (int k = 1; k <= m.unitCount; ++k) {
    UnitRecord& u = m.units[static_cast<size_t>(k)];
    if (m.cell(u.startCol, u.startRow).stackHead == k) u.flags |= FLAG_HEAD_MARK;  // as a load leaves it
  }
  // The value tells column and row apart, so swapped or shifted terrain shows up: column 2, row 3
  // gives 35. The holding row is left out, as it is in the file.
  for (int row = 1; row <= rows; ++row)
    for (int col = 1; col <= cols; ++col) m.cell(col, row).terrain = static_cast<uint8_t>(col * 16 + row);
  return m;
}

SavedGame playedGame(const Module& m) {
  SavedGame g = captureSavedGame(m);
  g.setupStage = 30;
  // Above 255 on purpose, so both bytes of the stored pair matter: 1 * 255 + 45.
  g.gameValue = 300;
  g.pendingDeclarations = 3;
  g.reserved6 = 7;
  g.roles = {4, 1, 1, 2, 0, 0, 0, 0};
  const char* names[] = {"Umpire", "Alice", "Bob", "Safe"};
  for (int s = 0; s < 4; ++s) std::memcpy(g.names[static_cast<size_t>(s)].data(), names[s], std::strlen(names[s]));
  // A different pattern per slot reveals a record read from the wrong offset. The largest sum, 217
  // + 63 = 280, wraps to 24.
  for (int s = 0; s < PLAYER_SLOT_COUNT; ++s)
    for (int i = 0; i < PASSWORD_RECORD_BYTES; ++i)
      g.passwords[static_cast<size_t>(s)][static_cast<size_t>(i)] = static_cast<uint8_t>(s * 31 + i * 7);
  // Lengths must equal the deck sizes, 3 and 2, or the game would not compare equal after a load.
  // Holder 3 is a slot with the card location role, while 50 lies beyond the slots and has to be
  // ignored.
  g.cardHolder[0] = {1, 50, 3};
  g.cardHolder[3] = {10, 0};
  g.playback = {0xFF, 0xF1, 1, 2, 0xFF, 0xFD};
  return g;
}

// Only the version byte is patched, so for 0 to 119 the current bytes are read through the older
// layout. That needs 9 + 9 + 400 bytes and the file is longer, so no read error joins the expected
// message. Versions 120 and 121 get the message but still use the current layout.
TEST(SavedGameFile, VersionMessages) {
  struct Case {
    int version;
    int message;
  };
  const Case cases[] = {{0, 0},    {49, 0},   {50, MSG_EARLIER_VERSION}, {51, 0},  {100, 0},
                        {101, MSG_EARLIER_VERSION}, {119, MSG_EARLIER_VERSION}, {120, MSG_EARLIER_VERSION},
                        {121, MSG_EARLIER_VERSION}, {122, 0}, {123, MSG_LATER_VERSION}, {255, MSG_LATER_VERSION}};
  const Module m = playedModule();
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes = encodeSavedGame(playedGame(m));
    bytes[3] = static_cast<uint8_t>(c.version);
    const SavedGameRead r = decodeSavedGame(bytes, m);
    const std::vector<int> expected = c.message ? std::vector<int>{c.message} : std::vector<int>{};
    EXPECT_EQ(r.messages, expected) << c.version;
    EXPECT_EQ(r.olderLayout, c.version <= 119) << c.version;
    EXPECT_FALSE(r.unitCountRefused) << c.version;
  }
}

TEST(SavedGameFile, UnitCountBytes) {
  uint8_t b[2];
  encodeSplit255(300, b);
  EXPECT_EQ(b[0], 1);
  EXPECT_EQ(b[1], 45);
  // A multiple of 255 is split as 0 and 255, not as 1 and 0.
  encodeSplit255(255, b);
  EXPECT_EQ(b[0], 0);
  EXPECT_EQ(b[1], 255);
  Module m = playedModule();
  SavedGame g = playedGame(m);
  g.unitCount = 255;
  // Entry 0 is unused, so 255 units need 256 entries. The game is only encoded here; decoding it
  // against m would fail the unit count check.
  g.units.resize(256);
  const std::vector<uint8_t> bytes = encodeSavedGame(g);
  EXPECT_EQ(bytes[4], 0);
  EXPECT_EQ(bytes[5], 255);
}

TEST(SavedGameFile, DifferentUnitCountEndsTheLoad) {
  const Module m = playedModule();
  std::vector<uint8_t> bytes = encodeSavedGame(playedGame(m));
  // Low byte of the unit count pair: 0, 40 becomes 0, 41.
  bytes[5] = 41;
  bytes[0] = 'x';  // the identity is not even looked at
  const SavedGameRead r = decodeSavedGame(bytes, m);
  EXPECT_EQ(r.messages, std::vector<int>{MSG_UNIT_COUNT_MISMATCH});
  EXPECT_TRUE(r.unitCountRefused);
  EXPECT_FALSE(r.headerRead);
}

TEST(SavedGameFile, DifferentDeckSizeStopsAfterThePlayers) {
  Module m = playedModule();
  const std::vector<uint8_t> bytes = encodeSavedGame(playedGame(m));
  // The module is changed after encoding, so the file still says 2 cards for this deck. A wrong
  // identity only adds a message and the load goes on, whereas a wrong deck size ends it; by then
  // the whole players block has been read.
  m.DeckSizes[3] = 3;
  m.ModuleId[1] = 'z';
  const SavedGameRead r = decodeSavedGame(bytes, m);
  EXPECT_EQ(r.messages, (std::vector<int>{MSG_MODULE_ID_MISMATCH, MSG_CARD_COUNT_MISMATCH}));
  EXPECT_TRUE(r.stopped);
  EXPECT_FALSE(r.unitCountRefused);
  EXPECT_TRUE(r.namesRead);
  EXPECT_EQ(r.game.roles[0], 4);
  EXPECT_EQ(r.decksRead, 0);
  EXPECT_FALSE(r.unitsRead);
}

TEST(SavedGameFile, RoundTripRestoresTheGame) {
  const Module source = playedModule();
  const SavedGame saved = playedGame(source);
  const std::vector<uint8_t> bytes = encodeSavedGame(saved);

  Module loaded = smallModule();
  const SavedGameRead r = decodeSavedGame(bytes, loaded);
  EXPECT_TRUE(r.messages.empty());
  ASSERT_TRUE(r.playbackRead);
  // Compares the decoded content before applying it, so a failure here lies in encoding or
  // decoding and not in the stack rebuild.
  EXPECT_EQ(r.game, saved);
  EXPECT_FALSE(applySavedGame(r, loaded));
  for (int k = 1; k <= source.unitCount; ++k) {
    const UnitRecord& a = source.units[static_cast<size_t>(k)];
    const UnitRecord& b = loaded.units[static_cast<size_t>(k)];
    SCOPED_TRACE(k);
    EXPECT_EQ(a.next, b.next);
    EXPECT_EQ(a.startNext, b.startNext);
    EXPECT_EQ(a.posCol, b.posCol);
    EXPECT_EQ(a.posRow, b.posRow);
    EXPECT_EQ(a.visibility, b.visibility);
    EXPECT_EQ(a.declaration, b.declaration);
    EXPECT_EQ(a.flags, b.flags);
    EXPECT_EQ(a.step, b.step);
    EXPECT_EQ(a.facing, b.facing);
  }
  // Runs one row past the map to cover the holding row, where every seventh unit stands.
  for (int row = 1; row <= source.rows + 1; ++row)
    for (int col = 1; col <= source.columns; ++col) {
      EXPECT_EQ(source.cell(col, row).stackHead, loaded.cell(col, row).stackHead) << col << "," << row;
      EXPECT_EQ(source.cell(col, row).terrain, loaded.cell(col, row).terrain);
    }
  // Also covers the start column, row, facing and step, which the unit loop above leaves out.
  EXPECT_EQ(encodeSavedGame(captureSavedGame(loaded)), encodeSavedGame(captureSavedGame(source)));
  EXPECT_EQ(cardLocationsHoldingCards(r), (std::array<bool, 8>{false, false, false, true, false, false, false, false}));
}

TEST(SavedGameFile, ShortReadsKeepWhatWasRead) {
  const Module m = playedModule();
  const std::vector<uint8_t> bytes = encodeSavedGame(playedGame(m));
  // Header and players block take 9 + 231 bytes; then come 5 card bytes, 20 terrain bytes and 15
  // bytes per unit.
  const size_t cards = 240;
  const size_t terrain = cards + 5;
  const size_t units = terrain + 20;
  struct Case {
    size_t length;
    bool header, names;
    int decks;
    bool terrain, units, playback;
  };
  // Each length ends inside a different block. With cards + 3 bytes, deck 0 is complete, decks 1
  // and 2 are empty and count as read, and deck 3 is short, giving 3. The last length ends exactly
  // after the units: an empty playback record still counts as read.
  const Case cases[] = {
      {5, false, false, 0, false, false, false},          {100, true, false, 0, false, false, false},
      {cards + 1, true, true, 0, false, false, false},    {cards + 3, true, true, 3, false, false, false},
      {terrain + 19, true, true, 20, false, false, false}, {units + 14, true, true, 20, true, false, false},
      {units + 15 * 40, true, true, 20, true, true, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.length);
    const SavedGameRead r = decodeSavedGame(std::span(bytes).first(c.length), m);
    EXPECT_EQ(r.messages, c.playback ? std::vector<int>{} : std::vector<int>{MSG_READ_ERROR});
    EXPECT_EQ(r.headerRead, c.header);
    EXPECT_EQ(r.namesRead, c.names);
    EXPECT_EQ(r.decksRead, c.decks);
    EXPECT_EQ(r.terrainRead, c.terrain);
    EXPECT_EQ(r.unitsRead, c.units);
    EXPECT_EQ(r.playbackRead, c.playback);
    EXPECT_TRUE(r.game.playback.empty());
  }
}

TEST(SavedGameFile, OlderLayout) {
  const Module m = smallModule();
  // Nine header bytes, then nine value bytes. Setup stage 9 must be dropped for 0, the pair 1, 45
  // gives 300, and the 6 is the pending count at offset 12. Version 100 asks for no message.
  std::vector<uint8_t> bytes = {'a', 'b', 'c', 100, 0, 40, 0, 9, 0, 1, 45, 0, 6, 0, 0, 0, 0, 0};
  for (int k = 1; k <= 40; ++k) {
    // Bit 0x01 becomes the present step and 0x10 the start step, so unit 1 sets both and unit 2
    // only the present one.
    const uint8_t flags = k == 1 ? 0x11 : (k == 2 ? 0x01 : 0);
    const uint8_t row = k == 1 ? 5 : 1;  // unit 1 in the holding row, one column too far left
    const uint8_t unit[10] = {0, static_cast<uint8_t>(k < 40 ? k + 1 : 0), 0, 0, 2, row, 3, row, 0, flags};
    bytes.insert(bytes.end(), unit, unit + 10);
  }
  bytes.push_back(0xFF);
  const SavedGameRead r = decodeSavedGame(bytes, m);
  EXPECT_TRUE(r.olderLayout);
  EXPECT_TRUE(r.messages.empty());
  EXPECT_EQ(r.game.setupStage, 0);
  EXPECT_EQ(r.game.gameValue, 300);
  EXPECT_EQ(r.game.pendingDeclarations, 6);
  EXPECT_EQ(r.game.roles, (std::array<uint8_t, 8>{}));
  EXPECT_EQ(r.game.cardHolder[0], (std::vector<uint8_t>{10, 10, 10}));
  EXPECT_FALSE(r.namesRead);
  EXPECT_FALSE(r.terrainRead);
  const UnitState& u1 = r.game.units[1];
  EXPECT_EQ(u1.posCol, 4);
  EXPECT_EQ(u1.startCol, 3);
  EXPECT_EQ(u1.step, 1);
  EXPECT_EQ(u1.startStep, 1);
  EXPECT_EQ(u1.visibility, 0xFF);
  EXPECT_EQ(r.game.units[2].step, 1);
  EXPECT_EQ(r.game.units[2].startStep, 0);
  EXPECT_EQ(r.game.units[2].posCol, 3);
  EXPECT_EQ(r.game.playback, std::vector<uint8_t>{0xFF});
}

// Damaged, short and older files alike: the load leaves sound stacks, and the game it
// leaves saves and loads again without a repair.
TEST(SavedGameFile, EveryLoadLeavesSoundStacks) {
  const std::vector<uint8_t> good = encodeSavedGame(playedGame(playedModule()));
  // A fixed seed repeats the same damage on every run, so a failing round can be reproduced.
  std::mt19937 random(2024);
  for (int round = 0; round < 400; ++round) {
    std::vector<uint8_t> bytes = good;
    if (round % 4 == 1) bytes[3] = 100;  // older layout
    // Overwrites 12 bytes within the 600 of the unit block, counting back over the 6 playback
    // bytes. This has to come before the cut below, since the offset assumes the full length.
    if (round % 4 >= 2)
      for (int i = 0; i < 12; ++i) bytes[bytes.size() - 6 - 1 - random() % (SAVED_UNIT_BYTES * 40)] = static_cast<uint8_t>(random());
    // Every fifth round is cut, and as 4 and 5 share no factor, intact, older and damaged files
    // each get cut in some rounds.
    if (round % 5 == 4) bytes.resize(random() % bytes.size());
    SCOPED_TRACE(round);
    Module loaded = smallModule();
    const SavedGameRead read = decodeSavedGame(bytes, loaded);
    applySavedGame(read, loaded);
    // Without units the load sets terrain at most and does not rebuild the stacks, so a different
    // check applies.
    EXPECT_EQ(read.unitsRead ? test::stackFault(loaded) : test::liveStackFault(loaded), "");
    Module again = smallModule();
    const SavedGame saved = captureSavedGame(loaded);
    const SavedGameRead reread = decodeSavedGame(encodeSavedGame(saved), again);
    EXPECT_FALSE(applySavedGame(reread, again));
    EXPECT_EQ(reread.game.units, saved.units);
    if (HasFailure()) break;
  }
}

// The loader's choice between the binary and the text form.
TEST(SavedGameFile, AFileIsTextOnlyWhereItsMarkerIsNoPartOfABinaryGame) {
  const Module m = playedModule();
  SavedGame game = playedGame(m);
  const std::vector<uint8_t> plain = encodeSavedGame(game);
  const std::string quoted = std::string("comment: ") + std::string(TEXT_SAVE_START) + " quoted";
  game.playback.insert(game.playback.end(), quoted.begin(), quoted.end());
  const std::vector<uint8_t> quoting = encodeSavedGame(game);
  const std::string mail = "From: a friend\r\n\r\n" + encodeTextSave(plain) + "\r\n-- \r\nSigned 42\r\n";
  // The marker at the record's first byte, and one byte earlier, where it starts in the
  // last unit's record.
  const size_t recordAt = decodeSavedGame(plain, m).playbackAt;
  std::vector<uint8_t> markerFirst(plain.begin(), plain.begin() + static_cast<std::ptrdiff_t>(recordAt));
  markerFirst.insert(markerFirst.end(), TEXT_SAVE_START.begin(), TEXT_SAVE_START.end());
  // Leaves out the marker's last byte, then moves the rest down by one so that it starts on the
  // last unit's final byte. It is expected to be found even without that last byte.
  std::vector<uint8_t> markerBefore(markerFirst.begin(), markerFirst.end() - 1);
  markerBefore.erase(markerBefore.begin() + static_cast<std::ptrdiff_t>(recordAt));
  markerBefore[recordAt - 1] = static_cast<uint8_t>(TEXT_SAVE_START[0]);
  struct Case {
    const char* name;
    std::vector<uint8_t> file;
    bool fromText;
    std::vector<uint8_t> bytes;
  };
  // For the marker in the last unit, the expected bytes come from the text decoder itself, so that
  // case tests only which form is chosen.
  const Case cases[] = {
      {"binary", plain, false, plain},
      {"binary quoting the marker in its record", quoting, false, quoting},
      {"a mail with a text save", {mail.begin(), mail.end()}, true, plain},
      {"binary whose record starts with the marker", markerFirst, false, markerFirst},
      {"the marker starting in the last unit", markerBefore, true, decodeTextSave(markerBefore).decoded},
      {"a binary cut short before its record, then the marker",
       [&] {
         // 100 bytes end inside the players block, so the binary reading stops early and the whole
         // file is searched for the marker. The quoted marker has no text save behind it, hence
         // the empty result.
         std::vector<uint8_t> cut(plain.begin(), plain.begin() + 100);
         cut.insert(cut.end(), quoted.begin(), quoted.end());
         return cut;
       }(),
       true, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const SavedGameBytes got = savedGameOfFile(c.file, m);
    EXPECT_EQ(got.fromText, c.fromText);
    EXPECT_EQ(got.bytes, c.bytes);
  }
}

}  // namespace
}  // namespace brx
