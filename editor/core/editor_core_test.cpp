/*
 * Tests the editor core without a window: the recent list and save names, a new module's defaults,
 * saving and loading the pair of module and sheet, and the undo history. File tests work in a
 * temporary folder and compare what came back from the disk. The round trip first moves fields off
 * their defaults with editEveryField, then compares both sides with expectSameContent. Failing
 * saves are forced through a write limit, folder permissions or a directory in the sheet's place,
 * and the old bytes must still be there afterwards.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include <cstring>
#include <filesystem>
#include <string>
#include <sys/stat.h>

#include "common/byte_codec.h"
#include "common/dib.h"
#include "editor/core/edit_history.h"
#include "editor/core/editor_files.h"
#include "editor/core/module_document.h"
#include "editor/core/new_module.h"
#include "editor/test_support/temp_folder.h"
#include "platform/file_io.h"

namespace brx {
namespace {

namespace fs = std::filesystem;

using editor_testing::TempFolder;

// The recent list is read no further than its largest size: a larger file is not the
// editor's and gives none; a path too long to read back is not written.
TEST(EditorFiles, TheRecentListIsReadBySizeAndForgetsAModule) {
  TempFolder folder;
  const std::string program = folder.path().string() + "/";
  rememberRecentModule(program, "/m/a.kzf");
  rememberRecentModule(program, "/m/b.kzf");
  // One character over the limit: the path is dropped from the list before it is written, and the
  // two older entries stay in their order.
  rememberRecentModule(program, std::string(RECENT_PATH_MAX + 1, 'x'));
  EXPECT_EQ(readRecentModules(program), (std::vector<std::string>{"/m/b.kzf", "/m/a.kzf"}));
  EXPECT_EQ(forgetRecentModule(program, "/m/a.kzf"), (std::vector<std::string>{"/m/b.kzf"}));
  EXPECT_EQ(readRecentModules(program), (std::vector<std::string>{"/m/b.kzf"}));

  // The list file now holds one path and its line end, 9 bytes, so a limit of 3 cuts the read at
  // 4.
  const std::optional<std::vector<uint8_t>> bytes = readFileAtMost(recentModulesPath(program), 3);
  ASSERT_TRUE(bytes.has_value());
  EXPECT_EQ(bytes->size(), 4u);  // the limit and one byte, however long the file
  EXPECT_FALSE(readFileAtMost(folder.file("missing"), 3).has_value());

  std::string large = "/m/c.kzf\n";
  // The padding is empty lines, which the reader skips, so the size alone decides: one byte over
  // the limit gives no list, exactly the limit gives the one path.
  large.resize(RECENT_FILE_MAX_BYTES + 1, '\n');
  ASSERT_TRUE(replaceFile(recentModulesPath(program), std::vector<uint8_t>(large.begin(), large.end())));
  EXPECT_TRUE(readRecentModules(program).empty());
  large.resize(RECENT_FILE_MAX_BYTES);
  ASSERT_TRUE(replaceFile(recentModulesPath(program), std::vector<uint8_t>(large.begin(), large.end())));
  EXPECT_EQ(readRecentModules(program), (std::vector<std::string>{"/m/c.kzf"}));
}

TEST(NewModule, SizesFollowTheRequest) {
  struct Case {
    NewModuleRequest request;
    int columns, rows, imageCols, imageRows, mapTop, overviewWidth, overviewHeight;
  };
  // A request is columns, rows, units and unit images. In the fourth case 18 image columns need 12
  // rows for 200 images, as 11 rows hold only 198; the 5 extra rows of 17 pixels move the map top
  // from 121 to 206.
  const Case cases[] = {
      {{20, 20, 33, 126}, 20, 20, 18, 7, 121, 99, 99},
      {{5, 21, 33, 126}, 20, 22, 18, 7, 121, 90, 99},  // columns raised to 20, rows to even
      {{40, 20, 33, 126}, 40, 20, 42, 7, 121, 144, 72},
      {{20, 20, 33, 200}, 20, 20, 18, 12, 206, 99, 99},
      // From 218 columns the image columns would not fit the header's byte.
      {{218, 20, 33, 126}, 218, 20, 255, 7, 121, 144, 13},
      {{250, 250, 33, 126}, 250, 250, 255, 7, 121, 99, 99},
  };
  for (const Case& c : cases) {
    const ModuleContent m = newModuleContent(c.request);
    // Names the requested columns in a failure message, since the expectations look the same for
    // each case.
    SCOPED_TRACE(c.request.columns);
    EXPECT_EQ(m.columns, c.columns);
    EXPECT_EQ(m.rows, c.rows);
    EXPECT_EQ(m.imageCols, c.imageCols);
    EXPECT_EQ(m.imageRows, c.imageRows);
    EXPECT_EQ(m.mapTop, c.mapTop);
    EXPECT_EQ(m.overviewWidth, c.overviewWidth);
    EXPECT_EQ(m.overviewHeight, c.overviewHeight);
  }
  // Units outside the range are pulled to the nearer end, not refused: 40000 gives the maximum and
  // 0 the minimum.
  EXPECT_EQ(clampedRequest({20, 20, 40000, 126}).units, MAX_UNITS);
  EXPECT_EQ(clampedRequest({20, 20, 0, 126}).units, MIN_UNITS);
}

TEST(NewModule, DefaultsOfAnEmptyModule) {
  const ModuleContent m = newModuleContent({20, 100, 40, 126});
  // The default name is column then row, each with at least two digits, blank-padded to 17
  // characters. Row 100 takes a third digit, so one blank fewer follows.
  EXPECT_EQ(std::string(m.hex(9, 10).hexName), "0910" + std::string(13, ' '));
  EXPECT_EQ(std::string(m.hex(10, 100).hexName), "10100" + std::string(12, ' '));
  EXPECT_EQ(m.unitCount, 40);
  // Units are numbered from 1; a fresh unit has an image for its first step only.
  EXPECT_EQ(m.units[1].stepImage[0], 1);
  EXPECT_EQ(m.units[1].stepImage[1], 0);
  EXPECT_EQ(m.forcepoolCount, 1);
  EXPECT_EQ(std::string(m.ForcepoolNames[0]), "Dead Pile");
  EXPECT_EQ(m.ValueTotalModes, 0x555);
}

TEST(EditorFiles, SaveNamesGetTheExtension) {
  // An extension counts only as a dot fourth from the end. "ab" is too short to have one, and
  // "game.KZF" already matches apart from case, so it keeps its capitals.
  EXPECT_EQ(withExtension("game", "kzf"), "game.kzf");
  EXPECT_EQ(withExtension("game.txt", "kzf"), "game.kzf");
  EXPECT_EQ(withExtension("game.KZF", "kzf"), "game.KZF");
  EXPECT_EQ(withExtension("ab", "kzf"), "ab.kzf");
  EXPECT_EQ(withExtension("", "txt"), ".txt");
  EXPECT_EQ(graphicsPathFor("game.kzf"), "game.KZG");
}

// Sets every field the editor edits to something a default would not give.
void editEveryField(ModuleContent& m, EditableSheet& sheet) {
  // Edits sit at the far ends where they can: the last hex, the last unit, the last step and
  // value, the last pixel. A count or offset that is one short in the file format then shows up as
  // a difference.
  setFixedText(m.ModuleInfo, "Designer's notes");
  setFixedText(m.ValueNames[0], "Atk");
  setFixedText(m.ValueNames[5], "Mov");
  m.ValueTotalModes = 0x123;
  m.forcepoolCount = 3;
  setFixedText(m.ForcepoolNames[1], "Reserves");
  setFixedText(m.ForcepoolNames[2], "Allies");
  // The deck size agrees with the two cards added below; change them together.
  m.DeckSizes[0] = 2;
  setFixedText(m.DeckNames[0], "Events");
  m.cards = {{1, 1, "First card"}, {2, 1, "Second card"}};
  setFixedText(m.hex(m.columns, m.rows).hexName, "Far corner");
  setFixedText(m.hex(1, 1).altHexName, "Home");
  // 65000 is above 32767, so a terrain number read back as a signed 16-bit value would not compare
  // equal.
  m.hex(2, 1).terrain = 65000;
  setFixedText(m.units[m.unitCount].name, paddedUnitName("Last"));
  m.units[m.unitCount].stepImage[5] = 7;
  m.units[m.unitCount].stepValue[5][5] = 99;
  m.units[1].spare = 3;
  sheet.setIndex(sheet.width() - 1, sheet.height() - 1, 17);
}

// The order of the arguments matters: `a` is the content before the save and `b` the loaded one,
// because unit names are padded on the `a` side only. The module identity is not compared here;
// the caller checks it. A failing ASSERT leaves only this helper, and the calling test runs on.
void expectSameContent(const ModuleContent& a, const ModuleContent& b) {
  EXPECT_EQ(a.columns, b.columns);
  EXPECT_EQ(a.rows, b.rows);
  EXPECT_EQ(a.unitCount, b.unitCount);
  EXPECT_EQ(a.mapTop, b.mapTop);
  EXPECT_EQ(a.imageRows, b.imageRows);
  EXPECT_EQ(a.imageCols, b.imageCols);
  EXPECT_EQ(a.overviewWidth, b.overviewWidth);
  EXPECT_EQ(a.overviewHeight, b.overviewHeight);
  EXPECT_EQ(a.forcepoolCount, b.forcepoolCount);
  EXPECT_EQ(a.ValueTotalModes, b.ValueTotalModes);
  EXPECT_EQ(std::string(a.ModuleInfo), std::string(b.ModuleInfo));
  for (int i = 0; i < VALUE_COUNT; ++i) EXPECT_EQ(std::string(a.ValueNames[i]), std::string(b.ValueNames[i]));
  for (int i = 0; i < a.forcepoolCount; ++i)
    EXPECT_EQ(std::string(a.ForcepoolNames[i]), std::string(b.ForcepoolNames[i]));
  for (int i = 0; i < DECK_COUNT; ++i) {
    EXPECT_EQ(a.DeckSizes[i], b.DeckSizes[i]);
    EXPECT_EQ(std::string(a.DeckNames[i]), std::string(b.DeckNames[i]));
  }
  // The sizes must agree before the loop, which indexes both vectors by the length of `a`. The
  // same holds for the hexes and units below.
  ASSERT_EQ(a.cards.size(), b.cards.size());
  for (size_t i = 0; i < a.cards.size(); ++i) EXPECT_EQ(a.cards[i].text, b.cards[i].text);
  ASSERT_EQ(a.hexes.size(), b.hexes.size());
  for (size_t i = 0; i < a.hexes.size(); ++i) {
    ASSERT_EQ(a.hexes[i].terrain, b.hexes[i].terrain) << i;
    ASSERT_STREQ(a.hexes[i].hexName, b.hexes[i].hexName) << i;
    ASSERT_STREQ(a.hexes[i].altHexName, b.hexes[i].altHexName) << i;
  }
  ASSERT_EQ(a.units.size(), b.units.size());
  // Unit numbers start at 1, so slot 0 is left out of the comparison.
  for (size_t u = 1; u < a.units.size(); ++u) {
    // A new module's empty (NUL) names come back blank-padded, as every load keeps them.
    ASSERT_EQ(paddedUnitName(fixedText(a.units[u].name, UNIT_NAME_LENGTH)), std::string(b.units[u].name)) << u;
    // Compares the whole array of steps at once, including the steps a unit does not use.
    ASSERT_EQ(std::memcmp(a.units[u].stepImage, b.units[u].stepImage, sizeof a.units[u].stepImage), 0) << u;
    ASSERT_EQ(std::memcmp(a.units[u].stepValue, b.units[u].stepValue, sizeof a.units[u].stepValue), 0) << u;
    ASSERT_EQ(a.units[u].spare, b.units[u].spare) << u;
  }
}

TEST(ModuleDocument, NewSaveLoadRoundTrips) {
  // The smallest map, the first width at which the image columns are held at 255, and the largest
  // map with the most units.
  const NewModuleRequest sizes[] = {{20, 20, 33, 126}, {218, 20, 100, 126}, {250, 250, MAX_UNITS, 1000}};
  for (const NewModuleRequest& request : sizes) {
    SCOPED_TRACE(request.columns);
    TempFolder folder;
    ModuleContent m = newModuleContent(request);
    EditableSheet sheet = newModuleSheet(m);
    editEveryField(m, sheet);
    const std::string path = folder.file("made.kzf");
    // Zero is success; any other result is the number of a message. The three bytes are the
    // identity the file is to carry.
    ASSERT_EQ(saveModuleFiles(path, m, sheet, {7, 8, 9}), 0);

    ModuleContent loaded;
    EditableSheet loadedSheet;
    const ModuleLoad load = loadModuleFiles(path, loaded, loadedSheet);
    ASSERT_TRUE(load.ok);
    EXPECT_TRUE(load.messages.empty());
    // The identity comes from the save call's argument, so it is checked against those bytes and
    // not against `m`.
    EXPECT_EQ(loaded.ModuleId[0], 7);
    EXPECT_EQ(loaded.ModuleId[2], 9);
    expectSameContent(m, loaded);
    ASSERT_EQ(loadedSheet.width(), sheet.width());
    ASSERT_EQ(loadedSheet.height(), sheet.height());
    // Compared through EXPECT_TRUE, so that a failure does not print the pixel buffers.
    EXPECT_TRUE(loadedSheet.image().pixels == sheet.image().pixels);
  }
}

TEST(ModuleDocument, AFailedSaveLeavesTheOldPair) {
  TempFolder folder;
  ModuleContent m = newModuleContent({20, 20, 33, 126});
  EditableSheet sheet = newModuleSheet(m);
  const std::string path = folder.file("kept.kzf");
  ASSERT_EQ(saveModuleFiles(path, m, sheet, {1, 2, 3}), 0);
  // The bytes of both files after the good save; every failed save below must leave exactly these.
  const auto oldModule = readFile(path);
  const auto oldSheet = readFile(graphicsPathFor(path));
  // Both halves are changed, so a file that was replaced by a failed save cannot pass for the old
  // one.
  setFixedText(m.ModuleInfo, "changed");
  sheet.fillRect(sheet.bounds(), 3);
  // A full disk: the module is written, the sheet not.
  file_faults::limitWrites(encodeModule(m).size() + 100);
  EXPECT_EQ(saveModuleFiles(path, m, sheet, {1, 2, 3}), MSG_WRITE_ERROR);
  // Nothing can be written at all.
  file_faults::limitWrites(0);
  EXPECT_EQ(saveModuleFiles(path, m, sheet, {1, 2, 3}), MSG_WRITE_ERROR);
  // The limit outlives the call that set it, so it has to be lifted for the tests that follow. The
  // checks before it are EXPECTs, which do not return early and skip this line.
  file_faults::limitWrites(std::nullopt);
  EXPECT_EQ(readFile(path), oldModule);
  EXPECT_EQ(readFile(graphicsPathFor(path)), oldSheet);
  // A folder that refuses new files (root is not held back by permissions).
  if (::geteuid() != 0) {
    fs::permissions(folder.path(), fs::perms::owner_read | fs::perms::owner_exec);
    // Only failure is asked for here, not which message it gives.
    EXPECT_NE(saveModuleFiles(path, m, sheet, {1, 2, 3}), 0);
    // Write permission must come back, or the files in the folder could not be deleted afterwards.
    fs::permissions(folder.path(), fs::perms::owner_all);
    EXPECT_EQ(readFile(path), oldModule);
    EXPECT_EQ(readFile(graphicsPathFor(path)), oldSheet);
  }
}

TEST(ModuleDocument, ASheetThatCannotBeWrittenPutsTheModuleBack) {
  TempFolder folder;
  ModuleContent m = newModuleContent({20, 20, 33, 126});
  EditableSheet sheet = newModuleSheet(m);
  const std::string path = folder.file("pair.kzf");
  ASSERT_EQ(saveModuleFiles(path, m, sheet, {1, 2, 3}), 0);
  // Only the module is kept for comparison, since the sheet is about to be removed.
  const auto oldModule = readFile(path);
  // A folder where the sheet should be: it cannot be replaced.
  fs::remove(graphicsPathFor(path));
  fs::create_directory(graphicsPathFor(path));
  setFixedText(m.ModuleInfo, "changed");
  // The result differs from the full disk's: here the sheet cannot be put in place at all, while
  // there the writing broke off.
  EXPECT_EQ(saveModuleFiles(path, m, sheet, {1, 2, 3}), MSG_COULD_NOT_OPEN);
  EXPECT_EQ(readFile(path), oldModule);
}

// Each byte is widened before the shift. As a plain int, a top byte of 0x80 or more shifted by 24
// would not fit. The bytes 28 00 00 00 (hex) give 40.
uint32_t little32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}

// An 8-bit RLE picture: each row one run of its row's index.
std::vector<uint8_t> rle8Bmp(int width, int height) {
  // A run's length is one byte, so `width` must be 1 to 255; a zero there would be read as an
  // escape code. A 30 x 10 picture gives 10 rows of 4 bytes and 2 closing bytes, 42 in all.
  std::vector<uint8_t> data;
  for (int y = 0; y < height; ++y) {
    data.push_back(static_cast<uint8_t>(width));
    data.push_back(static_cast<uint8_t>(y % 4));
    data.push_back(0);
    data.push_back(0);  // end of line
  }
  data.push_back(0);
  data.push_back(1);  // end of bitmap
  const int colours = 4;
  // Sized whole up front from a non-empty start: GCC 12 at -O3 misreads both a growing
  // insert and the writes into a zero-filled vector as out of bounds.
  const size_t header = 14 + 40 + 4 * colours;
  std::vector<uint8_t> out = {'B', 'M'};
  out.resize(header + data.size());
  // Writes a 32-bit number low byte first, the order BMP headers use. The bytes at `at` to `at` +
  // 3 must already exist.
  auto put32 = [&](size_t at, uint32_t v) {
    for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i));
  };
  put32(10, static_cast<uint32_t>(header));
  put32(14, 40);
  put32(18, static_cast<uint32_t>(width));
  put32(22, static_cast<uint32_t>(height));
  out[26] = 1;
  out[28] = 8;
  put32(30, 1);  // BI_RLE8
  put32(34, 0);  // no image size recorded
  put32(46, colours);
  const Colour table[colours] = {{0, 0, 0}, {255, 0, 0}, {0, 255, 0}, {0, 0, 255}};
  // BMP palette entries are blue, green, red and a spare byte, which stays zero from the resize.
  for (int i = 0; i < colours; ++i) {
    out[54 + 4 * i] = table[i].b;
    out[55 + 4 * i] = table[i].g;
    out[56 + 4 * i] = table[i].r;
  }
  std::copy(data.begin(), data.end(), out.begin() + static_cast<std::ptrdiff_t>(header));
  put32(2, static_cast<uint32_t>(out.size()));
  return out;
}

TEST(ModuleDocument, AnRleSheetIsSavedAsAPlainBitmapWithTheSamePixels) {
  TempFolder folder;
  ModuleContent m = newModuleContent({20, 20, 33, 126});
  const std::string path = folder.file("rle.kzf");
  // The two files are written directly, because a save would already have turned the sheet into a
  // plain bitmap.
  ASSERT_TRUE(replaceFile(path, encodeModule(m)));
  ASSERT_TRUE(replaceFile(graphicsPathFor(path), rle8Bmp(30, 10)));
  ModuleContent loaded;
  EditableSheet sheet;
  ASSERT_TRUE(loadModuleFiles(path, loaded, sheet).ok);
  ASSERT_EQ(saveModuleFiles(path, loaded, sheet, {1, 1, 1}), 0);
  const auto bytes = readFile(graphicsPathFor(path));
  // Covers a file that could not be read as well as one too short for the header fields looked at
  // below.
  ASSERT_TRUE(bytes && bytes->size() > 54);
  EXPECT_EQ(little32(bytes->data() + 14), 40u);  // header size
  EXPECT_EQ((*bytes)[28], 8);                        // bits
  EXPECT_EQ(little32(bytes->data() + 30), 0u);    // no compression
  // Rows are padded to a multiple of four bytes: 30 pixels take 32 bytes, times 10 rows.
  EXPECT_EQ(little32(bytes->data() + 34), 32u * 10);
  CDib again;
  ASSERT_TRUE(again.loadFromBytes(*bytes).ok);
  CDib original;
  ASSERT_TRUE(original.loadFromBytes(rle8Bmp(30, 10)).ok);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 30; ++x) ASSERT_EQ(again.pixel(x, y), original.pixel(x, y)) << x << "," << y;
}

TEST(ModuleDocument, LoadFailuresLeaveTheDocument) {
  TempFolder folder;
  ModuleContent m = newModuleContent({20, 20, 33, 126});
  const std::string path = folder.file("nosheet.kzf");
  ASSERT_TRUE(replaceFile(path, encodeModule(m)));
  ModuleContent loaded;
  // A mark that no new module has, as its columns start at 20. If it is still 5 after a failed
  // load, the document was not touched.
  loaded.columns = 5;
  EditableSheet sheet;
  ModuleLoad load = loadModuleFiles(path, loaded, sheet);
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(load.messages, std::vector<int>{MSG_GRAPHICS_MISSING});
  EXPECT_EQ(loaded.columns, 5);

  std::vector<uint8_t> newer = encodeModule(m);
  // Byte 6 raised to 123 makes the load take the module for a newer one. There is still no sheet
  // in the folder, yet only this message comes, so it goes before the missing sheet.
  newer[6] = 123;
  ASSERT_TRUE(replaceFile(path, newer));
  load = loadModuleFiles(path, loaded, sheet);
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(load.messages, std::vector<int>{MSG_MODULE_TOO_NEW});

  // A card record whose length runs past the file: the cards before it load, and the
  // designer hears that the rest did not.
  m.cards = {{1, 1, "kept"}};
  std::vector<uint8_t> damaged = encodeModule(m);
  // The record announces 4 bytes of text, low byte first, and only one follows.
  damaged.insert(damaged.end(), {2, 1, 0x04, 0x00, 'x'});
  ASSERT_TRUE(replaceFile(path, damaged));
  // With a sheet in place the damaged card is the only thing left to report. The load still
  // succeeds, so a message alone does not mean failure.
  ASSERT_TRUE(replaceFile(graphicsPathFor(path), encodeBmp8(newModuleSheet(m).image())));
  load = loadModuleFiles(path, loaded, sheet);
  EXPECT_TRUE(load.ok);
  EXPECT_EQ(load.messages, std::vector<int>{MSG_CARD_DATA});
  ASSERT_EQ(loaded.cards.size(), 1u);

  load = loadModuleFiles(folder.file("missing.kzf"), loaded, sheet);
  EXPECT_FALSE(load.ok);
  EXPECT_EQ(load.messages, std::vector<int>{MSG_COULD_NOT_OPEN});
}

TEST(EditHistoryTest, UndoAndRedoPixelsAndNames) {
  ModuleContent m = newModuleContent({20, 20, 33, 126});
  EditableSheet sheet(10, 10, webPalette216(), 0);
  EditHistory history;
  EditStep step;
  const Rect area{2, 2, 4, 4};
  // The old pixels must be copied before the fill and the new ones after it; undo and redo put
  // back these two copies.
  PixelChange p{area, sheet.copyRect(area), {}};
  sheet.fillRect(area, 9);
  p.after = sheet.copyRect(area);
  step.pixels.push_back(p);
  history.record(step);

  const HexDefinition before = m.hexes[0];
  // Three changes to the same field, as three keys would make them. Each starts from the name the
  // one before left, and they must end up as one step.
  for (const char* typed : {"A", "AB", "ABC"}) {
    NameChange n{0, m.hexes[0], m.hexes[0]};
    setFixedText(n.after.hexName, typed);
    m.hexes[0] = n.after;
    // The field number tells one name field from another. It must not be 0, the value endTyping
    // uses for no typing.
    history.recordTyping(n, 1002);
  }
  ASSERT_TRUE(history.undo(m, sheet));  // the whole typing at once
  EXPECT_STREQ(m.hexes[0].hexName, before.hexName);
  // The older fill is still in place: undo takes the newest step only.
  EXPECT_EQ(sheet.index(3, 3), 9);
  ASSERT_TRUE(history.undo(m, sheet));
  EXPECT_EQ(sheet.index(3, 3), 0);
  // Both steps are undone, so nullptr comes back and nothing is left to change.
  EXPECT_FALSE(history.undo(m, sheet));
  ASSERT_TRUE(history.redo(m, sheet));
  EXPECT_EQ(sheet.index(3, 3), 9);
  ASSERT_TRUE(history.redo(m, sheet));
  EXPECT_STREQ(m.hexes[0].hexName, "ABC");
  EXPECT_FALSE(history.canRedo());
}

TEST(EditHistoryTest, OldStepsGoBeyondTheMemoryLimit) {
  // Each step holds 2 x 100 x 100 indices; the limit keeps about three of them.
  EditHistory history(70'000);
  EditableSheet sheet(100, 100, webPalette216(), 0);
  // A default module is enough, as these steps change pixels only.
  ModuleContent m;
  const Rect all = sheet.bounds();
  for (int i = 1; i <= 10; ++i) {
    EditStep step;
    PixelChange p{all, sheet.copyRect(all), {}};
    sheet.fillRect(all, static_cast<uint8_t>(i));
    p.after = sheet.copyRect(all);
    step.pixels.push_back(std::move(p));
    history.record(std::move(step));
  }
  EXPECT_EQ(history.undoSteps(), 3u);
  while (history.undo(m, sheet)) {
  }
  // Steps 8, 9 and 10 are left, and the picture before step 8 was filled with 7.
  EXPECT_EQ(sheet.index(0, 0), 7);  // back to before the oldest step kept
  // A single step beyond the limit still stays undoable.
  EditHistory tiny(10);
  EditStep big;
  // 20,000 indices against a limit of 10 bytes.
  big.pixels.push_back({all, sheet.copyRect(all), sheet.copyRect(all)});
  tiny.record(std::move(big));
  EXPECT_TRUE(tiny.canUndo());
}

}  // namespace
}  // namespace brx
