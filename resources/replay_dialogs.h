#pragma once

#include "platform/dialog_template.h"

namespace brx {

// Dialog and control ids of the replay's windows. Stored in no file, but the behaviour is
// written in them: do not renumber.
inline constexpr int DLG_REPLAY_CONTROLS = 168;
inline constexpr int ID_REPLAY_STEP = 1114;   // "| |>", the default button
inline constexpr int ID_REPLAY_PLAY = 1115;   // "|>"
inline constexpr int ID_REPLAY_STOP = 1116;   // "+"
inline constexpr int ID_REPLAY_BACK = 1117;   // one record back
inline constexpr int ID_REPLAY_START = 1118;  // back to the start of the record
inline constexpr int ID_REPLAY_RECORD_LINES = 1119;  // ids of our own: the record in words

inline constexpr int HELP_CONTEXT_REPLAY = 32;

// "Replay Controls": Stop, Step, Play, and beside them Back and Start; with the record
// list, the record in words under them.
DialogTemplate replayControlsTemplate(bool withRecordList = false);

}  // namespace brx
