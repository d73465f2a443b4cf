#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx sheet import PICTURE --module F.kzf --out NEW.KZG [--new-palette]: a PNG or BMP from
// any paint program made into the module's 8-bit sheet, with the module's palette or one
// made for the picture; says how much the colours moved.
int runSheetImport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
