// Any bytes as a `<program>-window.cfg`: the settings land in their ranges, and what is
// written reads back as the same settings.
#include <cctype>
#include <cstddef>
#include <cstdint>
#include <string>

#include "platform/client_zoom.h"
#include "platform/window_settings.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const brx::WindowSettings settings = brx::decodeWindowSettings(std::string(reinterpret_cast<const char*>(data), size));
  if (settings.zoom < 1 || settings.zoom > brx::ClientZoom::MAX_FACTOR) __builtin_trap();
  if (settings.geometry.size() > 4096) __builtin_trap();
  for (const char c : settings.geometry)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=') __builtin_trap();
  const brx::WindowSettings again = brx::decodeWindowSettings(brx::encodeWindowSettings(settings));
  if (!(again == settings)) __builtin_trap();
  return 0;
}
