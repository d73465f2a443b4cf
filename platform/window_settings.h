#pragma once

#include <optional>
#include <string>

namespace brx {

// What a program remembers of its main window between runs, in a file of its own in the
// program folder beside prefs.cfg (which keeps its fixed layout). Text, one "key=value" a
// line; lines it does not know are passed over, so a damaged file costs only what it lost.
struct WindowSettings {
  // The backend's own record of place and size, as letters, digits, '+', '/' and '='
  // (base64); empty when there is none.
  std::string geometry;
  int zoom = 1;  // 1..ClientZoom::MAX_FACTOR
  friend bool operator==(const WindowSettings&, const WindowSettings&) = default;
};

// programFolder + program + "-window.cfg"
std::string windowSettingsPath(const std::string& programFolder, const std::string& program);

// Nothing when the file cannot be read; anything unusable in it reads as the default.
std::optional<WindowSettings> readWindowSettings(const std::string& path);
std::string encodeWindowSettings(const WindowSettings& settings);
WindowSettings decodeWindowSettings(const std::string& text);
// Replaces the file safely; false when it could not be written.
bool writeWindowSettings(const std::string& path, const WindowSettings& settings);

}  // namespace brx
