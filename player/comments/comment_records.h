#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "player/playback/playback_reader.h"

namespace brx {


// The comment records' bytes and the encrypted comment's scrambling, with the one password
// scramble table of the player passwords (player/core/password_scramble.h). The
// scrambling hides a comment from a casual look at the file; it is not encryption.

inline constexpr int COMMENT_PASSWORD_MAX = 8;
using CommentPassword = std::array<char, 9>;
// The longest comment a reader keeps for showing.
inline constexpr size_t COMMENT_SHOWN_MAX = 1101;

// The entered text (its first eight characters) padded with blanks to nine.
CommentPassword commentPassword(std::string_view entered);

// A comment's text as it is scrambled: byte 255 starts every record, so it becomes 'y'
// (its letter without the diaeresis), as in a plain comment; a NUL cannot be typed and is
// dropped.
std::string recordableText(std::string_view text);

// The records as the recorder takes them (playback's encodeRecord lays out their bytes):
// PlainComment, the text as typed; DieRoll, the number of dice and of sides (each fits a
// byte: at most 20 and 100); EncryptedComment, the start index (0..99), the nine
// scrambled password bytes and the whole text scrambled with the key index running on
// from the password.
PlaybackItem plainComment(std::string_view text);
PlaybackItem dieRoll(int dice, int sides);
PlaybackItem encryptedComment(std::string_view text, const CommentPassword& password, int startIndex);
// Their bytes, for tests and tools.
std::vector<uint8_t> plainCommentRecord(std::string_view text);
std::vector<uint8_t> dieRollRecord(int dice, int sides);
std::vector<uint8_t> encryptedCommentRecord(std::string_view text, const CommentPassword& password, int startIndex);

// The reading side, for the replay and the tool. Zeros count as blanks on both sides, so
// a comment written with the empty password of a program that never asked for one opens
// with an empty password.
CommentPassword storedCommentPassword(const PlaybackItem& encrypted);
bool commentPasswordMatches(const CommentPassword& stored, const CommentPassword& entered);
// The text of an encrypted comment; at most COMMENT_SHOWN_MAX bytes.
std::string unscrambledCommentText(const PlaybackItem& encrypted);
// The text when the password opens the comment, nothing otherwise.
std::optional<std::string> openEncryptedComment(const PlaybackItem& encrypted, const CommentPassword& entered);

}  // namespace brx
