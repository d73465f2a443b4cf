/*
 * Checks the scramble by trying its whole small domain: the entries of the table, then bytes 0 to
 * 254 at each of the hundred indexes, there and back. Expected values are worked out from the
 * table itself, so the tests pin the rule and not the key.
 */
#include "player/core/password_scramble.h"

#include <gtest/gtest.h>

#include <string>

namespace brx {
namespace {

TEST(PasswordScramble, TableStaysWithinTheWrapBound) {
  static_assert(SCRAMBLE_WRAP >= 128 && SCRAMBLE_WRAP <= 254);
  for (uint8_t t : PASSWORD_SCRAMBLE_TABLE) {
    EXPECT_GE(t, 1);
    EXPECT_LE(t, SCRAMBLE_WRAP);
  }
}

TEST(PasswordScramble, EveryByteAtEveryIndexReadsBackAndIsNeverTheMarker) {
  for (int k = 0; k < SCRAMBLE_TABLE_SIZE; ++k)
    for (int c = 0; c <= 254; ++c) {
      const uint8_t b = scrambleByte(static_cast<uint8_t>(c), k);
      ASSERT_NE(b, 255) << "byte " << c << " at index " << k;
      ASSERT_LE(b, SCRAMBLE_WRAP);
      ASSERT_EQ(unscrambleByte(b, k), c) << "byte " << c << " at index " << k;
    }
}

TEST(PasswordScramble, AsciiFollowsTheAddAndWrapRule) {
  // Characters 1..127 as the classic rule gives them, whatever the table holds.
  for (int k = 0; k < SCRAMBLE_TABLE_SIZE; ++k)
    for (int c = 1; c <= 127; ++c) {
      int v = c + PASSWORD_SCRAMBLE_TABLE[static_cast<size_t>(k)];
      // Only a sum above the bound wraps: 254 stays 254 and 255 becomes 1. That leaves 0 free to
      // stand for byte 254.
      if (v > SCRAMBLE_WRAP) v -= SCRAMBLE_WRAP;
      ASSERT_EQ(scrambleByte(static_cast<uint8_t>(c), k), v);
    }
}

TEST(PasswordScramble, ByteMarkerIsFoldedOntoTheBound) {
  // Both bytes give 0 before the table is read, so any index would do here. Unscrambling that 0
  // gives 254, which is why the round trip stops short of 255.
  EXPECT_EQ(scrambleByte(255, 17), scrambleByte(254, 17));
}

TEST(PasswordScramble, NinePaddedBytesFromEveryStartIndexIncludingTheWrapAfter99) {
  for (int k = 0; k < SCRAMBLE_TABLE_SIZE; ++k) {
    // From k = 95 the nine bytes use entries 95 to 99 and then 0 to 3.
    const ScrambledPassword s = scramble("Secret", k);
    for (uint8_t b : s) ASSERT_NE(b, 255);
    const ScrambledPassword back = unscramble(s, k);
    EXPECT_EQ(std::string(back.begin(), back.begin() + 6), "Secret");
    for (size_t i = 6; i < back.size(); ++i) EXPECT_EQ(back[i], 0) << "padding at " << i;
    // Each position uses its own entry, advancing with wrap 99 -> 0.
    EXPECT_EQ(s[8], scrambleByte(0, (k + 8) % 100));
  }
  // Only nine characters count.
  EXPECT_EQ(scramble("123456789xyz", 5), scramble("123456789", 5));
  EXPECT_EQ(nextScrambleIndex(99), 0);
}

}  // namespace
}  // namespace brx
