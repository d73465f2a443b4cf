#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brx {

using ModuleIdentity = std::array<uint8_t, 3>;

// Whether a file given alone on the command line is a module: its extension is "kzf" in
// any case. Anything else (a saved game, a text save, a saved e-mail) is a saved game.
bool isModulePath(const std::string& path);

// The module identity a saved game names: its first three bytes, or those of the saved
// game inside a text save. None when the file cannot be read or is too short.
std::optional<ModuleIdentity> savedGameModuleIdentity(const std::string& path);

// The module files (*.kzf in any case) of the folders whose identity is `id`, each file
// once, in folder order. Folders that do not exist are passed over.
std::vector<std::string> modulesWithIdentity(const ModuleIdentity& id, const std::vector<std::string>& folders);

}  // namespace brx
