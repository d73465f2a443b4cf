/*
 * Places a picture on the map area of an existing module sheet and leaves the image band above it
 * in use. A MapPlacement says where the picture goes: sheet position = offset + scale x picture
 * position on each axis, worked out from two hexes or from the area's size. importMapPicture then
 * resamples the picture, chooses the palette, matches the colours, draws the hex grid if asked and
 * remakes the overview, in that order, since each step uses what the one before it produced.
 */
#include "common/sheet_import_map.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "common/hex_geometry.h"

namespace brx {

namespace {

// Shows wherever the picture does not reach; keptSheetColours holds the same grey, so a made
// palette is asked to include it.
constexpr Colour SHEET_GROUND{204, 204, 204};
// A picture scaled by more than this either way is a mistaken click, not a map.
constexpr double SCALE_LIMIT = 64;

// For each sheet pixel along one axis of the map area, the picture pixels it averages:
// [first, first + count), count 0 off the picture. A shrunk picture gives every pixel the
// pixels whose centres lie under its footprint; an enlarged one its nearest pixel.
struct Span {
  int first = 0;
  int count = 0;
};
// Each axis is worked out once and then shared by all rows or columns. At scale 0.5 and offset 0,
// sheet pixel 0 covers picture positions 0 to 2 and gets {0, 2}; at scale 2, sheet pixels 0 and 1
// both get {0, 1}.
std::vector<Span> spans(int from, int length, double scale, double offset, int pictureLength) {
  std::vector<Span> out(static_cast<size_t>(std::max(length, 0)));
  for (int i = 0; i < length; ++i) {
    const double a = (from + i - offset) / scale, b = (from + i + 1 - offset) / scale;
    int first = static_cast<int>(std::ceil(a - 0.5)), last = static_cast<int>(std::ceil(b - 0.5));
    // The footprint holds no pixel centre, as happens when enlarging, so the pixel under its
    // middle is taken.
    if (last <= first) {
      first = static_cast<int>(std::floor((a + b) / 2));
      last = first + 1;
    }
    first = std::max(first, 0);
    last = std::min(last, pictureLength);
    // Off the picture the clamped ends cross: -3 to -1 becomes 0 to -1, and the count is held at
    // 0.
    out[static_cast<size_t>(i)] = {first, std::max(0, last - first)};
  }
  return out;
}

// The picture resampled to the map area's size.
Surface resampled(const Surface& picture, const Rect& area, const MapPlacement& p) {
  // The surface starts as ground, so pixels with an empty span can simply be skipped below.
  Surface out(area.width(), area.height(), SHEET_GROUND);
  const std::vector<Span> xs = spans(area.left, area.width(), p.scaleX, p.offsetX, picture.width());
  const std::vector<Span> ys = spans(area.top, area.height(), p.scaleY, p.offsetY, picture.height());
  std::vector<uint32_t> sums(static_cast<size_t>(area.width()) * 3);
  for (int y = 0; y < area.height(); ++y) {
    const Span sy = ys[static_cast<size_t>(y)];
    if (sy.count == 0) continue;
    uint32_t* row = out.row(y);
    // A single source row needs no running sums, and where one column is enough too, the pixel is
    // copied as it is.
    if (sy.count == 1) {
      const uint32_t* in = picture.row(sy.first);
      for (int x = 0; x < area.width(); ++x) {
        const Span sx = xs[static_cast<size_t>(x)];
        if (sx.count == 1) {
          row[x] = in[sx.first] | 0xFF000000u;
        } else if (sx.count > 1) {
          uint32_t r = 0, g = 0, b = 0;
          for (int k = 0; k < sx.count; ++k) {
            const uint32_t c = in[sx.first + k];
            r += (c >> 16) & 0xFF, g += (c >> 8) & 0xFF, b += c & 0xFF;
          }
          // Adding half the divisor rounds to the nearest value instead of down: a sum of 5 over 2
          // pixels gives (5 + 1) / 2 = 3.
          const uint32_t n = static_cast<uint32_t>(sx.count), h = n / 2;
          row[x] = 0xFF000000u | ((r + h) / n) << 16 | ((g + h) / n) << 8 | ((b + h) / n);
        }
      }
      continue;
    }
    // Three sums for each column, reused from row to row, so they must be cleared first. Source
    // rows are added one after another and divided once at the end.
    std::fill(sums.begin(), sums.end(), 0);
    for (int k = 0; k < sy.count; ++k) {
      const uint32_t* in = picture.row(sy.first + k);
      for (int x = 0; x < area.width(); ++x) {
        const Span sx = xs[static_cast<size_t>(x)];
        uint32_t* s = &sums[static_cast<size_t>(x) * 3];
        for (int j = 0; j < sx.count; ++j) {
          const uint32_t c = in[sx.first + j];
          s[0] += (c >> 16) & 0xFF, s[1] += (c >> 8) & 0xFF, s[2] += c & 0xFF;
        }
      }
    }
    for (int x = 0; x < area.width(); ++x) {
      const Span sx = xs[static_cast<size_t>(x)];
      if (sx.count == 0) continue;
      const uint32_t n = static_cast<uint32_t>(sx.count * sy.count), h = n / 2;
      const uint32_t* s = &sums[static_cast<size_t>(x) * 3];
      row[x] = 0xFF000000u | ((s[0] + h) / n) << 16 | ((s[1] + h) / n) << 8 | ((s[2] + h) / n);
    }
  }
  return out;
}

// The palette for the picture: every entry the image band uses stays at its index, the
// quantiser fills the free entries.
// The overview is made again from the new map, so its colours need no place of their own.
std::optional<std::vector<Colour>> paletteForPicture(const Surface& map, const EditableSheet& sheet, const SheetLayout& layout,
                                                     std::string& error) {
  // Marks the entries the band's pixels refer to. These may not change colour, because the band is
  // carried over to the new sheet; pixels under the overview are left out.
  std::vector<bool> used(256, false);
  const Rect overview{0, 0, layout.overviewWidth, layout.overviewHeight};
  for (int y = 0; y < std::min(layout.imageBandHeight, sheet.height()); ++y)
    for (int x = 0; x < sheet.width(); ++x)
      if (!overview.contains({x, y})) used[sheet.index(x, y)] = true;
  std::vector<Colour> palette = sheet.palette();
  // A shorter palette is filled up with black so that all 256 indices can be looked up and filled.
  palette.resize(256, colours::black);
  std::vector<Colour> kept = keptSheetColours();
  // The band's colours are also handed to the quantiser as fixed ones, so it does not spend new
  // entries on colours the sheet already has.
  for (int i = 0; i < 256; ++i)
    if (used[static_cast<size_t>(i)] && std::find(kept.begin(), kept.end(), palette[static_cast<size_t>(i)]) == kept.end())
      kept.push_back(palette[static_cast<size_t>(i)]);
  // Five drawing colours and up to 256 from the band can exceed what a palette holds; the last
  // ones are dropped.
  if (kept.size() > 256) kept.resize(256);
  // Only the palette of this result is used. Its indices follow the quantiser's order, so the
  // caller matches the map again to the palette returned here.
  const SheetImportResult made = importWithNewPalette(map, kept, error);
  // The call has no other sign of failure, which is why `error` must be empty on entry.
  if (!error.empty()) return std::nullopt;
  // The made palette's colours that are not kept go into the entries the band leaves free.
  size_t next = 0;
  // `next` only moves forward and passes over used entries, so nothing the band needs is
  // overwritten and no free entry is filled twice.
  for (const Colour& c : made.sheet.palette) {
    if (std::find(kept.begin(), kept.end(), c) != kept.end()) continue;
    while (next < 256 && used[next]) ++next;
    if (next == 256) break;
    palette[next++] = c;
  }
  // The kept colours the band does not hold yet (the grid's black, the ground grey).
  for (const Colour& c : kept) {
    bool present = false;
    // A free entry at or after `next` doesn't count even if it holds the colour, since a later
    // round may overwrite it.
    for (size_t i = 0; i < 256 && !present; ++i) present = (used[i] || i < next) && palette[i] == c;
    if (present) continue;
    while (next < 256 && used[next]) ++next;
    // The band can hold one colour under several indices, so the free entries may run out; colours
    // left over are then matched to their nearest entry.
    if (next == 256) break;
    palette[next++] = c;
  }
  return palette;
}

}  // namespace

Point sheetHexCentre(int mapTop, int column, int row) {
  const Rect box = sheetHexBox({column, row}, mapTop);
  return {box.left + HEX_BOX_SIZE / 2, box.top + HEX_BOX_SIZE / 2};
}

Rect mapArea(const SheetLayout& layout) {
  return {0, layout.imageBandHeight, layout.sheetWidth(), layout.sheetHeight()};
}

// Matches two hexes of the sheet with the points the user gave for them on the picture. It returns
// nothing and sets `error` if a hex is off the map or the points give no usable scale.
std::optional<MapPlacement> placementFromHexes(const SheetLayout& layout, const HexOnPicture& first,
                                               const HexOnPicture& second, std::string& error) {
  for (const HexOnPicture& h : {first, second})
    if (h.column < 1 || h.row < 1 || h.column > layout.columns || h.row > layout.rows) {
      error = "hex " + std::to_string(h.column) + "," + std::to_string(h.row) + " is not on the map";
      return std::nullopt;
    }
  const Point a = sheetHexCentre(layout.mapTop, first.column, first.row);
  const Point b = sheetHexCentre(layout.mapTop, second.column, second.row);
  const double sheetDx = b.x - a.x, sheetDy = b.y - a.y;
  const double pictureDx = second.x - first.x, pictureDy = second.y - first.y;
  std::optional<double> sx, sy;
  // An axis counts only if the hexes differ on the sheet and lie at least one pixel apart on the
  // picture; less would divide by zero or blow up a tiny error in the click.
  if (sheetDx != 0 && std::abs(pictureDx) >= 1) sx = sheetDx / pictureDx;
  if (sheetDy != 0 && std::abs(pictureDy) >= 1) sy = sheetDy / pictureDy;
  if (!sx && !sy) {
    error = "the two hexes must lie apart, on the map and on the picture";
    return std::nullopt;
  }
  MapPlacement p;
  p.scaleX = sx.value_or(*sy);
  p.scaleY = sy.value_or(*sx);
  // A negative scale would mean a mirrored picture, which the resampling does not handle.
  if (p.scaleX <= 0 || p.scaleY <= 0) {
    error = "the two hexes lie the other way round on the picture than on the map";
    return std::nullopt;
  }
  if (p.scaleX > SCALE_LIMIT || p.scaleY > SCALE_LIMIT || p.scaleX < 1 / SCALE_LIMIT || p.scaleY < 1 / SCALE_LIMIT) {
    error = "the two hexes would scale the picture more than 64 times";
    return std::nullopt;
  }
  // Pixel centres: picture pixel x covers [x, x + 1), sheet pixel X likewise.
  p.offsetX = a.x + 0.5 - (first.x + 0.5) * p.scaleX;
  // Makes the first hex's centre land exactly. For sheet centre 100, picture point 50 and scale 2
  // the offset is 100.5 - 101 = -0.5, and 50.5 x 2 - 0.5 is 100.5 again.
  p.offsetY = a.y + 0.5 - (first.y + 0.5) * p.scaleY;
  return p;
}

// Each axis is scaled by itself, so the picture fills the area even if its proportions change: 400
// pixels across an 800 pixel area gives scaleX 2.
MapPlacement placementToFill(const SheetLayout& layout, Size picture) {
  const Rect area = mapArea(layout);
  MapPlacement p;
  p.scaleX = picture.width > 0 ? static_cast<double>(area.width()) / picture.width : 1;
  p.scaleY = picture.height > 0 ? static_cast<double>(area.height()) / picture.height : 1;
  p.offsetX = area.left;
  p.offsetY = area.top;
  return p;
}

MapImportResult importMapPicture(const Surface& picture, const EditableSheet& sheet, const SheetLayout& layout,
                                 const MapImportOptions& options) {
  MapImportResult result;
  // Clipped to the real sheet, which may be smaller than the layout says; the sizes below all come
  // from this clipped area.
  const Rect area = mapArea(layout).intersected(sheet.bounds());
  if (sheet.empty() || area.empty() || picture.empty()) {
    result.error = "there is no map area to put the picture in";
    return result;
  }
  const Surface map = resampled(picture, area, options.placement);

  std::vector<Colour> palette = sheet.palette();
  if (options.palette == MapPalette::MadeForPicture) {
    const std::optional<std::vector<Colour>> made = paletteForPicture(map, sheet, layout, result.error);
    if (!made) return result;
    // If the made palette turns out equal to the old one, the sheet is simply copied below.
    result.paletteChanged = *made != sheet.palette();
    palette = *made;
  }
  result.colours = importToPalette(map, palette);

  EditableSheet out = result.paletteChanged ? EditableSheet(sheet.width(), sheet.height(), palette) : sheet;
  // A sheet with a new palette starts blank, so the band is copied over; everything from area.top
  // down is replaced by the picture.
  if (result.paletteChanged) out.paste(sheet.copyRect(Rect{0, 0, sheet.width(), area.top}), {0, 0});
  IndexedImage& indices = result.colours.sheet;
  EditableSheet placed(area.width(), area.height(), palette);
  for (int y = 0; y < area.height(); ++y)
    for (int x = 0; x < area.width(); ++x)
      placed.setIndex(x, y, indices.pixels[static_cast<size_t>(y) * static_cast<size_t>(area.width()) + static_cast<size_t>(x)]);
  // Frees the index copy, as the result keeps only the colour figures and the finished sheet.
  indices = {};
  out.paste(placed, {area.left, area.top});

  if (options.gridColour) {
    // Matched against the final palette, so the grid gets the nearest colour it has, which need
    // not be the exact one asked for.
    const uint8_t ring = out.nearestIndex(*options.gridColour);
    std::vector<Point> border;
    // The border's shape is the same in every hex, so its points are collected once and then
    // shifted to each hex box.
    for (int j = 0; j < HEX_BOX_SIZE; ++j)
      for (int i = 0; i < HEX_BOX_SIZE; ++i)
        if (onHexBorder(i, j)) border.push_back({i, j});
    for (int r = 1; r <= layout.rows; ++r)
      for (int c = 1; c <= layout.columns; ++c) {
        const Rect box = sheetHexBox({c, r}, layout.mapTop);
        for (const Point& d : border) out.setIndex(box.left + d.x, box.top + d.y, ring);
      }
  }
  // Has to come after the picture and the grid, as the overview is drawn from the finished map.
  makeOverview(out, layout);
  result.sheet = std::move(out);
  result.ok = true;
  return result;
}

std::string describeMapImport(const MapImportResult& result) {
  char line[200];
  std::snprintf(line, sizeof line, "Map picture placed: %llu colours, the largest colour change %.1f (RGB distance)%s.",
                static_cast<unsigned long long>(result.colours.colours), result.colours.largestMove,
                result.paletteChanged ? ", on a palette made for the picture" : "");
  return line;
}

}  // namespace brx
