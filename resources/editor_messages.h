#pragma once

#include <string_view>

#include "resources/shared_texts.h"

// The editor's numbered warning messages. The module load and write messages (4, 5, 8,
// 10, 11, 32) and the file-dialog error texts are those both programs show and stand once,
// in shared_texts.h.

namespace brx {

inline constexpr int EMSG_DECK_FULL = 1;
inline constexpr int EMSG_COULD_NOT_OPEN = 4;
inline constexpr int EMSG_GRAPHICS_MISSING = 5;
inline constexpr int EMSG_WRITE_ERROR = 8;
inline constexpr int EMSG_READ_ERROR = 10;
inline constexpr int EMSG_FOREIGN_MODULE = 11;
inline constexpr int EMSG_BUSY = 16;
inline constexpr int EMSG_MODULE_TOO_NEW = 32;
inline constexpr int EMSG_CARD_DATA = 33;
inline constexpr int EMSG_NO_CARD = 34;
inline constexpr int EMSG_NO_FORCEPOOLS = 35;

// The text of an editor message; empty for a number the editor does not use.
std::string_view editorMessageText(int number);

}  // namespace brx
