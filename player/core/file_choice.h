#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/host.h"

namespace brx {

struct Player;

// Asked (captioned "WARNING", Yes/No) before a save or a report replaces a file.
inline constexpr const char* OVERWRITE_QUESTION = "This file already exists!  Do you wish to overwrite it?";

// The save or open dialog of Load, Save and ASCII Output, in the folder they share; the
// folder of the chosen file is remembered for the next one. Single-key commands are off
// while it is open. Empty when cancelled or failed (the failure reported).
std::string chooseFile(Player& player, bool save, std::vector<FileFilter> filters);

// The writers' name rule: a three-letter extension becomes `extension` (one that already
// reads so in any mix of case stays), any other name gets "." + extension appended.
std::string withExtension(const std::string& chosen, std::string_view extension);

}  // namespace brx
