// The module layout of versions before the current one: 120-byte blocks, no terrain kept,
// one name a hex and 20-byte unit records.
#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

#include "common/byte_codec.h"
#include "common/module_file_reading.h"

namespace brx::module_reading {

namespace {

// Block sizes and thresholds the files were written with: changing any of them makes
// existing modules unreadable.
constexpr size_t LEGACY_BLOCK = 120;
constexpr size_t LEGACY_STREAM_START = 57;
constexpr int LEGACY_FORCEPOOLS = 18;
constexpr size_t LEGACY_AFTER_FORCEPOOL_NAME = 106;
constexpr size_t LEGACY_AFTER_TERRAIN = 118;
constexpr size_t LEGACY_BEFORE_NAMES = 103;
constexpr size_t LEGACY_AFTER_HEX_NAME = 102;
constexpr size_t LEGACY_BEFORE_UNITS = 99;
constexpr size_t LEGACY_AFTER_UNIT = 100;
constexpr size_t LEGACY_UNIT_SIZE = 20;
constexpr int LEGACY_IMAGE_SHIFT_BELOW = 41;

// Header offsets of the legacy layout.
namespace legacy {
constexpr size_t MODES = 5, UNITS = 11, VALUE_NAMES = 13, MAP_TOP = 37, IMAGE_ROWS = 39;
constexpr size_t IMAGE_COLS = 40, OVERVIEW_W = 41, OVERVIEW_H = 42;
}  // namespace legacy

}  // namespace

bool readLegacy(std::span<const uint8_t> bytes, ModuleReadResult& result) {
  ModuleContent& m = result.content;
  BlockReader in(bytes, LEGACY_BLOCK);
  bool shortRead = !in.load(0);
  const uint8_t* h = in.take(LEGACY_STREAM_START);

  const int statedUnits = decode255(h + legacy::UNITS);
  if (!acceptSizes(m, statedUnits, shortRead, result)) return false;
  for (int v = 0; v < VALUE_COUNT; ++v)
    readText(m.ValueNames[v], h + legacy::VALUE_NAMES + VALUE_NAME_LENGTH * static_cast<size_t>(v), VALUE_NAME_LENGTH);
  m.mapTop = decode255(h + legacy::MAP_TOP);
  m.imageRows = h[legacy::IMAGE_ROWS];
  m.imageCols = h[legacy::IMAGE_COLS];
  m.overviewWidth = h[legacy::OVERVIEW_W];
  m.overviewHeight = h[legacy::OVERVIEW_H];
  // Bit k (1..6) set: value k totals as "lowest" (01), else as "total" (11).
  uint16_t modes = 0;
  for (int v = 0; v < VALUE_COUNT; ++v)
    modes |= static_cast<uint16_t>(((h[legacy::MODES] >> (v + 1)) & 1 ? 1 : 3) << (2 * v));
  m.ValueTotalModes = modes;
  m.allocate();

  std::vector<std::array<char, FORCEPOOL_NAME_LENGTH + 1>> names(LEGACY_FORCEPOOLS);
  for (int k = 0; k < LEGACY_FORCEPOOLS; ++k) {
    const std::string_view text = fixedText(in.take(FORCEPOOL_NAME_LENGTH), FORCEPOOL_NAME_LENGTH);
    auto& name = names[static_cast<size_t>(k)];
    std::memcpy(name.data(), text.data(), text.size());
    std::memset(name.data() + text.size(), 0, name.size() - text.size());
    if (k < LEGACY_FORCEPOOLS - 1) in.nextIf(in.p() > LEGACY_AFTER_FORCEPOOL_NAME, &shortRead);
  }
  fitForcepools(m, LEGACY_FORCEPOOLS, names, result);

  for (size_t i = 0; i < m.hexes.size(); ++i) {
    in.take(2);  // terrain: not kept by this layout
    in.nextIf(in.p() > LEGACY_AFTER_TERRAIN, &shortRead);
  }
  in.nextIf(in.p() > LEGACY_BEFORE_NAMES, &shortRead);
  for (HexDefinition& hex : m.hexes) {
    readText(hex.hexName, in.take(HEX_NAME_LENGTH), HEX_NAME_LENGTH);
    in.nextIf(in.p() > LEGACY_AFTER_HEX_NAME, &shortRead);
  }
  in.nextIf(in.p() > LEGACY_BEFORE_UNITS, &shortRead);

  // Unit blocks were read without the short-read check.
  for (int n = 1; n <= std::min(statedUnits, m.unitCount); ++n) {
    UnitDefinition& u = m.units[static_cast<size_t>(n)];
    const uint8_t* b = in.take(LEGACY_UNIT_SIZE);
    readUnitName(u.name, b);
    std::memset(u.altName, ' ', UNIT_NAME_LENGTH);
    u.altName[UNIT_NAME_LENGTH] = '\0';
    const uint8_t flags = b[19];
    int front = b[11] + ((flags & 2) ? 510 : (flags & 1) ? 255 : 0);
    int back = b[18] + ((flags & 8) ? 510 : (flags & 4) ? 255 : 0);
    if (m.version < LEGACY_IMAGE_SHIFT_BELOW) {
      // Image numbers of these files counted from 10; below that there was no picture.
      front = std::max(front - 10, 0);
      back = std::max(back - 10, 0);
    }
    u.stepImage[0] = static_cast<uint16_t>(front);
    u.stepImage[1] = static_cast<uint16_t>(back);
    for (int v = 0; v < VALUE_COUNT; ++v) u.stepValue[v][0] = u.stepValue[v][1] = b[12 + v];
    in.nextIf(in.p() > LEGACY_AFTER_UNIT, nullptr);
  }
  blankUnitsFrom(m, std::min(statedUnits, m.unitCount) + 1);
  m.cardSectionOffset = static_cast<uint32_t>(std::min(in.blockStart() + LEGACY_BLOCK, bytes.size()));
  if (shortRead) noteOnce(result.messages, MSG_READ_ERROR);
  return true;
}

}  // namespace brx::module_reading
