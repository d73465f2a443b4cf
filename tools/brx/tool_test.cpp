/*
 * Drives the tool inside the test process through runTool() and checks the exit status, both
 * output streams and the files left behind. run() captures the streams as strings, and JSON output
 * is parsed by JsonReader into a Json tree that the tests index. Inputs come mostly from
 * tinyModule(), encoded and written into a temporary folder that the ToolTest fixture makes for
 * each test. The play tests write a script, run it and read back its pictures, dumps and saved
 * games. The longer ones hand a saved game from one run to the next, so their runs depend on their
 * order.
 */
#include "tools/brx/tool.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include <sys/stat.h>
#include <unistd.h>

#include "common/byte_codec.h"
#include "common/dib.h"
#include "common/module_file.h"
#include "platform/file_io.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/stack_repair.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"
#include "resources/replay_dialogs.h"

namespace brx::tool {
namespace {

namespace fs = std::filesystem;

// Just enough of a JSON reader to check what the tool writes: a malformed text fails the
// test instead of being half read.
struct Json {
  // Null is the starting kind, so a lookup that fails and a JSON null look the same to the caller.
  enum class Kind { Null, Bool, Number, String, Array, Object } kind = Kind::Null;
  // Also holds a Bool, as 1 or 0, so flags are compared like numbers.
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::vector<std::string> keys;  // of the members, beside their values
  std::vector<Json> values;

  const Json& operator[](std::string_view key) const;
  const Json& operator[](size_t i) const;
  bool has(std::string_view key) const;
  // Cuts off a fraction, and gives 0 for a value that never had a number, such as a string.
  int integer() const { return static_cast<int>(number); }
};

// Searches in file order, so the first of two equal keys wins. A missing key fails the test but
// still returns a Null value, so that a chain such as json["a"]["b"] runs on to the end of the
// test instead of crashing.
const Json& Json::operator[](std::string_view key) const {
  for (size_t i = 0; i < keys.size(); ++i)
    if (keys[i] == key) return values[i];
  // Static, because the caller gets a reference that must outlive this call.
  static const Json missing;
  ADD_FAILURE() << "no member " << key;
  return missing;
}

const Json& Json::operator[](size_t i) const {
  static const Json missing;
  if (i < items.size()) return items[i];
  ADD_FAILURE() << "no item " << i;
  return missing;
}

// Asks for a key without failing the test, unlike operator[].
bool Json::has(std::string_view key) const {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// A recursive descent reader: value() calls itself for array items and object members, and all the
// methods share the one position i_, which only moves forward. There is no way back after a false,
// so the first false ends the whole read.
class JsonReader {
 public:
  explicit JsonReader(std::string_view text) : s_(text) {}

  // True only when one value fills the whole text. White space may follow it, but in "{} x" the x
  // is left over and the read fails.
  bool read(Json& out) {
    if (!value(out)) return false;
    space();
    return i_ == s_.size();
  }

 private:
  void space() {
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\n' || s_[i_] == '\r' || s_[i_] == '\t')) ++i_;
  }
  // Skips white space, then consumes c only if it comes next. On a miss the white space stays
  // skipped, which does no harm between tokens.
  bool take(char c) {
    space();
    if (i_ < s_.size() && s_[i_] == c) {
      ++i_;
      return true;
    }
    return false;
  }
  // Leaves the position alone on a mismatch, so that value() can try one word after another.
  // substr() shortens itself at the end of the text, so a cut-off word simply compares unequal.
  bool word(std::string_view w) {
    if (s_.substr(i_, w.size()) != w) return false;
    i_ += w.size();
    return true;
  }
  // Appends the unescaped text to out, so callers pass an empty string. The opening quote may have
  // white space before it.
  bool string(std::string& out) {
    if (!take('"')) return false;
    while (i_ < s_.size() && s_[i_] != '"') {
      const char c = s_[i_++];
      // JSON wants control characters escaped. The cast matters where char is signed: a UTF-8 byte
      // such as 0xC3 would be negative there and be refused as if it were below 0x20.
      if (static_cast<unsigned char>(c) < 0x20) return false;
      if (c != '\\') {
        out += c;
        continue;
      }
      // A backslash that ends the text has nothing to escape.
      if (i_ >= s_.size()) return false;
      const char e = s_[i_++];
      switch (e) {
        case '"': case '\\': case '/': out += e; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'u': {
          // i_ already stands after the 'u', so four more characters must be there.
          if (i_ + 4 > s_.size()) return false;
          const int code = std::stoi(std::string(s_.substr(i_, 4)), nullptr, 16);
          if (code >= 0x80) return false;  // the tool only escapes control characters
          out += static_cast<char>(code);
          i_ += 4;
          break;
        }
        default: return false;
      }
    }
    // The loop stops at a closing quote or at the end of the text; only the quote makes a complete
    // string.
    return take('"');
  }
  // Chooses the kind by the first character after white space. Nothing in out is cleared first, so
  // it has to be a fresh Json; the recursive calls below pass a new one each time.
  bool value(Json& out) {
    space();
    if (i_ >= s_.size()) return false;
    const char c = s_[i_];
    if (c == '{') {
      out.kind = Json::Kind::Object;
      ++i_;
      // An empty object has to be caught here, because the loop wants a key straight away. For the
      // same reason a comma before the closing brace is refused.
      if (take('}')) return true;
      do {
        std::string key;
        Json v;
        // The || runs the three reads in the order of the text: key, colon, value.
        if (!string(key) || !take(':') || !value(v)) return false;
        // Key and value are pushed together, and only once the value is complete, so the same
        // index always belongs to both vectors.
        out.keys.push_back(std::move(key));
        out.values.push_back(std::move(v));
      } while (take(','));
      return take('}');
    }
    if (c == '[') {
      out.kind = Json::Kind::Array;
      ++i_;
      // The empty array ends here, since value() has no case for a closing bracket.
      if (take(']')) return true;
      do {
        Json v;
        if (!value(v)) return false;
        out.items.push_back(std::move(v));
      } while (take(','));
      return take(']');
    }
    if (c == '"') {
      out.kind = Json::Kind::String;
      return string(out.text);
    }
    if (word("true") || word("false")) {
      out.kind = Json::Kind::Bool;
      // i_ stands just after the word. Both words end in 'e', so the letter before it decides: 'u'
      // is true and 's' is false.
      out.number = s_[i_ - 1] == 'e' && s_[i_ - 2] == 'u' ? 1 : 0;
      return true;
    }
    // Nothing to set: kind is Null from the start.
    if (word("null")) return true;
    size_t used = 0;
    out.kind = Json::Kind::Number;
    // stod() needs a string of its own, and 32 characters are room enough for a number. It stops
    // at the first character that does not belong: from "33, ..." it takes 33 and sets used to 2,
    // which then moves the position up to the comma.
    out.number = std::stod(std::string(s_.substr(i_, 32)), &used);
    i_ += used;
    return used > 0;
  }

  // A view and not a copy: the text must live as long as the reader. A temporary such as
  // readText(json) will do when the reader is used up in the same expression.
  std::string_view s_;
  size_t i_ = 0;
};

struct ToolRun {
  int status = -1;
  std::string out;
  std::string err;
};

// Takes the arguments as a user would type them after the program name. Each call has streams of
// its own, so the output of two runs never mixes.
ToolRun run(std::vector<std::string> args) {
  std::ostringstream out, err;
  ToolRun r;
  r.status = runTool(args, out, err);
  r.out = out.str();
  r.err = err.str();
  return r;
}

// The line break and the quotes force the JSON writer to escape, and the test compares the text
// after reading it back.
constexpr std::string_view CARD_TEXT = "Rain\r\n\"stops\" play";

// A 3 x 2 module with one forcepool, one card, and a unit name in Windows-1252.
ModuleContent tinyModule() {
  // The sizes and counts are set before allocate(), and hexes and units are touched only after it.
  // Tests that need a damaged or different module encode this one and change the bytes.
  ModuleContent c;
  c.ModuleId[0] = 7;
  c.ModuleId[1] = 8;
  c.ModuleId[2] = 9;
  c.columns = 3;
  c.rows = 2;
  c.unitCount = MIN_UNITS;
  c.imageRows = 2;
  c.imageCols = 5;
  c.mapTop = 120;
  c.overviewWidth = 40;
  c.overviewHeight = 30;
  setFixedText(c.ModuleInfo, "Test module\r\nSecond line");
  setFixedText(c.ValueNames[0], "Att");
  c.ValueTotalModes = 3;
  c.forcepoolCount = 1;
  setFixedText(c.ForcepoolNames[0], "Reserves");
  c.DeckSizes[0] = 1;
  setFixedText(c.DeckNames[0], "Events");
  c.allocate();
  // Units count from 1, so the loop starts there and runs up to unitCount itself. The names are
  // blanks at the full width, as unit 1's names are padded below.
  for (int u = 1; u <= c.unitCount; ++u) setFixedText(c.units[static_cast<size_t>(u)].name, "           ");
  // 300 does not fit in one byte, which makes the cut to 300 - 256 = 44 visible when the module is
  // loaded again.
  c.hex(2, 1).terrain = 300;
  setFixedText(c.hex(2, 1).hexName, "B1");
  setFixedText(c.hex(2, 1).altHexName, "Hill");
  setFixedText(c.hex(1, 2).hexName, "A2");
  UnitDefinition& u1 = c.units[1];
  // A hex escape runs on as long as hex digits follow. Here the blank after E9 and the 'O' after
  // 92 end them; a letter from A to F in their place would be swallowed.
  setFixedText(u1.name, "Caf\xE9 d\x92Or  ");
  setFixedText(u1.altName, "Cafe       ");
  u1.stepImage[0] = 1;
  u1.stepImage[1] = 2;
  // Different numbers at [0][1] and [1][0], here 2 and 5, so that a reader or writer that swaps
  // value and step is noticed.
  u1.stepValue[0][0] = 4;
  u1.stepValue[0][1] = 2;
  u1.stepValue[1][0] = 5;
  u1.spare = 7;
  // Deck 1, card 1: the deck number counts from 1, while its size and name stand at index 0 above.
  c.cards.push_back({1, 1, std::string(CARD_TEXT)});
  return c;
}

// Gives each test an empty folder of its own, so tests can use the same file names without
// meeting.
class ToolTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // The random number keeps test processes that run at the same time out of each other's
    // folders.
    dir_ = fs::temp_directory_path() / ("brx_tool_test_" + std::to_string(seed()));
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // With an error_code a failed removal does not throw, so cleaning up cannot fail a test that
    // passed.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / name).string(); }
  // Returns the full path, so the call can stand right inside the argument list of run(). EXPECT
  // is used because an ASSERT returns without a value, which does not compile in a function that
  // returns a string.
  std::string write(const std::string& name, const std::vector<uint8_t>& bytes) const {
    EXPECT_TRUE(replaceFile(path(name), bytes));
    return path(name);
  }

  fs::path dir_;
};

TEST_F(ToolTest, ModuleShowJsonCarriesTheLoadedModel) {
  // Kept in a variable because the card section's offset is worked out from the size of the file
  // further down.
  const std::vector<uint8_t> bytes = encodeModule(tinyModule());
  const ToolRun r = run({"module", "show", write("tiny.kzf", bytes), "--json"});
  ASSERT_EQ(r.status, EXIT_OK) << r.err;
  EXPECT_EQ(r.err, "");
  Json json;
  ASSERT_TRUE(JsonReader(r.out).read(json)) << r.out.substr(0, 400);

  const Json& id = json["ModuleId"];
  // An ASSERT, since the lines below index the items.
  ASSERT_EQ(id.items.size(), 3u);
  // 7 * 10000 + 8 * 100 + 9 = 70809, so one comparison checks the three numbers and their order.
  EXPECT_EQ(id[0].integer() * 10000 + id[1].integer() * 100 + id[2].integer(), 70809);
  EXPECT_EQ(json["version"].integer(), MODULE_VERSION_CURRENT);
  EXPECT_EQ(json["columns"].integer(), 3);
  EXPECT_EQ(json["rows"].integer(), 2);
  EXPECT_EQ(json["unitCount"].integer(), MIN_UNITS);
  EXPECT_EQ(json["ModuleInfo"].text, "Test module\r\nSecond line");
  EXPECT_EQ(json["ValueNames"].items.size(), 6u);
  EXPECT_EQ(json["ValueNames"][0].text, "Att");
  EXPECT_EQ(json["ValueTotalModes"].integer(), 3);
  EXPECT_EQ(json["mapTop"].integer(), 120);
  EXPECT_EQ(json["imageCols"].integer(), 5);
  EXPECT_EQ(json["overviewHeight"].integer(), 30);
  // The forcepool names are only as many as the module uses, one here, while the deck lists below
  // have all 20 entries, used or not.
  ASSERT_EQ(json["ForcepoolNames"].items.size(), 1u);
  EXPECT_EQ(json["ForcepoolNames"][0].text, "Reserves");
  EXPECT_EQ(json["DeckSizes"].items.size(), 20u);
  EXPECT_EQ(json["DeckSizes"][0].integer(), 1);
  EXPECT_EQ(json["DeckNames"].items.size(), 20u);
  EXPECT_EQ(json["DeckNames"][0].text, "Events");
  // The one card record is the end of the file.
  EXPECT_EQ(json["cardSectionOffset"].integer(), static_cast<int>(bytes.size() - (4 + CARD_TEXT.size() + 1)));

  // Row by row; terrain as the player keeps it (300 -> low 8 bits).
  const Json& hexes = json["hexes"];
  // 3 columns by 2 rows. The item of a hex is (row - 1) * 3 + (col - 1): hex (2, 1) is item 1 and
  // hex (1, 2) is item 3.
  ASSERT_EQ(hexes.items.size(), 6u);
  EXPECT_EQ(hexes[1]["col"].integer(), 2);
  EXPECT_EQ(hexes[1]["row"].integer(), 1);
  EXPECT_EQ(hexes[1]["terrain"].integer(), 44);
  EXPECT_EQ(hexes[1]["hexName"].text, "B1");
  EXPECT_EQ(hexes[1]["altHexName"].text, "Hill");
  EXPECT_EQ(hexes[3]["col"].integer(), 1);
  EXPECT_EQ(hexes[3]["row"].integer(), 2);
  EXPECT_EQ(hexes[3]["hexName"].text, "A2");

  const Json& units = json["units"];
  ASSERT_EQ(units.items.size(), static_cast<size_t>(MIN_UNITS));
  // The list starts with unit 1, so item n holds unit n + 1; item 32 further down is unit 33.
  const Json& u1 = units[0];
  EXPECT_EQ(u1["number"].integer(), 1);
  EXPECT_EQ(u1["name"].text, "Caf\xC3\xA9 d\xE2\x80\x99Or  ");  // 0xE9 and 0x92, padded to 11
  EXPECT_EQ(u1["altName"].text, "Cafe       ");
  ASSERT_EQ(u1["stepImage"].items.size(), 6u);
  EXPECT_EQ(u1["stepImage"][1].integer(), 2);
  EXPECT_EQ(u1["stepImage"][2].integer(), 0);
  ASSERT_EQ(u1["stepValue"].items.size(), 6u);
  ASSERT_EQ(u1["stepValue"][0].items.size(), 6u);
  EXPECT_EQ(u1["stepValue"][0][1].integer(), 2);  // [value][step]
  EXPECT_EQ(u1["stepValue"][1][0].integer(), 5);
  EXPECT_EQ(u1["spare"].integer(), 7);
  EXPECT_EQ(units[32]["number"].integer(), 33);

  ASSERT_EQ(json["cards"].items.size(), 1u);
  EXPECT_EQ(json["cards"][0]["deck"].integer(), 1);
  EXPECT_EQ(json["cards"][0]["card"].integer(), 1);
  EXPECT_EQ(json["cards"][0]["text"].text, CARD_TEXT);
  // The kind is checked as well, because items would also be empty for a value that is no array.
  EXPECT_EQ(json["messages"].kind, Json::Kind::Array);
  EXPECT_TRUE(json["messages"].items.empty());
  // Only the presence of the notes is asked for, not what they say.
  EXPECT_TRUE(json.has("notes"));
}

TEST_F(ToolTest, ModuleShowReportsMessagesOfALoadThatGoesOn) {
  std::vector<uint8_t> bytes = encodeModule(tinyModule());
  bytes.resize(560 + 100);  // the stream is cut short: message 10, the load goes on
  const ToolRun r = run({"module", "show", write("short.kzf", bytes), "--json"});
  ASSERT_EQ(r.status, EXIT_OK) << r.err;
  Json json;
  ASSERT_TRUE(JsonReader(r.out).read(json));
  // Exactly one: the cut must not set off further messages as the load goes on.
  ASSERT_EQ(json["messages"].items.size(), 1u);
  EXPECT_EQ(json["messages"][0].integer(), MSG_READ_ERROR);
}

TEST_F(ToolTest, ModuleShowWithoutJsonPrintsASummary) {
  const ToolRun r = run({"module", "show", write("tiny.kzf", encodeModule(tinyModule()))});
  ASSERT_EQ(r.status, EXIT_OK) << r.err;
  // The title is the file name without its extension and the first line of ModuleInfo. The line
  // end right after "module" shows that the "\r" is cut off too.
  EXPECT_NE(r.out.find("Module tiny: Test module\n"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("3 x 2 hexes"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("units       33"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("1 cards"), std::string::npos) << r.out;
  // The summary names the picture sheet that belongs to the module, although this test never
  // writes one.
  const std::string read = "  read        " + std::to_string(encodeModule(tinyModule()).size()) +
                           " bytes of tiny.kzf; the sheet tiny.KZG is not opened\n";
  EXPECT_NE(r.out.find(read), std::string::npos) << r.out;
}

TEST_F(ToolTest, ModuleShowFailuresGoToStderrWithTheMessageText) {
  std::vector<uint8_t> newer = encodeModule(tinyModule());
  // With this byte at 123 the reader takes the file for one from a newer version and answers with
  // message 32.
  newer[6] = 123;
  std::vector<uint8_t> noMap = encodeModule(tinyModule());
  noMap[3] = 0;  // no columns: refused with a note of the reader's own
  // The expected text is searched for inside the error line, so the prefix and path around it are
  // left open.
  const struct {
    std::string file;
    std::string expected;
  } cases[] = {
      {path("missing.kzf"), "message 4: Could not open file!"},
      {write("newer.kzf", newer),
       "message 32: Sorry, this module is from a newer version of BRX.  You need to download the latest version."},
      {write("nomap.kzf", noMap), "nomap.kzf: This module's map is 0 x 2 hexes."},
  };
  for (const auto& c : cases) {
    const ToolRun r = run({"module", "show", c.file, "--json"});
    EXPECT_EQ(r.status, EXIT_FAILED) << c.file;
    // A failed run must leave standard output empty, where a script would otherwise read half a
    // JSON text.
    EXPECT_EQ(r.out, "") << c.file;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
  }
}

TEST_F(ToolTest, SheetWritesThePictureAsPng) {
  IndexedImage image;
  image.width = 3;
  image.height = 2;
  image.palette = {colours::black, colours::red};
  // One palette index per pixel, row by row: 3 x 2 = 6 entries, using both colours.
  image.pixels = {0, 1, 0, 1, 0, 1};
  const std::string out = path("sheet.png");
  const ToolRun r = run({"sheet", write("tiny.kzg", encodeBmp8(image)), "--png", out});
  ASSERT_EQ(r.status, EXIT_OK) << r.err;
  const auto png = readFile(out);
  ASSERT_TRUE(png.has_value());
  // The min() keeps the range inside a file shorter than 24 bytes; the comparison below then fails
  // instead of reading past the end.
  const std::vector<uint8_t> head(png->begin(), png->begin() + std::min<size_t>(png->size(), 24));
  // The 8 bytes of the PNG signature, then the header chunk: its length 13, its name, and width 3
  // and height 2 as four bytes each with the high byte first. That makes 8 + 4 + 4 + 4 + 4 = 24
  // bytes.
  const std::vector<uint8_t> expected = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n', 0, 0, 0, 13,
                                         'I', 'H', 'D', 'R', 0, 0, 0, 3, 0, 0, 0, 2};
  EXPECT_EQ(head, expected);
}

TEST_F(ToolTest, SheetFailuresGoToStderr) {
  // Plain text under the sheet's extension: the file can be read, so it is the decoding that must
  // fail.
  const std::string notBitmap = write("text.kzg", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '!', '!', '!', '!'});
  const struct {
    std::string file;
    std::string expected;
  } cases[] = {
      {path("missing.kzg"), "Could not open file!"},
      {notBitmap, "CANNOT_LOAD_DIB"},
  };
  for (const auto& c : cases) {
    const ToolRun r = run({"sheet", c.file, "--png", path("out.png")});
    EXPECT_EQ(r.status, EXIT_FAILED) << c.file;
    EXPECT_NE(r.err.find(c.expected), std::string::npos) << r.err;
    // A sheet that cannot be loaded must not leave an output file behind, not even an empty one.
    EXPECT_FALSE(fs::exists(path("out.png")));
  }
}

// "-" as an output is standard output; the outputs are the bytes a file would hold.
TEST_F(ToolTest, AnOutputNamedDashIsStandardOutput) {
  IndexedImage image;
  image.width = 2;
  image.height = 1;
  image.palette = {colours::black, colours::red};
  image.pixels = {0, 1};
  const std::string sheet = write("tiny.kzg", encodeBmp8(image));
  const ToolRun png = run({"sheet", sheet, "--png", "-"});
  ASSERT_EQ(png.status, EXIT_OK) << png.err;
  // Position 0 is the byte 0x89; the letters follow it.
  EXPECT_EQ(png.out.substr(1, 3), "PNG");
  // The dash must not have become a file of that name in the current folder.
  EXPECT_FALSE(fs::exists("-"));

  // A zero, a byte above 127 and a newline at the end are what text handling on the way would lose
  // or change.
  const std::vector<uint8_t> game = {'K', 'Z', 0, 1, 2, 250, '\n'};
  const std::string saved = write("game.kzs", game);
  const ToolRun encoded = run({"save", "encode", saved, "-"});
  ASSERT_EQ(encoded.status, EXIT_OK) << encoded.err;
  ASSERT_EQ(run({"save", "encode", saved, path("mail.txt")}).status, EXIT_OK);
  const auto mail = readFile(path("mail.txt"));
  ASSERT_TRUE(mail);
  // The same command is run once to each output and the two results must be equal. The strings are
  // built from iterators, so zero bytes count too.
  EXPECT_EQ(encoded.out, std::string(mail->begin(), mail->end()));
  // Decoding the mail text closes the circle: the original seven bytes must come back.
  const ToolRun decoded = run({"save", "decode", path("mail.txt"), "-"});
  ASSERT_EQ(decoded.status, EXIT_OK) << decoded.err;
  EXPECT_EQ(decoded.out, std::string(game.begin(), game.end()));
}

// `brx save show` runs the player's load: the stacks come out repaired, with the warning,
// and a load that stopped exits with 1.
TEST_F(ToolTest, SaveShowLoadsAsThePlayerDoes) {
  const std::string module = write("tiny.kzf", encodeModule(tinyModule()));
  Module m;
  // Built from the same content as the module file, so that the saved game fits the module it is
  // shown with.
  buildModel(tinyModule(), m);
  SavedGame game = captureSavedGame(m);
  game.units[2].posCol = 0;  // no cell: the load puts the unit on the nearest one
  const std::vector<uint8_t> bytes = encodeSavedGame(game);

  const ToolRun repaired = run({"save", "show", write("game.kzs", bytes), "--module", module, "--json"});
  EXPECT_EQ(repaired.status, EXIT_OK) << repaired.err;
  // The warning goes to the error stream although the status is EXIT_OK, which leaves standard
  // output as pure JSON.
  EXPECT_NE(repaired.err.find(STACK_REPAIR_TEXT), std::string::npos) << repaired.err;
  Json json;
  ASSERT_TRUE(JsonReader(repaired.out).read(json)) << repaired.out.substr(0, 400);
  EXPECT_EQ(json["stacksRepaired"].integer(), 1);
  // Item 1 is unit 2, the one whose column was set to 0 above.
  EXPECT_EQ(json["units"][1]["posCol"].integer(), 1);

  std::vector<uint8_t> otherDecks = bytes;
  // The last DECK_COUNT bytes of the players' part hold the deck sizes, so this is the first deck.
  // It now claims 2 cards where the module has 1.
  otherDecks[SAVED_HEADER_BYTES + SAVED_PLAYERS_BYTES - DECK_COUNT] = 2;
  const struct {
    std::vector<uint8_t> file;
    // The first file ends after 30 bytes, the second has its full length but the wrong deck size;
    // each stops the load with its own message.
    int message;
  } stopped[] = {{std::vector<uint8_t>(bytes.begin(), bytes.begin() + 30), MSG_READ_ERROR}, {otherDecks, MSG_CARD_COUNT_MISMATCH}};
  for (const auto& c : stopped) {
    const ToolRun r = run({"save", "show", write("stopped.kzs", c.file), "--module", module});
    EXPECT_EQ(r.status, EXIT_FAILED) << c.message;
    // The expected text is looked up by number, so a change of wording does not break the test.
    EXPECT_NE(r.err.find(playerMessageText(c.message)), std::string::npos) << r.err;
  }
}

// A FIFO would keep a read waiting for a writer for ever: every input is refused first.
TEST_F(ToolTest, InputsThatAreNotFilesAreRefusedWithoutWaiting) {
  const std::string fifo = path("pipe");
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0644), 0);
  const std::string module = write("tiny.kzf", encodeModule(tinyModule()));
  // The pipe takes each input place in turn, including the module beside a game or a script.
  // game.kzs is never written, and the error must still be about the pipe.
  const std::vector<std::vector<std::string>> commands = {
      {"module", "show", fifo},
      {"sheet", fifo, "--png", path("out.png")},
      {"save", "show", fifo, "--module", module},
      {"save", "show", path("game.kzs"), "--module", fifo},
      {"save", "encode", fifo, path("out.txt")},
      {"save", "decode", fifo, path("out.kzs")},
      {"record", "show", fifo},
      {"play", fifo},
      {"play", path("quit.play"), "--module", fifo},
  };
  // The last command needs a script that can be read, so that only its module is refused.
  std::ofstream(path("quit.play")) << "menu 32780\n";
  for (const auto& args : commands) {
    SCOPED_TRACE(args[0] + " " + args[1]);
    const ToolRun r = run(args);
    EXPECT_EQ(r.status, EXIT_FAILED);
    EXPECT_NE(r.err.find("pipe"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("is a pipe (FIFO), not a file"), std::string::npos) << r.err;
  }
  // Nor is a FIFO replaced by a file when it is named as the output.
  const ToolRun out = run({"save", "encode", module, fifo});
  EXPECT_EQ(out.status, EXIT_FAILED);
  // A refused output must leave the pipe itself in place.
  EXPECT_TRUE(fs::is_fifo(fifo));
}

TEST(Tool, UsageAndHelp) {
  const struct {
    std::vector<std::string> args;
    int status;
    // Help that was asked for goes to standard output; usage shown because of a mistake goes to
    // the error stream.
    bool usageOnStdout;
  } cases[] = {
      {{}, EXIT_USAGE, false},
      {{"help"}, EXIT_OK, true},
      {{"--help"}, EXIT_OK, true},
      {{"frobnicate"}, EXIT_USAGE, false},
      {{"module"}, EXIT_USAGE, false},
      {{"module", "eat"}, EXIT_USAGE, false},
      {{"module", "show"}, EXIT_USAGE, false},
      {{"module", "show", "a.kzf", "b.kzf"}, EXIT_USAGE, false},
      {{"module", "show", "a.kzf", "--xml"}, EXIT_USAGE, false},
      {{"sheet", "a.kzg"}, EXIT_USAGE, false},
      {{"sheet", "a.kzg", "--png"}, EXIT_USAGE, false},
      {{"help", "module", "show"}, EXIT_OK, true},
      {{"help", "module", "new"}, EXIT_OK, true},
      {{"help", "hexes", "report"}, EXIT_OK, true},
      {{"help", "units"}, EXIT_OK, true},
      {{"help", "units", "eat"}, EXIT_USAGE, false},
      {{"module", "show", "--help"}, EXIT_OK, true},
      {{"help", "nothing"}, EXIT_USAGE, false},
  };
  for (const auto& c : cases) {
    const ToolRun r = run(c.args);
    std::string line;
    for (const auto& a : c.args) line += a + " ";
    EXPECT_EQ(r.status, c.status) << line;
    const std::string& usage = c.usageOnStdout ? r.out : r.err;
    EXPECT_NE(usage.find("Usage: brx"), std::string::npos) << line << "\n" << usage;
  }
  const ToolRun version = run({"--version"});
  EXPECT_EQ(version.status, EXIT_OK);
  // rfind() with position 0 looks only at the start, so this asks whether the text begins with
  // "brx ".
  EXPECT_EQ(version.out.rfind("brx ", 0), 0u) << version.out;
  EXPECT_EQ(run({"--version", "x"}).status, EXIT_USAGE);
  // The list: one command a line with its description, every description in one column
  // that leaves room for it, wrapped to 80 columns.
  const ToolRun help = run({"help"});
  for (size_t at = 0, end; at < help.out.size(); at = end + 1) {
    // find() gives npos when the last line has no line end; min() turns that into the end of the
    // text.
    end = std::min(help.out.find('\n', at), help.out.size());
    EXPECT_LE(end - at, 80u) << help.out.substr(at, end - at);
  }
  size_t column = 0;
  for (const Command& c : commandTable()) {
    // The line break in front and the two blanks behind pin down the whole name, so a command is
    // not found inside a longer name or in another's description.
    const size_t at = help.out.find("\n  " + c.name() + "  ");
    ASSERT_NE(at, std::string::npos) << c.name();
    // at is the position of the line break, so the line itself starts one further on.
    const std::string line = help.out.substr(at + 1, help.out.find('\n', at + 1) - at - 1);
    // Only the first 24 characters, because a longer description is wrapped onto the next line.
    const size_t summary = line.find(std::string_view(c.summary).substr(0, 24));
    ASSERT_NE(summary, std::string::npos) << line;
    // The first command sets the column for the others. 0 can mean "not set yet", since each line
    // starts with two blanks and a name.
    if (column == 0) column = summary;
    EXPECT_EQ(summary, column) << line;
  }
  // A column of 23 at most leaves at least 80 - 23 = 57 characters for the description.
  EXPECT_LT(column, 24u);
  const ToolRun moduleNew = run({"help", "module", "new"});
  EXPECT_EQ(moduleNew.out.rfind("Usage: brx module new OUT.kzf --columns C", 0), 0u) << moduleNew.out;
  // The name of a group alone prints the usage of its commands, here both of them.
  const ToolRun units = run({"help", "units"});
  EXPECT_NE(units.out.find("Usage: brx units export"), std::string::npos) << units.out;
  EXPECT_NE(units.out.find("Usage: brx units import"), std::string::npos) << units.out;
}

}  // namespace
}  // namespace brx::tool

namespace brx::tool {
namespace {

// A file that cannot be read gives an empty text, so the failure shows up in the check that uses
// it.
std::string readText(const std::string& path) {
  const FileBytes bytes = readFile(path).value_or(FileBytes{});
  return {bytes.begin(), bytes.end()};
}

// One script goes through start-up, mouse, keyboard, a picture, a JSON dump and Quit. The checks
// then compare the run's log, the two files it wrote and the preferences it left behind.
TEST_F(ToolTest, PlayRunsThePlayerFromAScript) {
  const std::string module = write("tiny.kzf", encodeModule(tinyModule()));
  const std::string png = path("shot.png"), json = path("game.json"), home = path("home");
  std::ofstream(path("run.play")) << "# prompt 3: switch it off; prompt 9 follows in the same dialog\n"
                                     "dialog 156\n  check 1078 on\n  press 1\n  press 1\nend\n"
                                     "size 700 480\n"
                                     "move 175 25\n"
                                     "click 175 25 shift\n"
                                     "key Z\n"
                                     "png " + png + "\n"
                                     "json " + json + "\n"
                                     "answer no\n"
                                     "menu 32780\n";
  // The folder given with --home is still there after the run, which is how prefs.cfg can be read
  // at the end.
  const ToolRun r = run({"play", path("run.play"), "--module", module, "--home", home});
  EXPECT_EQ(r.status, 0) << r.err;
  // Start-up: prompt 3 (switched off by the script), the open dialog, the missing graphics
  // file (message 5), prompt 4 at the opening (no answer: Cancel by default).
  EXPECT_NE(r.out.find("dialog 156 \"Information\" opened"), std::string::npos) << r.out;
  // The module named on the command line is what answers the open dialog at start-up.
  EXPECT_NE(r.out.find("-> \"" + module + "\""), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("message box \"WARNING\": \"Cannot find Module Graphics file!"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("default: dialog 156 cancelled"), std::string::npos) << r.out;
  EXPECT_NE(r.out.find("dialog 102 "), std::string::npos) << r.out;
  // Nothing was recorded, so Quit asks nothing and the "no" stays unused.
  EXPECT_NE(r.out.find("unused answers: 0 dialogs, 1 message boxes"), std::string::npos) << r.out;
  EXPECT_EQ(readText(png).substr(1, 3), "PNG");
  Json game;
  ASSERT_TRUE(JsonReader(readText(json)).read(game)) << readText(json);
  EXPECT_EQ(game["unitCount"].number, 33);
  EXPECT_EQ(game["units"][0]["name"].text, "Caf\xC3\xA9 d\xE2\x80\x99Or  ");
  EXPECT_EQ(game["cells"][0]["stackHead"].number, 1);
  const Json& state = game["GameState"];
  EXPECT_EQ(state["selCol"].number, 1);  // (175, 25) is hex (1, 1)
  EXPECT_EQ(state["selRow"].number, 1);
  EXPECT_EQ(state["nameLabelFrozen"].number, 1);
  EXPECT_EQ(state["viewer"].number, 31);
  // What the window shows, for scripts that check labels and menus.
  const Json& window = game["window"];
  EXPECT_EQ(window["caption"].text, "tiny");
  // Finds a control or menu entry by its id, wherever it stands in the list. The return type is
  // spelled out because a plain auto would return a copy of the entry.
  auto find = [](const Json& list, int id) -> const Json& {
    for (const Json& item : list.items)
      if (item["id"].integer() == id) return item;
    static const Json missing;
    ADD_FAILURE() << "no id " << id;
    return missing;
  };
  EXPECT_EQ(find(window["controls"], ID_FORCEPOOL)["text"].text, "Reserves");
  EXPECT_EQ(find(window["controls"], ID_FORCEPOOL)["enabled"].kind, Json::Kind::Bool);
  EXPECT_EQ(find(window["controls"], ID_FORCEPOOL_LIST)["items"][0].text, "Reserves");
  // Hex (1, 1) is selected, and tinyModule() gives it no name.
  EXPECT_EQ(find(window["controls"], ID_HEX_NAME)["text"].text, "");
  const Json& deal = find(window["menu"], CMD_DEAL_CARD);
  EXPECT_FALSE(deal["text"].text.empty());
  EXPECT_EQ(deal["grayed"].number, 1);
  // Quit is looked at beside the grayed entry to show that the flag differs from entry to entry.
  EXPECT_EQ(find(window["menu"], CMD_QUIT)["grayed"].number, 0);
  // prefs.cfg in the given program folder now has prompt 3 off.
  const std::string prefs = readText(home + "/prefs.cfg");
  // An ASSERT, because a missing prefs.cfg reads as an empty text and the next line indexes into
  // it.
  ASSERT_EQ(prefs.size(), 512u);
  // The byte for prompt 3 is at 256 + 3 = 259, and 0 means off.
  EXPECT_EQ(prefs[256 + 3], 0);
}

TEST_F(ToolTest, PlayReportsScriptErrorsWithTheirLine) {
  std::ofstream(path("bad.play")) << "size 700 480\nclick 1\n";
  const ToolRun r = run({"play", path("bad.play")});
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("bad.play:2:"), std::string::npos) << r.err;
  EXPECT_EQ(run({"play"}).status, 2);
  std::ofstream(path("huge.play")) << "# fine\nspin 1 -2147483648\n";
  const ToolRun huge = run({"play", path("huge.play")});
  EXPECT_EQ(huge.status, 2);
  EXPECT_NE(huge.err.find("huge.play:2: 'spin': -2147483648 is out of range"), std::string::npos) << huge.err;
}

// The player's own failure is the run's: a module that is not there ends in "Load Error",
// exit 1, and the program folder the run made is gone again.
TEST_F(ToolTest, PlayEndsWithOneWhenThePlayerFailsAndLeavesNoFolder) {
  namespace fs = std::filesystem;
  // Collects the run folders of this process only, by the prefix and process id in their names, so
  // that other runs on the same machine do not disturb the comparison. The id is the test's own
  // because the tool runs inside it.
  auto brxFolders = [] {
    std::set<std::string> names;
    for (const auto& e : fs::directory_iterator(fs::temp_directory_path()))
      if (e.path().filename().string().rfind("brx-play-" + std::to_string(::getpid()) + "-", 0) == 0)
        names.insert(e.path().string());
    return names;
  };
  const std::set<std::string> before = brxFolders();
  std::ofstream(path("quit.play")) << "menu 32780\n";
  // This file exists, so the run gets as far as the player, which reports its own failure in a
  // message box on standard output.
  const std::string damaged = write("damaged.kzf", std::vector<uint8_t>{0xEE});
  const ToolRun r = run({"play", path("quit.play"), "--module", damaged});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.out.find("Load Error. Application Terminated"), std::string::npos) << r.out;
  // A module that is not there is reported on the error stream instead, with its path.
  const ToolRun missing = run({"play", path("quit.play"), "--module", path("missing.kzf")});
  EXPECT_EQ(missing.status, 1);
  EXPECT_NE(missing.err.find("missing.kzf: the module cannot be read"), std::string::npos) << missing.err;
  // Compared with the state before both runs, so a folder that was already there does not count
  // against them.
  EXPECT_EQ(brxFolders(), before);
}

// Two turns of a game through the player itself: the first player saves the set-up, the
// second loads it, fights a 1 BY 1 combat with a roll and rolls once more; the first
// player's record show and verify see it all, and a changed roll is caught.
TEST_F(ToolTest, ACombatTurnIsRecordedAndItsRollsVerified) {
  const std::string module = write("tiny.kzf", encodeModule(tinyModule()));
  const std::string first = path("first.kzs"), second = path("second.kzs");
  // Shared by both scripts: it answers the start-up prompts, then fixes the window size so that
  // the click positions below mean the same hexes in each run.
  const std::string startUp = "dialog 156\n  check 1078 on\n  press 1\n  press 1\nend\nsize 700 480\n";
  // Answers are queued ahead of need: the file line comes before the menu line that opens the file
  // dialog.
  std::ofstream(path("setup.play")) << startUp << "file " << first << "\nmenu " << CMD_SAVE_NORMAL << "\n";
  // Each player has a program folder, "a" and "b", so preferences and recordings stay apart as on
  // two machines.
  const ToolRun setup = run({"play", path("setup.play"), "--module", module, "--home", path("a")});
  ASSERT_EQ(setup.status, 0) << setup.err << setup.out;

  // The game is loaded from the menu: a --game on the command line finds its module by
  // itself, and the --module answer would then wait for the next file dialog.
  std::ofstream(path("turn.play"))
      << startUp << "file " << first << "\nmenu " << CMD_LOAD << "\n"
      // The top unit of hex (1, 1) into the forcepool, then combat: the rest attack it.
      << "click 175 25\npress " << stackSlotId(0) << "\ndblpress " << ID_FORCEPOOL << "\n"
      << "press " << ID_PHASE << "\n"
      << "click 175 25\ndblclick 175 25\ndblpress " << ID_ATTACK << "\n"
      << "press " << ID_FORCEPOOL << "\ndblpress " << ID_FORCEPOOL << "\ndblpress " << ID_DEFEND << "\n"
      << "dialog 132\n  press 2\nend\n"
      << "dialog 139\n  text 1043 \"Ha!\"\n  press 1\nend\n"
      << "press " << ID_RESOLVE << "\n"
      << "dialog 132\n  press 2\nend\n"
      << "dialog 139\n  esc\nend\n"
      << "press " << ID_DIE_ROLL << "\n"
      << "dialog 132\n  text 1043 \"Sealed\"\n  press 3\nend\n"
      << "dialog 136\n  text 1043 \"pw\"\n  press 1\nend\n"
      << "press " << ID_COMMENT << "\n"
      << "file " << second << "\nmenu " << CMD_SAVE_NORMAL << "\n";
  // In the script above, too, each dialog block stands before the press that opens its dialog,
  // because the block only says what to do once that dialog appears.
  const ToolRun turn = run({"play", path("turn.play"), "--module", module, "--home", path("b")});
  ASSERT_EQ(turn.status, 0) << turn.err << turn.out;
  EXPECT_NE(turn.out.find("dialog 139 \"Enter a Comment\" opened"), std::string::npos) << turn.out;

  // The second player's recording is read from the program folder of the run before, with the
  // password the script typed.
  const ToolRun show = run({"record", "show", path("b") + "/pb.tmp", "--password", "pw"});
  EXPECT_EQ(show.status, 0) << show.err;
  EXPECT_NE(show.out.find("CombatUnits"), std::string::npos) << show.out;
  EXPECT_NE(show.out.find(" vs. "), std::string::npos) << show.out;
  // The command prints a line break as the characters \r\n, so the expected text has doubled
  // backslashes.
  EXPECT_NE(show.out.find("\\r\\nHa!\""), std::string::npos) << show.out;
  EXPECT_NE(show.out.find("opened: \"Sealed\""), std::string::npos) << show.out;
  // The same recording without the password: the sealed words must not appear anywhere.
  const ToolRun scrambled = run({"record", "show", path("b") + "/pb.tmp"});
  EXPECT_EQ(scrambled.out.find("Sealed"), std::string::npos) << scrambled.out;

  const ToolRun verify = run({"verify", first, second, "--module", module});
  EXPECT_EQ(verify.status, 0) << verify.err << verify.out;
  // One roll comes from resolving the combat and one from the die roll button; both must be found
  // and match.
  EXPECT_NE(verify.out.find("2 rolls match, 0 do not, 0 cannot be read, 0 missing, 0 not checked."), std::string::npos) << verify.out;

  // One number of the first roll changed in the file.
  ASSERT_TRUE(readFile(second));
  std::vector<uint8_t> bytes = toVector(*readFile(second));
  const std::string prefix = "Die Roll: ";
  // The 10 is the length of "Die Roll: ", so at points to the first digit behind it. The digit
  // goes up by one and 6 becomes 1, which keeps it a possible roll: a 3 turns into a 4, and
  // nothing else in the file changes.
  const auto at = std::search(bytes.begin(), bytes.end(), prefix.begin(), prefix.end()) + 10;
  *at = static_cast<uint8_t>(*at == '6' ? '1' : *at + 1);
  const ToolRun changed = run({"verify", first, write("changed.kzs", bytes), "--module", module});
  EXPECT_EQ(changed.status, EXIT_FAILED) << changed.out;
  EXPECT_NE(changed.out.find("DOES NOT MATCH"), std::string::npos) << changed.out;
}

// A received move replayed from a script: inside the pause window's block a png pictures
// the main window under it and a json holds the game with the pause window's controls.
TEST_F(ToolTest, AReplayIsPicturedAndDumpedFromItsPauseWindow) {
  const std::string module = write("tiny.kzf", encodeModule(tinyModule()));
  const std::string first = path("first.kzs"), second = path("second.kzs");
  const std::string startUp = "dialog 156\n  check 1078 on\n  press 1\n  press 1\nend\nsize 700 480\n";
  std::ofstream(path("setup.play")) << startUp << "file " << first << "\nmenu " << CMD_SAVE_NORMAL << "\n";
  // Three runs follow one another with program folders "a", "b" and "c": the first saves the
  // set-up, the second makes a move on it, and the third replays that move.
  ASSERT_EQ(run({"play", path("setup.play"), "--module", module, "--home", path("a")}).status, 0);
  // The top unit of hex (1, 1) goes into the forcepool.
  std::ofstream(path("move.play")) << startUp << "file " << first << "\nmenu " << CMD_LOAD << "\n"
                                   << "click 175 25\npress " << stackSlotId(0) << "\ndblpress " << ID_FORCEPOOL << "\n"
                                   << "file " << second << "\nmenu " << CMD_SAVE_NORMAL << "\n";
  const ToolRun move = run({"play", path("move.play"), "--module", module, "--home", path("b")});
  ASSERT_EQ(move.status, 0) << move.err << move.out;

  const std::string lifted = path("lifted.png"), paused = path("paused.json");
  // The block for the pause window must come before the menu line that starts the replay. It ends
  // by pressing Stop, after the picture and the dump have been taken with the window open.
  std::ofstream(path("replay.play")) << startUp << "file " << second << "\nmenu " << CMD_LOAD << "\n"
                                     << "dialog " << DLG_REPLAY_CONTROLS << "\n  png " << lifted << "\n  json "
                                     << paused << "\n  press " << ID_REPLAY_STOP << "\nend\n"
                                     << "menu " << CMD_REPLAY_MOVE << "\n";
  const ToolRun replay = run({"play", path("replay.play"), "--module", module, "--home", path("c")});
  ASSERT_EQ(replay.status, 0) << replay.err << replay.out;
  EXPECT_NE(replay.out.find("dialog 168 \"Replay Controls\" opened"), std::string::npos) << replay.out;
  const std::string picture = readText(lifted);
  // Makes sure the 8 bytes from position 16 are there; substr() throws when it starts past the
  // end.
  ASSERT_GT(picture.size(), 24u);
  EXPECT_EQ(picture.substr(1, 3), "PNG");
  // The main window's 700 x 480 client, not the pause window's.
  EXPECT_EQ(picture.substr(16, 8), std::string("\0\0\x02\xbc\0\0\x01\xe0", 8));
  Json game;
  ASSERT_TRUE(JsonReader(readText(paused)).read(game)) << readText(paused);
  // Still 1, because the dump was made inside the block, before Stop was pressed.
  EXPECT_EQ(game["GameState"]["replayRunning"].number, 1);
  EXPECT_EQ(game["GameState"]["carriedHead"].number, 1);  // lifted, not yet put down
  // The window part of the dump describes the pause window, while the picture shows the main one.
  EXPECT_EQ(game["window"]["id"].number, DLG_REPLAY_CONTROLS);
  EXPECT_EQ(game["window"]["caption"].text, "Replay Controls");
  // Stopped at the first pause: the game is as it was before the replay.
  EXPECT_NE(replay.out.find("End of Replay"), std::string::npos) << replay.out;
}

}  // namespace
}  // namespace brx::tool
