#pragma once

#include <ostream>
#include <span>
#include <string>

#include "tools/brx/command.h"

namespace brx::tool {

// brx save encode FILE.kzs OUT.txt
int runSaveEncode(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);
// brx save show FILE.kzs --module M.kzf [--json]
int runSaveShow(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);
// brx save decode MAIL.txt OUT.kzs
int runSaveDecode(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

}  // namespace brx::tool
