/*
 * Sorts arguments into positionals and known options in one pass from left to right, stopping at
 * the first error with its text. Lookups then search the collected pairs.
 */
#include "tools/brx/arguments.h"

namespace brx::tool {

bool ParsedArguments::has(std::string_view name) const {
  for (const auto& [n, v] : options)
    if (n == name) return true;
  return false;
}

// A flag that was given yields an empty string, an absent option yields nullopt.
std::optional<std::string> ParsedArguments::value(std::string_view name) const {
  std::optional<std::string> found;
  for (const auto& [n, v] : options)
    if (n == name) found = v;
  return found;
}

ParsedArguments parseArguments(std::span<const std::string> args, std::span<const OptionSpec> known) {
  ParsedArguments parsed;
  bool optionsEnded = false;
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& arg = args[i];
    // The empty string counts as a positional too. "-5" is looked up as an option unless "--" came
    // before it.
    if (optionsEnded || arg.size() < 2 || arg[0] != '-') {
      parsed.positionals.push_back(arg);
      continue;
    }
    if (arg == "--") {
      optionsEnded = true;
      continue;
    }
    // Splits at the first '=': "--png=a=b" has the value "a=b". Without one, substr takes the
    // whole argument.
    const size_t equals = arg.find('=');
    const std::string_view name = std::string_view(arg).substr(0, equals);
    const OptionSpec* option = nullptr;
    for (const OptionSpec& s : known)
      if (s.name == name) option = &s;
    if (option == nullptr) {
      parsed.ok = false;
      parsed.error = "unknown option '" + std::string(name) + "'";
      return parsed;
    }
    if (!option->takesValue) {
      if (equals != std::string::npos) {
        parsed.ok = false;
        parsed.error = "option '" + std::string(name) + "' takes no value";
        return parsed;
      }
      parsed.options.emplace_back(std::string(name), std::string());
    } else if (equals != std::string::npos) {
      parsed.options.emplace_back(std::string(name), arg.substr(equals + 1));
    } else if (i + 1 < args.size()) {
      // The next argument is consumed even if it starts with a dash.
      parsed.options.emplace_back(std::string(name), args[++i]);
    } else {
      parsed.ok = false;
      parsed.error = "option '" + std::string(name) + "' needs a value";
      return parsed;
    }
  }
  return parsed;
}

}  // namespace brx::tool
