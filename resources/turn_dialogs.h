#pragma once

#include "platform/dialog_template.h"

namespace brx {

// The question at the first action of a move after the opponent's game was loaded. Ids of
// our own, stored in no file.
inline constexpr int DLG_TURN_QUESTION = 192;
inline constexpr int ID_TURN_TEXT = 1900;
inline constexpr int ID_TURN_YES = 1;  // OK
inline constexpr int ID_TURN_NO = 1901;
inline constexpr int ID_TURN_ALWAYS = 1902;

inline constexpr const char* TURN_QUESTION_CAPTION = "Start of Your Move";

// "Start of Your Move": the question's text, Yes, No and Always.
DialogTemplate turnQuestionTemplate();

}  // namespace brx
