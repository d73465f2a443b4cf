/*
 * Answers who may act, which slot is set up next, which roles a click in Define Players leaves,
 * and whether a typed password matches. Role and viewer checks go through Players::slot, so a
 * number outside 0..7 becomes a null pointer and the answer is no. The setup stage advances by
 * reading roles, which must therefore be in place before setup starts. A password record carries
 * its own start index, without which the scrambled bytes could not be read back.
 */
#include "player/core/player_slots.h"

#include <algorithm>

namespace brx {

ScrambledPassword PasswordRecord::scrambled() const {
  ScrambledPassword out{};
  std::copy_n(bytes.begin(), out.size(), out.begin());
  return out;
}

std::string PlayerSlot::nameText() const {
  const auto end = std::find(name.begin(), name.end(), '\0');
  return std::string(name.begin(), end);
}

void PlayerSlot::setName(std::string_view text) {
  // Clearing first removes the tail of a longer old name and leaves byte 14 as the terminator.
  name.fill('\0');
  std::copy_n(text.begin(), std::min<size_t>(text.size(), PLAYER_NAME_MAX), name.begin());
}

const PlayerSlot* Players::slot(int n) const {
  return n >= 0 && n < PLAYER_SLOT_COUNT ? &slots[static_cast<size_t>(n)] : nullptr;
}

PlayerSlot* Players::slot(int n) {
  return n >= 0 && n < PLAYER_SLOT_COUNT ? &slots[static_cast<size_t>(n)] : nullptr;
}

bool isIdentified(const Players& players, int viewer) {
  return players.setupStage == SETUP_DONE && players.slot(viewer) != nullptr;
}

bool isGameMaster(const Players& players, int slot) {
  const PlayerSlot* s = players.slot(slot);
  return s && s->role == PlayerRole::GameMaster;
}

Viewer viewerOf(const Players& players, int viewerSlot) {
  return {viewerSlot, isGameMaster(players, viewerSlot)};
}

int slotOfStage(int stage) {
  if (stage == SETUP_FIRST) return 0;
  if (stage >= 2 && stage <= PLAYER_SLOT_COUNT) return stage - 1;
  return -1;
}

uint8_t nextSetupStage(const Players& players, int stage) {
  if (stage == SETUP_FIRST) return 2;
  // Stage n has just set up slot n - 1, so slots[n] is the one the next stage would take. Stage 8
  // must not get here, as slots[8] is past the end.
  if (stage >= 2 && stage < PLAYER_SLOT_COUNT)
    return players.slots[static_cast<size_t>(stage)].role == PlayerRole::Player ? static_cast<uint8_t>(stage + 1)
                                                                                 : SETUP_DONE;
  return SETUP_DONE;
}

void setPassword(PasswordRecord& record, std::string_view text, int startIndex) {
  // The second modulo brings a negative index into the table: -1 gives -1 + 100 = 99.
  const int k = ((startIndex % SCRAMBLE_TABLE_SIZE) + SCRAMBLE_TABLE_SIZE) % SCRAMBLE_TABLE_SIZE;
  const ScrambledPassword s = scramble(text.substr(0, std::min<size_t>(text.size(), PASSWORD_MAX)), k);
  std::copy(s.begin(), s.end(), record.bytes.begin());
  record.bytes[SCRAMBLED_PASSWORD_LENGTH] = static_cast<uint8_t>(k);
}

void setPassword(PasswordRecord& record, std::string_view text, Random& random) {
  setPassword(record, text, random.next() % SCRAMBLE_TABLE_SIZE);
}

bool checkPassword(const PasswordRecord& record, std::string_view typed) {
  // Taken from a file: a start index beyond the table still reads back the same way it was
  // scrambled, modulo 100.
  const ScrambledPassword stored = unscramble(record.scrambled(), record.startIndex());
  // The typed text goes through the same byte folding (255 is kept as 254) as a stored one.
  const ScrambledPassword typedBytes =
      unscramble(scramble(typed.substr(0, std::min<size_t>(typed.size(), PASSWORD_MAX)), 0), 0);
  // Typed text was cut to nine characters above, so without the length test a ten-character entry
  // would match on its first nine.
  return stored == typedBytes && typed.size() <= PASSWORD_MAX;
}

RoleChoices correctRoleChoices(const RoleChoices& before, int slot, PlayerRole clicked) {
  using R = PlayerRole;
  RoleChoices c = before;
  // Slot 1 is fixed as a player, so a click on it is ignored like one out of range.
  if (slot < 0 || slot >= PLAYER_SLOT_COUNT || slot == 1) return c;
  c[static_cast<size_t>(slot)] = clicked;
  auto at = [&c](int n) -> R& { return c[static_cast<size_t>(n)]; };
  auto laterPlayersBecomeCardLocations = [&](int from) {
    for (int n = from + 1; n < PLAYER_SLOT_COUNT; ++n)
      if (at(n) == R::Player) at(n) = R::CardLocation;
  };
  auto laterSlotsBecomeUnused = [&](int from) {
    for (int n = from + 1; n < PLAYER_SLOT_COUNT; ++n) at(n) = R::NotUsed;
  };

  if (slot == 0) {
    if (clicked == R::GameMaster) at(2) = R::Player;
  } else if (slot == 2) {
    if (clicked == R::NotUsed) {
      // With a game master the click is turned back into Player, so the next test fails and the
      // later slots stay as they were.
      if (at(0) == R::GameMaster) at(2) = R::Player;
      if (at(2) == R::NotUsed) laterSlotsBecomeUnused(2);
    } else if (clicked == R::CardLocation) {
      if (at(0) == R::GameMaster) at(2) = R::Player;
      if (at(2) == R::CardLocation) laterPlayersBecomeCardLocations(2);
    }
  } else if (clicked == R::Player) {
    // A player must directly follow another player; otherwise the slot gets its old role back, not
    // Not Used.
    if (at(slot - 1) != R::Player) at(slot) = before[static_cast<size_t>(slot)];
  } else if (clicked == R::CardLocation) {
    if (at(slot - 1) == R::NotUsed) at(slot) = R::NotUsed;
    if (at(slot) == R::CardLocation) laterPlayersBecomeCardLocations(slot);
  } else if (clicked == R::NotUsed) {
    laterSlotsBecomeUnused(slot);
  }
  at(1) = R::Player;
  return c;
}

}  // namespace brx
