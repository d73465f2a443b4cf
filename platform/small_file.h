#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace brx {

// A file of ours that has a size it never exceeds (settings, tables): what a read of it
// gave. A larger file is refused after at most limit + 1 bytes were read, so a huge or
// sparse file at the name costs no more than a sound one.
struct SmallFileRead {
  std::optional<std::vector<uint8_t>> bytes;  // nullopt: missing, unreadable, not a file, or too large
  bool tooLarge = false;
};
SmallFileRead readSmallFile(const std::string& path, size_t limit);

}  // namespace brx
