/*
 * Finds the text of a numbered message by walking a small table; a number that is not there gives
 * an empty view. The views refer to string literals, so they stay valid for the whole run.
 */
#include "tools/brx/message_texts.h"

#include <array>
#include <utility>

#include "common/module_file.h"

namespace brx::tool {

namespace {

const std::array<std::pair<int, std::string_view>, 4> MESSAGES = {{
    {MSG_COULD_NOT_OPEN, "Could not open file!"},
    {MSG_READ_ERROR, "Data File Read Error. Your module file may be damaged"},
    {MSG_FOREIGN_MODULE, "WARNING: This file is an Amiga BRX module.  Compatibility is not guaranteed."},
    {MSG_MODULE_TOO_NEW,
     "Sorry, this module is from a newer version of BRX.  You need to download the latest version."},
}};

}  // namespace

std::string_view messageText(int number) {
  for (const auto& [n, text] : MESSAGES)
    if (n == number) return text;
  return {};
}

}  // namespace brx::tool
