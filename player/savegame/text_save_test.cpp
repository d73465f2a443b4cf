/*
 * Pins the text form down to the character and checks that decoding survives what mail does to it.
 * Expected texts are written out in full, while the mail cases alter one encoded text and must all
 * decode to the same bytes.
 */
#include "player/savegame/text_save.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace brx {
namespace {

// A view, not a copy: the string must outlive it. A temporary lasts until the full expression
// ends, which covers the decode call.
std::span<const uint8_t> asBytes(const std::string& s) { return {reinterpret_cast<const uint8_t*>(s.data()), s.size()}; }

// As 37 is odd, the first 256 bytes all differ, so a lost or swapped byte shows.
std::vector<uint8_t> sampleBytes(size_t n) {
  std::vector<uint8_t> b(n);
  for (size_t i = 0; i < n; ++i) b[i] = static_cast<uint8_t>(i * 37 + 11);
  return b;
}

TEST(TextSave, ByteCode) {
  const std::vector<uint8_t> bytes = {0, 25, 26, 51, 52, 255};
  // 255 is 4 * 52 + 47, hence letter 47, "v", and digit 5.
  EXPECT_EQ(encodeTextSave(bytes), "[[[BRX SAVE FILE]]]\r\nA1Z1a1z1A2v5\\^\r\n[[End BRX save]]");
  // w5 is 48 + 208 = 256 and z5 is 259; both exceed a byte and decode to 0.
  const TextSaveDecode d = decodeTextSave(asBytes("[[[BRX SAVE FILE]]]\r\nA1v5w5z5\\^\r\n[[End BRX save]]"));
  EXPECT_TRUE(d.found);
  EXPECT_EQ(d.decoded, (std::vector<uint8_t>{0, 255, 0, 0}));
}

TEST(TextSave, LineLayout) {
  const std::string thirty = encodeTextSave(sampleBytes(30));
  // The marker and its line end take 21 characters and 30 bytes take 60, so a 31st byte starts at
  // 21 + 60 + 2 = 83.
  const std::string line = thirty.substr(21, 60);
  EXPECT_EQ(thirty, "[[[BRX SAVE FILE]]]\r\n" + line + "\r\n\\^\r\n[[End BRX save]]");
  const std::string thirtyOne = encodeTextSave(sampleBytes(31));
  EXPECT_EQ(thirtyOne, "[[[BRX SAVE FILE]]]\r\n" + line + "\r\n" + thirtyOne.substr(83, 2) + "\\^\r\n[[End BRX save]]");
  EXPECT_EQ(encodeTextSave({}), "[[[BRX SAVE FILE]]]\r\n\\^\r\n[[End BRX save]]");
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  // Stepping past the replacement keeps a `to` that contains `from` from being replaced forever.
  for (size_t at = 0; (at = s.find(from, at)) != std::string::npos; at += to.size()) s.replace(at, from.size(), to);
  return s;
}

std::string quoted(const std::string& s) { return "> " + replaceAll(s, "\r\n", "\r\n> "); }

// The code re-wrapped by a mail program at 17 characters, with LF line ends.
std::string rewrapped(const std::string& s) {
  const size_t code = s.find("]]]\r\n") + 5;
  std::string out = s.substr(0, code);
  const std::string flat = replaceAll(s.substr(code), "\r\n", " ");
  // An odd width splits letters from their digits. With 200 bytes the end mark falls at offset
  // 406, columns 15 and 16 of its line, and stays whole as the decoder needs.
  for (size_t i = 0; i < flat.size(); i += 17) out += flat.substr(i, 17) + "\n";
  return out;
}

TEST(TextSave, DecodesMail) {
  const std::vector<uint8_t> bytes = sampleBytes(200);
  const std::string text = encodeTextSave(bytes);
  // Holds valid pairs ahead of the marker, as the signature does after the end mark; neither may
  // be decoded.
  const std::string headers = "From: a@b.example\r\nSubject: Turn 3 A1B2\r\n\r\nHi, 42 [moves] below\r\n";
  const std::string signature = "\r\n-- \r\nBob Z5 Smith 12 Avenue Q3\r\n";
  const struct {
    const char* name;
    std::string mail;
  } cases[] = {
      {"as written", text},
      {"headers and signature", headers + text + signature},
      {"quoted", headers + quoted(text + signature)},
      {"re-wrapped", rewrapped(headers + text + signature)},
      {"LF line ends", replaceAll(headers + text + signature, "\r\n", "\n")},
      {"blank lines and leading blanks", replaceAll(text, "\r\n", "\r\n\r\n   ")},
      {"a fourth [", headers + "[" + text},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const TextSaveDecode d = decodeTextSave(asBytes(c.mail));
    EXPECT_TRUE(d.found);
    EXPECT_EQ(d.decoded, bytes);
  }
  EXPECT_FALSE(decodeTextSave(asBytes(headers + "[[BRX SAVE FILE]]]\r\nA1")).found);
  EXPECT_EQ(encodeTextSave(decodeTextSave(asBytes(quoted(text))).decoded), text);
}

}  // namespace
}  // namespace brx
