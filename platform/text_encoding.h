#pragma once

#include <string>
#include <string_view>

namespace brx {

// Texts in the programs' files are Windows-1252 bytes; the screen and the tool's JSON
// speak UTF-8. These two are the only crossing points.
std::string cp1252ToUtf8(std::string_view bytes);
// Characters without a Windows-1252 byte become '?'.
std::string utf8ToCp1252(std::string_view utf8);

}  // namespace brx
