/*
 * Checks the two conversions between Windows-1252 and UTF-8, first as a round trip and then with
 * UTF-8 input that is malformed or has no byte in the code page.
 */
#include "platform/text_encoding.h"

#include <gtest/gtest.h>

namespace brx {
namespace {

TEST(TextEncoding, RoundTripOfTheHighBytes) {
  const std::string bytes = "\x80 5, it\x92s caf\xE9";
  const std::string utf8 = cp1252ToUtf8(bytes);
  EXPECT_EQ(utf8, "\u20AC 5, it\u2019s caf\u00E9");
  EXPECT_EQ(utf8ToCp1252(utf8), bytes);

  // Every byte survives the trip, the five unassigned ones included.
  std::string all;
  // An unassigned byte such as 0x81 travels as U+0081 and comes back unchanged.
  for (int b = 1; b < 256; ++b) all += static_cast<char>(b);
  EXPECT_EQ(utf8ToCp1252(cp1252ToUtf8(all)), all);
}

TEST(TextEncoding, WhatHasNoByteBecomesAQuestionMark) {
  struct Case {
    const char* name;
    std::string utf8;
    std::string bytes;
  };
  // A malformed sequence costs one '?' per rejected byte, as decoding resumes at the next byte; a
  // valid character costs one in total.
  const Case cases[] = {
      {"character outside the code page", "a\u4E2Db", "a?b"},
      {"U+0080 is not the euro byte", "\u0080", "?"},
      {"overlong NUL", std::string("x\xC0\x80y"), "x??y"},
      {"overlong slash", "\xE0\x80\xAF", "???"},
      {"surrogate", "\xED\xA0\x80", "???"},
      {"cut short at the end keeps what follows", "\xE2\x82" "a", "??a"},
      {"stray continuation byte", "\x80z", "?z"},
      {"four-byte character", "\U0001F600!", "?!"},
  };
  for (const Case& c : cases) EXPECT_EQ(utf8ToCp1252(c.utf8), c.bytes) << c.name;
}

}  // namespace
}  // namespace brx
