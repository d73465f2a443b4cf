#pragma once

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace brx::tool {

// An option a command accepts: a flag ("--json") or one that takes a value
// ("--png OUT.png" or "--png=OUT.png").
struct OptionSpec {
  std::string_view name;  // with its dashes
  bool takesValue = false;
};

struct ParsedArguments {
  bool ok = true;
  std::string error;  // why not, for the usage message
  std::vector<std::string> positionals;
  std::vector<std::pair<std::string, std::string>> options;  // in command-line order

  bool has(std::string_view name) const;
  // The value of the last occurrence.
  std::optional<std::string> value(std::string_view name) const;
};

// Splits a command's arguments. "--" ends the options; a lone "-" is a positional.
ParsedArguments parseArguments(std::span<const std::string> args, std::span<const OptionSpec> known);

}  // namespace brx::tool
