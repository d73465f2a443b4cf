#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "common/module_model.h"
#include "player/core/game_state.h"
#include "platform/random.h"
#include "player/core/password_scramble.h"

namespace brx {

// Stored in saved games: do not renumber.
enum class PlayerRole : uint8_t { NotUsed = 0, Player = 1, CardLocation = 2, GameMaster = 4 };

inline constexpr int PLAYER_SLOT_COUNT = 8;
inline constexpr int PLAYER_NAME_LENGTH = 15;  // field width: 14 characters and a terminator
inline constexpr int PLAYER_NAME_MAX = 14;
inline constexpr int PASSWORD_MAX = 9;
inline constexpr int PASSWORD_RECORD_LENGTH = 10;

// setupStage values; 2..8 mean that slot 1..7 initialises next.
inline constexpr uint8_t SETUP_FIRST = 0;
inline constexpr uint8_t SETUP_NOT_USED = 1;  // players not used in this game: never ask again
inline constexpr uint8_t SETUP_DONE = 30;

// Bytes 0..8: the scrambled password; byte 9: its start index into the scramble table.
struct PasswordRecord {
  std::array<uint8_t, PASSWORD_RECORD_LENGTH> bytes{};

  ScrambledPassword scrambled() const;
  int startIndex() const { return bytes[SCRAMBLED_PASSWORD_LENGTH]; }
};

struct PlayerSlot {
  PlayerRole role = PlayerRole::NotUsed;
  std::array<char, PLAYER_NAME_LENGTH> name{};
  PasswordRecord password;

  // The name up to its terminator (or the field's end).
  std::string nameText() const;
  // At most 14 characters are kept.
  void setName(std::string_view text);
};

// The eight positions of a game and the progress of their initialisation; both travel in
// the saved game. Who is at the keyboard is GameState::viewer.
struct Players {
  std::array<PlayerSlot, PLAYER_SLOT_COUNT> slots{};
  uint8_t setupStage = SETUP_FIRST;

  bool defined() const { return slots[0].role != PlayerRole::NotUsed; }
  // Slot 0..7, or nullptr for anything else (OBSERVER among them).
  const PlayerSlot* slot(int n) const;
  PlayerSlot* slot(int n);
};

// Setup stage finished and somebody identified: what cards, hiding and Change Password need.
bool isIdentified(const Players& players, int viewer);
bool isGameMaster(const Players& players, int slot);
// The viewer for the visibility rule; an observer is never the game master.
Viewer viewerOf(const Players& players, int viewerSlot);

// The slot that stage 0 or 2..8 initialises, or -1 for the other stages.
int slotOfStage(int stage);
// The stage after the slot of `stage` has been initialised: 0 -> 2; n (2..7) -> n + 1 when
// slot n is a Player, else 30; 8 -> 30.
uint8_t nextSetupStage(const Players& players, int stage);

// Scrambles the first nine characters of text into the record, from startIndex (0..99).
void setPassword(PasswordRecord& record, std::string_view text, int startIndex);
// The same with a start index drawn from the program's generator.
void setPassword(PasswordRecord& record, std::string_view text, Random& random);
// The stored password read back and compared byte for byte (case counts) with what was
// typed, both padded with zeros to nine bytes.
bool checkPassword(const PasswordRecord& record, std::string_view typed);

// The Define Players dialog's choices for Player 1..8 (index = slot); index 1 is always
// Player, index 0 is Game Master or Player, the others Not Used, Player or Card Location.
using RoleChoices = std::array<PlayerRole, PLAYER_SLOT_COUNT>;
inline constexpr RoleChoices DEFAULT_ROLE_CHOICES = {PlayerRole::Player,  PlayerRole::Player,  PlayerRole::NotUsed,
                                                     PlayerRole::NotUsed, PlayerRole::NotUsed, PlayerRole::NotUsed,
                                                     PlayerRole::NotUsed, PlayerRole::NotUsed};

// The choices after the user clicked `clicked` for `slot`, when they were `before`: the
// click is applied and then corrected, so that the players occupy consecutive slots, no
// used slot follows an unused one, and a game master has two players beside him.
RoleChoices correctRoleChoices(const RoleChoices& before, int slot, PlayerRole clicked);

}  // namespace brx
