#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx units export FILE.kzf OUT.txt: the unit table as the editor's Save Unit Table writes it.
int runUnitsExport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

// brx units import FILE.kzf TABLE.txt --out NEW.kzf: the module with the table read in as the
// editor's Load Unit Table reads it; the graphics file goes beside the new module.
int runUnitsImport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
