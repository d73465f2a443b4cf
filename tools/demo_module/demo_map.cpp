/*
 * Builds a hex battlefield from tables in code and paints it onto the module's sheet. makeDemoMap
 * turns the row strings into terrain, sets the towns over it and stores roads and streams as bare
 * waypoints, which walk and route expand into chains of neighbouring hexes at drawing time.
 * paintMap stamps one tile per hex, then lays lines and houses over the tiles, later layers
 * covering earlier ones. One Random runs through the tiles and then the houses, so the order of
 * its draws decides how the later ones look. The river is stored only as a column per row; its
 * line, the bridges and the stream ends come from comparing banks.
 */
#include "tools/demo_module/demo_map.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/random.h"
#include "tools/demo_module/cube_colour.h"

namespace brx::demo {

namespace {

// Every colour is one of the 216-colour cube, so the saved 8-bit sheet keeps it exactly.
constexpr Colour CLEAR{204, 204, 153};
constexpr Colour GRASS{153, 204, 102};
// Besides being the ground of a woods hex, this is the colour paintTrees uses to trim the crowns,
// so the trimmed corners vanish only while both share it.
constexpr Colour WOODS{102, 153, 51};
constexpr Colour TREE{51, 102, 0};
constexpr Colour TREE_LIGHT{153, 204, 51};
constexpr Colour HILLS{204, 153, 102};
constexpr Colour CONTOUR{153, 102, 51};
constexpr Colour BUILT_UP{204, 204, 204};
constexpr Colour BUILDING{153, 153, 153};
constexpr Colour BUILDING_SHADE{51, 51, 51};
constexpr Colour ROOF{204, 51, 51};
constexpr Colour ROAD{153, 51, 0};
constexpr Colour RIVER{51, 102, 204};
constexpr Colour STREAM{51, 153, 255};
constexpr Colour BRIDGE{0, 0, 0};

// w woods, h hills, anything else clear; towns are placed over it.
constexpr const char* TERRAIN_ROWS[] = {
    "ww.....hh........ww......hhh..",  //  1
    "www....hhh......www.......hhh.",  //  2
    ".ww.....h........w.........h..",  //  3
    "..............h............ww.",  //  4
    "..ww.........hhh..........www.",  //  5
    ".wwww.........h.....ww......w.",  //  6
    "..ww...............www........",  //  7
    "........ww..........w.........",  //  8
    "hh.....wwww..............hh...",  //  9
    "hhh.....ww.......ww.....hhhh..",  // 10
    ".hh.............wwww.....hh...",  // 11
    "..................ww..........",  // 12
    "......hh.................ww...",  // 13
    ".....hhhh...............wwww..",  // 14
    "......hh...ww............ww...",  // 15
    "..........wwww......hh........",  // 16
    ".ww........ww......hhhh....hh.",  // 17
    "wwww................hh....hhh.",  // 18
    ".ww.....hh....................",  // 19
    "........hhh...ww...........ww.",  // 20
    "..ww.....h...wwww.........www.",  // 21
    ".wwww.........ww....hh.....w..",  // 22
    "..ww...............hhhh.......",  // 23
    "hh.............ww...hh......ww",  // 24
};

// One entry per row, row 1 first: row 12 holds 14, so (14, 12) lies on the west bank and (15, 12)
// on the east. The table needs as many entries as there are terrain rows, since westOfRiver
// indexes it by row.
constexpr int RIVER_WEST_COLUMN[] = {12, 12, 13, 14, 15, 15, 16, 17, 17, 16, 15, 14,
                                     14, 13, 12, 12, 13, 14, 15, 16, 17, 18, 18, 17};

// The order the routes try the neighbours in; a tie goes to the first.
constexpr HexDirection NEIGHBOUR_ORDER[] = {HexDirection::West,      HexDirection::East,
                                            HexDirection::NorthWest, HexDirection::NorthEast,
                                            HexDirection::SouthWest, HexDirection::SouthEast};

// Pixel position of a hex centre up to a shift, for distances between hexes.
Point gridPoint(Cell h) { return {24 * h.col + (h.row % 2 == 1 ? 12 : 0), 18 * h.row}; }

// Left squared, so that distances compare as whole numbers and a tie is exact.
int distance2(Point a, Point b) { return (a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y); }

// Hex by hex from a to b, always to the neighbour nearest the goal.
std::vector<Cell> route(Cell a, Cell b) {
  // Both ends belong to the path; when a equals b it is that single hex.
  std::vector<Cell> path{a};
  Cell at = a;
  // The walk ends at b, or at the break below when no neighbour is nearer than the present hex.
  // The guard bounds it at 1000 steps whatever cells are passed in.
  for (int guard = 0; guard < 1000 && !(at == b); ++guard) {
    Cell best = at;
    int bestD = distance2(gridPoint(at), gridPoint(b));
    // From (0, 6) to (5, 7) the grid points are (0, 108) and (132, 126). East leaves 108² + 18² =
    // 11988 and south-east 120² = 14400, so the path runs east along row 6 to (5, 6). There
    // another step east only equals the present 468, while south-east gives 0 and ends the walk.
    for (HexDirection side : NEIGHBOUR_ORDER) {
      const Cell n = at.neighbour(side);
      const int d = distance2(gridPoint(n), gridPoint(b));
      if (d < bestD) {
        best = n;
        bestD = d;
      }
    }
    if (best == at) break;
    at = best;
    path.push_back(at);
  }
  return path;
}

// Upper left of a hex's box on the sheet: where its tile is stamped, and the origin of the block
// offsets in paintBuildings.
Point boxCorner(const SheetLayout& layout, Cell c) {
  const Rect box = sheetHexBox(c, layout.mapTop);
  return {box.left, box.top};
}

Point midpoint(Point a, Point b) { return {(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// The two corners of hex a that it shares with its neighbour b: those nearest b's centre.
void sharedSide(const SheetLayout& layout, Cell a, Cell b, Point& p, Point& q) {
  // Sorts the corner numbers by distance from b's centre and keeps the first two, which are the
  // ends of the common side only when a and b are neighbours. Which of two equally distant corners
  // becomes p is not fixed, so callers must treat the pair as unordered.
  const std::array<Point, 6> corners = hexVertices(sheetHexCorner(a, layout.mapTop));
  const Point target = sheetHexCentre(b, layout.mapTop);
  std::array<int, 6> order = {0, 1, 2, 3, 4, 5};
  std::ranges::sort(order, {}, [&](int k) { return distance2(corners[k], target); });
  p = corners[order[0]];
  q = corners[order[1]];
}

// Five rows of four crowns, every other row shifted by 2 pixels and each crown moved by up to one
// pixel either way. Both random numbers are drawn before the crown is tested, so a woods tile uses
// 40 draws however many crowns fit.
void paintTrees(Surface& tile, Random& random) {
  for (int y = 5; y <= 21; y += 4) {
    const int shift = (y / 4) % 2 == 0 ? 0 : 2;
    for (int x = 4 + shift; x <= 22; x += 5) {
      const int tx = x + random.next() % 3 - 1;
      const int ty = y + random.next() % 3 - 1;
      // All nine pixels of the crown must lie within the hex and off its border, or the whole tree
      // is left out.
      bool inside = true;
      for (int dy = -1; dy <= 1 && inside; ++dy)
        for (int dx = -1; dx <= 1 && inside; ++dx)
          inside = inHexMask(tx + dx, ty + dy) && !onHexBorder(tx + dx, ty + dy);
      if (!inside) continue;
      tile.fillRect(Rect::fromSize(tx - 1, ty - 1, 3, 3), TREE);
      // Two opposite corners go back to the ground colour, which makes the 3 by 3 square look
      // rounder; the light pixel on top reads as a highlight.
      tile.setPixel(tx - 1, ty - 1, WOODS);
      tile.setPixel(tx + 1, ty + 1, WOODS);
      tile.setPixel(tx, ty - 1, TREE_LIGHT);
    }
  }
}

// Upper halves of ellipses: the contour lines of a rise.
void paintContours(Surface& tile, Random& random) {
  // The foot of the rise varies a little from hex to hex: the centre falls in columns 12 to 14 and
  // on row 17 or 18.
  const int cx = 13 + random.next() % 3 - 1;
  const int cy = 17 + random.next() % 2;
  for (const auto& [rx, ry] : {std::pair{9.5, 8.0}, std::pair{5.5, 4.5}}) {
    std::vector<Point> arc;
    // Seventeen points from the right end over the top to the left end. For the outer arc k = 0
    // gives cx + 10, since 9.5 rounds away from zero, k = 8 gives the top at cy - 8, and k = 16
    // gives cx - 10.
    for (int k = 0; k <= 16; ++k) {
      const double t = std::numbers::pi * k / 16;
      arc.push_back({cx + static_cast<int>(std::lround(rx * std::cos(t))),
                     cy - static_cast<int>(std::lround(ry * std::sin(t)))});
    }
    arc.push_back(arc.back());  // the polyline leaves out its last point
    tile.drawPolyline(arc, Pen{CONTOUR, 1});
  }
}

void paintGrass(Surface& tile, Random& random) {
  for (int k = 0; k < 4; ++k) {
    const int x = 5 + random.next() % 17;
    const int y = 6 + random.next() % 15;
    if (!inHexMask(x, y) || onHexBorder(x, y) || !inHexMask(x + 1, y) || onHexBorder(x + 1, y)) continue;
    tile.setPixel(x, y, GRASS);
    tile.setPixel(x + 1, y - 1, GRASS);
  }
}

Colour groundColour(Terrain terrain) {
  switch (terrain) {
    case Terrain::Woods:
      return WOODS;
    case Terrain::Hills:
      return HILLS;
    case Terrain::Town:
      return BUILT_UP;
    case Terrain::Clear:
      break;
  }
  // Clear ground, and also the answer for a number that is none of the enum's values.
  return CLEAR;
}

// The tiles use different numbers of draws: 40 for woods, 8 for clear, 2 for hills and none for a
// town. Changing the terrain of one hex can therefore alter the trees and grass of the hexes
// painted after it, and the houses too. A town's tile stays bare because paintBuildings adds the
// houses later, on the sheet itself.
Surface hexTile(Terrain terrain, Random& random) {
  const Colour ground = groundColour(terrain);
  Surface tile(HEX_BOX_SIZE, HEX_BOX_SIZE, ground);
  switch (terrain) {
    case Terrain::Woods:
      paintTrees(tile, random);
      break;
    case Terrain::Hills:
      paintContours(tile, random);
      break;
    case Terrain::Clear:
      paintGrass(tile, random);
      break;
    case Terrain::Town:
      break;
  }
  // The hexside is a shade of the hex's own ground, so the grid shows without shouting.
  const Colour side = darkerInCube(ground);
  // Done after the terrain art, so that a contour reaching the edge does not break the hexside.
  for (int j = 0; j < HEX_BOX_SIZE; ++j)
    for (int i = 0; i < HEX_BOX_SIZE; ++i)
      if (onHexBorder(i, j)) tile.setPixel(i, j, side);
  return tile;
}

// Blocks of houses with their shadow to the lower right, inside the hexside.
void paintBuildings(Surface& sheet, Point box, Random& random) {
  struct Block {
    int i, j, w, h;  // in the hex box
  };
  static constexpr Block BLOCKS[] = {{4, 8, 5, 4},  {10, 4, 5, 4},  {16, 6, 5, 5}, {3, 13, 4, 5},
                                     {8, 10, 4, 4}, {15, 12, 6, 4}, {8, 16, 5, 4}, {14, 18, 5, 3},
                                     {20, 13, 3, 5}};
  constexpr int count = static_cast<int>(std::size(BLOCKS));
  // One block gets the red roof. It is picked before the loop, and the test below lets it skip the
  // one-in-four chance of being left out, so that chance never costs a town its church.
  const int church = random.next() % count;
  for (int k = 0; k < count; ++k) {
    const Block& b = BLOCKS[k];
    if (k != church && random.next() % 4 == 0) continue;
    bool inside = true;
    // The bounds include b.j + b.h and b.i + b.w, one row and one column past the block, because
    // the shadow falls there. Block {4, 8, 5, 4} fills columns 4 to 8 and rows 8 to 11, and its
    // shadow takes row 12 and column 9.
    for (int j = b.j; j <= b.j + b.h && inside; ++j)
      for (int i = b.i; i <= b.i + b.w && inside; ++i) inside = inHexMask(i, j) && !onHexBorder(i, j);
    if (!inside) continue;
    const Rect r = Rect::fromSize(box.x + b.i, box.y + b.j, b.w, b.h);
    sheet.fillRect(r, k == church ? ROOF : BUILDING);
    sheet.fillRect({r.left + 1, r.bottom, r.right + 1, r.bottom + 1}, BUILDING_SHADE);
    sheet.fillRect({r.right, r.top + 1, r.right + 1, r.bottom}, BUILDING_SHADE);
  }
}

// Two rounds of corner cutting: the road bends through the hexes instead of turning sharp
// corners at their centres. Each hexside crossing keeps its place and direction.
std::vector<Point> smoothed(const std::vector<Point>& points) {
  // Kept in doubles through both rounds and rounded once at the end, so that rounding errors do
  // not build up.
  std::vector<std::pair<double, double>> p;
  for (const Point& q : points) p.emplace_back(q.x, q.y);
  for (int round = 0; round < 2 && p.size() > 2; ++round) {
    // The two ends stay where they are, and each inner corner is replaced by two points, a quarter
    // of the way along its adjoining segments. From (0,0), (8,0), (8,8) the first round makes
    // (0,0), (6,0), (8,2), (8,8). A line of two points or fewer passes through unchanged.
    std::vector<std::pair<double, double>> next{p.front()};
    for (size_t k = 1; k < p.size(); ++k) {
      const auto [ax, ay] = p[k - 1];
      const auto [bx, by] = p[k];
      if (k > 1) next.emplace_back(0.75 * ax + 0.25 * bx, 0.75 * ay + 0.25 * by);
      if (k + 1 < p.size()) next.emplace_back(0.25 * ax + 0.75 * bx, 0.25 * ay + 0.75 * by);
    }
    next.push_back(p.back());
    p = std::move(next);
  }
  std::vector<Point> out;
  for (const auto& [x, y] : p) out.push_back({static_cast<int>(std::lround(x)), static_cast<int>(std::lround(y))});
  return out;
}

// The hexes from waypoint to waypoint.
std::vector<Cell> walk(const std::vector<Cell>& waypoints) {
  std::vector<Cell> path;
  for (size_t k = 1; k < waypoints.size(); ++k) {
    const std::vector<Cell> leg = route(waypoints[k - 1], waypoints[k]);
    // Each later leg begins with the hex the one before ended on, so its first hex is dropped; a
    // doubled hex would give a segment of no length. Fewer than two waypoints give an empty path.
    path.insert(path.end(), leg.begin() + (path.empty() ? 0 : 1), leg.end());
  }
  return path;
}

// Cell centres along the path; an end that leaves the map stops at the hexside it crosses.
std::vector<Point> centresAlong(const SheetLayout& layout, const DemoMap& map, const std::vector<Cell>& path) {
  std::vector<Point> points;
  for (size_t k = 0; k < path.size(); ++k) {
    const Point centre = sheetHexCentre(path[k], layout.mapTop);
    // A path of one hex has no neighbour to measure a hexside from, so its centre is taken even
    // off the map; this also keeps path[1] below within range.
    if (map.onMap(path[k]) || path.size() < 2) {
      points.push_back(centre);
      continue;
    }
    // For a road starting at (0, 6) the next hex is (1, 6), and the line begins halfway between
    // their centres, on the map's west edge.
    const Cell inside = k == 0 ? path[1] : path[k - 1];
    points.push_back(midpoint(centre, sheetHexCentre(inside, layout.mapTop)));
  }
  return points;
}

void drawSmooth(Surface& sheet, const std::vector<Point>& points, const Pen& pen) {
  // There must be at least one point, as the last one is doubled to get it drawn.
  std::vector<Point> curve = smoothed(points);
  curve.push_back(curve.back());
  sheet.drawPolyline(curve, pen);
}

void paintRoads(Surface& sheet, const SheetLayout& layout, const DemoMap& map) {
  for (const auto& waypoints : map.roads) drawSmooth(sheet, centresAlong(layout, map, walk(waypoints)), Pen{ROAD, 2});
}

// A stream runs through the hexes of one bank and ends where it meets the river.
void paintStreams(Surface& sheet, const SheetLayout& layout, const DemoMap& map) {
  for (const auto& waypoints : map.streams) {
    std::vector<Cell> path = walk(waypoints);
    // Hexes off the map have no bank, and their row may lie outside the river table, so onMap is
    // asked before westOfRiver here and in the loop below.
    size_t first = 0;
    while (first < path.size() && !map.onMap(path[first])) ++first;
    if (first == path.size()) continue;
    const bool west = map.westOfRiver(path[first]);
    // Finds the first hex on the far bank. The second stream follows row 21 eastward, where the
    // west bank ends at column 17, so k stops at (18, 21) and the line ends halfway between (17,
    // 21) and (18, 21). A stream that never changes bank is not drawn.
    size_t k = first;
    while (k < path.size() && (!map.onMap(path[k]) || map.westOfRiver(path[k]) == west)) ++k;
    if (k == path.size()) continue;
    path.resize(k + 1);
    std::vector<Point> points = centresAlong(layout, map, path);
    // centresAlong gives one point per hex, so points and path share their indices. k is greater
    // than first, which makes k - 1 valid.
    points.back() = midpoint(points[k - 1], points[k]);
    drawSmooth(sheet, points, Pen{STREAM, 2});
  }
}

void paintRiver(Surface& sheet, const SheetLayout& layout, const DemoMap& map) {
  const Pen riverPen{RIVER, 3};
  for (int r = 1; r <= map.rows; ++r)
    for (int c = 1; c <= map.columns; ++c) {
      const Cell a{c, r};
      // Starting only from west hexes visits each hexside between the banks once, from its west
      // side.
      if (!map.westOfRiver(a)) continue;
      for (HexDirection side : NEIGHBOUR_ORDER) {
        const Cell b = a.neighbour(side);
        if (!map.onMap(b) || map.westOfRiver(b)) continue;
        Point p, q;
        sharedSide(layout, a, b, p, q);
        // Both ways, so that neither end point is left out.
        sheet.drawLine(p, q, riverPen);
        sheet.drawLine(q, p, riverPen);
      }
    }
}

// Where a road crosses the river: the road over it and a rail on each side.
void paintBridges(Surface& sheet, const SheetLayout& layout, const DemoMap& map) {
  for (const auto& waypoints : map.roads) {
    // Expanded by the same walk as in paintRoads, so a bridge lands exactly where the painted road
    // meets the river.
    const std::vector<Cell> path = walk(waypoints);
    for (size_t s = 1; s < path.size(); ++s) {
      const Cell a = path[s - 1], b = path[s];
      if (!map.onMap(a) || !map.onMap(b) || map.westOfRiver(a) == map.westOfRiver(b)) continue;
      const Point ca = sheetHexCentre(a, layout.mapTop);
      const Point cb = sheetHexCentre(b, layout.mapTop);
      const Point m = midpoint(ca, cb);
      const double dx = cb.x - ca.x, dy = cb.y - ca.y;
      const double len = std::hypot(dx, dy);
      const double ux = dx / len, uy = dy / len;
      // Turns a distance along the road and one across it into a sheet position around the middle
      // of the hexside. On the eastward step from (14, 12) to (15, 12) the direction is (1, 0), so
      // the rails run from 4 pixels left to 4 right, 3 pixels above and below the road, as 2.5
      // rounds to 3.
      auto at = [&](double along, double across) {
        return Point{m.x + static_cast<int>(std::lround(ux * along - uy * across)),
                     m.y + static_cast<int>(std::lround(uy * along + ux * across))};
      };
      sheet.drawLine(at(-5, 0), at(5, 0), Pen{ROAD, 2});
      for (double side : {-2.5, 2.5}) sheet.drawLine(at(-4, side), at(4, side), Pen{BRIDGE, 1});
    }
  }
}

}  // namespace

DemoMap makeDemoMap() {
  // Terrain is appended in reading order, which is the order DemoMap::at expects: column 1 of row
  // 1 comes first, and (14, 12) has index 11 * 30 + 13 = 343. Each row string must supply all 30
  // characters.
  DemoMap map;
  map.columns = 30;
  map.rows = 24;
  for (const char* row : TERRAIN_ROWS)
    for (int c = 0; c < map.columns; ++c)
      map.terrain.push_back(row[c] == 'w' ? Terrain::Woods : row[c] == 'h' ? Terrain::Hills : Terrain::Clear);
  map.riverWestColumn.assign(std::begin(RIVER_WEST_COLUMN), std::end(RIVER_WEST_COLUMN));
  map.towns = {{"Brandt", {11, 2}},  {"Varnholt", {20, 3}}, {"Kessing", {5, 7}},
               {"Ostrow", {25, 8}},  {"Halvern", {14, 12}}, {"Tessa", {3, 14}},
               {"Lindau", {27, 15}}, {"Mirel", {9, 19}},    {"Dunmoor", {22, 20}},
               {"Aldrup", {18, 23}}};
  // Runs after the rows are read, so that a town replaces the woods or hills written at its hex.
  for (const Town& t : map.towns)
    map.terrain[static_cast<size_t>(t.hex.row - 1) * map.columns + (t.hex.col - 1)] = Terrain::Town;
  // Columns 0 and 31 and rows 0 and 25 lie just off the map, which makes a road run out over the
  // edge. Consecutive waypoints need not be neighbours, as route fills the gaps.
  map.roads = {
      {{0, 6}, {5, 7}, {10, 10}, {14, 12}, {19, 11}, {25, 8}, {31, 7}},
      {{11, 0}, {11, 2}, {12, 7}, {14, 12}},
      {{14, 12}, {13, 16}, {9, 19}, {8, 25}},
      {{20, 0}, {20, 3}, {25, 8}, {27, 15}, {22, 20}, {18, 23}, {16, 25}},
      {{11, 2}, {20, 3}},
      {{5, 7}, {3, 14}, {0, 17}},
      {{22, 20}, {31, 21}},
  };
  map.streams = {
      {{31, 3}, {27, 2}, {24, 5}, {21, 4}, {18, 7}, {14, 7}},
      {{0, 20}, {3, 22}, {7, 21}, {10, 23}, {13, 21}, {20, 22}},
  };
  return map;
}

void paintMap(Surface& sheet, const SheetLayout& layout, const DemoMap& map) {
  // Fixed seed: the module comes out the same on every build.
  Random random(1861);
  // Row by row, as the editor stamps hexes: each box overlaps its neighbours' corners.
  for (int r = 1; r <= map.rows; ++r)
    for (int c = 1; c <= map.columns; ++c) stampHex(sheet, boxCorner(layout, {c, r}), hexTile(map.at({c, r}), random));
  // The order makes the crossings work: the river covers the road where they meet, and the bridge
  // then lays the road over it again. Nothing between the tiles and the houses draws random
  // numbers, so a changed road or stream leaves the houses as they were.
  paintStreams(sheet, layout, map);
  paintRoads(sheet, layout, map);
  paintRiver(sheet, layout, map);
  paintBridges(sheet, layout, map);
  // Houses go on last and stand over the roads through the town. They take their random numbers in
  // list order, so moving a town within the list changes how towns are built.
  for (const Town& t : map.towns) paintBuildings(sheet, boxCorner(layout, t.hex), random);
}

}  // namespace brx::demo
