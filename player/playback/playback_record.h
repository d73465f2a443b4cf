/*
 * Names the one-byte codes of the playback record. A record starts with MARKER and one of these
 * codes, and the code decides which bytes follow; bare pairs of bytes, such as waypoints, have no
 * code.
 */
#pragma once

#include <cstdint>

namespace brx {

// Record codes of the playback record (pb.tmp). Stored in files: do not change.
namespace record {
inline constexpr uint8_t MARKER = 0xFF;
inline constexpr uint8_t UNITS_REVEALED = 0xDE;
inline constexpr uint8_t UNITS_HIDDEN = 0xDF;
inline constexpr uint8_t STEP_SELECTED = 0xE0;
inline constexpr uint8_t FACE_RIGHT = 0xE1;
inline constexpr uint8_t FACE_LEFT = 0xE2;
inline constexpr uint8_t FACE_SIDE = 0xE3;
inline constexpr uint8_t FACE_CORNER = 0xE4;
inline constexpr uint8_t FACING_OFF = 0xE5;
inline constexpr uint8_t FACING_ON = 0xE6;
inline constexpr uint8_t CARD_SHOWN_RETURNED = 0xE7;
inline constexpr uint8_t CARD_RETURNED = 0xE8;
inline constexpr uint8_t CARD_PLACED = 0xE9;
inline constexpr uint8_t CARD_DISCARDED = 0xEA;
inline constexpr uint8_t CARD_GIVEN = 0xEB;
inline constexpr uint8_t CARD_SHOWN = 0xEC;
inline constexpr uint8_t CARD_DEALT = 0xED;
inline constexpr uint8_t DIE_ROLL = 0xEE;
inline constexpr uint8_t COMBAT_UNITS = 0xEF;
inline constexpr uint8_t MOVE_START = 0xF1;
inline constexpr uint8_t PLAIN_COMMENT = 0xF2;
inline constexpr uint8_t ALL_FACE_UP = 0xF3;
inline constexpr uint8_t ALL_FACE_DOWN = 0xF4;
inline constexpr uint8_t CARRIED_FACE_UP = 0xF5;
inline constexpr uint8_t CARRIED_FACE_DOWN = 0xF6;
// Closes the unit list of MOVE_START and is followed by the start and destination pairs.
inline constexpr uint8_t UNIT_LIST_END = 0xF7;
inline constexpr uint8_t MOVE_END = 0xF8;
// Ends the text of both comment kinds and the unit list of COMBAT_UNITS; in a text it counts only
// right after MARKER.
inline constexpr uint8_t BLOCK_END = 0xF9;
inline constexpr uint8_t GAME_SAVED = 0xFD;
inline constexpr uint8_t ENCRYPTED_COMMENT = 0xFE;
}  // namespace record

}  // namespace brx
