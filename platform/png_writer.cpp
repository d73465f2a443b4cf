/*
 * Builds a PNG in memory and can save it to disk. The pixels are flattened into filter-prefixed
 * RGB rows, compressed as one zlib stream and wrapped in the chunks IHDR, IDAT and IEND, in that
 * order. An empty vector means there was nothing to encode or compression failed, and writePng
 * then leaves the disk alone.
 */
#include "platform/png_writer.h"

#include <zlib.h>

#include <array>
#include <cstring>

#include "platform/file_io.h"

namespace brx {

namespace {

// PNG numbers are big-endian, whatever the machine's order: 258 becomes 0, 0, 1, 2.
void put32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The length counts the data alone, while the CRC covers type and data; start is therefore taken
// after the length is written. A chunk without data still takes 12 bytes.
void chunk(std::vector<uint8_t>& out, const char type[4], const std::vector<uint8_t>& data) {
  put32(out, static_cast<uint32_t>(data.size()));
  const size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  const uLong crc = crc32(0L, out.data() + start, static_cast<uInt>(out.size() - start));
  put32(out, static_cast<uint32_t>(crc));
}

}  // namespace

std::vector<uint8_t> encodePng(const Surface& surface) {
  const int w = surface.width(), h = surface.height();
  if (surface.empty()) return {};  // PNG has no empty image
  std::vector<uint8_t> raw;
  // One filter byte plus three colour bytes per pixel in each row: a 2 x 2 surface needs 2 * (1 +
  // 6) = 14 bytes.
  raw.reserve(static_cast<size_t>(h) * (1 + 3 * static_cast<size_t>(w)));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);  // no filter
    const uint32_t* row = surface.row(y);
    for (int x = 0; x < w; ++x) {
      // The top byte of the pixel word is dropped, so alpha never reaches the file.
      raw.push_back(static_cast<uint8_t>(row[x] >> 16));
      raw.push_back(static_cast<uint8_t>(row[x] >> 8));
      raw.push_back(static_cast<uint8_t>(row[x]));
    }
  }
  // packedSize goes in as the buffer's capacity and comes back as the bytes used, hence the resize
  // after compress2.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<uint8_t> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 6) != Z_OK)
    return {};
  packed.resize(packedSize);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<uint8_t> header;
  put32(header, static_cast<uint32_t>(w));
  put32(header, static_cast<uint32_t>(h));
  header.insert(header.end(), {8, 2, 0, 0, 0});  // 8-bit, RGB, deflate, no filter, no interlace
  chunk(out, "IHDR", header);
  chunk(out, "IDAT", packed);
  chunk(out, "IEND", {});
  return out;
}

bool writePng(const std::string& path, const Surface& surface) {
  const std::vector<uint8_t> bytes = encodePng(surface);
  return !bytes.empty() && replaceFile(path, bytes);
}

}  // namespace brx
