#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace brx {

// The whole file in one read; nullopt when it cannot be opened or read.
std::optional<std::vector<uint8_t>> readFile(const std::string& path);

bool fileExists(const std::string& path);

// Writes the bytes to a new file beside `path` and only then puts it in the place of the
// old one, so that a failing write never destroys the file it replaces.
bool replaceFile(const std::string& path, std::span<const uint8_t> bytes);

// Appends in one open-write-close; false when the file cannot be opened or written whole.
enum class AppendResult { Ok, OpenFailed, WriteFailed };
AppendResult appendToFile(const std::string& path, std::span<const uint8_t> bytes);

bool removeFile(const std::string& path);

}  // namespace brx
