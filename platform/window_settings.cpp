/*
 * Turns a window's geometry string and zoom factor into key=value text and back, and keeps that
 * text in a small file. Reading passes through readSmallFile with a byte limit and then the
 * decoder; writing passes through the encoder and then replaceFile. Both directions test geometry
 * with isBase64, so a geometry the encoder writes is one the decoder accepts.
 */
#include "platform/window_settings.h"

#include <cctype>
#include <charconv>
#include <string_view>
#include <vector>

#include "platform/client_zoom.h"
#include "platform/file_io.h"
#include "platform/small_file.h"

namespace brx {

namespace {

// Far more than any backend's geometry record; a larger file is not ours.
constexpr size_t MAX_FILE_BYTES = 16 * 1024;
// window_settings_fuzz.cpp checks the same bound as a literal 4096, so the two must change
// together.
constexpr size_t MAX_GEOMETRY_CHARS = 4096;

// Checks length and alphabet, not padding or grouping. An empty string passes.
bool isBase64(std::string_view s) {
  if (s.size() > MAX_GEOMETRY_CHARS) return false;
  for (const char c : s)
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '+' && c != '/' && c != '=') return false;
  return true;
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

}  // namespace

std::string windowSettingsPath(const std::string& programFolder, const std::string& program) {
  return programFolder + program + "-window.cfg";
}

WindowSettings decodeWindowSettings(const std::string& text) {
  WindowSettings settings;
  std::string_view rest = text;
  while (!rest.empty()) {
    const size_t end = rest.find('\n');
    const std::string_view line = trimmed(rest.substr(0, end));
    // A last line without a newline needs its own case: npos + 1 wraps to 0, so rest would never
    // shrink and the loop would not end.
    rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    const size_t eq = line.find('=');
    if (line.empty() || line.front() == '#' || eq == std::string_view::npos) continue;
    const std::string_view key = trimmed(line.substr(0, eq)), value = trimmed(line.substr(eq + 1));
    if (key == "geometry") {
      // A bad geometry clears an earlier good one, whereas a bad zoom below leaves the earlier
      // value standing.
      settings.geometry = isBase64(value) ? std::string(value) : std::string();
    } else if (key == "zoom") {
      int zoom = 0;
      const auto [ptr, ec] = std::from_chars(value.data(), value.data() + value.size(), zoom);
      // The ptr test refuses trailing characters such as "2x"; a number too big for int sets ec.
      if (ec == std::errc() && ptr == value.data() + value.size() && zoom >= 1 && zoom <= ClientZoom::MAX_FACTOR)
        settings.zoom = zoom;
    }
  }
  return settings;
}

std::string encodeWindowSettings(const WindowSettings& settings) {
  std::string text = "# The main window as it was left: place and size, and the map's zoom.\n";
  if (isBase64(settings.geometry)) text += "geometry=" + settings.geometry + "\n";
  text += "zoom=" + std::to_string(settings.zoom) + "\n";
  return text;
}

std::optional<WindowSettings> readWindowSettings(const std::string& path) {
  const SmallFileRead read = readSmallFile(path, MAX_FILE_BYTES);
  if (!read.bytes) return std::nullopt;
  return decodeWindowSettings(std::string(read.bytes->begin(), read.bytes->end()));
}

bool writeWindowSettings(const std::string& path, const WindowSettings& settings) {
  const std::string text = encodeWindowSettings(settings);
  return replaceFile(path, std::vector<uint8_t>(text.begin(), text.end()));
}

}  // namespace brx
