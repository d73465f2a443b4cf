/*
 * Reads PNG or BMP bytes into a surface and turns that surface into an 8-bit indexed sheet, either
 * on a given palette or on one made by libimagequant. Both ways end in importToPalette, which does
 * the matching and gathers the figures that describeImport prints, so the report describes the
 * very indices that were stored. Failures come back as error text beside an empty or unfinished
 * result. The preview scaling for dialogs stands apart from this path.
 */
#include "common/sheet_import.h"

#include <libimagequant.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <memory>

#include "common/palette_match.h"
#include "platform/png_reader.h"

namespace brx {

namespace {

constexpr size_t LARGEST_MOVES_KEPT = 20;

// One deleter for the three libimagequant handles, so that every early return in
// importWithNewPalette releases what was created before it.
struct LiqFree {
  void operator()(liq_attr* p) const { liq_attr_destroy(p); }
  void operator()(liq_image* p) const { liq_image_destroy(p); }
  void operator()(liq_result* p) const { liq_result_destroy(p); }
};

// Straight-line distance in RGB: from 204,204,204 to 255,255,204 the differences are 51, 51 and 0,
// which gives about 72.1.
double distance(Colour a, Colour b) {
  const int dr = a.r - b.r, dg = a.g - b.g, db = a.b - b.b;
  return std::sqrt(static_cast<double>(dr * dr + dg * dg + db * db));
}

}  // namespace

namespace {

// Starts at the highest byte and shifts down to the first: the bytes 40 01 (hex) give 0x140, which
// is 320. `count` may be at most 4, and the caller checks that the bytes exist.
uint32_t littleEndian(const uint8_t* p, int count) {
  uint32_t v = 0;
  for (int i = count - 1; i >= 0; --i) v = v << 8 | p[i];
  return v;
}

// The size a BMP's header declares (either header form; a top-down picture's negative
// height counts as its height).
std::optional<std::pair<uint32_t, uint32_t>> bmpDeclaredSize(std::span<const uint8_t> bytes) {
  // 26 bytes reach just past the last field read below, the four height bytes at offset 22.
  if (bytes.size() < 26 || bytes[0] != 'B' || bytes[1] != 'M') return std::nullopt;
  // A header length of 12 marks the old form, whose width and height are 16-bit fields; the longer
  // forms use 32 bits for each.
  if (littleEndian(bytes.data() + 14, 4) == 12) return std::pair{littleEndian(bytes.data() + 18, 2), littleEndian(bytes.data() + 20, 2)};
  const auto height = static_cast<int32_t>(littleEndian(bytes.data() + 22, 4));
  // Negating as unsigned gives 48 for a stored -48 and is also defined for the lowest 32-bit
  // value, which has no positive int counterpart.
  return std::pair{littleEndian(bytes.data() + 18, 4),
                   height < 0 ? 0u - static_cast<uint32_t>(height) : static_cast<uint32_t>(height)};
}

}  // namespace

PictureReadResult readPicture(std::span<const uint8_t> bytes, std::optional<Size> sheetSize) {
  PictureReadResult result;
  uint64_t maxPixels = MAX_IMPORT_PIXELS;
  if (sheetSize) {
    const auto declared = looksLikePng(bytes) ? pngDeclaredSize(bytes) : bmpDeclaredSize(bytes);
    // If no size can be read from the header, the picture goes on to the decoder, which then
    // decides whether it is acceptable.
    if (declared && (declared->first != static_cast<uint32_t>(sheetSize->width) ||
                     declared->second != static_cast<uint32_t>(sheetSize->height))) {
      result.error = "the picture is " + std::to_string(declared->first) + " x " + std::to_string(declared->second) +
                     " pixels; the module's sheet is " + std::to_string(sheetSize->width) + " x " +
                     std::to_string(sheetSize->height);
      return result;
    }
    // The decoder's limit becomes the sheet's own area where that is smaller: a 64 x 48 sheet
    // allows 3072 pixels. Negative sides count as 0 before the cast, which would otherwise make
    // them huge.
    maxPixels = std::min<uint64_t>(maxPixels, static_cast<uint64_t>(std::max(sheetSize->width, 0)) *
                                                  static_cast<uint64_t>(std::max(sheetSize->height, 0)));
  }
  if (looksLikePng(bytes)) {
    PngReadResult png = decodePng(bytes, maxPixels);
    if (!png.picture) {
      result.error = png.error;
      return result;
    }
    result.picture = std::move(*png.picture);
    result.ok = true;
    return result;
  }
  CDib dib;
  const DibLoadResult loaded = dib.loadFromBytes({bytes.begin(), bytes.end()});
  if (!loaded.ok) {
    result.error = "neither a PNG nor a BMP picture this program can read";
    return result;
  }
  result.picture = dib.toSurface();
  result.ok = true;
  return result;
}

// Works in two passes over the picture: the first assigns indices and collects the distinct
// colours, the second counts pixels of the colours that moved. With an empty palette the sheet
// keeps its size, every index is 0 and the figures stay 0.
SheetImportResult importToPalette(const Surface& picture, const std::vector<Colour>& palette) {
  SheetImportResult result;
  IndexedImage& sheet = result.sheet;
  sheet.width = picture.width();
  sheet.height = picture.height();
  // Indices are single bytes, so entries past the first 256 could not be addressed.
  sheet.palette.assign(palette.begin(), palette.begin() + static_cast<long>(std::min<size_t>(palette.size(), 256)));
  sheet.pixels.assign(static_cast<size_t>(sheet.width) * static_cast<size_t>(sheet.height), 0);
  if (sheet.palette.empty()) return result;

  // Each distinct colour is matched once, through a table over all 2^24 colours: 0 while
  // unseen, else SEEN | entry, and later the colour's place among the moves above that.
  // calloc leaves the pages untouched until a colour of the picture needs one.
  constexpr uint32_t SEEN = 0x100;
  // Bits 0 to 7 hold the palette entry, bit 8 is SEEN and bits 9 up hold the place in `moves`,
  // counted from 1. Entry 5 as the third move is 0x705: shifted right by 9 it gives 3, and its low
  // byte gives 5.
  constexpr int MOVE_SHIFT = 9;
  const PaletteMatcher matcher(sheet.palette);
  const std::unique_ptr<uint32_t, decltype(&std::free)> table(
      static_cast<uint32_t*>(std::calloc(size_t{1} << 24, sizeof(uint32_t))), &std::free);
  if (!table) return result;
  uint32_t* code = table.get();
  std::vector<uint32_t> distinct;
  uint8_t* out = sheet.pixels.data();
  // Pixels of one colour usually come in runs: the last answer is kept.
  uint32_t lastColour = 0xFFFFFFFFu;
  uint8_t lastIndex = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const uint32_t* row = picture.row(y);
    for (int x = 0; x < picture.width(); ++x, ++out) {
      // The top byte is dropped, so the colour fits the table, and the starting value of
      // lastColour can't equal any pixel.
      const uint32_t c = row[x] & 0xFFFFFF;
      if (c != lastColour) {
        uint32_t& entry = code[c];
        if (entry == 0) {
          // SEEN keeps a match to entry 0 apart from a colour not met yet, as both would otherwise
          // be 0.
          entry = SEEN | matcher.nearest(Colour::fromPixel(c));
          distinct.push_back(c);
        }
        lastColour = c;
        lastIndex = static_cast<uint8_t>(entry & 0xFF);
      }
      *out = lastIndex;
    }
  }

  result.colours = distinct.size();
  std::vector<ColourMove> moves;
  for (uint32_t c : distinct) {
    const Colour from = Colour::fromPixel(c), to = sheet.palette[code[c] & 0xFF];
    if (from == to) {
      ++result.exactColours;
      continue;
    }
    // The pixel count starts at 0 and is filled in by the second pass.
    moves.push_back({from, to, 0, distance(from, to)});
    // A picture of more than 8 million moved colours leaves the rest uncounted.
    if (moves.size() < (size_t{1} << (32 - MOVE_SHIFT))) code[c] |= static_cast<uint32_t>(moves.size()) << MOVE_SHIFT;
  }
  if (moves.empty()) return result;
  // One more pass counts the pixels of each moved colour.
  double total = 0;
  for (int y = 0; y < picture.height(); ++y) {
    const uint32_t* row = picture.row(y);
    for (int x = 0; x < picture.width(); ++x) {
      // 0 means the colour was exact or had no room for its place; neither adds to the counts.
      const uint32_t at = code[row[x] & 0xFFFFFF] >> MOVE_SHIFT;
      if (at == 0) continue;
      ColourMove& m = moves[at - 1];
      ++m.pixels;
      total += m.distance;
    }
  }
  for (const ColourMove& m : moves) result.movedPixels += m.pixels;
  // The divisor can't be 0 here: `moves` is not empty, and its first colour came from the picture
  // and always has a place in the table.
  result.meanMove = total / static_cast<double>(result.movedPixels);
  // Sorting has to wait until the counting is done, because the table refers to moves by their
  // position. Among equal distances the colour with more pixels comes first.
  std::sort(moves.begin(), moves.end(), [](const ColourMove& a, const ColourMove& b) {
    return a.distance != b.distance ? a.distance > b.distance : a.pixels > b.pixels;
  });
  result.largestMove = moves.front().distance;
  // Cut only after the totals are taken, so the mean and the moved pixels cover every counted move
  // and not just the listed ones.
  moves.resize(std::min(moves.size(), LARGEST_MOVES_KEPT));
  result.largestMoves = std::move(moves);
  return result;
}

std::vector<Colour> keptSheetColours() {
  return {colours::black, colours::white, colours::red, Colour{204, 204, 204}, Colour{255, 255, 204}};
}

// `error` is written on failure and never cleared, so callers that test it must pass an empty
// string.
SheetImportResult importWithNewPalette(const Surface& picture, const std::vector<Colour>& kept, std::string& error) {
  const size_t count = static_cast<size_t>(picture.width()) * static_cast<size_t>(picture.height());
  // The image handle reads from this buffer without taking it over; being declared earlier, the
  // buffer is destroyed after the handle.
  std::vector<liq_color> rgba(count);
  for (int y = 0; y < picture.height(); ++y) {
    const uint32_t* row = picture.row(y);
    liq_color* out = rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(picture.width());
    for (int x = 0; x < picture.width(); ++x) {
      const Colour c = Colour::fromPixel(row[x]);
      out[x] = {c.r, c.g, c.b, 255};
    }
  }
  std::unique_ptr<liq_attr, LiqFree> attr(liq_attr_create());
  if (!attr) {
    error = "the colour quantiser could not start";
    return {};
  }
  liq_set_max_colors(attr.get(), 256);
  // A minimum quality of 0 means no picture is turned down because 256 colours render it poorly.
  liq_set_quality(attr.get(), 0, 100);
  std::unique_ptr<liq_image, LiqFree> image(
      liq_image_create_rgba(attr.get(), rgba.data(), picture.width(), picture.height(), 0));
  if (!image) {
    error = "the colour quantiser refused the picture";
    return {};
  }
  for (const Colour& c : kept) liq_image_add_fixed_color(image.get(), {c.r, c.g, c.b, 255});
  liq_result* raw = nullptr;
  if (liq_image_quantize(image.get(), attr.get(), &raw) != LIQ_OK || !raw) {
    error = "the colour quantiser found no palette for the picture";
    return {};
  }
  std::unique_ptr<liq_result, LiqFree> quantized(raw);
  // The palette belongs to the result handle, so its entries are copied out while `quantized` is
  // alive.
  const liq_palette* made = liq_get_palette(quantized.get());
  std::vector<Colour> palette;
  for (unsigned i = 0; i < made->count; ++i) palette.push_back({made->entries[i].r, made->entries[i].g, made->entries[i].b});
  // The kept colours first, in their order, so that the sheet's own parts have fixed places.
  for (size_t k = 0; k < kept.size(); ++k) {
    // The search starts at place k so that kept colours already put in front are not moved again.
    // If the second kept colour is found at 7, entries 1 and 7 change places.
    const auto at = std::find(palette.begin() + static_cast<long>(k), palette.end(), kept[k]);
    if (at != palette.end()) std::iter_swap(palette.begin() + static_cast<long>(k), at);
  }
  // Mapped without dithering by our own nearest match, so that the same colour always
  // gets the same entry and the report tells the truth.
  return importToPalette(picture, palette);
}

Surface fittedPicture(const Surface& picture, Size box, double& scale) {
  scale = 1;
  if (picture.empty() || box.width < 1 || box.height < 1) return {};
  // The tighter side decides: 400 x 200 in a 100 x 100 box gives min(0.25, 0.5), so 100 x 50 is
  // shown. A very thin picture still gets one pixel across.
  scale = std::min(static_cast<double>(box.width) / picture.width(), static_cast<double>(box.height) / picture.height());
  Surface shown(std::max(1, static_cast<int>(picture.width() * scale)), std::max(1, static_cast<int>(picture.height() * scale)));
  for (int y = 0; y < shown.height(); ++y) {
    // Dividing by the scale can round up to one past the end, so the row is held to the last one,
    // as the column is below.
    const uint32_t* in = picture.row(std::min(picture.height() - 1, static_cast<int>(y / scale)));
    uint32_t* out = shown.row(y);
    for (int x = 0; x < shown.width(); ++x) out[x] = in[std::min(picture.width() - 1, static_cast<int>(x / scale))];
  }
  return shown;
}

std::string describeImport(const SheetImportResult& r) {
  char line[160];
  std::string text;
  std::snprintf(line, sizeof line, "%llu colours: %llu in the palette as they are, %llu moved to their nearest entry\n",
                static_cast<unsigned long long>(r.colours), static_cast<unsigned long long>(r.exactColours),
                static_cast<unsigned long long>(r.colours - r.exactColours));
  text += line;
  // With nothing moved, the average and the list would have nothing to say.
  if (r.movedPixels == 0) return text;
  std::snprintf(line, sizeof line, "%llu pixels moved, by %.1f on average and %.1f at most (RGB distance)\n",
                static_cast<unsigned long long>(r.movedPixels), r.meanMove, r.largestMove);
  text += line;
  for (const ColourMove& m : r.largestMoves) {
    std::snprintf(line, sizeof line, "  #%02X%02X%02X -> #%02X%02X%02X  %6.1f  %llu pixels\n", m.from.r, m.from.g, m.from.b,
                  m.to.r, m.to.g, m.to.b, m.distance, static_cast<unsigned long long>(m.pixels));
    text += line;
  }
  return text;
}

}  // namespace brx
