#include "platform/png_reader.h"

#include <png.h>

#include <algorithm>
#include <csetjmp>
#include <cstring>
#include <vector>

namespace brx {

namespace {

constexpr uint32_t LARGEST_SIDE = 65535;
// No ancillary chunk of ours needs more (an ICC profile is a few kilobytes); a text or
// palette chunk beyond it is skipped, whatever it declares.
constexpr png_alloc_size_t CHUNK_LIMIT = 1u << 20;
constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

uint32_t bigEndian32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Every chunk's declared length against the bytes that follow it, before libpng sees any:
// a chunk cannot hold more than the file, so nothing is allocated for what is not there.
bool chunksFitTheFile(std::span<const uint8_t> bytes) {
  size_t at = 8;
  while (at + 12 <= bytes.size()) {
    const uint64_t length = bigEndian32(bytes.data() + at);
    if (length > bytes.size() - at - 12) return false;
    if (std::memcmp(bytes.data() + at + 4, "IEND", 4) == 0) return true;
    at += 12 + static_cast<size_t>(length);
  }
  return at == bytes.size();  // ends between chunks: libpng says what is missing
}

struct Reading {
  std::span<const uint8_t> bytes;
  size_t at = 0;
  std::string error;
};

void readFromMemory(png_structp png, png_bytep out, size_t count) {
  auto* r = static_cast<Reading*>(png_get_io_ptr(png));
  if (count > r->bytes.size() - r->at) png_error(png, "the PNG file is cut short");
  std::memcpy(out, r->bytes.data() + r->at, count);
  r->at += count;
}

[[noreturn]] void onError(png_structp png, png_const_charp message) {
  static_cast<Reading*>(png_get_error_ptr(png))->error = message;
  png_longjmp(png, 1);
}

void onWarning(png_structp, png_const_charp) {}

// The picture's pixels as 0xFFRRGGBB, partly transparent ones laid over white.
void layOverWhite(Surface& picture) {
  for (int y = 0; y < picture.height(); ++y) {
    uint32_t* row = picture.row(y);
    for (int x = 0; x < picture.width(); ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a == 255) continue;
      auto over = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
      row[x] = 0xFF000000u | over((p >> 16) & 0xFF) << 16 | over((p >> 8) & 0xFF) << 8 | over(p & 0xFF);
    }
  }
}

// The decode itself, apart from the caller's objects: nothing with a destructor lives in a
// frame that longjmp leaves.
bool decodeInto(png_structp png, png_infop info, Reading& reading, uint64_t maxPixels, std::optional<Surface>& out,
                std::vector<png_bytep>& rows) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &reading, readFromMemory);
  png_set_user_limits(png, LARGEST_SIDE, LARGEST_SIDE);
  png_set_chunk_malloc_max(png, CHUNK_LIMIT);
  png_set_chunk_cache_max(png, 128);
  png_read_info(png, info);
  const uint32_t width = png_get_image_width(png, info), height = png_get_image_height(png, info);
  if (width == 0 || height == 0 || static_cast<uint64_t>(width) * height > maxPixels) {
    reading.error = "the picture is " + std::to_string(width) + " x " + std::to_string(height) +
                    " pixels, more than a sheet can hold";
    return false;
  }
  // Any depth and colour type to 8-bit B, G, R, A in memory: the surface's 0xAARRGGBB words.
  const int type = png_get_color_type(png, info);
  if (png_get_bit_depth(png, info) == 16) png_set_scale_16(png);
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
  png_set_expand(png);  // low-depth greys to 8 bits, tRNS to alpha
  png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
  png_set_bgr(png);
  png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * 4) {
    reading.error = "a PNG form this program cannot read";
    return false;
  }
  out.emplace(static_cast<int>(width), static_cast<int>(height));
  rows.resize(height);
  for (uint32_t y = 0; y < height; ++y) rows[y] = reinterpret_cast<png_bytep>(out->row(static_cast<int>(y)));
  png_read_image(png, rows.data());
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

bool looksLikePng(std::span<const uint8_t> bytes) {
  return bytes.size() >= 8 && std::memcmp(bytes.data(), SIGNATURE, 8) == 0;
}

std::optional<std::pair<uint32_t, uint32_t>> pngDeclaredSize(std::span<const uint8_t> bytes) {
  if (!looksLikePng(bytes) || bytes.size() < 24 || std::memcmp(bytes.data() + 12, "IHDR", 4) != 0) return std::nullopt;
  return std::pair{bigEndian32(bytes.data() + 16), bigEndian32(bytes.data() + 20)};
}

PngReadResult decodePng(std::span<const uint8_t> bytes, uint64_t maxPixels) {
  PngReadResult result;
  if (!looksLikePng(bytes)) {
    result.error = "not a PNG picture";
    return result;
  }
  if (!chunksFitTheFile(bytes)) {
    result.error = "the PNG file is damaged: a chunk declares more bytes than the file holds";
    return result;
  }
  Reading reading{bytes, 0, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &reading, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  std::optional<Surface> picture;
  std::vector<png_bytep> rows;
  const bool ok = info && decodeInto(png, info, reading, maxPixels, picture, rows);
  png_destroy_read_struct(&png, &info, nullptr);
  if (!ok) {
    result.error = reading.error.empty() ? "not a PNG picture" : reading.error;
    return result;
  }
  layOverWhite(*picture);
  result.picture = std::move(picture);
  return result;
}

}  // namespace brx
