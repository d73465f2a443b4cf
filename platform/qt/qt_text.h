#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text_encoding.h"

namespace brx {

// The programs hold texts as Windows-1252 bytes; Qt speaks Unicode. Only here do they meet.
inline QString toQt(std::string_view cp1252) { return QString::fromStdString(cp1252ToUtf8(cp1252)); }
inline std::string fromQt(const QString& text) { return utf8ToCp1252(text.toStdString()); }

}  // namespace brx
