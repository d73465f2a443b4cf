#pragma once

#include <string>

namespace brx {

// The folder of the program's own files: $BRX_HOME when set; for an installed program the
// user's data folder ($XDG_DATA_HOME/brx, else ~/.local/share/brx); in a build tree the
// executable's folder when it is writable, else the user's data folder. Always ends in '/'.
std::string findProgramFolder();

// The folder that holds the running executable, ending in '/'.
std::string executableFolder();

// The folder of what comes with the programs (help/, modules/ and Savedgames/ with the
// demo): <exe>/../share/brx/ when the programs are installed, else the executable's folder
// (the build tree). Ends in '/'.
std::string bundledFolder();
std::string bundledFolderFor(const std::string& exeFolder);

// Copies the files of bundled/modules/ and bundled/Savedgames/ that the program folder
// lacks into it, so that a new user finds the demo where the open dialogs start. Never
// replaces a file; does nothing when both folders are the same.
void seedProgramFolder(const std::string& programFolder, const std::string& bundled);

}  // namespace brx
