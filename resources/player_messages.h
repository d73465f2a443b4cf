#pragma once

#include <string_view>

#include "resources/shared_texts.h"

// The player's texts: the numbered warning messages and the help prompts; the texts the
// editor shows too stand in shared_texts.h. Every text is Windows-1252 bytes, exactly as
// shown to the user (double and trailing blanks included). One table serves the player
// and the brx tool.

namespace brx {

// Message numbers. The module reader's own (4 "Could not open file!", 5, 8, 10, 11, 32)
// are declared beside it in common/module_file.h.
inline constexpr int MSG_PASSWORD_REQUIRED = 3;
inline constexpr int MSG_NOTHING_TO_REPLAY = 6;
inline constexpr int MSG_RELEASE_IN_COMBAT = 9;
inline constexpr int MSG_UNIT_COUNT_MISMATCH = 12;
inline constexpr int MSG_EARLIER_VERSION = 13;
inline constexpr int MSG_LATER_VERSION = 14;
inline constexpr int MSG_MODULE_ID_MISMATCH = 15;
inline constexpr int MSG_CARRYING_UNIT = 16;
inline constexpr int MSG_END_OF_REPLAY = 18;
inline constexpr int MSG_PASSWORD_INCORRECT = 20;
inline constexpr int MSG_UNITS_HELD_OR_IN_BOXES = 21;
inline constexpr int MSG_NOT_IN_COMBAT_OR_HELD = 22;
inline constexpr int MSG_COMBAT_BOXES_FULL = 24;
inline constexpr int MSG_TOO_MANY_DECLARATIONS = 25;
inline constexpr int MSG_DECODE_FILE_OPEN = 29;
inline constexpr int MSG_PARSE_FAILED = 30;
inline constexpr int MSG_DECODE_FAILED = 31;
inline constexpr int MSG_CARD_COUNT_MISMATCH = 33;
inline constexpr int MSG_CARD_DATA_MISSING = 34;

// Help prompt numbers (1..11 have texts; the flags run 0..255).
inline constexpr int PROMPT_REPLAY = 1;
inline constexpr int PROMPT_COMBAT_MODE = 2;
inline constexpr int PROMPT_LOAD_MODULE = 3;
inline constexpr int PROMPT_LOAD_GAME = 4;
inline constexpr int PROMPT_DEFINE_PLAYERS = 5;
inline constexpr int PROMPT_MORE_PLAYERS = 6;
inline constexpr int PROMPT_INTERNET_SAVE = 7;
inline constexpr int PROMPT_UNDO = 8;
inline constexpr int PROMPT_DISABLED = 9;
inline constexpr int PROMPT_COMBAT_STYLE = 10;
inline constexpr int PROMPT_DECLARED_COMBAT = 11;
inline constexpr int PROMPT_COUNT = 256;

// The text of a numbered message, the shared ones included; empty for a number the
// player does not use.
std::string_view playerMessageText(int number);

// The text of help prompt n; empty for a number without a text.
std::string_view playerPromptText(int n);

}  // namespace brx
