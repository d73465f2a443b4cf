#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace brx {

// The password scramble table and its wrap bound: the one key of the player passwords and
// of the encrypted comments. Both are stored in saved games through what they scramble:
// changing a value makes every password and encrypted comment written before unreadable.
//
// This hides a password from a casual look at the file; it is not encryption.
inline constexpr int SCRAMBLE_TABLE_SIZE = 100;
// W. Every entry lies in 1..W and every scrambled byte in 0..W, so that no scrambled byte
// is 255, the marker byte of the playback record.
inline constexpr int SCRAMBLE_WRAP = 254;
extern const std::array<uint8_t, SCRAMBLE_TABLE_SIZE> PASSWORD_SCRAMBLE_TABLE;

inline constexpr int SCRAMBLED_PASSWORD_LENGTH = 9;
using ScrambledPassword = std::array<uint8_t, SCRAMBLED_PASSWORD_LENGTH>;

// The key index after k: after 99 comes 0. Any k is first taken modulo 100.
inline int nextScrambleIndex(int k) {
  return ((k % SCRAMBLE_TABLE_SIZE) + SCRAMBLE_TABLE_SIZE + 1) % SCRAMBLE_TABLE_SIZE;
}

// One byte with entry k of the table. Bytes below W are added to the entry and wrapped by
// W; W itself becomes 0 (no sum gives 0, since every entry is at least 1). Byte 255 has no
// scrambled form of its own and is scrambled as W (254).
uint8_t scrambleByte(uint8_t c, int k);
uint8_t unscrambleByte(uint8_t b, int k);

// The first nine bytes of text, padded with zeros, scrambled from start index k on.
ScrambledPassword scramble(std::string_view text, int startIndex);
ScrambledPassword unscramble(const ScrambledPassword& bytes, int startIndex);

}  // namespace brx
