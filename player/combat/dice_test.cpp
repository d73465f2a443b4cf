#include "player/combat/dice.h"

#include "player/core/dice_turn.h"
#include "player/playback/playback_record.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace brx {
namespace {

TEST(RollText, BothWrappingRules) {
  struct Case {
    std::vector<int> values;
    RollWrap wrap;
    std::string text;
  };
  // Parentheses matter: this is twenty copies of 100, where braces would make the two values 20
  // and 100.
  const std::vector<int> twenty(20, 100);
  const Case cases[] = {
      {{3, 5}, RollWrap::Button, "Die Roll: 3, 5\r\n"},
      {{6}, RollWrap::Button, "Die Roll: 6\r\n"},
      {{6}, RollWrap::Combat, "Die Roll: 6"},
      {{1, 2}, RollWrap::Combat, "Die Roll: 1, 2"},
      // The button's rule looks one number ahead: nine numbers on the first line.
      {twenty, RollWrap::Button,
       "Die Roll: 100, 100, 100, 100, 100, 100, 100, 100, 100, \r\n"
       "100, 100, 100, 100, 100, 100, 100, 100, 100, 100, 100\r\n"},
      {twenty, RollWrap::Combat,
       "Die Roll: 100, 100, 100, 100, 100, 100, 100, 100, 100, 100, \r\n"
       "100, 100, 100, 100, 100, 100, 100, 100, 100, 100"},
  };
  for (const Case& c : cases) EXPECT_EQ(rollText(c.values, c.wrap), c.text);
}

TurnSeed seedOf(const std::string& text) {
  return turnSeedOf(std::span(reinterpret_cast<const uint8_t*>(text.data()), text.size()));
}

TEST(FairDice, ARollDependsOnTheGameTheIndexAndTheDiceOnly) {
  const TurnSeed game = seedOf("the saved game");
  const std::vector<int> first = derivedRoll(game, 0, {2, 6});
  ASSERT_EQ(first.size(), 2u);
  EXPECT_EQ(derivedRoll(seedOf("the saved game"), 0, {2, 6}), first);
  // Over a few rolls, another file, another index or other dice change something.
  int changedByFile = 0, changedByIndex = 0, changedByDice = 0;
  // Twenty dice of 100 sides have 100^20 outcomes, so a chance repeat is practically ruled out and
  // all eight comparisons must differ.
  for (int i = 0; i < 8; ++i) {
    const std::vector<int> roll = derivedRoll(game, i, {20, 100});
    changedByFile += derivedRoll(seedOf("the saved game."), i, {20, 100}) != roll;
    changedByIndex += derivedRoll(game, i + 1, {20, 100}) != roll;
    // The side count is hashed into the stream besides being the divisor, so 99 sides draw other
    // words than 100.
    std::vector<int> more = derivedRoll(game, i, {20, 99});
    changedByDice += more != roll;
  }
  EXPECT_EQ(changedByFile, 8);
  EXPECT_EQ(changedByIndex, 8);
  EXPECT_EQ(changedByDice, 8);
}

// A turn's seed is the hash of the game up to its record and of the record without its
// GameSaved markers: the markers a save appends, wherever they stand, change no roll, and a
// record cut short counts as far as it reads.
TEST(FairDice, TheSeedOfAGameLeavesOutItsSaveMarkers) {
  using Bytes = std::vector<uint8_t>;
  const Bytes head{1, 2, 3, 4};
  const Bytes saved{record::MARKER, record::GAME_SAVED};
  const Bytes moveEnd{record::MARKER, record::MOVE_END};
  const auto game = [&](std::initializer_list<Bytes> parts) {
    Bytes g = head;
    for (const Bytes& p : parts) g.insert(g.end(), p.begin(), p.end());
    return g;
  };
  const TurnSeed plain = gameSeedOf(game({moveEnd, moveEnd}), head.size());
  Bytes expected = head;
  expected.insert(expected.end(), moveEnd.begin(), moveEnd.end());
  expected.insert(expected.end(), moveEnd.begin(), moveEnd.end());
  EXPECT_EQ(plain, turnSeedOf(expected));
  EXPECT_EQ(gameSeedOf(game({saved, moveEnd, saved, saved, moveEnd, saved}), head.size()), plain);
  EXPECT_NE(gameSeedOf(game({moveEnd}), head.size()), plain);
  EXPECT_EQ(gameSeedOf(game({moveEnd, saved}), head.size()), gameSeedOf(game({moveEnd}), head.size()));
}

TEST(FairDice, EverySideComesUpAndNoneFallsOutOfRange) {
  const TurnSeed seed = seedOf("x");
  for (const int sides : {2, 3, 6, 7, 100}) {
    std::map<int, int> seen;
    for (int i = 0; i < 200; ++i)
      for (const int v : derivedRoll(seed, i, {20, sides})) {
        ASSERT_GE(v, 1);
        ASSERT_LE(v, sides);
        ++seen[v];
      }
    // The map holds only sides that came up, and the checks above bound its keys, so this size
    // means none is missing.
    EXPECT_EQ(static_cast<int>(seen.size()), sides);
    // 4,000 throws: each side near 4000 / sides, far from a biased share.
    for (const auto& [side, count] : seen) {
      const double expected = 4000.0 / sides;
      // For 100 sides this allows 40 give or take 24, for 2 sides 2000 give or take 710; the fixed
      // 10 leaves room where counts are small.
      EXPECT_NEAR(count, expected, expected * 0.35 + 10) << sides << " sides, side " << side;
    }
  }
}

}  // namespace
}  // namespace brx
