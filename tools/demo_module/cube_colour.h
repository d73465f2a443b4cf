#pragma once

#include <cstdint>

#include "platform/colour.h"

namespace brx::demo {

// One level darker in the 216-colour cube, so that a shade stays a palette colour.
constexpr Colour darkerInCube(Colour c) {
  auto down = [](uint8_t v) { return static_cast<uint8_t>(v >= 51 ? v - 51 : 0); };
  return {down(c.r), down(c.g), down(c.b)};
}

}  // namespace brx::demo
