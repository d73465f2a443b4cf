// Any text as a play script: the parser ends with a script or with one error on a line of
// the text, and never lets a number outside its range through.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "tools/brx/play_script.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  brx::tool::PlayScript script;
  brx::tool::PlayScriptError error;
  if (!brx::tool::parsePlayScript(text, script, error)) {
    const auto lines = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    if (error.line < 1 || error.line > lines || error.message.empty()) std::abort();
    return 0;
  }
  // What a run would do with it: no window larger than a screen, no endless wait.
  for (const brx::tool::play::Item& item : script.items) {
    const auto* window = std::get_if<brx::tool::play::WindowStep>(&item);
    if (!window) continue;
    if (const auto* r = std::get_if<brx::step::Resize>(&window->step))
      if (r->client.width < 1 || r->client.width > 4096 || r->client.height < 1 || r->client.height > 4096)
        std::abort();
    if (const auto* a = std::get_if<brx::step::Advance>(&window->step))
      if (a->ms > 86'400'000) std::abort();
  }
  (void)brx::tool::keyCodeForName(text.substr(0, 16));
  return 0;
}
