#pragma once

#include <algorithm>

#include "common/module_model.h"

namespace brx {

// The sizes of a new module's sheet. Image columns and rows are held to the header's one
// byte each, so a 218-column map still reads back with its image grid.
struct NewSheetSizes {
  int mapWidth = 0;
  int mapHeight = 0;
  int imageCols = 0;
  int imageRows = 0;
  int imageBandHeight = 0;
  int mapTop = 0;
  int overviewWidth = 0;
  int overviewHeight = 0;
  int sheetWidth() const { return mapWidth; }
  int sheetHeight() const { return imageBandHeight + mapHeight; }
};

inline NewSheetSizes newSheetSizes(int columns, int rows, int imagesWanted) {
  NewSheetSizes s;
  s.mapWidth = (columns + 2) * 24;
  s.mapHeight = (rows + 3) * 18;
  s.imageCols = std::clamp((s.mapWidth - IMAGE_GRID_LEFT) / IMAGE_PITCH_X, 1, 255);
  s.imageRows = 7;
  s.imageBandHeight = 120;
  while (imagesWanted > s.imageCols * s.imageRows && s.imageRows < 255) {
    ++s.imageRows;
    s.imageBandHeight += IMAGE_PITCH_Y;
  }
  s.mapTop = s.imageBandHeight + 1;
  if (static_cast<double>(columns) / rows >= 1.4545455) {
    s.overviewWidth = 144;
    s.overviewHeight = rows * 144 / columns;
  } else {
    s.overviewHeight = 99;
    s.overviewWidth = columns * 99 / rows;
  }
  return s;
}

}  // namespace brx
