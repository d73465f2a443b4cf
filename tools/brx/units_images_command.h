#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx units images FILE.kzf --from SHEET.png --grid COLSxROWS --cell WxH --origin X,Y
// [--gap X,Y] [--backs right|below] [--first-unit N] [--first-image N] --out NEW.kzf: a
// scanned counter sheet cut into unit images, as File / Import Counter Sheet does; the new
// module and its graphics file are written together.
int runUnitsImages(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
