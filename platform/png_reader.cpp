/*
 * Decodes PNG bytes from memory into an opaque Surface through libpng's simplified API. Signature
 * and header come first, then the size limits, and only then is the Surface allocated and filled.
 * Each way out frees the png_image; a failure leaves the picture unset and gives the reason in
 * error.
 */
#include "platform/png_reader.h"

#include <png.h>

#include <cstring>

namespace brx {

bool looksLikePng(std::span<const uint8_t> bytes) {
  static constexpr uint8_t SIGNATURE[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  return bytes.size() >= 8 && std::memcmp(bytes.data(), SIGNATURE, 8) == 0;
}

PngReadResult decodePng(std::span<const uint8_t> bytes, uint64_t maxPixels) {
  PngReadResult result;
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  if (!looksLikePng(bytes) || !png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
    // After a failed signature test libpng was never called, so the zeroed image holds no message
    // and the fixed text is used.
    result.error = image.warning_or_error ? image.message : "not a PNG picture";
    png_image_free(&image);
    return result;
  }
  // The product needs 64 bits: 65536 x 65536 would wrap to 0 in 32 and pass the limit.
  if (image.width == 0 || image.height == 0 || static_cast<uint64_t>(image.width) * image.height > maxPixels ||
      image.width > 65535 || image.height > 65535) {
    result.error = "the picture is " + std::to_string(image.width) + " x " + std::to_string(image.height) +
                   " pixels, more than a sheet can hold";
    png_image_free(&image);
    return result;
  }
  // The surface's pixels are 0xAARRGGBB words: in memory B, G, R, A.
  image.format = PNG_FORMAT_BGRA;
  Surface picture(static_cast<int>(image.width), static_cast<int>(image.height));
  // One call fills the whole surface from row 0 with a stride of width * 4 bytes, which relies on
  // the rows lying back to back.
  if (!png_image_finish_read(&image, nullptr, picture.row(0), static_cast<png_int_32>(image.width * 4), nullptr)) {
    result.error = image.message;
    png_image_free(&image);
    return result;
  }
  for (int y = 0; y < picture.height(); ++y) {
    uint32_t* row = picture.row(y);
    for (int x = 0; x < picture.width(); ++x) {
      const uint32_t p = row[x];
      const uint32_t a = p >> 24;
      if (a == 255) continue;
      // Adding 127 rounds to the nearest value: black (c = 0) at a = 128 gives (32385 + 127) / 255
      // = 127, and a = 0 gives pure white, 255.
      auto over = [a](uint32_t c) { return (c * a + 255 * (255 - a) + 127) / 255; };
      row[x] = 0xFF000000u | over((p >> 16) & 0xFF) << 16 | over((p >> 8) & 0xFF) << 8 | over(p & 0xFF);
    }
  }
  png_image_free(&image);
  result.picture = std::move(picture);
  return result;
}

}  // namespace brx
