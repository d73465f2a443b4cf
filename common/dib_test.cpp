/*
 * Builds .bmp files in memory from field-by-field descriptions, or reads fixtures from a test
 * folder, loads them through CDib and compares the decoded pixels one by one with hand-written or
 * reference surfaces. Damaged variants of one small valid picture check the refusals, the messages
 * that go with them and that the earlier picture is dropped. Drawing is held against
 * Surface::copyFrom on the same picture, and the 8-bit writer against both its byte layout and a
 * reload. Quantising is compared with worked distances and with a search through the whole
 * palette. The helpers share no mutable state, so each test stands alone.
 */
#include "common/dib.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "platform/file_io.h"
#include "platform/test_support/temp_folder.h"

namespace brx {
namespace {

using Boxes = std::vector<std::string_view>;
// The refusal tests compare whole lists, so both the number of texts and their order matter.
const Boxes CANNOT = {CANNOT_LOAD_DIB_TEXT};
const Boxes TOO_BIG = {DIB_TOO_BIG_TEXT, CANNOT_LOAD_DIB_TEXT};

// Without BRX_TEST_DATA the path is relative, so the fixtures are then found only from a working
// directory that holds testdata/bmp.
std::string testData(const std::string& name) {
  const char* root = std::getenv("BRX_TEST_DATA");
  return std::string(root ? root : "testdata") + "/bmp/" + name;
}

// Binary PPM as ImageMagick writes it (P6, maxval 255, single whitespace before the data).
Surface readPpm(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string magic;
  int w = 0, h = 0, maxval = 0;
  in >> magic >> w >> h >> maxval;
  // Takes exactly the one separator byte after maxval. Skipping whitespace here would also swallow
  // leading pixel bytes whose values happen to be 0x20 or 0x0A, and shift the rest of the picture.
  in.get();
  EXPECT_EQ(magic, "P6");
  EXPECT_EQ(maxval, 255);
  Surface s(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      uint8_t rgb[3] = {};
      in.read(reinterpret_cast<char*>(rgb), 3);
      s.setPixel(x, y, Colour::rgb(rgb[0], rgb[1], rgb[2]));
    }
  // Reading exactly the bytes present leaves the stream good, while a file too short by even one
  // byte sets the fail bit. Bytes left over after the last pixel go unnoticed.
  EXPECT_TRUE(in.good()) << path;
  return s;
}

// Low byte first, as BMP fields are stored. Bits above the sixteenth are dropped, which put32
// relies on when it passes the full value for its lower half. The vector must already reach past
// the field, since nothing here grows it.
void put16(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  v[at] = static_cast<uint8_t>(x);
  v[at + 1] = static_cast<uint8_t>(x >> 8);
}
void put32(std::vector<uint8_t>& v, size_t at, uint32_t x) {
  put16(v, at, x);
  put16(v, at + 2, x >> 16);
}

// A .bmp assembled field by field, for the forms and damages no tool writes on request.
struct BmpSpec {
  // Serves both as the size the header declares and as the room makeBmp reserves for it; 12
  // selects the short core layout with 16-bit dimensions.
  uint32_t headerSize = 40;
  int32_t width = 1;
  int32_t height = 1;
  uint16_t bits = 8;
  uint32_t compression = 0;
  // Written as given and not derived from the palette, so a header can claim 300 colours over a
  // table of 256.
  uint32_t coloursUsed = 0;
  std::vector<Colour> palette;
  std::vector<uint32_t> masks;  // after a 40-byte header, inside a longer one
  std::vector<uint8_t> data;    // the stored pixel bytes
  // Unset means the true start of the pixel data; a set value goes into the file unchanged, even 0
  // or one that points nowhere useful.
  std::optional<uint32_t> offBits;

  // The setters return the object itself so that calls chain. On a temporary BmpSpec the result
  // must be copied within the same expression, as the tests do, because the reference dies with
  // the temporary.
  BmpSpec& header(uint32_t v) {
    headerSize = v;
    return *this;
  }
  BmpSpec& size(int32_t w, int32_t h) {
    width = w;
    height = h;
    return *this;
  }
  BmpSpec& depth(uint16_t v) {
    bits = v;
    return *this;
  }
  BmpSpec& compress(uint32_t v) {
    compression = v;
    return *this;
  }
  BmpSpec& used(uint32_t v) {
    coloursUsed = v;
    return *this;
  }
  BmpSpec& colours(std::vector<Colour> v) {
    palette = std::move(v);
    return *this;
  }
  BmpSpec& bitMasks(std::vector<uint32_t> v) {
    masks = std::move(v);
    return *this;
  }
  BmpSpec& pixels(std::vector<uint8_t> v) {
    data = std::move(v);
    return *this;
  }
  BmpSpec& offset(uint32_t v) {
    offBits = v;
    return *this;
  }
};

// Lays out a 14-byte file header, the info header, masks, palette and pixel data, in that order.
// Fields are taken over without checks, since many tests need contradictory ones.
std::vector<uint8_t> makeBmp(const BmpSpec& s) {
  const bool core = s.headerSize == 12;
  // Masks take extra room only behind a 40-byte header. They are written from offset 54 in either
  // case, which is just past a 40-byte header (14 + 40) but inside a 108-byte one, whose end is at
  // 122.
  const size_t extraMasks = s.headerSize == 40 ? 4 * s.masks.size() : 0;
  const size_t entry = core ? 3 : 4;
  const size_t start = 14 + s.headerSize + extraMasks + entry * s.palette.size();
  std::vector<uint8_t> b = {'B', 'M'};
  // Resizing fills with zeros, so the reserved fields, the fourth byte of each palette entry and
  // the unused tail of a long header need no writes of their own.
  b.resize(start);
  put32(b, 10, s.offBits.value_or(static_cast<uint32_t>(start)));
  put32(b, 14, s.headerSize);
  if (core) {
    put16(b, 18, static_cast<uint32_t>(s.width));
    put16(b, 20, static_cast<uint32_t>(s.height));
    put16(b, 22, 1);
    put16(b, 24, s.bits);
  } else {
    // A negative size becomes its two's complement bit pattern, which is how the signed header
    // field stores it.
    put32(b, 18, static_cast<uint32_t>(s.width));
    put32(b, 22, static_cast<uint32_t>(s.height));
    put16(b, 26, 1);
    put16(b, 28, s.bits);
    put32(b, 30, s.compression);
    put32(b, 34, static_cast<uint32_t>(s.data.size()));
    put32(b, 46, s.coloursUsed);
    for (size_t i = 0; i < s.masks.size(); ++i) put32(b, 54 + 4 * i, s.masks[i]);
  }
  size_t at = 14 + s.headerSize + extraMasks;
  for (const Colour& c : s.palette) {
    b[at] = c.b;
    b[at + 1] = c.g;
    b[at + 2] = c.r;
    at += entry;
  }
  b.insert(b.end(), s.data.begin(), s.data.end());
  // Has to come after the pixel data is appended, because the field holds the size of the whole
  // file.
  put32(b, 2, static_cast<uint32_t>(b.size()));
  return b;
}

// Rows top-down.
Surface surfaceOf(const std::vector<std::vector<Colour>>& rows) {
  // The width comes from the first row, so there must be at least one row, and no row may be
  // longer than the first.
  Surface s(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()));
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x)
      s.setPixel(static_cast<int>(x), static_cast<int>(y), rows[y][x]);
  return s;
}

// Sizes are compared first so that the loops stay inside both surfaces. Whole 32-bit pixels are
// compared, including the byte above the colour. A failed ASSERT leaves only this helper; the
// calling test goes on with its next case.
void expectSame(const Surface& got, const Surface& want, const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (int y = 0; y < want.height(); ++y)
    for (int x = 0; x < want.width(); ++x)
      ASSERT_EQ(got.row(y)[x], want.row(y)[x]) << what << " at " << x << "," << y;
}

constexpr Colour R = colours::red, W = colours::white, K = colours::black;
constexpr Colour G{0, 255, 0}, B{0, 0, 255}, Y = colours::yellow;

TEST(DibFixtures, DecodesFilesOfOtherToolsLikeThemselves) {
  struct Case {
    const char* name;
    int bits;
    size_t paletteSize;
  } cases[] = {
      {"pal8", 8, 256},  {"pal8_rle8", 8, 256}, {"pal4", 4, 16},   {"mono1", 1, 2},
      {"core8", 8, 256}, {"core4", 4, 16},      {"rgb24", 24, 0},  {"rgb24_v5", 24, 0},
      {"rgb565", 16, 0}, {"rgb555", 16, 0},     {"argb32", 32, 0},
  };
  for (const Case& c : cases) {
    CDib dib;
    const DibLoadResult r = dib.load(testData(std::string(c.name) + ".bmp"));
    ASSERT_TRUE(r.ok) << c.name;
    EXPECT_TRUE(r.boxes.empty());
    EXPECT_EQ(dib.bitsPerPixel(), c.bits) << c.name;
    EXPECT_EQ(dib.palette().size(), c.paletteSize) << c.name;
    // Each .bmp has a .ppm of the same name beside it, holding the picture it must decode to.
    const Surface want = readPpm(testData(std::string(c.name) + ".ppm"));
    expectSame(dib.toSurface(), want, c.name);
    EXPECT_EQ(dib.pixel(3, 4), want.pixel(3, 4)) << c.name;
  }
}

TEST(Dib, HandMadeForms) {
  struct Case {
    const char* name;
    BmpSpec form;
    Surface want;
    size_t paletteSize;
  };
  // Red is entry 0, so pixels that an RLE delta jumps over, expected as index 0, show up as red in
  // the wanted pictures.
  const std::vector<Colour> rgbw = {R, G, B, W};
  // The data bytes start with the bottom row while the wanted surfaces are written top row first.
  // In the 1-bit case 0b10100000 gives B Y B at the bottom and 0b01000000 gives Y B Y above it. In
  // the 5-6-5 case the bytes 0x10, 0x84 form 0x8410, that is red 16, green 32 and blue 16; scaled
  // to eight bits they become 132, 130 and 132, green differing because it has 63 steps instead of
  // 31.
  const Case cases[] = {
      {"core header, 1 bit, 3-byte entries",
       BmpSpec().header(12).size(3, 2).depth(1).colours({Y, B}).pixels(
           {0b10100000, 0, 0, 0, 0b01000000, 0, 0, 0}),
       surfaceOf({{Y, B, Y}, {B, Y, B}}), 2},
      {"8 bits, two colours used, index past the palette",
       BmpSpec().size(3, 1).used(2).colours({R, G}).pixels({1, 0, 7, 0}), surfaceOf({{G, R, K}}), 2},
      {"no pixel offset: rows follow the palette",
       BmpSpec().size(2, 1).used(2).colours({R, G}).pixels({1, 0, 0, 0}).offset(0), surfaceOf({{G, R}}), 2},
      {"colour count past 256 is cut to 256",
       BmpSpec().used(300).colours(std::vector<Colour>(256, Y)).pixels({255, 0, 0, 0}), surfaceOf({{Y}}),
       256},
      {"RLE8: absolute run with padding, run, end of line, delta, end",
       BmpSpec().size(4, 3).compress(1).colours(rgbw).pixels(
           {0, 3, 3, 2, 3, 0, 1, 1, 0, 0,  // bottom row: W B W, then G; end of line
            0, 2, 1, 1,                    // move to (1, 2): the top row
            3, 1, 0, 1}),
       surfaceOf({{R, G, G, G}, {R, R, R, R}, {W, B, W, G}}), 4},
      {"RLE4: alternating run, absolute run, delta, cut at the right edge",
       BmpSpec().size(5, 2).depth(4).compress(2).colours(rgbw).pixels(
           {5, 0x12, 0, 0,                // bottom row: G B G B G
            0, 3, 0x31, 0x20,             // top row: W G B (absolute, padded)
            0, 2, 1, 0, 9, 0x33, 0, 1}),  // skip one, then W W from x = 4, cut
       surfaceOf({{W, G, B, R, W}, {G, B, G, B, G}}), 4},
      {"16 bits without masks: 5-5-5", BmpSpec().size(2, 1).depth(16).pixels({0x00, 0x7C, 0x1F, 0x00}),
       surfaceOf({{R, B}}), 0},
      {"16 bits, 5-6-5 masks after a 40-byte header",
       BmpSpec()
           .size(2, 1)
           .depth(16)
           .compress(3)
           .bitMasks({0xF800, 0x07E0, 0x001F})
           .pixels({0xE0, 0x07, 0x10, 0x84}),
       surfaceOf({{G, Colour::rgb(132, 130, 132)}}), 0},
      {"32 bits, masks in a 108-byte header",
       BmpSpec()
           .header(108)
           .size(1, 2)
           .depth(32)
           .compress(3)
           .bitMasks({0x000000FF, 0x0000FF00, 0x00FF0000})
           .pixels({0xFF, 0, 0, 0, 0, 0, 0xFF, 0}),
       surfaceOf({{B}, {R}}), 0},
      {"24 bits, colours used gives a palette that drawing ignores",
       BmpSpec().depth(24).used(1).colours({Y}).pixels({0xFF, 0, 0, 0}), surfaceOf({{B}}), 1},
  };
  for (const Case& c : cases) {
    CDib dib;
    const DibLoadResult r = dib.loadFromBytes(makeBmp(c.form));
    ASSERT_TRUE(r.ok) << c.name;
    EXPECT_EQ(dib.palette().size(), c.paletteSize) << c.name;
    expectSame(dib.toSurface(), c.want, c.name);
  }
}

TEST(Dib, RefusesDamagedAndUnsupportedFiles) {
  auto spec8 = [](int w, int h) {
    BmpSpec s = BmpSpec().size(w, h).colours({R, G});
    // Rows are padded to four bytes, so width 3 takes 4. The absolute height gives the upside-down
    // case a full set of pixel bytes, leaving the sign as its one oddity.
    s.data.assign(static_cast<size_t>((w + 3) / 4 * 4) * static_cast<size_t>(std::abs(h)), 0);
    return s;
  };
  // The change comes after the data was sized for 3 x 2 pixels. Setting the height to 3 therefore
  // asks for 12 bytes where 8 are stored.
  auto with = [&](auto change) {
    BmpSpec s = spec8(3, 2);
    change(s);
    return makeBmp(s);
  };
  std::vector<uint8_t> good = makeBmp(spec8(3, 2));
  std::vector<uint8_t> notBm = good;
  notBm[1] = 'X';
  std::vector<uint8_t> truncated = good;
  truncated.pop_back();
  // Thirty bytes hold the file header and just 16 of the 40 info header bytes.
  std::vector<uint8_t> shortHeader(good.begin(), good.begin() + 30);
  std::vector<uint8_t> offPastEnd = good;
  put32(offPastEnd, 10, static_cast<uint32_t>(good.size() + 1));
  std::vector<uint8_t> offInHeader = good;
  // The info header covers offsets 14 to 53, so 20 would have header fields read as pixels.
  put32(offInHeader, 10, 20);
  // A thousand bytes of runs that claim a quarter of a billion pixels.
  const std::vector<uint8_t> rleBomb = with([](BmpSpec& s) {
    s.size(16384, 16384).compress(1);
    s.data.assign(1024, 0);
  });
  std::vector<uint8_t> rleOffPastEnd = with([](BmpSpec& s) { s.compression = 1; });
  // So close to 2^32 that adding 16 or more in 32 bits wraps round to a small number; a bounds
  // check done that way would let the offset through.
  put32(rleOffPastEnd, 10, 0xFFFFFFF0u);

  // Negative dimensions bring both texts, while a zero dimension and the other refusals bring just
  // the second. The case of 8192 x 4097 is 33,562,624 pixels, one row above 2^25.
  const struct {
    const char* name;
    std::vector<uint8_t> bytes;
    Boxes boxes;
  } cases[] = {
      {"empty", {}, CANNOT},
      {"file header only", {good.begin(), good.begin() + 14}, CANNOT},
      {"not BM", notBm, CANNOT},
      {"header cut short", shortHeader, CANNOT},
      {"negative height", makeBmp(spec8(3, -2)), TOO_BIG},
      {"negative width", with([](BmpSpec& s) { s.width = -3; }), TOO_BIG},
      {"width 0", with([](BmpSpec& s) { s.width = 0; }), CANNOT},
      {"height 0", with([](BmpSpec& s) { s.height = 0; }), CANNOT},
      {"wider than 32767", with([](BmpSpec& s) { s.width = 32768; }), CANNOT},
      {"more pixels than memory allows", with([](BmpSpec& s) { s.size(20000, 20000); }), CANNOT},
      {"true colour over the memory limit", with([](BmpSpec& s) { s.size(9000, 8000).depth(24); }), CANNOT},
      {"RLE8 claiming 16384 x 16384", rleBomb, CANNOT},
      {"8 bits just over the limit", with([](BmpSpec& s) { s.size(8192, 4097).compress(1); }), CANNOT},
      {"64-byte header", with([](BmpSpec& s) { s.headerSize = 64; }), CANNOT},
      {"2 bits", with([](BmpSpec& s) { s.bits = 2; }), CANNOT},
      {"RLE4 on 8 bits", with([](BmpSpec& s) { s.compression = 2; }), CANNOT},
      {"bit fields on 24 bits", with([](BmpSpec& s) { s.depth(24).compress(3); }), CANNOT},
      {"JPEG inside", with([](BmpSpec& s) { s.compression = 4; }), CANNOT},
      {"bit fields on the core header", with([](BmpSpec& s) { s.header(12).depth(16); }), CANNOT},
      {"pixel rows cut short", truncated, CANNOT},
      {"a row more than the file holds", with([](BmpSpec& s) { s.height = 3; }), CANNOT},
      {"pixel offset past the end", offPastEnd, CANNOT},
      {"pixel offset inside the header", offInHeader, CANNOT},
      {"RLE pixel offset past the end", rleOffPastEnd, CANNOT},
  };
  for (const auto& c : cases) {
    CDib dib;
    // A valid picture goes in first, so the checks below prove that a refused load also discards
    // what was there and puts the size back to 1 x 1.
    ASSERT_TRUE(dib.loadFromBytes(good).ok);
    const DibLoadResult r = dib.loadFromBytes(c.bytes);
    EXPECT_FALSE(r.ok) << c.name;
    EXPECT_EQ(r.boxes, c.boxes) << c.name;
    EXPECT_FALSE(dib.hasPicture()) << c.name;
    EXPECT_EQ(dib.width(), 1);
    EXPECT_EQ(dib.height(), 1);
    Surface device(4, 4, W);
    EXPECT_FALSE(dib.draw(device, {0, 0, 4, 4}, {0, 0, 4, 4}));
    // The device started out white, so a draw that fails must have left it untouched.
    EXPECT_EQ(device.pixel(0, 0), W);
  }
}

// 6048 x 4675 makes 28,274,400 pixels, which must pass, whereas the 33,562,624 of the refusal test
// must not. The stream ends without a single run, so a picture with no stored pixels also counts
// as valid.
TEST(Dib, TheLargestModulesSheetIsWithinTheLimits) {
  // Compressed to a few runs so that the test stays small; its decoded size is what counts.
  BmpSpec s = BmpSpec().size(6048, 4675).colours({R, G}).compress(1);
  s.data = {0, 1};  // end of picture
  CDib dib;
  ASSERT_TRUE(dib.loadFromBytes(makeBmp(s)).ok);
  EXPECT_EQ(dib.width(), 6048);
  EXPECT_EQ(dib.toSurface().width(), 6048);
}

TEST(Dib, LoadsFromPathAndReportsAnUnopenableFileWithoutBoxes) {
  const brx::testing::TempFolder scratch("dib");
  const std::filesystem::path& dir = scratch.path();
  const std::string path = (dir / "sheet.kzg").string();
  // The rows are R G over G R, so reading them upside down would turn pixel (1, 0) from green into
  // red.
  const IndexedImage image{2, 2, {R, G}, {0, 1, 1, 0}};
  ASSERT_TRUE(replaceFile(path, encodeBmp8(image)));

  CDib dib;
  EXPECT_EQ(dib.width(), 1);
  ASSERT_TRUE(dib.load(path).ok);
  EXPECT_EQ(dib.pixel(1, 0), G);
  // The object still holds the sheet loaded above, and a file that cannot be opened must clear it
  // just as a damaged one does. The empty list is what tells the two failures apart.
  const DibLoadResult missing = dib.load((dir / "none.kzg").string());
  EXPECT_FALSE(missing.ok);
  EXPECT_TRUE(missing.boxes.empty());
  EXPECT_FALSE(dib.hasPicture());
}

// A sheet laid out as the editor makes it: index = a pattern of x and y.
IndexedImage patternSheet(int w, int h) {
  IndexedImage image{w, h, {}, {}};
  // Red equals the index, so no two entries share a colour and a wrong index cannot pass as the
  // right one.
  for (int i = 0; i < 256; ++i)
    image.palette.push_back(Colour::rgb(static_cast<uint8_t>(i), static_cast<uint8_t>(255 - i), 7));
  // The sum wraps at 256: x = 40, y = 0 gives 280, stored as 24. Both steps are odd, so values
  // repeat along a row or column only after 256 pixels, and a shift by a few pixels is noticed.
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) image.pixels.push_back(static_cast<uint8_t>(x * 7 + y * 13));
  return image;
}

TEST(Dib, SheetCopiesTakeTopDownRectangles) {
  // A width of 201 is stored as 204 bytes a row, so an error in the row padding would skew the
  // copied pixels.
  const IndexedImage image = patternSheet(201, 150);
  const std::vector<uint8_t> bytes = encodeBmp8(image);
  CDib dib;
  ASSERT_TRUE(dib.loadFromBytes(bytes).ok);
  EXPECT_EQ(dib.palette().size(), 256u);

  // Looks colours up in the source image and not in the decoded one, which keeps the expected
  // values independent of CDib.
  auto at = [&](int x, int y) { return image.palette[image.pixels[static_cast<size_t>(y * 201 + x)]]; };
  Surface device(40, 40, W);
  ASSERT_TRUE(dib.draw(device, Rect::fromSize(5, 6, 19, 16), {0, 102, 19, 118}));
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 19; ++x) ASSERT_EQ(device.pixel(5 + x, 6 + y), at(x, 102 + y)) << x << "," << y;
  // The copy covers columns 5 to 23 and rows 6 to 21. These two probes are the nearest pixels to
  // the left of its first row and to the right of its last.
  EXPECT_EQ(device.pixel(4, 6), W);
  EXPECT_EQ(device.pixel(24, 21), W);

  // The bottom sheet row is the first row stored in the file.
  const size_t firstStored = 14 + 40 + 4 * 256;
  // Right and bottom edges are exclusive, so this source is 30 pixels of row 149, the last of 150.
  dib.draw(device, {0, 0, 30, 1}, {10, 149, 40, 150});
  for (int x = 0; x < 30; ++x)
    ASSERT_EQ(device.pixel(x, 0), image.palette[bytes[firstStored + 10 + static_cast<size_t>(x)]]);
}

TEST(Dib, DrawsExactlyAsASurfaceCopy) {
  CDib indexed;
  ASSERT_TRUE(indexed.loadFromBytes(encodeBmp8(patternSheet(37, 29))).ok);
  CDib trueColour;
  ASSERT_TRUE(trueColour.load(testData("rgb24.bmp")).ok);
  // Destination first, then source, the order in which draw and copyFrom take them.
  const Rect pairs[][2] = {
      {{3, 4, 20, 14}, {5, 2, 22, 12}},      // same size
      {{-6, -3, 11, 7}, {0, 0, 17, 10}},     // off the device's top-left
      {{30, 30, 60, 60}, {20, 15, 50, 45}},  // past the picture and the device
      {{0, 0, 50, 45}, {2, 3, 15, 12}},      // enlarged
      {{1, 2, 9, 7}, {0, 0, 37, 29}},        // shrunk
      {{-10, 5, 45, 30}, {-4, -2, 40, 31}},  // stretched, source beyond every edge
      {{5, 5, 5, 20}, {0, 0, 3, 3}},         // empty destination
  };
  for (const CDib* dib : {&indexed, &trueColour}) {
    const Surface picture = dib->toSurface();
    for (const auto& p : pairs) {
      // Both devices start in the same colour, so a pixel painted outside the clipped area counts
      // as a difference too.
      Surface got(48, 40, Y), want(48, 40, Y);
      // True is expected even for the empty destination: the result tells whether a picture is
      // loaded, not whether pixels were drawn.
      ASSERT_TRUE(dib->draw(got, p[0], p[1]));
      want.copyFrom(picture, p[0], p[1]);
      expectSame(got, want, "draw");
    }
  }
}

TEST(EncodeBmp8, WritesTheSaveLayoutAndReadsBackWithRowPadding) {
  IndexedImage image{13, 5, webPalette216(), {}};
  for (int i = 0; i < 13 * 5; ++i) image.pixels.push_back(static_cast<uint8_t>(i * 3 % 216));
  const std::vector<uint8_t> b = encodeBmp8(image);
  // Assembles the bytes itself, low byte first, so the header is checked without the writer's or
  // the loader's own code.
  auto u32 = [&](size_t at) {
    return uint32_t{b[at]} | uint32_t{b[at + 1]} << 8 | uint32_t{b[at + 2]} << 16 | uint32_t{b[at + 3]} << 24;
  };
  // Thirteen pixels a row are padded to 16 bytes, and the field counts the padding.
  const uint32_t imageSize = 16 * 5;
  ASSERT_EQ(b.size(), 14 + 40 + 4 * 216 + imageSize);
  EXPECT_EQ(b[0], 'B');
  EXPECT_EQ(b[1], 'M');
  EXPECT_EQ(u32(2), b.size());
  EXPECT_EQ(u32(6), 0u);
  EXPECT_EQ(u32(10), 14 + 40 + 4 * 216u);
  EXPECT_EQ(u32(14), 40u);
  EXPECT_EQ(u32(18), 13u);
  EXPECT_EQ(u32(22), 5u);
  EXPECT_EQ(u32(26), 1u | 8u << 16);  // planes, bits
  EXPECT_EQ(u32(30), 0u);
  EXPECT_EQ(u32(34), imageSize);
  EXPECT_EQ(u32(38), 3780u);
  EXPECT_EQ(u32(42), 3780u);
  EXPECT_EQ(u32(46), 216u);
  EXPECT_EQ(u32(50), 0u);
  EXPECT_EQ(u32(54 + 4 * 215), 0x00FFFFFFu);  // B, G, R, 0
  // Looks at the first stored row, where bytes 13 to 15 are the padding.
  for (size_t pad = 13; pad < 16; ++pad) EXPECT_EQ(b[54 + 4 * 216 + pad], 0) << "row padding";

  CDib dib;
  ASSERT_TRUE(dib.loadFromBytes(b).ok);
  EXPECT_EQ(dib.width(), 13);
  EXPECT_EQ(dib.height(), 5);
  // The palette must come back with exactly its 216 entries, not filled up to 256.
  EXPECT_EQ(dib.palette(), image.palette);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 13; ++x)
      ASSERT_EQ(dib.pixel(x, y), image.palette[image.pixels[static_cast<size_t>(y * 13 + x)]]);
}

TEST(Palette, WebCubeAndNearestColour) {
  const std::vector<Colour> web = webPalette216();
  ASSERT_EQ(web.size(), 216u);
  EXPECT_EQ(web[0], K);
  EXPECT_EQ(web[36 * 1 + 6 * 2 + 3], Colour::rgb(51, 102, 153));
  EXPECT_EQ(web[215], W);

  // The second row is never written and is expected to come out as entry 0, black.
  Surface s(4, 2);
  s.setPixel(0, 0, Colour::rgb(204, 204, 204));
  s.setPixel(1, 0, Colour::rgb(250, 10, 60));  // nearest (255, 0, 51)
  s.setPixel(2, 0, Colour::rgb(1, 1, 1));
  s.setPixel(3, 0, Colour::rgb(26, 25, 128));  // nearest (51, 0, 153) by a hair over (0, 0, 153)
  // For (26, 25, 128) the squared distance to (51, 0, 153) is 3 x 625 = 1875, and to (0, 0, 153)
  // it is 676 + 625 + 625 = 1926. The first wins, which is index 36 + 3 = 39.
  const IndexedImage q = quantizeToPalette(s, web);
  EXPECT_EQ(q.width, 4);
  EXPECT_EQ(q.palette, web);
  const std::vector<uint8_t> want = {36 * 4 + 6 * 4 + 4, 36 * 5 + 1, 0, 36 * 1 + 3, 0, 0, 0, 0};
  EXPECT_EQ(q.pixels, want);

  // Equal distances go to the first entry, as do duplicates.
  const IndexedImage tie =
      quantizeToPalette(surfaceOf({{Colour::rgb(10, 0, 0), W}}), {Colour::rgb(20, 0, 0), K, W, W});
  // (10, 0, 0) lies at squared distance 100 from both entry 0 and entry 1 and takes 0; white
  // matches entries 2 and 3 exactly and takes 2.
  EXPECT_EQ(tie.pixels, (std::vector<uint8_t>{0, 2}));

  // Any palette, any colour: the same answer as trying every entry.
  uint32_t seed = 12345;
  // A generator with a fixed seed, so that a failure repeats on the next run. The state wraps at
  // 32 bits, and the shift keeps its upper 24 as a colour.
  auto next = [&] { return (seed = seed * 1103515245u + 12345u) >> 8 & 0xFFFFFF; };
  std::vector<Colour> odd;
  for (int i = 0; i < 37; ++i) odd.push_back(Colour::fromPixel(next()));
  // Entry 37 repeats entry 5, so it must never be chosen.
  odd.push_back(odd[5]);
  Surface noise(64, 32);
  for (int y = 0; y < 32; ++y)
    for (int x = 0; x < 64; ++x) noise.row(y)[x] = 0xFF000000u | next();
  const IndexedImage nq = quantizeToPalette(noise, odd);
  for (size_t i = 0; i < nq.pixels.size(); ++i) {
    const Colour c = Colour::fromPixel(noise.pixels()[i]);
    auto dist = [&](const Colour& e) {
      return (e.r - c.r) * (e.r - c.r) + (e.g - c.g) * (e.g - c.g) + (e.b - c.b) * (e.b - c.b);
    };
    // The strict comparison keeps the earlier entry on equal distances, the same rule the
    // quantiser has to follow.
    size_t best = 0;
    for (size_t k = 1; k < odd.size(); ++k)
      if (dist(odd[k]) < dist(odd[best])) best = k;
    ASSERT_EQ(nq.pixels[i], best) << i;
  }
}

}  // namespace
}  // namespace brx
