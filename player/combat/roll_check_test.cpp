#include "player/combat/roll_check.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/comments/comment_records.h"

namespace brx {
namespace {

using Bytes = std::vector<uint8_t>;
using Result = RollCheck::Result;

const Bytes GAME{'g', 'a', 'm', 'e'};

void add(Bytes& out, const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); }

// A roll as the die-roll comment window records it.
void addRoll(Bytes& out, const std::vector<int>& values, DiceSettings dice = {}, const char* password = nullptr) {
  add(out, dieRollRecord(dice.dice, dice.sides));
  const std::string text = rollText(values, RollWrap::Button) + "a remark";
  add(out, password ? encryptedCommentRecord(text, commentPassword(password), 3) : plainCommentRecord(text));
}

std::vector<int> drawn(int index, DiceSettings dice = {}) { return derivedRoll(turnSeedOf(GAME), index, dice); }

TEST(RollCheck, TheRollsOfTheTurnMatchAfterThePreviousRecord) {
  Bytes previous;
  addRoll(previous, {6, 6});  // the opponent's, from his own previous game
  Bytes received = previous;
  add(received, plainCommentRecord("Die Roll: in a comment without dice"));
  addRoll(received, drawn(0));
  addRoll(received, drawn(1, {20, 100}), {20, 100});
  // A combat report: the roll follows the report after its line break.
  add(received, dieRollRecord(2, 6));
  add(received, plainCommentRecord("Unit 1 vs. Unit 2 at Hex 3\r\n" + rollText(drawn(2), RollWrap::Combat) + "\r\n"));
  const TurnRollsCheck check = checkTurnRolls(GAME, previous, received);
  EXPECT_FALSE(check.recordRestarted);
  ASSERT_EQ(check.rolls.size(), 3u);
  for (const RollCheck& r : check.rolls) EXPECT_EQ(r.result, Result::Matches) << r.index;
  EXPECT_TRUE(check.allMatch());
}

TEST(RollCheck, AChangedRollAndAMissingRollAreCaught) {
  // Four ten-sided dice: two places of the sequence hardly ever hold the same roll.
  const DiceSettings d{4, 10};
  Bytes received;
  addRoll(received, drawn(0, d), d);
  std::vector<int> changed = drawn(1, d);
  changed[0] = changed[0] % 10 + 1;
  addRoll(received, changed, d);
  addRoll(received, drawn(2, d), d);
  // Roll 3 was drawn and left out; the rolls after it show the gap.
  for (int i = 4; i <= 7; ++i) addRoll(received, drawn(i, d), d);
  const TurnRollsCheck check = checkTurnRolls(GAME, {}, received);
  ASSERT_EQ(check.rolls.size(), 7u);
  EXPECT_EQ(check.rolls[0].result, Result::Matches);
  EXPECT_EQ(check.rolls[1].result, Result::DoesNotMatch);
  EXPECT_EQ(check.rolls[1].expected, drawn(1, d));
  EXPECT_EQ(check.rolls[2].result, Result::Matches);
  EXPECT_EQ(check.rolls[2].missingBefore, 0);
  EXPECT_EQ(check.rolls[3].result, Result::Matches);
  EXPECT_EQ(check.rolls[3].missingBefore, 1);
  EXPECT_EQ(check.rolls[3].index, 4);
  for (size_t i = 4; i < check.rolls.size(); ++i) EXPECT_EQ(check.rolls[i].missingBefore, 0);
  EXPECT_FALSE(check.allMatch());

  // Without the rolls after it, a gap cannot be told from a changed roll.
  Bytes last;
  addRoll(last, drawn(0, d), d);
  addRoll(last, drawn(2, d), d);
  EXPECT_EQ(checkTurnRolls(GAME, {}, last).rolls[1].result, Result::DoesNotMatch);
}

TEST(RollCheck, AnotherGameMatchesNothingAndEncryptedRollsNeedThePassword) {
  Bytes received;
  addRoll(received, drawn(0), {}, "pw");
  addRoll(received, drawn(1));
  EXPECT_EQ(checkTurnRolls(GAME, {}, received).rolls[0].result, Result::Unreadable);
  EXPECT_EQ(checkTurnRolls(GAME, {}, received).rolls[1].result, Result::Matches);
  EXPECT_EQ(checkTurnRolls(GAME, {}, received, "pw").rolls[0].result, Result::Matches);
  const Bytes other{'o', 't', 'h', 'e', 'r'};
  EXPECT_FALSE(checkTurnRolls(other, {}, received).allMatch());
  // A record that does not continue the previous one is checked whole, and says so.
  EXPECT_TRUE(checkTurnRolls(GAME, Bytes{0xFF, 0xF3}, received).recordRestarted);
}

TEST(RollCheck, DiceTheProgramCannotRollNeverMatch) {
  Bytes received;
  add(received, dieRollRecord(1, 1));
  add(received, plainCommentRecord("Die Roll: 1\r\n"));
  EXPECT_EQ(checkTurnRolls(GAME, {}, received).rolls[0].result, Result::DoesNotMatch);
}

TEST(RollCheck, NumbersOfARollText) {
  EXPECT_EQ(rollNumbersOf("Die Roll: 3, 5\r\n", 2), (std::vector<int>{3, 5}));
  EXPECT_EQ(rollNumbersOf("x\r\nDie Roll: 1, \r\n100", 2), (std::vector<int>{1, 100}));
  EXPECT_EQ(rollNumbersOf("Die Roll: 3", 2), std::nullopt);
  EXPECT_EQ(rollNumbersOf("no roll", 1), std::nullopt);
}

}  // namespace
}  // namespace brx
