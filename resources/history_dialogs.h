#pragma once

#include "platform/dialog_template.h"

namespace brx {

// Ids of the game history's window and the record list. Stored in no file; ids of our own.
inline constexpr int CMD_GAME_HISTORY = 32960;  // File -> "Game History"
inline constexpr int CMD_RECORD_LIST = 32961;   // Interface -> "Record List"
inline constexpr int DLG_GAME_HISTORY = 190;
inline constexpr int ID_HISTORY_TURNS = 1401;   // one line a kept game
inline constexpr int ID_HISTORY_REPLAY = 1402;  // replay the chosen turn, then back to the game
inline constexpr int ID_HISTORY_OPEN = 1403;    // load the chosen turn as Load does
inline constexpr int ID_HISTORY_FOLDER = 1404;  // the folder the list comes from

inline constexpr int DLG_RECORD_LIST = 191;
inline constexpr int ID_RECORD_LINES = 1411;  // one line a record; choosing one shows the map after it
inline constexpr int ID_RECORD_BACK = 1412;   // the line before
inline constexpr int ID_RECORD_STEP = 1413;   // the line after
inline constexpr int ID_RECORD_POSITION = 1414;  // "After record 12 of 40"

inline constexpr const char* GAME_HISTORY_CAPTION = "Game History";
inline constexpr const char* RECORD_LIST_CAPTION = "Record List";

// "Game History": the kept games of the present game, Replay, Open and Close.
DialogTemplate gameHistoryTemplate();
// "Record List": the present record in words; the map shows the position after the marked
// line; Back and Step move the mark.
DialogTemplate recordListTemplate();

}  // namespace brx
