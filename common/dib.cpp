/*
 * Reads a BMP from file bytes into one held picture, draws and samples it, and turns sheets into
 * 8-bit indexed images and back into BMP bytes. Loading checks the header, form, size, palette and
 * pixel range in that order, and only then allocates. Palette pictures stay as index bytes with
 * the bottom row first and are coloured through a 256-entry table while drawing; the 16-, 24- and
 * 32-bit ones are decoded at load into a surface with the top row first. Until a load succeeds the
 * object has no picture, and its accessors answer with fixed defaults.
 */
#include "common/dib.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <bit>
#include <cstring>
#include <new>
#include <optional>

#include "common/palette_match.h"
#include "platform/file_io.h"

namespace brx {

namespace {

// Limits on what a picture may claim before anything is allocated, counted in what the
// programs go on to hold: a palette picture's index bytes plus the 32-bit surface that
// drawing, the editor's working copy and the PNG conversion make of every picture. The
// largest module's sheet (6048 x 4675 pixels, 8 bits) needs 141 MB of it; a small RLE
// file claiming far more would otherwise cost seconds and gigabytes before anything shows.
constexpr int MAX_SIDE = 32767;
constexpr uint64_t SURFACE_BYTES_PER_PIXEL = 4;
// At 5 held bytes a pixel a palette picture may have 33,554,432 pixels; at 4 bytes a 16-, 24- or
// 32-bit one may have 41,943,040.
constexpr uint64_t MAX_HELD_BYTES = uint64_t{160} << 20;

constexpr size_t FILE_HEADER_SIZE = 14;
constexpr uint32_t CORE_HEADER_SIZE = 12;
constexpr uint32_t INFO_HEADER_SIZE = 40;
constexpr int PIXELS_PER_METRE = 3780;

enum Compression : uint32_t { BI_RGB = 0, BI_RLE8 = 1, BI_RLE4 = 2, BI_BITFIELDS = 3, BI_ALPHABITFIELDS = 6 };

// The numbers are put together byte by byte, so they may start at any offset in the file and the
// host's own byte order plays no part.
uint16_t get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
uint32_t get32(const uint8_t* p) {
  return uint32_t{p[0]} | (uint32_t{p[1]} << 8) | (uint32_t{p[2]} << 16) | (uint32_t{p[3]} << 24);
}
void put16(uint8_t* p, uint32_t v) {
  p[0] = static_cast<uint8_t>(v);
  p[1] = static_cast<uint8_t>(v >> 8);
}
void put32(uint8_t* p, uint32_t v) {
  put16(p, v);
  put16(p + 2, v >> 16);
}

// Bytes of one stored row, padded to 4 bytes.
uint64_t rowBytes(uint64_t width, uint32_t bits) { return (width * bits + 31) / 32 * 4; }

// One colour channel of a 16- or 32-bit pixel, scaled to 0..255. Narrow fields repeat
// their bits to fill the byte (5 bits v become v << 3 | v >> 2), as other readers do.
class Channel {
 public:
  // Finds the field from the lowest and highest set bits of the mask. A field of 8 bits or more is
  // shifted further so that its top 8 bits remain; a narrower one gets a table with one entry for
  // each value, at most 128 of them for 7 bits. A zero mask leaves the shift at 0 and makes the
  // channel read 0 for every pixel.
  explicit Channel(uint32_t mask) : mask_(mask) {
    if (mask == 0) return;
    shift_ = std::countr_zero(mask);
    const int bits = 32 - std::countl_zero(mask) - shift_;
    if (bits >= 8) {
      shift_ += bits - 8;
      return;
    }
    narrow_ = true;
    for (uint32_t v = 0; v < (1u << bits); ++v) {
      uint32_t out = 0;
      int have = 0;
      // Appends copies of v until at least 8 bits are there, then the surplus low bits are
      // dropped. For 5 bits and v = 22: 22, then 22 << 5 | 22 = 726 with 10 bits, and 726 >> 2 =
      // 181. The highest v thus gives 255 and 0 stays 0.
      for (; have < 8; have += bits) out = out << bits | v;
      widened_[v] = static_cast<uint8_t>(out >> (have - 8));
    }
  }
  uint32_t operator()(uint32_t pixel) const {
    const uint32_t v = (pixel & mask_) >> shift_;
    return narrow_ ? widened_[v] : v & 0xFF;
  }

 private:
  uint32_t mask_;
  int shift_ = 0;
  bool narrow_ = false;
  std::array<uint8_t, 128> widened_{};
};

// The fields of the different header sizes brought to one form. The defaults are what the 12-byte
// header implies for the fields it lacks: no compression and no colour count.
struct Header {
  uint32_t size = 0;
  int64_t width = 0;
  int64_t height = 0;
  uint32_t bits = 0;
  uint32_t compression = BI_RGB;
  uint32_t coloursUsed = 0;
  uint32_t masks[3] = {0, 0, 0};
  size_t paletteStart = 0;
  size_t entrySize = 4;
};

// Each bit depth is paired with the compressions the decoders below can read. It must pass before
// any decoding, since those decoders take the depth and compression as valid. The 16- and 32-bit
// forms need a header longer than the 12-byte one.
bool supportedForm(const Header& h) {
  switch (h.bits) {
    case 1:
      return h.compression == BI_RGB;
    case 4:
      return h.compression == BI_RGB || h.compression == BI_RLE4;
    case 8:
      return h.compression == BI_RGB || h.compression == BI_RLE8;
    case 16:
    case 32:
      return h.size != CORE_HEADER_SIZE &&
             (h.compression == BI_RGB || h.compression == BI_BITFIELDS || h.compression == BI_ALPHABITFIELDS);
    case 24:
      return h.compression == BI_RGB;
    default:
      return false;
  }
}

}  // namespace

namespace {
// Counts up from 0 before each use, so the first picture gets 1 and 0 is left to mean "no
// picture". A load that runs out of memory after making its Impl still uses up a number.
std::atomic<uint64_t> lastPictureSerial{0};
}  // namespace

struct CDib::Impl {
  // Tells this picture from every other one loaded in the run (see CDib::serial).
  uint64_t serial = ++lastPictureSerial;
  int width = 0;
  int height = 0;
  int bitsPerPixel = 0;
  std::vector<Colour> palette;

  // Palette-based pictures: one byte a pixel, rows bottom-up as in the file. An
  // uncompressed 8-bit picture keeps the file's bytes and indexes straight into them.
  bool indexed = false;
  // It has an entry for each possible index byte, so an index past a short palette reads black and
  // the drawing loops need no range check.
  std::array<uint32_t, 256> lut{};  // palette as surface pixels; black past its end
  FileBytes indices;
  size_t firstRow = 0;  // offset of the bottom stored row
  size_t stride = 0;

  // 16-, 24- and 32-bit pictures, decoded once, top row first.
  Surface colour;

  // Takes y counted from the top and turns it into the stored row: with height 10, y = 0 is stored
  // row 9. storedRow counts from the bottom instead, as the decoders do.
  const uint8_t* sheetRow(int y) const {
    return indices.data() + firstRow + static_cast<size_t>(height - 1 - y) * stride;
  }
  uint8_t* storedRow(int stored) { return indices.data() + firstRow + static_cast<size_t>(stored) * stride; }
  // Starts at the top row with a negative step, because each next row down lies earlier in memory.
  IndexRows rows() const { return {sheetRow(0), -static_cast<ptrdiff_t>(stride), width, height}; }

  void decodeRle(const uint8_t* data, size_t size, bool four);
  void expandBits(const uint8_t* data, size_t rowSize);
  void decodeTrueColour(const uint8_t* data, size_t rowSize, const Header& h);
};

// Runs of RLE8 or RLE4 into one index a pixel. Pixels the data skips or never reaches keep
// index 0; a run past the right edge is cut there.
void CDib::Impl::decodeRle(const uint8_t* data, size_t size, bool four) {
  const int w = width, h = height;
  int x = 0, y = 0;
  size_t p = 0;
  auto put = [&](uint8_t v) {
    if (x < w) storedRow(y)[x] = v;
    ++x;
  };
  // A lone last byte cannot form a pair and ends the decoding. Testing y here is enough to keep
  // writes inside the picture, since y changes only between pairs; a jump past the top row simply
  // ends the loop.
  while (p + 1 < size && y < h) {
    const uint8_t count = data[p], value = data[p + 1];
    p += 2;
    if (count > 0) {
      // Only the part of the run that fits is written, while x still moves by the whole count,
      // capped at the edge. With w = 10, x = 8 and count = 5, two pixels are written and x ends at
      // 10. In RLE4 the value's high and low halves alternate, high first.
      const int n = std::min<int>(count, std::max(0, w - x));
      for (int i = 0; i < n; ++i) put(four ? static_cast<uint8_t>(i & 1 ? value & 15 : value >> 4) : value);
      x = std::min(x + count - n, w);
    } else if (value == 0) {
      x = 0;
      ++y;
    } else if (value == 1) {
      return;
    } else if (value == 2) {
      if (p + 1 >= size) return;
      x = std::min(x + data[p], w);
      y += data[p + 1];
      p += 2;
    } else {
      // A literal stretch of 3 or more pixels. RLE4 packs two in a byte, so 5 pixels take 3 bytes.
      // If the data ends before the stretch does, none of it is written.
      const size_t bytes = four ? (value + 1u) / 2 : value;
      if (p + bytes > size) return;
      for (int i = 0; i < value; ++i) {
        const uint8_t b = data[p + (four ? i / 2 : i)];
        put(four ? static_cast<uint8_t>(i & 1 ? b & 15 : b >> 4) : b);
      }
      x = std::min(x, w);
      // Literal stretches are padded to an even length, so 3 bytes advance p by 4. Without this
      // the next pair would be read one byte off.
      p += (bytes + 1) & ~size_t{1};
    }
  }
}

// Spreads 1- and 4-bit rows to one index a byte. The leftmost pixel sits in the highest bits: at 4
// bits x = 0 shifts by 4 and x = 1 by 0; at 1 bit x = 0 shifts by 7. The input rows are padded,
// the output rows are not.
void CDib::Impl::expandBits(const uint8_t* data, size_t rowSize) {
  const int bits = bitsPerPixel;
  const int perByte = 8 / bits;
  const uint8_t mask = static_cast<uint8_t>((1 << bits) - 1);
  for (int r = 0; r < height; ++r) {
    const uint8_t* in = data + static_cast<size_t>(r) * rowSize;
    uint8_t* out = storedRow(r);
    for (int x = 0; x < width; ++x) {
      const int shift = 8 - bits * (x % perByte + 1);
      out[x] = static_cast<uint8_t>((in[x / perByte] >> shift) & mask);
    }
  }
}

// Turns the rows over, since the file's first row is the bottom one, and sets the top byte of each
// pixel to 0xFF whatever the file holds there.
void CDib::Impl::decodeTrueColour(const uint8_t* data, size_t rowSize, const Header& h) {
  colour = Surface(width, height);
  uint32_t masks[3] = {0x00FF0000, 0x0000FF00, 0x000000FF};
  // The header's masks count only when the compression names them. In a plain 40-byte-header file
  // the same bytes may be palette entries, which were read into h.masks all the same.
  if (h.compression != BI_RGB) {
    std::copy_n(h.masks, 3, masks);
  } else if (h.bits == 16) {
    masks[0] = 0x7C00;
    masks[1] = 0x03E0;
    masks[2] = 0x001F;
  }
  const Channel red(masks[0]), green(masks[1]), blue(masks[2]);
  for (int r = 0; r < height; ++r) {
    const uint8_t* in = data + static_cast<size_t>(r) * rowSize;
    uint32_t* out = colour.row(height - 1 - r);
    if (h.bits == 24) {
      for (int x = 0; x < width; ++x, in += 3)
        out[x] = 0xFF000000u | (uint32_t{in[2]} << 16) | (uint32_t{in[1]} << 8) | in[0];
      continue;
    }
    for (int x = 0; x < width; ++x) {
      const uint32_t px = h.bits == 16 ? get16(in + 2 * x) : get32(in + 4 * x);
      out[x] = 0xFF000000u | (red(px) << 16) | (green(px) << 8) | blue(px);
    }
  }
}

namespace {

DibLoadResult refused() { return {false, {CANNOT_LOAD_DIB_TEXT}}; }

}  // namespace

DibLoadResult CDib::load(const std::string& path) {
  // The old picture goes first, so a file that cannot be read also leaves the object empty.
  clear();
  std::optional<FileBytes> bytes;
  try {
    bytes = readFile(path);
  } catch (const std::bad_alloc&) {
    return refused();
  }
  if (!bytes) return {};
  return loadFromBytes(std::move(*bytes));
}

// Takes the bytes over: an uncompressed 8-bit picture keeps them as its index store, the other
// forms copy out what they need.
DibLoadResult CDib::loadFromBytes(FileBytes file) {
  clear();
  const size_t n = file.size();
  const uint8_t* b = file.data();
  // 18 bytes reach just past the header's size field, which is read next.
  if (n < FILE_HEADER_SIZE + 4 || b[0] != 'B' || b[1] != 'M') return refused();

  Header h;
  h.size = get32(b + 14);
  const uint8_t* info = b + FILE_HEADER_SIZE;
  size_t maskBytes = 0;
  if (h.size == CORE_HEADER_SIZE) {
    if (n < FILE_HEADER_SIZE + CORE_HEADER_SIZE) return refused();
    h.width = get16(info + 4);
    h.height = get16(info + 6);
    h.bits = get16(info + 10);
    // Palette entries after this header are blue, green, red without the fourth byte the longer
    // headers' entries have.
    h.entrySize = 3;
  } else if (h.size == 40 || h.size == 52 || h.size == 56 || h.size == 108 || h.size == 124) {
    if (n < FILE_HEADER_SIZE + h.size) return refused();
    h.width = static_cast<int32_t>(get32(info + 4));
    h.height = static_cast<int32_t>(get32(info + 8));
    h.bits = get16(info + 14);
    h.compression = get32(info + 16);
    h.coloursUsed = get32(info + 32);
    // The masks follow a 40-byte header and sit inside the longer ones.
    if (h.size == INFO_HEADER_SIZE && h.compression == BI_BITFIELDS) maskBytes = 12;
    if (h.size == INFO_HEADER_SIZE && h.compression == BI_ALPHABITFIELDS) maskBytes = 16;
    const size_t maskAt = FILE_HEADER_SIZE + INFO_HEADER_SIZE;
    // Only a 40-byte header can get here with too few bytes, as the longer ones already reach past
    // the masks. That matters only if the compression says masks follow.
    if (maskAt + 12 > n) {
      if (maskBytes > 0) return refused();
    } else {
      for (int i = 0; i < 3; ++i) h.masks[i] = get32(b + maskAt + 4 * i);
    }
  } else {
    return refused();
  }
  // A negative height is the BMP way to store the top row first; this reader does not take it and
  // answers with both texts.
  if (h.width < 0 || h.height < 0) return {false, {DIB_TOO_BIG_TEXT, CANNOT_LOAD_DIB_TEXT}};
  if (h.width == 0 || h.height == 0 || h.width > MAX_SIDE || h.height > MAX_SIDE) return refused();
  if (!supportedForm(h)) return refused();

  const bool indexed = h.bits <= 8;
  const uint64_t pixels = static_cast<uint64_t>(h.width) * static_cast<uint64_t>(h.height);
  if (pixels * ((indexed ? 1 : 0) + SURFACE_BYTES_PER_PIXEL) > MAX_HELD_BYTES) return refused();

  h.paletteStart = FILE_HEADER_SIZE + h.size + maskBytes;
  if (h.paletteStart > n) return refused();
  const uint32_t offBits = get32(b + 10);
  size_t pixelStart = 0;
  // The palette may run up to the pixels, or to the file's end when the header gives no pixel
  // offset.
  size_t paletteEnd = n;
  if (offBits != 0) {
    if (offBits < h.paletteStart || offBits > n) return refused();
    pixelStart = offBits;
    paletteEnd = offBits;
  }
  size_t colours = h.coloursUsed != 0 && h.size != CORE_HEADER_SIZE ? h.coloursUsed
                   : indexed                                        ? size_t{1} << h.bits
                                                                    : 0;
  // The claimed count is cut to 256 and to the entries that fit. An 8-bit picture with a 40-byte
  // header, no count and pixels at 118 gets (118 - 54) / 4 = 16 colours. The cut must come before
  // the next line, which places the pixels behind the palette and so stays within the file.
  colours = std::min({colours, size_t{256}, (paletteEnd - h.paletteStart) / h.entrySize});
  if (offBits == 0) pixelStart = h.paletteStart + colours * h.entrySize;

  const bool rle = h.compression == BI_RLE8 || h.compression == BI_RLE4;
  const uint64_t stride = rowBytes(static_cast<uint64_t>(h.width), h.bits);
  // RLE data has no length that follows from the picture's size, so decodeRle checks its own
  // bounds instead.
  if (!rle && stride * static_cast<uint64_t>(h.height) > n - pixelStart) return refused();

  try {
    auto d = std::make_shared<Impl>();
    d->width = static_cast<int>(h.width);
    d->height = static_cast<int>(h.height);
    d->bitsPerPixel = static_cast<int>(h.bits);
    d->indexed = indexed;
    d->palette.reserve(colours);
    d->lut.fill(colours::black.pixel());
    // The entries are read through b, so this must stay ahead of the branch that moves the file's
    // bytes away.
    for (size_t i = 0; i < colours; ++i) {
      const uint8_t* e = b + h.paletteStart + i * h.entrySize;
      d->palette.push_back(Colour::rgb(e[2], e[1], e[0]));
      d->lut[i] = d->palette.back().pixel();
    }
    if (!indexed) {
      d->decodeTrueColour(b + pixelStart, stride, h);
    } else if (h.bits == 8 && !rle) {
      d->firstRow = pixelStart;
      d->stride = stride;
      d->indices = std::move(file);
    } else {
      d->stride = static_cast<size_t>(h.width);
      d->indices.assign(pixels, 0);
      if (rle)
        d->decodeRle(b + pixelStart, n - pixelStart, h.compression == BI_RLE4);
      else
        d->expandBits(b + pixelStart, stride);
    }
    // Set last, so running out of memory midway leaves the object cleared instead of holding half
    // a picture.
    impl_ = std::move(d);
  } catch (const std::bad_alloc&) {
    return refused();
  }
  return {true, {}};
}

void CDib::clear() { impl_.reset(); }

bool CDib::hasPicture() const { return impl_ != nullptr; }
uint64_t CDib::serial() const { return impl_ ? impl_->serial : 0; }
// Without a picture width and height are 1, not 0, so a test for an empty object has to use
// hasPicture.
int CDib::width() const { return impl_ ? impl_->width : 1; }
int CDib::height() const { return impl_ ? impl_->height : 1; }
int CDib::bitsPerPixel() const { return impl_ ? impl_->bitsPerPixel : 0; }

// The reference points into the current picture; a later load or clear can end its life, so copy
// the colours to keep them.
const std::vector<Colour>& CDib::palette() const {
  static const std::vector<Colour> none;
  return impl_ ? impl_->palette : none;
}

Colour CDib::pixel(int x, int y) const {
  if (!impl_ || x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return colours::black;
  if (!impl_->indexed) return impl_->colour.pixel(x, y);
  return Colour::fromPixel(impl_->lut[impl_->sheetRow(y)[x]]);
}

// False means only that there is no picture. A draw that is clipped away entirely still returns
// true.
bool CDib::draw(Surface& device, const Rect& dst, const Rect& src) const {
  if (!impl_) return false;
  const Impl& d = *impl_;
  if (!d.indexed) {
    device.copyFrom(d.colour, dst, src);
    return true;
  }
  drawIndexed(device, dst, src, d.rows(), d.lut);
  return true;
}

bool CDib::indexed() const { return impl_ && impl_->indexed; }

// Outside the picture, or for one without indexes, this gives 0, which is also a valid index.
uint8_t CDib::index(int x, int y) const {
  if (!indexed() || x < 0 || y < 0 || x >= impl_->width || y >= impl_->height) return 0;
  return impl_->sheetRow(y)[x];
}

// Copies row by row to put the top row first and drop the padding, so pixel (x, y) is at y * width
// + x. The result is empty for a picture without indexes.
IndexedImage CDib::indexedImage() const {
  IndexedImage image;
  if (!indexed()) return image;
  const Impl& d = *impl_;
  image.width = d.width;
  image.height = d.height;
  image.palette = d.palette;
  image.pixels.resize(static_cast<size_t>(d.width) * static_cast<size_t>(d.height));
  for (int y = 0; y < d.height; ++y)
    std::memcpy(image.pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(d.width), d.sheetRow(y),
                static_cast<size_t>(d.width));
  return image;
}

std::array<uint32_t, 256> paletteLut(const std::vector<Colour>& palette) {
  std::array<uint32_t, 256> lut;
  lut.fill(colours::black.pixel());
  for (size_t i = 0; i < std::min<size_t>(palette.size(), lut.size()); ++i) lut[i] = palette[i].pixel();
  return lut;
}

void drawIndexed(Surface& device, const Rect& dst, const Rect& src, const IndexRows& rows,
                 const std::array<uint32_t, 256>& palette) {
  // The same clipping and stretching as Surface::copyFrom, reading through the palette.
  if (dst.empty() || src.empty()) return;
  const Rect clip = dst.intersected(device.bounds());
  if (clip.empty()) return;
  const uint32_t* lut = palette.data();
  const int dw = dst.width(), dh = dst.height(), sw = src.width(), sh = src.height();
  if (dw == sw && dh == sh) {
    // The part of src that lies inside the picture, moved to where it lands on the device. Device
    // pixels whose source would fall outside keep what they had.
    const Rect from =
        src.intersected({0, 0, rows.width, rows.height}).translated(dst.left - src.left, dst.top - src.top);
    const Rect to = from.intersected(clip);
    if (to.empty()) return;
    // Leads from a device position back to the picture: with src.left = 10 and dst.left = 100, dx
    // is -90 and device column 105 reads column 15.
    const int dx = src.left - dst.left, dy = src.top - dst.top;
    const int count = to.width();
    for (int y = to.top; y < to.bottom; ++y) {
      const uint8_t* in = rows.row(y + dy) + to.left + dx;
      uint32_t* out = device.row(y) + to.left;
      int i = 0;
      // Four lookups a step keep the loads of the palette independent of each other.
      for (; i + 4 <= count; i += 4) {
        const uint32_t a = lut[in[i]], b = lut[in[i + 1]], c = lut[in[i + 2]], e = lut[in[i + 3]];
        out[i] = a;
        out[i + 1] = b;
        out[i + 2] = c;
        out[i + 3] = e;
      }
      for (; i < count; ++i) out[i] = lut[in[i]];
    }
    return;
  }
  // Source columns are the same for every row, so they are worked out once. They are measured from
  // dst.left, not from the clip, so clipping does not shift the stretched picture.
  std::vector<int> columns(static_cast<size_t>(clip.width()));
  for (int x = clip.left; x < clip.right; ++x)
    columns[static_cast<size_t>(x - clip.left)] = src.left + stretchSource(x - dst.left, dw, sw);
  for (int y = clip.top; y < clip.bottom; ++y) {
    const int sy = src.top + stretchSource(y - dst.top, dh, sh);
    if (sy < 0 || sy >= rows.height) continue;
    const uint8_t* in = rows.row(sy);
    uint32_t* out = device.row(y) + clip.left;
    for (size_t i = 0; i < columns.size(); ++i) {
      const int sx = columns[i];
      if (sx >= 0 && sx < rows.width) out[i] = lut[in[sx]];
    }
  }
}

Surface CDib::toSurface() const {
  if (!impl_) return {};
  if (!impl_->indexed) return impl_->colour;
  Surface out(impl_->width, impl_->height);
  draw(out, out.bounds(), out.bounds());
  return out;
}

// Writes an uncompressed 8-bit BMP that loadFromBytes can read back within its size limits. The
// buffer starts as zeros, which supplies the row padding, each palette entry's fourth byte and
// index 0 for pixels the image lacks. A width of 5 gives rows of 8 bytes.
std::vector<uint8_t> encodeBmp8(const IndexedImage& image) {
  const int w = std::max(image.width, 0), h = std::max(image.height, 0);
  const size_t colours = std::min<size_t>(image.palette.size(), 256);
  const size_t stride = static_cast<size_t>(rowBytes(static_cast<uint64_t>(w), 8));
  const size_t imageSize = stride * static_cast<size_t>(h);
  const size_t offBits = FILE_HEADER_SIZE + INFO_HEADER_SIZE + 4 * colours;
  std::vector<uint8_t> out(offBits + imageSize, 0);
  uint8_t* p = out.data();
  p[0] = 'B';
  p[1] = 'M';
  put32(p + 2, static_cast<uint32_t>(out.size()));
  put32(p + 10, static_cast<uint32_t>(offBits));
  uint8_t* info = p + FILE_HEADER_SIZE;
  put32(info, INFO_HEADER_SIZE);
  put32(info + 4, static_cast<uint32_t>(w));
  put32(info + 8, static_cast<uint32_t>(h));
  put16(info + 12, 1);
  put16(info + 14, 8);
  put32(info + 16, BI_RGB);
  put32(info + 20, static_cast<uint32_t>(imageSize));
  put32(info + 24, PIXELS_PER_METRE);
  put32(info + 28, PIXELS_PER_METRE);
  put32(info + 32, static_cast<uint32_t>(colours));
  put32(info + 36, 0);
  uint8_t* entry = info + INFO_HEADER_SIZE;
  for (size_t i = 0; i < colours; ++i, entry += 4) {
    entry[0] = image.palette[i].b;
    entry[1] = image.palette[i].g;
    entry[2] = image.palette[i].r;
  }
  const size_t have = image.pixels.size();
  for (int y = 0; y < h; ++y) {
    const size_t from = static_cast<size_t>(y) * static_cast<size_t>(w);
    if (from >= have) break;
    const size_t count = std::min(static_cast<size_t>(w), have - from);
    std::memcpy(p + offBits + static_cast<size_t>(h - 1 - y) * stride, image.pixels.data() + from, count);
  }
  return out;
}

// Maps each pixel to its nearest entry among the first 256 palette colours, as an index is one
// byte. An empty palette gives an image of zeros and returns before a matcher is built.
IndexedImage quantizeToPalette(const Surface& surface, const std::vector<Colour>& palette) {
  IndexedImage image;
  image.width = surface.width();
  image.height = surface.height();
  image.palette.assign(palette.begin(),
                       palette.begin() + static_cast<ptrdiff_t>(std::min<size_t>(palette.size(), 256)));
  image.pixels.assign(static_cast<size_t>(image.width) * static_cast<size_t>(image.height), 0);
  if (image.palette.empty()) return image;

  const PaletteMatcher matcher(image.palette);
  auto nearest = [&](uint32_t px) { return matcher.nearest(Colour::fromPixel(px)); };

  // Painted sheets hold few distinct colours: remember recent answers.
  constexpr int CACHE_BITS = 16;
  struct Slot {
    uint32_t pixel = 0;  // 0 never matches: surface pixels carry 0xFF in the top byte
    uint8_t index = 0;
  };
  std::vector<Slot> cache(size_t{1} << CACHE_BITS);
  uint8_t* out = image.pixels.data();
  for (int y = 0; y < image.height; ++y) {
    const uint32_t* in = surface.row(y);
    for (int x = 0; x < image.width; ++x) {
      const uint32_t px = in[x] | 0xFF000000u;
      // The product wraps at 32 bits and its top 16 bits pick one of the 65,536 slots. Two colours
      // may share a slot; the full pixel is compared, so a clash costs a new search and never
      // gives a wrong index.
      Slot& slot = cache[(px * 2654435761u) >> (32 - CACHE_BITS)];
      if (slot.pixel != px) slot = {px, nearest(px)};
      *out++ = slot.index;
    }
  }
  return image;
}

// Blue changes fastest, so levels r, g, b stand at index 36r + 6g + b: the colour (51, 102, 255)
// has levels 1, 2, 5 and index 53.
std::vector<Colour> webPalette216() {
  static constexpr uint8_t levels[6] = {0, 51, 102, 153, 204, 255};
  std::vector<Colour> palette;
  palette.reserve(216);
  for (int r = 0; r < 6; ++r)
    for (int g = 0; g < 6; ++g)
      for (int b = 0; b < 6; ++b) palette.push_back(Colour::rgb(levels[r], levels[g], levels[b]));
  return palette;
}

}  // namespace brx
