#pragma once

#include <string>

namespace brx {

// The folder of the program's own files: $BRX_HOME when set, else the executable's folder
// when it is writable, else the user's data folder (~/.local/share/brx). Always ends in '/'.
std::string findProgramFolder();

// The folder that holds the running executable, ending in '/'.
std::string executableFolder();

}  // namespace brx
