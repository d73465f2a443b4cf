#pragma once

#include <cstddef>
#include <ostream>
#include <span>
#include <string>

#include "common/module_file.h"
#include "common/module_model.h"
#include "tools/brx/command.h"
#include "tools/brx/json_writer.h"

namespace brx::tool {

// brx module show FILE.kzf [--json]
int runModuleShow(const Command& self, std::span<const std::string> args, std::ostream& out, std::ostream& err);

// The loaded model as one JSON object; keys are the model's field names. Cards, messages
// and notes come from the read.
void writeModuleJson(JsonWriter& json, const Module& module, const ModuleReadResult& read);

// A fixed-width text field of the files, up to its NUL, as UTF-8.
std::string fieldText(const char* field, size_t width);

}  // namespace brx::tool
