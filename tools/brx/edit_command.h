#pragma once

#include "tools/brx/command.h"

namespace brx::tool {

// brx edit SCRIPT [--module F.kzf | --new] [--home DIR] [--seed N]: BRXEdit on the
// headless host, driven by a play script.
int runEdit(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);
// brx module new OUT.kzf --columns C --rows R [--units N] [--images I] [--seed N]
int runModuleNew(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);
// brx hexes name F.kzf --scheme N --at C,R --out NEW.kzf
int runHexesName(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);
// brx hexes report F.kzf OUT.txt
int runHexesReport(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
