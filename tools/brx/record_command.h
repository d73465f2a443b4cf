#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx record show FILE: one record a line, in readable form.
int runRecordShow(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
