#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "common/module_file.h"
#include "common/editable_sheet.h"

namespace brx {

// "Error Saving Card data.": the card records could not all be read or written.
inline constexpr int MSG_CARD_DATA = 33;

// What loading a module and its sheet gave: the numbered messages to show in order, our
// own notes, and whether the editor can open it.
struct ModuleLoad {
  bool ok = false;
  std::vector<int> messages;
  std::vector<std::string> notes;
};

// Reads the module file and the .KZG beside it into `content` and `sheet`; on failure
// both are left as they were. The player's pb.tmp is not touched.
ModuleLoad loadModuleFiles(const std::string& path, ModuleContent& content, EditableSheet& sheet);

// Saves the module with the run's identity and the sheet as a fresh 8-bit BMP. Both files
// are written complete beside their targets before either replaces its old file, so a
// failed save leaves the pair as it was. Returns 0, or the message to show (4 cannot
// create, 8 cannot write).
int saveModuleFiles(const std::string& path, const ModuleContent& content, const EditableSheet& sheet,
                    const std::array<uint8_t, 3>& moduleId);

}  // namespace brx
