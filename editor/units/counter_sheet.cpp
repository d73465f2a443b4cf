/*
 * Turns a picture of unit counters into unit images in a module's sheet. importCounterSheet gets
 * the cells from counterCuts, pairs them with units by number or by the list that
 * countersByUnitTable reads from a text table, shrinks them together, and then writes the sheet
 * and the unit records. Its error returns all come before the first write, so a refused import
 * leaves the module as it was. describeCounterImport words the result for the user.
 */
#include "editor/units/counter_sheet.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>
#include <utility>

#include "common/sheet_import.h"
#include "editor/units/unit_rules.h"

namespace brx {

namespace {

// For each output pixel along one axis, the source pixels it covers with their weights.
struct Tap {
  int first = 0;
  // One weight for each source pixel from `first` on; together they add up to about 1, which keeps
  // the brightness.
  std::vector<float> weights;
};
// Scales both edges of each output pixel to source coordinates and weighs each source pixel by its
// overlap. From 30 pixels to 20 the step is 1.5: output 0 covers 0 to 1.5 and takes source 0 at
// 0.67 and source 1 at 0.33, and output 1 covers 1.5 to 3 and takes source 1 at 0.33 and source 2
// at 0.67.
std::vector<Tap> taps(int sourceLength, int outLength) {
  std::vector<Tap> out(static_cast<size_t>(outLength));
  const double step = static_cast<double>(sourceLength) / outLength;
  for (int i = 0; i < outLength; ++i) {
    const double a = i * step, b = (i + 1) * step;
    Tap& t = out[static_cast<size_t>(i)];
    t.first = static_cast<int>(std::floor(a));
    // The sourceLength bound matters for the last output pixel, where rounding may put b slightly
    // past the end.
    for (int s = t.first; s < b && s < sourceLength; ++s)
      t.weights.push_back(static_cast<float>((std::min<double>(s + 1, b) - std::max<double>(s, a)) / step));
  }
  return out;
}

// The counter at `from` shrunk to the image size, into `out` at row `top`.
void shrink(const Surface& picture, const Rect& from, const std::vector<Tap>& xs, const std::vector<Tap>& ys, Surface& out,
            int top) {
  for (int y = 0; y < IMAGE_HEIGHT; ++y) {
    const Tap& ty = ys[static_cast<size_t>(y)];
    uint32_t* row = out.row(top + y);
    for (int x = 0; x < IMAGE_WIDTH; ++x) {
      const Tap& tx = xs[static_cast<size_t>(x)];
      float r = 0, g = 0, b = 0;
      // Averages along each source row first and then weighs the rows, which gives each pixel the
      // product of its two weights, the share of the area it covers. Nothing is rounded until the
      // end.
      for (size_t j = 0; j < ty.weights.size(); ++j) {
        const uint32_t* in = picture.row(from.top + ty.first + static_cast<int>(j)) + from.left + tx.first;
        float rr = 0, gg = 0, bb = 0;
        for (size_t i = 0; i < tx.weights.size(); ++i) {
          const uint32_t c = in[i];
          const float w = tx.weights[i];
          rr += w * static_cast<float>((c >> 16) & 0xFF), gg += w * static_cast<float>((c >> 8) & 0xFF),
              bb += w * static_cast<float>(c & 0xFF);
        }
        const float w = ty.weights[j];
        r += w * rr, g += w * gg, b += w * bb;
      }
      // The clamp keeps a sum that strays past 255 from spilling into the neighbouring channel.
      auto byte = [](float v) { return static_cast<uint32_t>(std::clamp(std::lround(v), 0L, 255L)); };
      row[x] = 0xFF000000u | byte(r) << 16 | byte(g) << 8 | byte(b);
    }
  }
}

}  // namespace

std::vector<CounterCut> counterCuts(const CounterSheetGrid& g, Size picture, std::string& error) {
  if (g.columns < 1 || g.rows < 1 || g.cell.width < 1 || g.cell.height < 1 || g.gap.x < 0 || g.gap.y < 0 ||
      g.origin.x < 0 || g.origin.y < 0) {
    error = "the grid needs at least one column and row of cells of at least one pixel, and no negative gap or origin";
    return {};
  }
  // Worked out in 64 bits so that a huge grid is refused instead of overflowing; a grid that
  // passes also keeps the int arithmetic in `cell` in range. There is one gap fewer than cells: 10
  // columns of 20 with gaps of 2 from origin 5 reach 5 + 200 + 18 = 223.
  const int64_t right = g.origin.x + int64_t{g.columns} * g.cell.width + int64_t{g.columns - 1} * g.gap.x;
  const int64_t bottom = g.origin.y + int64_t{g.rows} * g.cell.height + int64_t{g.rows - 1} * g.gap.y;
  if (right > picture.width || bottom > picture.height) {
    error = "the grid reaches " + std::to_string(right) + " x " + std::to_string(bottom) + " pixels; the picture is " +
            std::to_string(picture.width) + " x " + std::to_string(picture.height);
    return {};
  }
  if ((g.backs == CounterBacks::RightHalf && g.columns % 2 != 0) || (g.backs == CounterBacks::LowerHalf && g.rows % 2 != 0)) {
    error = "a sheet with backs needs an even number of " + std::string(g.backs == CounterBacks::RightHalf ? "columns" : "rows");
    return {};
  }
  auto cell = [&](int c, int r) {
    return Rect::fromSize(g.origin.x + c * (g.cell.width + g.gap.x), g.origin.y + r * (g.cell.height + g.gap.y), g.cell.width,
                          g.cell.height);
  };
  const int frontColumns = g.backs == CounterBacks::RightHalf ? g.columns / 2 : g.columns;
  const int frontRows = g.backs == CounterBacks::LowerHalf ? g.rows / 2 : g.rows;
  std::vector<CounterCut> cuts;
  cuts.reserve(static_cast<size_t>(frontColumns) * static_cast<size_t>(frontRows));
  for (int r = 0; r < frontRows; ++r)
    for (int c = 0; c < frontColumns; ++c) {
      CounterCut cut{cell(c, r), {}};
      // With 8 columns, front column 0 has its back in column 7 and front column 3 in column 4.
      if (g.backs == CounterBacks::RightHalf) cut.back = cell(g.columns - 1 - c, r);
      // With 6 rows, the back of row 0 is in row 3 and that of row 2 in row 5.
      if (g.backs == CounterBacks::LowerHalf) cut.back = cell(c, r + frontRows);
      cuts.push_back(cut);
    }
  return cuts;
}

CounterSheetResult importCounterSheet(const Surface& picture, const CounterSheetGrid& grid, const CounterAssignment& to,
                                      ModuleContent& content, EditableSheet& sheet) {
  CounterSheetResult result;
  const std::vector<CounterCut> cuts = counterCuts(grid, picture.size(), result.error);
  // An empty list always comes with the error set, since a valid grid yields at least one cut.
  if (cuts.empty()) return result;
  const ImageTable images(content.imageRows, content.imageCols);
  // Units are numbered from 1 and index the records directly, so the last usable one is bounded by
  // the records allocated as well as by the count.
  const int lastUnit = std::min<int>(content.unitCount, static_cast<int>(content.units.size()) - 1);
  const bool backs = grid.backs != CounterBacks::None;
  const int perCounter = backs ? 2 : 1;
  const bool inOrder = to.unitByCounter.empty();
  // firstUnit counts only when assigning in order; with a table it is ignored.
  if ((inOrder && (to.firstUnit < 1 || to.firstUnit > lastUnit)) || !images.contains(to.firstImage)) {
    result.error = "the first unit or the first image is not in the module";
    return result;
  }
  // (counter, unit) for every counter that is placed, as many as the image cells hold.
  const int cellsFor = (images.count() - to.firstImage + 1) / perCounter;
  // With 126 images, firstImage 102 and backs, (126 - 102 + 1) / 2 = 12 counters fit, and the odd
  // cell left over stays unused.
  std::vector<std::pair<int, int>> placed;
  for (int i = 0; i < static_cast<int>(cuts.size()) && static_cast<int>(placed.size()) < cellsFor; ++i) {
    if (inOrder) {
      if (to.firstUnit + i > lastUnit) break;
      placed.emplace_back(i, to.firstUnit + i);
    } else if (i < static_cast<int>(to.unitByCounter.size())) {
      const int unit = to.unitByCounter[static_cast<size_t>(i)];
      // A counter skipped here uses up no image cell, so the images of the placed ones stay
      // consecutive.
      if (unit >= 1 && unit <= lastUnit) placed.emplace_back(i, unit);
    }
  }
  const int fit = static_cast<int>(placed.size());
  if (fit < 1) {
    result.error = inOrder ? "there is no image cell left for a counter" : "the unit table names no unit of the module";
    return result;
  }

  // Every image shrunk into one column of images, then snapped to the palette in one pass.
  const int imageCount = fit * perCounter;
  Surface shrunk(IMAGE_WIDTH, IMAGE_HEIGHT * imageCount);
  // All cells of a grid have the same size, so one set of weights per axis serves every counter.
  const std::vector<Tap> xs = taps(grid.cell.width, IMAGE_WIDTH), ys = taps(grid.cell.height, IMAGE_HEIGHT);
  for (int i = 0; i < fit; ++i) {
    const CounterCut& cut = cuts[static_cast<size_t>(placed[static_cast<size_t>(i)].first)];
    shrink(picture, cut.front, xs, ys, shrunk, IMAGE_HEIGHT * perCounter * i);
    // Fronts and backs alternate in the column: counter 2 takes blocks 4 and 5, matching the image
    // numbers given out below.
    if (backs) shrink(picture, cut.back, xs, ys, shrunk, IMAGE_HEIGHT * (perCounter * i + 1));
  }
  const SheetImportResult snapped = importToPalette(shrunk, sheet.palette());

  // Shares the sheet's palette, so the snapped indexes can be copied over as they are.
  EditableSheet cellBlock(IMAGE_WIDTH, IMAGE_HEIGHT, sheet.palette());
  for (int k = 0; k < imageCount; ++k) {
    const int image = to.firstImage + k;
    for (int y = 0; y < IMAGE_HEIGHT; ++y)
      for (int x = 0; x < IMAGE_WIDTH; ++x)
        cellBlock.setIndex(x, y, snapped.sheet.pixels[static_cast<size_t>(k * IMAGE_HEIGHT + y) * IMAGE_WIDTH + static_cast<size_t>(x)]);
    const Rect cell = images.rect(image);
    sheet.paste(cellBlock, {cell.left, cell.top});
    // The first cell replaces the empty rectangle, whose own coordinates would otherwise stretch
    // the area. The result is a bounding box and may take in cells that were not written.
    result.imageArea = result.imageArea.empty() ? cell
                                                : Rect{std::min(result.imageArea.left, cell.left), std::min(result.imageArea.top, cell.top),
                                                       std::max(result.imageArea.right, cell.right),
                                                       std::max(result.imageArea.bottom, cell.bottom)};
  }
  for (int i = 0; i < fit; ++i) {
    const int number = placed[static_cast<size_t>(i)].second;
    UnitDefinition& unit = content.units[static_cast<size_t>(number)];
    // If a table names a unit twice, the later counter's image is the one that stays.
    unit.stepImage[0] = static_cast<uint16_t>(to.firstImage + perCounter * i);
    if (backs) unit.stepImage[1] = static_cast<uint16_t>(to.firstImage + perCounter * i + 1);
    result.units.push_back(number);
  }
  // Counts all the cuts, including those left out, so that describeCounterImport can report the
  // difference.
  result.counters = static_cast<int>(cuts.size());
  result.images = imageCount;
  result.ok = true;
  return result;
}

std::string describeCounterImport(const CounterSheetResult& r) {
  std::string text = std::to_string(r.units.size()) + " counters cut into " + std::to_string(r.images) + " images";
  bool consecutive = true;
  // A single unit passes as consecutive and reads like "for units 5 to 5".
  for (size_t i = 1; i < r.units.size(); ++i) consecutive = consecutive && r.units[i] == r.units[i - 1] + 1;
  if (!r.units.empty() && consecutive)
    text += " for units " + std::to_string(r.units.front()) + " to " + std::to_string(r.units.back());
  else if (!r.units.empty())
    text += " for the units the table names";
  const int left = r.counters - static_cast<int>(r.units.size());
  if (left > 0) text += "; " + std::to_string(left) + " counters found no unit or image cell";
  return text + ".";
}

CountersByTable countersByUnitTable(std::span<const uint8_t> table, const ModuleContent& content) {
  // Each name's units in unit order, handed out one line at a time.
  std::unordered_map<std::string, std::vector<int>> unitsNamed;
  const int lastUnit = std::min<int>(content.unitCount, static_cast<int>(content.units.size()) - 1);
  // Filled from the highest unit down so that taking from the back gives the lowest first: if
  // units 3 and 8 share a name, the first line naming it gets 3 and the second 8.
  for (int u = lastUnit; u >= 1; --u) unitsNamed[shownUnitName(content.units[static_cast<size_t>(u)].name)].push_back(u);

  CountersByTable result;
  std::string name;
  bool inName = true;
  auto endLine = [&] {
    while (!name.empty() && name.back() == ' ') name.pop_back();
    int unit = 0;
    if (!name.empty()) {
      const auto found = unitsNamed.find(name);
      if (found != unitsNamed.end() && !found->second.empty()) {
        unit = found->second.back();
        found->second.pop_back();
      } else {
        ++result.unknown;
      }
    }
    // Blank and unknown lines add a 0 too, which keeps entry i on line i and so on counter i.
    result.unitByCounter.push_back(unit);
    name.clear();
    inName = true;
  };
  bool anything = false;  // on the line being read, so that the padding after the last line is none
  for (const uint8_t byte : table) {
    if (byte == '\n') {
      endLine();
      anything = false;
    } else if (byte == '\r' || byte == 0) {
      // Skipping these lets CR LF line ends and zero padding through without becoming part of a
      // name.
      continue;
    } else {
      anything = true;
      // The rest of the line after the first comma or tab is ignored until endLine resets the
      // flag.
      if (byte == ',' || byte == '\t') inName = false;
      else if (inName && name.size() < UNIT_NAME_LENGTH) name.push_back(static_cast<char>(byte));
    }
  }
  // A last line without a line break still counts.
  if (anything) endLine();
  return result;
}

}  // namespace brx
