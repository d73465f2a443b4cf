/*
 * Builds the comment and dice items for the recorder, and opens encrypted comments on the reading
 * side. Writer and reader walk the scramble table alike: they begin at the start index kept in
 * `values[0]`, take nine steps for the password and go on into the text. A change to the stepping
 * on one side needs the same change on the other, or recorded comments come out garbled. The
 * functions that return bytes pass the same items through encodeRecord().
 */
#include "player/comments/comment_records.h"

#include "player/playback/playback_reader.h"
#include "player/playback/playback_record.h"
#include "player/core/password_scramble.h"

namespace brx {

namespace {

CommentPassword blanksForZeros(CommentPassword p) {
  for (char& c : p)
    if (c == 0) c = ' ';
  return p;
}

// A record cut off before its start index counts as 0, and a damaged one is folded into the table:
// 250 becomes 50.
int startIndexOf(const PlaybackItem& item) {
  return item.values.empty() ? 0 : item.values[0] % SCRAMBLE_TABLE_SIZE;
}

}  // namespace

CommentPassword commentPassword(std::string_view entered) {
  CommentPassword p;
  p.fill(' ');
  // Stops after eight characters, so the ninth place stays blank: "abc" gives "abc" and six
  // blanks.
  for (size_t i = 0; i < entered.size() && i < COMMENT_PASSWORD_MAX; ++i) p[i] = entered[i];
  return p;
}

std::string recordableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == 0) continue;
    // The cast matters where char is signed: byte 255 would otherwise compare as -1 and slip past
    // the marker test.
    out += static_cast<uint8_t>(c) == record::MARKER ? 'y' : c;
  }
  return out;
}

PlaybackItem plainComment(std::string_view text) {
  PlaybackItem item;
  item.kind = PlaybackItem::Kind::PlainComment;
  item.code = record::PLAIN_COMMENT;
  item.text = std::string(text);
  return item;
}

PlaybackItem dieRoll(int dice, int sides) {
  PlaybackItem item;
  item.kind = PlaybackItem::Kind::DieRoll;
  item.code = record::DIE_ROLL;
  item.values = {static_cast<uint8_t>(dice), static_cast<uint8_t>(sides)};
  return item;
}

PlaybackItem encryptedComment(std::string_view text, const CommentPassword& password, int startIndex) {
  // The second modulo brings negative values into range: -1 gives -1, then 99, and stays 99, while
  // 250 gives 50.
  const int s = ((startIndex % SCRAMBLE_TABLE_SIZE) + SCRAMBLE_TABLE_SIZE) % SCRAMBLE_TABLE_SIZE;
  PlaybackItem item;
  item.kind = PlaybackItem::Kind::EncryptedComment;
  item.code = record::ENCRYPTED_COMMENT;
  // The start index goes first and unscrambled, since a reader needs it to find its place in the
  // table.
  item.values.push_back(static_cast<uint8_t>(s));
  const ScrambledPassword scrambled = scramble(std::string_view(password.data(), password.size()), s);
  item.values.insert(item.values.end(), scrambled.begin(), scrambled.end());
  int k = s;
  // Skips the nine entries the password used. From start 91 these are 91 to 99, so the text begins
  // at entry 0.
  for (int i = 0; i < SCRAMBLED_PASSWORD_LENGTH; ++i) k = nextScrambleIndex(k);
  // Every scrambled byte is at most the wrap bound, below 255: none reads as a marker.
  for (const char c : recordableText(text)) {
    item.text += static_cast<char>(scrambleByte(static_cast<uint8_t>(c), k));
    k = nextScrambleIndex(k);
  }
  return item;
}

namespace {

std::vector<uint8_t> bytesOf(const PlaybackItem& item) {
  std::vector<uint8_t> out;
  encodeRecord(item, out);
  return out;
}

}  // namespace

std::vector<uint8_t> plainCommentRecord(std::string_view text) { return bytesOf(plainComment(text)); }
std::vector<uint8_t> dieRollRecord(int dice, int sides) { return bytesOf(dieRoll(dice, sides)); }
std::vector<uint8_t> encryptedCommentRecord(std::string_view text, const CommentPassword& password, int startIndex) {
  return bytesOf(encryptedComment(text, password, startIndex));
}

CommentPassword storedCommentPassword(const PlaybackItem& encrypted) {
  ScrambledPassword bytes{};
  // `values[0]` is the start index, so password byte i sits at i + 1. The second bound keeps a
  // short record from being read past its end; the places it lacks stay zero before unscrambling.
  for (size_t i = 0; i < bytes.size() && i + 1 < encrypted.values.size(); ++i) bytes[i] = encrypted.values[i + 1];
  const ScrambledPassword plain = unscramble(bytes, startIndexOf(encrypted));
  CommentPassword p{};
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<char>(plain[i]);
  return p;
}

bool commentPasswordMatches(const CommentPassword& stored, const CommentPassword& entered) {
  // Both sides are normalised, so nine zeros equal nine blanks whichever side holds them.
  return blanksForZeros(stored) == blanksForZeros(entered);
}

std::string unscrambledCommentText(const PlaybackItem& encrypted) {
  int k = startIndexOf(encrypted);
  // The same nine steps as in encryptedComment(), taken even when the record is too short to hold
  // a password.
  for (int i = 0; i < SCRAMBLED_PASSWORD_LENGTH; ++i) k = nextScrambleIndex(k);
  std::string text;
  for (size_t i = 0; i < encrypted.text.size() && text.size() < COMMENT_SHOWN_MAX; ++i) {
    text += static_cast<char>(unscrambleByte(static_cast<uint8_t>(encrypted.text[i]), k));
    k = nextScrambleIndex(k);
  }
  return text;
}

std::optional<std::string> openEncryptedComment(const PlaybackItem& encrypted, const CommentPassword& entered) {
  if (!commentPasswordMatches(storedCommentPassword(encrypted), entered)) return std::nullopt;
  return unscrambledCommentText(encrypted);
}

}  // namespace brx
