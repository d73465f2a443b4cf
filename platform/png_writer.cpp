#include "platform/png_writer.h"

#include <png.h>

#include <csetjmp>

#include "platform/file_io.h"

namespace brx {

namespace {

void appendToVector(png_structp png, png_bytep data, size_t length) {
  auto* out = static_cast<std::vector<uint8_t>*>(png_get_io_ptr(png));
  out->insert(out->end(), data, data + length);
}

void flushNothing(png_structp) {}

[[noreturn]] void onError(png_structp png, png_const_charp) { png_longjmp(png, 1); }

void onWarning(png_structp, png_const_charp) {}

// Kept apart from anything with a destructor, which a longjmp out of libpng would skip.
bool encodeInto(png_structp png, png_infop info, const Surface& surface, std::vector<uint8_t>& out) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_write_fn(png, &out, appendToVector, flushNothing);
  const auto w = static_cast<png_uint_32>(surface.width()), h = static_cast<png_uint_32>(surface.height());
  png_set_IHDR(png, info, w, h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  // Rows as they are (no filter) at zlib's usual level: quick for the large pictures the
  // tool writes, and what the pictures written before libpng were.
  png_set_filter(png, PNG_FILTER_TYPE_BASE, PNG_FILTER_NONE);
  png_set_compression_level(png, 6);
  png_write_info(png, info);
  // The surface's 0xFFRRGGBB words are B, G, R, A in memory: written as R, G, B.
  png_set_bgr(png);
  png_set_filler(png, 0, PNG_FILLER_AFTER);
  for (int y = 0; y < surface.height(); ++y)
    png_write_row(png, reinterpret_cast<png_const_bytep>(surface.row(y)));
  png_write_end(png, nullptr);
  return true;
}

}  // namespace

std::vector<uint8_t> encodePng(const Surface& surface) {
  if (surface.empty()) return {};  // PNG has no empty image
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(surface.width()) * static_cast<size_t>(surface.height()) / 4 + 1024);
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, onError, onWarning);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  const bool ok = info && encodeInto(png, info, surface, out);
  png_destroy_write_struct(&png, &info);
  if (!ok) return {};
  return out;
}

bool writePng(const std::string& path, const Surface& surface) {
  const std::vector<uint8_t> bytes = encodePng(surface);
  return !bytes.empty() && replaceFile(path, bytes);
}

}  // namespace brx
