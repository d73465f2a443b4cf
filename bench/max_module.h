#pragma once

#include "common/dib.h"
#include "common/module_file.h"

namespace brx::bench {

// The largest module the formats allow: 250 x 250 hexes, 32,767 units, 18 forcepools,
// 20 decks of 250 cards, and its 8-bit sheet (6048 x 4675 pixels).
ModuleContent maxModule();
IndexedImage maxSheet(const ModuleContent& module);

}  // namespace brx::bench
