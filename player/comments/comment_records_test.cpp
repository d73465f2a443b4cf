/*
 * Pins the byte layout of comment and dice records, and checks that encrypted texts survive a
 * round trip. A typical test encodes a text, reads it back with onlyRecord() and opens it with
 * right and wrong passwords. Layout tests compare the raw bytes instead, where offset 2 holds the
 * start index, 3 to 11 the password and 12 onwards the text.
 */
#include "player/comments/comment_records.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/core/password_scramble.h"
#include "player/playback/playback_reader.h"

namespace brx {
namespace {

using Bytes = std::vector<uint8_t>;

// The one record of the bytes, read by the reader every consumer uses.
PlaybackItem onlyRecord(const Bytes& bytes) {
  PlaybackReader reader(bytes);
  PlaybackItem item, extra;
  EXPECT_TRUE(reader.next(item));
  // A second record would mean that bytes inside the text were taken for an end mark or a new
  // record.
  EXPECT_FALSE(reader.next(extra)) << "more than one record";
  return item;
}

TEST(CommentRecords, PlainCommentsAndDieRolls) {
  EXPECT_EQ(plainCommentRecord(""), (Bytes{0xFF, 0xF2, 0xFF, 0xF9}));
  EXPECT_EQ(plainCommentRecord("Go\r\n"), (Bytes{0xFF, 0xF2, 'G', 'o', '\r', '\n', 0xFF, 0xF9}));
  // A dice record has no end mark: its length is fixed at four bytes, unlike a comment's, which
  // runs to 0xFF 0xF9.
  EXPECT_EQ(dieRollRecord(2, 6), (Bytes{0xFF, 0xEE, 2, 6}));
  EXPECT_EQ(dieRollRecord(20, 100), (Bytes{0xFF, 0xEE, 20, 100}));
}

TEST(CommentRecords, AByte255InATextStillGivesOneRecord) {
  // 255 followed by 0xF9 would end the text early and the rest would be read as records.
  const std::string name = std::string("Gr\xFF") + "\xF9" + "\xFF\xEF" + "x";
  const PlaybackItem plain = onlyRecord(plainCommentRecord(name));
  EXPECT_EQ(plain.kind, PlaybackItem::Kind::PlainComment);
  // Each 255 becomes 'y' and the byte after it stays, so 0xFF 0xF9 turns into 'y' 0xF9 and no
  // longer ends the record.
  EXPECT_EQ(plain.text, std::string("Gry\xF9y\xEFx"));

  const CommentPassword pw = commentPassword("pw");
  const Bytes encrypted = encryptedCommentRecord(name, pw, 7);
  // Leaves out the first two and last two bytes, the record's own marks, where 0xFF belongs.
  for (size_t i = 2; i + 2 < encrypted.size(); ++i) EXPECT_NE(encrypted[i], 0xFF) << "at " << i;
  const PlaybackItem item = onlyRecord(encrypted);
  EXPECT_EQ(openEncryptedComment(item, pw), std::string("Gry\xF9y\xEFx"));
}

TEST(CommentRecords, EveryByteFrom1To254SurvivesEncodingWithAnyStartIndex) {
  std::string text;
  for (int c = 1; c <= 254; ++c) text += static_cast<char>(c);
  // From 99 the index wraps right after the first password byte; and with 254 text bytes every
  // start goes round the 100 entries more than twice.
  for (int start : {0, 42, 99}) {
    const CommentPassword pw = commentPassword("Secret");
    const Bytes bytes = encryptedCommentRecord(text, pw, start);
    // Marks, start index, password, text and end mark: 2 + 1 + 9 + 254 + 2 = 268 bytes, so
    // scrambling neither adds nor drops any.
    ASSERT_EQ(bytes.size(), 2 + 1 + 9 + text.size() + 2);
    EXPECT_EQ(bytes[2], start);
    for (size_t i = 2; i + 2 < bytes.size(); ++i) ASSERT_NE(bytes[i], 0xFF) << "start " << start << " at " << i;
    const PlaybackItem item = onlyRecord(bytes);
    ASSERT_EQ(item.kind, PlaybackItem::Kind::EncryptedComment);
    EXPECT_EQ(openEncryptedComment(item, pw), text) << "start " << start;
    // Passwords are compared with regard to case.
    EXPECT_EQ(openEncryptedComment(item, commentPassword("secret")), std::nullopt);
  }
}

TEST(CommentRecords, TheKeyIndexRunsOnFromThePasswordIntoTheText) {
  // Start 91: the password takes entries 91..99, the text begins with entry 0.
  const Bytes bytes = encryptedCommentRecord("AB", commentPassword(""), 91);
  // An empty password is stored as nine scrambled blanks, each with the next table entry.
  for (int i = 0; i < 9; ++i) EXPECT_EQ(bytes[3 + i], scrambleByte(' ', 91 + i)) << i;
  // Offset 12 is 3 + 9, the first byte after the password.
  EXPECT_EQ(bytes[12], scrambleByte('A', 0));
  EXPECT_EQ(bytes[13], scrambleByte('B', 1));
}

TEST(CommentRecords, PasswordsArePaddedWithBlanksAndZerosCountAsBlanks) {
  const PlaybackItem item = onlyRecord(encryptedCommentRecord("x", commentPassword("abc"), 3));
  EXPECT_TRUE(openEncryptedComment(item, commentPassword("abc ")));
  EXPECT_TRUE(openEncryptedComment(item, commentPassword("abc")));
  EXPECT_FALSE(openEncryptedComment(item, commentPassword("abcd")));
  EXPECT_FALSE(openEncryptedComment(item, commentPassword("")));
  // Only the first eight characters are kept.
  EXPECT_EQ(commentPassword("123456789"), commentPassword("12345678"));

  // An empty password is nine blanks, and the nine zeros of a password never entered open
  // what it protects as well.
  const PlaybackItem empty = onlyRecord(encryptedCommentRecord("y", commentPassword(""), 0));
  EXPECT_TRUE(openEncryptedComment(empty, commentPassword("")));
  // `CommentPassword{}` holds zero bytes, not blanks, so the stored bytes differ from those of an
  // empty password and only the comparison makes them equal.
  const PlaybackItem zeros = onlyRecord(encryptedCommentRecord("z", CommentPassword{}, 0));
  EXPECT_TRUE(openEncryptedComment(zeros, commentPassword("")));
}

TEST(CommentRecords, TwentyLinesAreAllKeptWhenEncoded) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "line " + std::to_string(i) + "\r\n";
  const PlaybackItem item = onlyRecord(encryptedCommentRecord(text, commentPassword("p"), 5));
  // The twenty lines come to 171 bytes, below COMMENT_SHOWN_MAX, so nothing may be cut.
  EXPECT_EQ(openEncryptedComment(item, commentPassword("p")), text);
}

TEST(CommentRecords, AReaderKeepsAtMost1101BytesOfAnEncryptedText) {
  const std::string text(1500, 'a');
  const PlaybackItem item = onlyRecord(encryptedCommentRecord(text, commentPassword("p"), 5));
  // All 1500 bytes are written; the limit applies on reading, where the last 399 are dropped.
  EXPECT_EQ(openEncryptedComment(item, commentPassword("p")), std::string(COMMENT_SHOWN_MAX, 'a'));
}

TEST(CommentRecords, ADamagedRecordOpensWithoutReadingPastItsBytes) {
  // Cut off after the start index: the stored password reads as zeros (blanks).
  const PlaybackItem item = onlyRecord(Bytes{0xFF, 0xFE, 250});
  // Start index 250 lies beyond the table and is folded to 50. The call after this one checks only
  // that opening so short a record ends, whatever its answer.
  EXPECT_EQ(unscrambledCommentText(item), "");
  (void)openEncryptedComment(item, commentPassword(""));
}

}  // namespace
}  // namespace brx
