#pragma once

#include <string_view>

namespace brx::tool {

// The texts of the numbered messages the tool can meet; empty for a number it does not
// know.
std::string_view messageText(int number);

}  // namespace brx::tool
