/*
 * Keeps a picture as one byte per pixel and edits it by rectangles, single pixels and flood fills.
 * The image's palette, the index-to-colour table and the nearest-colour matcher must describe the
 * same palette, so setPalette replaces the three together. copyRect and paste both go through
 * copyFrom, which clips and stretches by way of copyRectangle. Drawing turns indices into colours
 * only at the end, through the table.
 */
#include "common/editable_sheet.h"

#include <algorithm>

namespace brx {

EditableSheet::EditableSheet(int width, int height, std::vector<Colour> palette, uint8_t fill) {
  image_.width = std::max(width, 0);
  image_.height = std::max(height, 0);
  image_.pixels.assign(static_cast<size_t>(image_.width) * static_cast<size_t>(image_.height), fill);
  setPalette(std::move(palette));
}

void EditableSheet::setPalette(std::vector<Colour> palette) {
  // A pixel is one byte, so entries past 256 could not be reached by an index.
  if (palette.size() > 256) palette.resize(256);
  image_.palette = palette;
  lut_ = paletteLut(image_.palette);
  // The move comes last because the two lines above still need the colours.
  matcher_ = std::make_shared<const PaletteMatcher>(std::move(palette));
}

EditableSheet EditableSheet::fromDib(const CDib& dib, const std::vector<Colour>& palette) {
  if (!dib.hasPicture()) return {};
  if (!dib.indexed()) return fromSurface(dib.toSurface(), palette);
  EditableSheet sheet;
  sheet.image_ = dib.indexedImage();
  sheet.setPalette(sheet.image_.palette);
  return sheet;
}

EditableSheet EditableSheet::fromSurface(const Surface& surface, std::vector<Colour> palette) {
  EditableSheet sheet;
  // Quantising has to come before the next line, which moves the palette away.
  sheet.image_ = quantizeToPalette(surface, palette);
  sheet.setPalette(std::move(palette));
  return sheet;
}

uint8_t EditableSheet::index(int x, int y) const {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return 0;
  return row(y)[x];
}

void EditableSheet::setIndex(int x, int y, uint8_t index) {
  if (x < 0 || y < 0 || x >= image_.width || y >= image_.height) return;
  row(y)[x] = index;
}

void EditableSheet::fillRect(const Rect& r, uint8_t index) {
  const Rect clip = r.intersected(bounds());
  if (clip.empty()) return;
  for (int y = clip.top; y < clip.bottom; ++y) std::fill(row(y) + clip.left, row(y) + clip.right, index);
}

EditableSheet EditableSheet::copyRect(const Rect& r) const {
  EditableSheet block;
  block.image_.width = std::max(r.width(), 0);
  block.image_.height = std::max(r.height(), 0);
  // The zero fill is what parts of r outside this sheet keep: {7, 5, 12, 9} from a 10 x 8 sheet
  // gives a 5 x 4 block whose columns 3 and 4 and row 3 stay 0.
  block.image_.pixels.assign(static_cast<size_t>(block.image_.width) * static_cast<size_t>(block.image_.height), 0);
  block.image_.palette = image_.palette;
  block.matcher_ = matcher_;
  block.lut_ = lut_;
  block.copyFrom(*this, block.bounds(), r);
  return block;
}

void EditableSheet::paste(const EditableSheet& block, Point at) {
  copyFrom(block, Rect::fromSize(at.x, at.y, block.width(), block.height()), block.bounds());
}

void EditableSheet::copyFrom(const EditableSheet& source, const Rect& dst, const Rect& src) {
  if (dst.empty() || src.empty()) return;
  if (&source == this) {
    const Rect from = src.intersected(bounds());
    if (from.empty()) return;
    // Only the part inside the sheet is copied, so src is moved into the scratch sheet's
    // coordinates: (3,2)-(7,5) becomes (0,0)-(4,3). The scratch is another object, so the nested
    // call goes straight to copyRectangle.
    const EditableSheet scratch = copyRect(from);
    copyFrom(scratch, dst, src.translated(-from.left, -from.top));
    return;
  }
  copyRectangle(*this, source, dst, src);
}

int EditableSheet::floodFill(Point start, uint8_t index, const Rect& box) {
  const Rect area = box.intersected(bounds());
  if (!area.contains(start)) return 0;
  const uint8_t target = row(start.y)[start.x];
  // Without this test, filled pixels would still match the target and neighbouring rows would seed
  // each other for ever.
  if (target == index) return 0;
  // Scanline fill with an explicit stack of seeds: each run is filled once and seeds the
  // rows above and below, so the work is linear in the area whatever its shape.
  int changed = 0;
  std::vector<Point> seeds{start};
  while (!seeds.empty()) {
    const Point p = seeds.back();
    seeds.pop_back();
    uint8_t* line = row(p.y);
    // Another run may have filled this pixel since its seed was pushed.
    if (line[p.x] != target) continue;
    int left = p.x, right = p.x;
    while (left > area.left && line[left - 1] == target) --left;
    while (right + 1 < area.right && line[right + 1] == target) ++right;
    std::fill(line + left, line + right + 1, index);
    changed += right - left + 1;
    for (int y : {p.y - 1, p.y + 1}) {
      if (y < area.top || y >= area.bottom) continue;
      const uint8_t* next = row(y);
      for (int x = left; x <= right; ++x) {
        if (next[x] != target) continue;
        // One seed stands for a whole stretch of target pixels; where the stretch runs on past
        // left or right, the widening above finds the rest when the seed is popped.
        seeds.push_back({x, y});
        while (x + 1 <= right && next[x + 1] == target) ++x;
      }
    }
  }
  return changed;
}

void EditableSheet::draw(Surface& device, const Rect& dst, const Rect& src) const {
  if (empty()) return;
  drawIndexed(device, dst, src, rows(), lut_);
}

Surface EditableSheet::toSurface() const {
  Surface out(width(), height());
  draw(out, out.bounds(), out.bounds());
  return out;
}

}  // namespace brx
