#pragma once

#include <string>
#include <string_view>

#include "common/module_file.h"

namespace brx {

// A stored name without its trailing blanks, as the name fields and the labels show it.
std::string trimmedName(const char* field);

// Names as typed: unpadded, cut to the field.
void setPrimaryName(ModuleContent& content, int column, int row, std::string_view text);
void setAlternateName(ModuleContent& content, int column, int row, std::string_view text);

// Every map hex (the holding row is no hex) gets the two names, unpadded.
void clearHexNames(ModuleContent& content, std::string_view primary, std::string_view alternate);

// The hex-name report: for every map hex, row by row, its primary name, two blanks, CR LF,
// one blank and its alternate name; no line break after the last.
std::string hexNameReport(const ModuleContent& content);

}  // namespace brx
