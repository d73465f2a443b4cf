#pragma once

#include "platform/dialog_template.h"

namespace brx {

// The dialogs of combat, dice and comments. Dialog and control ids are the numbers the
// handlers and the `brx play` scripts are written in: do not renumber.
inline constexpr int DLG_COMMENT_ENTRY = 132;    // "Enter a Comment"
inline constexpr int DLG_DEFINE_DICE = 133;      // "Define Dice"
inline constexpr int DLG_COMMENT_PASSWORD = 136; // "Encrypted Comment"
inline constexpr int DLG_DIE_ROLL_COMMENT = 139; // "Enter a Comment", with the roll above
inline constexpr int DLG_COMMENT_WINDOW = 141;   // shows a comment

// Comment entry (132), the die-roll comment window (139), the password window (136) and
// the comment window (141).
inline constexpr int ID_COMMENT_TEXT = 1043;
inline constexpr int ID_COMMENT_ENCODE = 3;
inline constexpr int ID_DIE_ROLL_TEXT = 1055;
inline constexpr int COMMENT_ENTRY_LIMIT = 1064;
inline constexpr int DIE_ROLL_TEXT_LIMIT = 784;
inline constexpr int DIE_ROLL_REMARK_LIMIT = 280;

// Define Dice (133).
inline constexpr int ID_DICE_COUNT = 1047;
inline constexpr int ID_DICE_COUNT_SPIN = 1044;
inline constexpr int ID_DICE_SIDES = 1045;
inline constexpr int ID_DICE_SIDES_SPIN = 1046;

DialogTemplate commentEntryTemplate();
DialogTemplate defineDiceTemplate();
DialogTemplate commentPasswordTemplate();
DialogTemplate dieRollCommentTemplate();
DialogTemplate commentWindowTemplate();

}  // namespace brx
