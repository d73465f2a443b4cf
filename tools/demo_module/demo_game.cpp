#include "tools/demo_module/demo_game.h"

#include <filesystem>
#include <string_view>

#include "common/byte_codec.h"
#include "platform/file_io.h"
#include "player/map/stacks.h"
#include "player/savegame/saved_game_file.h"
#include "tools/demo_module/demo_map.h"

namespace brx::demo {

namespace {

constexpr Cell HALVERN{14, 12};
constexpr Cell NORDMARK_HQS[] = {{5, 7}, {3, 14}};   // Kessing, Tessa
constexpr Cell SUDLAND_HQS[] = {{25, 8}, {27, 15}};  // Ostrow, Lindau

void place(Module& m, int unit, Cell h) {
  UnitRecord& u = m.units[static_cast<size_t>(unit)];
  appendUnit(m, m.hexes.cell(h.col, h.row).stackHead, unit);
  u.posCol = u.startCol = static_cast<uint8_t>(h.col);
  u.posRow = u.startRow = static_cast<uint8_t>(h.row);
}

// Which army a counter belongs to, by the side letter its short name starts with.
char sideOf(const UnitRecord& u) { return fixedText(u.altName, UNIT_NAME_LENGTH).substr(0, 1) == "N" ? 'N' : 'S'; }

bool isHeadquarters(const UnitRecord& u) {
  return fixedText(u.name, UNIT_NAME_LENGTH).find("HQ") != std::string_view::npos;
}

}  // namespace

Module demoSetUpPosition(const DemoModule& demo) {
  const DemoMap map = makeDemoMap();
  Module m;
  buildModel(demo.content, m);

  // Nordmark's line: columns 6 and 7 from row 3 down, one or two to a hex. Sudland's:
  // the first hex east of the river in every row, two in Halvern, a second in rows 11..14.
  std::vector<Cell> west;
  for (int k = 0; k < 20; ++k) west.push_back({6 + k % 2, 3 + k});
  std::vector<Cell> east{HALVERN, HALVERN};
  for (int r = 1; r <= map.rows; ++r) east.push_back({map.riverWestColumn[static_cast<size_t>(r - 1)] + 1, r});
  for (int r = 11; r <= 14; ++r) east.push_back({map.riverWestColumn[static_cast<size_t>(r - 1)] + 1, r});

  size_t nextWest = 0, nextEast = 0, nextHqWest = 0, nextHqEast = 0;
  for (int n = 1; n <= m.unitCount; ++n) {
    const UnitRecord& u = m.units[static_cast<size_t>(n)];
    const bool nordmark = sideOf(u) == 'N';
    if (isHeadquarters(u))
      place(m, n, nordmark ? NORDMARK_HQS[nextHqWest++ % 2] : SUDLAND_HQS[nextHqEast++ % 2]);
    else if (nordmark)
      place(m, n, west[nextWest++ % west.size()]);
    else
      place(m, n, east[nextEast++ % east.size()]);
  }
  // The replay starts from the set-up.
  for (int n = 1; n <= m.unitCount; ++n) {
    UnitRecord& u = m.units[static_cast<size_t>(n)];
    u.startNext = u.next;
  }
  return m;
}

std::vector<uint8_t> encodeDemoGame(const DemoModule& demo) {
  return encodeSavedGame(captureSavedGame(demoSetUpPosition(demo)));
}

bool writeDemoGame(const std::string& path, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(std::filesystem::path(path).parent_path(), ec);
  if (!replaceFile(path, encodeDemoGame(buildDemoModule()))) {
    error = "cannot write " + path;
    return false;
  }
  return true;
}

}  // namespace brx::demo
