// Any bytes as a picture for the sheet import (PNG or BMP, as `brx sheet import` and the
// editor's Import Sheet Picture read it), onto the 216-colour cube: a picture that reads
// has the size its header declares and becomes a sheet of that size with indices inside
// the palette.
#include <cstddef>
#include <cstdint>

#include "common/dib.h"
#include "common/sheet_import.h"
#include "platform/png_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::span<const uint8_t> bytes(data, size);
  // The sheet the picture is for: the size a PNG declares when small, else a fixed one (a
  // larger declaration is then refused by its header, as a wrong size is).
  brx::Size sheet{64, 48};
  if (const auto declared = brx::pngDeclaredSize(bytes);
      declared && declared->first > 0 && declared->second > 0 && uint64_t{declared->first} * declared->second <= 65536)
    sheet = {static_cast<int>(declared->first), static_cast<int>(declared->second)};
  const brx::PictureReadResult read = brx::readPicture(bytes, sheet);
  if (!read.ok) {
    if (read.error.empty()) __builtin_trap();
    return 0;
  }
  if (read.picture.width() != sheet.width || read.picture.height() != sheet.height) __builtin_trap();
  const std::vector<brx::Colour> palette = brx::webPalette216();
  const brx::SheetImportResult imported = brx::importToPalette(read.picture, palette);
  if (imported.sheet.width != sheet.width || imported.sheet.height != sheet.height) __builtin_trap();
  for (const uint8_t index : imported.sheet.pixels)
    if (index >= palette.size()) __builtin_trap();
  return 0;
}
