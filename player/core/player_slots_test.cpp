/*
 * Checks the role correction as a table of clicks, then the setup stages, viewer checks, password
 * records and name field with direct calls. Each table row gives the choices before a click, the
 * slot clicked and the full set expected afterwards, so an unwanted change in another slot fails
 * too. The remaining tests build their own Players, PlayerSlot or PasswordRecord and share no
 * state.
 */
#include "player/core/player_slots.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

namespace brx {
namespace {

using R = PlayerRole;
constexpr R N = R::NotUsed, P = R::Player, C = R::CardLocation, G = R::GameMaster;

// One click and its result. The slot is an index while the texts count players from 1, so "player
// 3" is slot 2.
struct CorrectionCase {
  const char* what;
  RoleChoices before;
  int slot;
  R clicked;
  RoleChoices after;
};

// GoogleTest finds this by argument lookup, so it must stay in the namespace of CorrectionCase;
// failures then show the text rather than raw bytes.
void PrintTo(const CorrectionCase& c, std::ostream* os) { *os << c.what; }

class RoleCorrection : public ::testing::TestWithParam<CorrectionCase> {};

TEST_P(RoleCorrection, Table) {
  const CorrectionCase& c = GetParam();
  EXPECT_EQ(correctRoleChoices(c.before, c.slot, c.clicked), c.after) << c.what;
}

// Refused clicks expect the same choices before and after. For Not Used on slot 2 under a game
// master, slot 2 goes to N, is put back to P, and the clearing of slots 3 to 7 is skipped. The
// rows for slot 7 check that the loops over later slots have nothing left to touch.
INSTANTIATE_TEST_SUITE_P(
    DefinePlayers, RoleCorrection,
    ::testing::Values(
        CorrectionCase{"game master makes player 3 a player", {P, P, N, N, N, N, N, N}, 0, G, {G, P, P, N, N, N, N, N}},
        CorrectionCase{"player 1 back to player changes nothing", {G, P, P, C, N, N, N, N}, 0, P, {P, P, P, C, N, N, N, N}},
        CorrectionCase{"not used of player 3 clears the rest", {P, P, P, P, C, N, N, N}, 2, N, {P, P, N, N, N, N, N, N}},
        CorrectionCase{"not used of player 3 refused with a game master", {G, P, P, P, C, N, N, N}, 2, N,
                       {G, P, P, P, C, N, N, N}},
        CorrectionCase{"card location of player 3 turns later players", {P, P, P, P, N, N, N, N}, 2, C,
                       {P, P, C, C, N, N, N, N}},
        CorrectionCase{"card location of player 3 refused with a game master", {G, P, P, N, N, N, N, N}, 2, C,
                       {G, P, P, N, N, N, N, N}},
        CorrectionCase{"player 4 after a player", {P, P, P, N, N, N, N, N}, 3, P, {P, P, P, P, N, N, N, N}},
        CorrectionCase{"player 4 after a card location is undone", {P, P, C, C, N, N, N, N}, 3, P,
                       {P, P, C, C, N, N, N, N}},
        CorrectionCase{"player 5 after not used is undone", {P, P, P, N, N, N, N, N}, 4, P, {P, P, P, N, N, N, N, N}},
        CorrectionCase{"card location after not used is refused", {P, P, P, N, N, N, N, N}, 4, C,
                       {P, P, P, N, N, N, N, N}},
        CorrectionCase{"card location of player 5 turns later players", {P, P, P, P, P, P, N, N}, 4, C,
                       {P, P, P, P, C, C, N, N}},
        CorrectionCase{"card location of player 8", {P, P, P, P, P, P, P, N}, 7, C, {P, P, P, P, P, P, P, C}},
        CorrectionCase{"card location of player 8 after not used", {P, P, P, N, N, N, N, N}, 7, C,
                       {P, P, P, N, N, N, N, N}},
        CorrectionCase{"not used of player 5 clears the rest", {P, P, P, P, P, C, C, C}, 4, N,
                       {P, P, P, P, N, N, N, N}},
        CorrectionCase{"not used of player 8", {P, P, P, P, P, P, P, P}, 7, N, {P, P, P, P, P, P, P, N}}));

TEST(PlayerSlots, SetupStageSequence) {
  Players players;
  players.slots[0].role = G;
  players.slots[1].role = P;
  players.slots[2].role = P;
  players.slots[3].role = C;
  // Stage 0 leads to stage 2 whatever the roles are, because slot 1 is always a player.
  EXPECT_EQ(nextSetupStage(players, 0), 2);
  EXPECT_EQ(nextSetupStage(players, 2), 3);  // slot 2 is a player
  EXPECT_EQ(nextSetupStage(players, 3), SETUP_DONE);  // slot 3 is not
  // The same stage now goes on, which shows that the role of slot 3 alone decided the stop above.
  players.slots[3].role = P;
  EXPECT_EQ(nextSetupStage(players, 3), 4);
  EXPECT_EQ(nextSetupStage(players, 8), SETUP_DONE);
  EXPECT_EQ(slotOfStage(0), 0);
  EXPECT_EQ(slotOfStage(2), 1);
  EXPECT_EQ(slotOfStage(8), 7);
  // Stages 1 and 30 are states rather than turns, so no slot belongs to them.
  EXPECT_EQ(slotOfStage(1), -1);
  EXPECT_EQ(slotOfStage(SETUP_DONE), -1);
}

TEST(PlayerSlots, IdentifiedAndGameMaster) {
  Players players;
  players.slots[0].role = G;
  players.slots[1].role = P;
  // Slot 1 is valid here, but setupStage still has its initial value of 0.
  EXPECT_FALSE(isIdentified(players, 1));  // not every player has initialised
  players.setupStage = SETUP_DONE;
  EXPECT_TRUE(isIdentified(players, 1));
  EXPECT_FALSE(isIdentified(players, OBSERVER));
  EXPECT_TRUE(viewerOf(players, 0).gameMaster);
  EXPECT_FALSE(viewerOf(players, 1).gameMaster);
  EXPECT_FALSE(viewerOf(players, OBSERVER).gameMaster);
  // viewerOf passes the slot number through unchanged, even when it names no slot.
  EXPECT_EQ(viewerOf(players, OBSERVER).slot, OBSERVER);
  EXPECT_FALSE(isGameMaster(players, 200));
}

TEST(PlayerSlots, PasswordCheckIsExactAndCaseSensitive) {
  PasswordRecord r;
  setPassword(r, "Tiger", 99);
  // The start index is kept unscrambled in the last byte; 99 is the highest value that the modulo
  // leaves alone.
  EXPECT_EQ(r.bytes[9], 99);
  EXPECT_TRUE(checkPassword(r, "Tiger"));
  EXPECT_FALSE(checkPassword(r, "tiger"));
  // Zero padding makes both length errors visible: "Tige" has a zero where the record has r, and
  // "Tiger1" has a 1 where the record has a zero.
  EXPECT_FALSE(checkPassword(r, "Tige"));
  EXPECT_FALSE(checkPassword(r, "Tiger1"));
  EXPECT_FALSE(checkPassword(r, ""));
  // Nothing of the typed text is stored as it was typed.
  EXPECT_EQ(std::string(r.bytes.begin(), r.bytes.begin() + 5).find("Tiger"), std::string::npos);

  // Nine characters fill the field with no padding. The ten-character entry below shares all nine,
  // so only the length test can refuse it.
  setPassword(r, "123456789", 0);
  EXPECT_TRUE(checkPassword(r, "123456789"));
  EXPECT_FALSE(checkPassword(r, "1234567890"));

  Random random(7);
  // Reuses the record, so all ten bytes must be overwritten for the check below to pass.
  setPassword(r, "Tiger", random);
  EXPECT_LT(r.bytes[9], 100);
  EXPECT_TRUE(checkPassword(r, "Tiger"));
}

TEST(PlayerSlots, NamesKeepFourteenCharacters) {
  PlayerSlot s;
  s.setName("Abcdefghijklmnopq");
  EXPECT_EQ(s.nameText(), "Abcdefghijklmn");
  // Index 14 is the last of the 15 bytes, which setName never fills with text.
  EXPECT_EQ(s.name[14], '\0');
  // A name from a file may fill the field without a terminator.
  s.name.fill('x');
  // With no terminator the search stops at the end of the field, giving all 15 characters.
  EXPECT_EQ(s.nameText().size(), 15u);
}

}  // namespace
}  // namespace brx
