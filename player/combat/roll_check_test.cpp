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
const TurnSeed SEED = turnSeedOf(GAME);

void add(Bytes& out, const Bytes& b) { out.insert(out.end(), b.begin(), b.end()); }

// A roll as the die-roll comment window records it.
void addRoll(Bytes& out, const std::vector<int>& values, DiceSettings dice = {}, const char* password = nullptr) {
  add(out, dieRollRecord(dice.dice, dice.sides));
  const std::string text = rollText(values, RollWrap::Button) + "a remark";
  add(out, password ? encryptedCommentRecord(text, commentPassword(password), 3) : plainCommentRecord(text));
}

std::vector<int> drawn(int index, DiceSettings dice = {}) { return derivedRoll(SEED, index, dice); }

TEST(RollCheck, TheRollsOfTheTurnMatchAndACommentThatReadsLikeOneIsListed) {
  Bytes turn;
  add(turn, plainCommentRecord("Die Roll: 6, 6\r\n"));  // typed with the Comment button
  addRoll(turn, drawn(0));
  addRoll(turn, drawn(1, {20, 100}), {20, 100});
  // A combat report: the roll follows the report after its line break.
  add(turn, dieRollRecord(2, 6));
  add(turn, plainCommentRecord("Unit 1 vs. Unit 2 at Hex 3\r\n" + rollText(drawn(2), RollWrap::Combat) + "\r\n"));
  const TurnRollsCheck check = checkTurnRolls(SEED, turn);
  ASSERT_EQ(check.rolls.size(), 3u);
  for (const RollCheck& r : check.rolls) EXPECT_EQ(r.result, Result::Matches) << r.index << r.problem;
  EXPECT_TRUE(check.noneFails());
  ASSERT_EQ(check.lookalikes.size(), 1u);
  EXPECT_EQ(check.lookalikes[0].record, 1);
  EXPECT_EQ(check.lookalikes[0].text, "Die Roll: 6, 6\r\n");
}

TEST(RollCheck, ChangedDeletedAndReorderedRollsAreCaught) {
  // Four ten-sided dice: two places of the sequence hardly ever hold the same roll.
  const DiceSettings d{4, 10};
  Bytes turn;
  addRoll(turn, drawn(0, d), d);
  std::vector<int> changed = drawn(1, d);
  changed[0] = changed[0] % 10 + 1;
  addRoll(turn, changed, d);
  addRoll(turn, drawn(2, d), d);
  // Roll 3 was deleted; the rolls after it show the gap.
  for (int i = 4; i <= 7; ++i) addRoll(turn, drawn(i, d), d);
  const TurnRollsCheck check = checkTurnRolls(SEED, turn);
  ASSERT_EQ(check.rolls.size(), 7u);
  EXPECT_EQ(check.rolls[0].result, Result::Matches);
  EXPECT_EQ(check.rolls[1].result, Result::DoesNotMatch);
  EXPECT_EQ(check.rolls[1].expected, drawn(1, d));
  EXPECT_EQ(check.rolls[2].result, Result::Matches);
  EXPECT_EQ(check.rolls[3].missingBefore, 1);
  EXPECT_EQ(check.rolls[3].index, 4);
  for (size_t i = 4; i < check.rolls.size(); ++i) EXPECT_EQ(check.rolls[i].missingBefore, 0);
  EXPECT_FALSE(check.noneFails());

  Bytes swapped;
  addRoll(swapped, drawn(1, d), d);
  addRoll(swapped, drawn(0, d), d);
  const TurnRollsCheck reordered = checkTurnRolls(SEED, swapped);
  EXPECT_EQ(reordered.rolls[0].result, Result::DoesNotMatch);
  EXPECT_EQ(reordered.rolls[1].result, Result::DoesNotMatch);
}

TEST(RollCheck, ATextThatDoesNotReadAsTheRecordsDiceFails) {
  const std::vector<int> roll = drawn(0);
  struct Case {
    DiceSettings dice;
    std::string text;
  };
  const std::string right = rollText(roll, RollWrap::Button);
  const Case cases[] = {
      {{}, "Die roll: " + right.substr(10)},                         // the case of the prefix changed
      {{3, 6}, right},                                                // three dice, two numbers
      {{}, "Die Roll: " + std::to_string(roll[0]) + ", " + std::to_string(roll[1]) + ", 6\r\n"},  // one too many
      {{}, "Die Roll: 7, 1\r\n"},                                     // not a side of the die
      {{}, "Die Roll: 1,2\r\n"},                                      // not the program's layout
      {{}, "a remark, then Die Roll: " + right.substr(10)},           // not at a line's start
  };
  for (const Case& c : cases) {
    Bytes turn;
    add(turn, dieRollRecord(c.dice.dice, c.dice.sides));
    add(turn, plainCommentRecord(c.text));
    const TurnRollsCheck check = checkTurnRolls(SEED, turn);
    ASSERT_EQ(check.rolls.size(), 1u);
    EXPECT_EQ(check.rolls[0].result, Result::NotARoll) << c.text;
    EXPECT_FALSE(check.rolls[0].problem.empty());
    EXPECT_FALSE(check.noneFails());
  }
  // A dice record with nothing after it, and dice the program cannot roll.
  Bytes bare = dieRollRecord(2, 6);
  EXPECT_EQ(checkTurnRolls(SEED, bare).rolls[0].result, Result::NotARoll);
  Bytes one;
  add(one, dieRollRecord(1, 1));
  add(one, plainCommentRecord("Die Roll: 1\r\n"));
  EXPECT_EQ(checkTurnRolls(SEED, one).rolls[0].result, Result::NotARoll);
}

TEST(RollCheck, EncryptedRollsNeedThePasswordAndAnotherSeedMatchesNothing) {
  Bytes turn;
  addRoll(turn, drawn(0), {}, "pw");
  addRoll(turn, drawn(1));
  const TurnRollsCheck sealed = checkTurnRolls(SEED, turn);
  EXPECT_EQ(sealed.rolls[0].result, Result::Sealed);
  EXPECT_EQ(sealed.rolls[1].result, Result::Matches);
  EXPECT_TRUE(sealed.noneFails());
  EXPECT_TRUE(sealed.someUnchecked());
  EXPECT_EQ(checkTurnRolls(SEED, turn, "wrong").rolls[0].result, Result::Sealed);
  const TurnRollsCheck opened = checkTurnRolls(SEED, turn, "pw");
  EXPECT_EQ(opened.rolls[0].result, Result::Matches);
  EXPECT_FALSE(opened.someUnchecked());
  EXPECT_FALSE(checkTurnRolls(turnSeedOf(Bytes{'o'}), turn, "pw").noneFails());
}

TEST(RollCheck, WhereTheReceivedTurnStarts) {
  std::vector<UnitState> sent(3);
  sent[1].posCol = 4;  // moved in the sent game's record
  std::vector<UnitState> reset = sent;
  for (UnitState& u : reset) u.startCol = u.posCol;
  Bytes sentRecord = plainCommentRecord("sent");
  Bytes received = sentRecord;
  add(received, Bytes{0xFF, 0xFD});  // a save marker carries no play
  add(received, plainCommentRecord("reply"));
  Bytes sentWithMarker = Bytes{0xFF, 0xFD};
  add(sentWithMarker, sentRecord);

  const TurnSplit continues = splitTurn(sentWithMarker, sent, received, sent);
  EXPECT_EQ(continues.start, TurnStart::ContinuesRecord);
  EXPECT_EQ(continues.turnRecord, plainCommentRecord("reply"));
  EXPECT_EQ(continues.recordsBefore, 1);
  EXPECT_EQ(splitTurn(sentRecord, sent, plainCommentRecord("reply"), reset).start, TurnStart::ResetAtTurnStart);
  // A record added before the turn, or a later save of the sender's.
  Bytes added = plainCommentRecord("added");
  add(added, received);
  EXPECT_EQ(splitTurn(sentRecord, sent, added, sent).start, TurnStart::RecordDiffers);
  // Reset after moves: the start is neither the sent record's start nor its position.
  std::vector<UnitState> later = reset;
  for (UnitState& u : later) u.startRow = 7;
  EXPECT_EQ(splitTurn(sentRecord, sent, plainCommentRecord("reply"), later).start, TurnStart::StartDiffers);
}

}  // namespace
}  // namespace brx
