#include "player/comments/comment_records.h"

#include "player/playback/playback_reader.h"
#include "player/playback/playback_record.h"
#include "player/core/password_scramble.h"

namespace brx {

namespace {

void putMarker(std::vector<uint8_t>& out, uint8_t code) {
  out.push_back(record::MARKER);
  out.push_back(code);
}

CommentPassword blanksForZeros(CommentPassword p) {
  for (char& c : p)
    if (c == 0) c = ' ';
  return p;
}

int startIndexOf(const PlaybackItem& item) {
  return item.values.empty() ? 0 : item.values[0] % SCRAMBLE_TABLE_SIZE;
}

}  // namespace

CommentPassword commentPassword(std::string_view entered) {
  CommentPassword p;
  p.fill(' ');
  for (size_t i = 0; i < entered.size() && i < COMMENT_PASSWORD_MAX; ++i) p[i] = entered[i];
  return p;
}

std::string recordableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (const char c : text) {
    if (c == 0) continue;
    out += static_cast<uint8_t>(c) == record::MARKER ? 'y' : c;
  }
  return out;
}

std::vector<uint8_t> plainCommentRecord(std::string_view text) {
  std::vector<uint8_t> out;
  putMarker(out, record::PLAIN_COMMENT);
  for (const char c : recordableText(text)) out.push_back(static_cast<uint8_t>(c));
  putMarker(out, record::BLOCK_END);
  return out;
}

std::vector<uint8_t> dieRollRecord(int dice, int sides) {
  std::vector<uint8_t> out;
  putMarker(out, record::DIE_ROLL);
  out.push_back(static_cast<uint8_t>(dice));
  out.push_back(static_cast<uint8_t>(sides));
  return out;
}

std::vector<uint8_t> encryptedCommentRecord(std::string_view text, const CommentPassword& password, int startIndex) {
  const int s = ((startIndex % SCRAMBLE_TABLE_SIZE) + SCRAMBLE_TABLE_SIZE) % SCRAMBLE_TABLE_SIZE;
  std::vector<uint8_t> out;
  putMarker(out, record::ENCRYPTED_COMMENT);
  out.push_back(static_cast<uint8_t>(s));
  const ScrambledPassword scrambled = scramble(std::string_view(password.data(), password.size()), s);
  out.insert(out.end(), scrambled.begin(), scrambled.end());
  int k = s;
  for (int i = 0; i < SCRAMBLED_PASSWORD_LENGTH; ++i) k = nextScrambleIndex(k);
  for (const char c : recordableText(text)) {
    out.push_back(scrambleByte(static_cast<uint8_t>(c), k));
    k = nextScrambleIndex(k);
  }
  putMarker(out, record::BLOCK_END);
  return out;
}

CommentPassword storedCommentPassword(const PlaybackItem& encrypted) {
  ScrambledPassword bytes{};
  for (size_t i = 0; i < bytes.size() && i + 1 < encrypted.values.size(); ++i) bytes[i] = encrypted.values[i + 1];
  const ScrambledPassword plain = unscramble(bytes, startIndexOf(encrypted));
  CommentPassword p{};
  for (size_t i = 0; i < p.size(); ++i) p[i] = static_cast<char>(plain[i]);
  return p;
}

bool commentPasswordMatches(const CommentPassword& stored, const CommentPassword& entered) {
  return blanksForZeros(stored) == blanksForZeros(entered);
}

std::string unscrambledCommentText(const PlaybackItem& encrypted) {
  int k = startIndexOf(encrypted);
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
