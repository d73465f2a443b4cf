#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx sheet FILE.kzg --png OUT.png
int runSheet(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
