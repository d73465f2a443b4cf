/*
 * Makes a module filled with constants and index arithmetic, so each run measures the same bytes,
 * and a sheet image to go with it. maxSheet takes its dimensions from the module it is given.
 */
#include "bench/max_module.h"

#include <string>

#include "common/byte_codec.h"
#include "common/sheet_layout.h"

namespace brx::bench {

ModuleContent maxModule() {
  ModuleContent m;
  m.ModuleId[0] = 1;
  m.columns = 250;
  m.rows = 250;
  m.unitCount = MAX_UNITS;
  m.imageRows = 7;
  m.imageCols = newSheetLayout(m.columns, m.rows, 0).imageCols;
  m.mapTop = 121;
  m.overviewWidth = 99;
  m.overviewHeight = 99;
  m.forcepoolCount = MAX_FORCEPOOLS;
  m.ValueTotalModes = 0x555;
  for (int k = 0; k < MAX_FORCEPOOLS; ++k) setFixedText(m.ForcepoolNames[k], "Forcepool " + std::to_string(k));
  // The counts are set before this call, and hexes and units are filled only after it.
  m.allocate();
  for (int r = 1; r <= m.rows; ++r)
    for (int c = 1; c <= m.columns; ++c) {
      HexDefinition& h = m.hex(c, r);
      h.terrain = static_cast<uint32_t>((c * 7 + r) % 300);
      setFixedText(h.hexName, defaultHexName(c, r));
      setFixedText(h.altHexName, "Alternate name");
    }
  for (int n = 1; n <= m.unitCount; ++n) {
    UnitDefinition& u = m.units[static_cast<size_t>(n)];
    setFixedText(u.name, "Unit " + std::to_string(n) + "      ");
    setFixedText(u.altName, "Alt        ");
    // The modulo comes before the + 1, so this is never 0: unit 2000 gets 1 and 2.
    u.stepImage[0] = static_cast<uint16_t>(n % 2000 + 1);
    u.stepImage[1] = static_cast<uint16_t>(n % 2000 + 2);
    // The cast wraps at 256: unit 255 stores 0 for v = 1.
    for (int v = 0; v < VALUE_COUNT; ++v) u.stepValue[v][0] = static_cast<uint8_t>(v + n);
    u.spare = static_cast<uint8_t>(n);
  }
  for (int d = 0; d < DECK_COUNT; ++d) {
    setFixedText(m.DeckNames[d], "Deck " + std::to_string(d + 1));
    m.DeckSizes[d] = 250;
    for (int c = 1; c <= 250; ++c)
      m.cards.push_back({static_cast<uint8_t>(c), static_cast<uint8_t>(d + 1),
                         "Card text of a reasonable length, as a designer writes it: move two units, "
                         "then draw again."});
  }
  return m;
}

IndexedImage maxSheet(const ModuleContent& m) {
  IndexedImage sheet;
  sheet.width = (m.columns + 2) * 24;
  // For 250 rows and 7 image rows: 120 + 0 + 253 * 18 + 1 = 4675.
  sheet.height = 120 + 17 * (m.imageRows - 7) + (m.rows + 3) * 18 + 1;
  sheet.palette = webPalette216();
  sheet.pixels.resize(static_cast<size_t>(sheet.width) * sheet.height);
  // At width 6048, i / 6048 is the row. As 6048 is a multiple of 216, all rows would be identical
  // without it.
  for (size_t i = 0; i < sheet.pixels.size(); ++i) sheet.pixels[i] = static_cast<uint8_t>((i * 31 + i / 6048) % 216);
  return sheet;
}

}  // namespace brx::bench
