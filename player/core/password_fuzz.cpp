// Passwords and identification from any bytes: the scramble round-trips and never makes
// the record's marker byte, a password set is the password checked, and a record or a
// players table taken from a file never reaches outside its tables.
//
// Input: start index, length of the password, the password, then ten bytes of a stored
// record and eight roles, a setup stage, a slot and a clicked role; the rest is what is typed.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "player/core/password_scramble.h"
#include "player/core/player_slots.h"

namespace {

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  uint8_t byte() { return at < size ? data[at++] : 0; }
  std::string_view text(size_t n) {
    n = std::min(n, size - std::min(at, size));
    const std::string_view t(reinterpret_cast<const char*>(data) + std::min(at, size), n);
    at += n;
    return t;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  using namespace brx;
  Input in{data, size};
  const int start = in.byte();
  const std::string_view password = in.text(in.byte() % 16);

  for (int c = 0; c < 256; c += 37) {
    const uint8_t b = scrambleByte(static_cast<uint8_t>(c), start);
    if (b == 255) std::abort();
    if (unscrambleByte(b, start) != (c == 255 ? 254 : c)) std::abort();
  }
  const ScrambledPassword scrambled = scramble(password, start);
  for (const uint8_t b : scrambled)
    if (b == 255) std::abort();

  PasswordRecord record;
  setPassword(record, password, start % SCRAMBLE_TABLE_SIZE);
  if (password.size() <= PASSWORD_MAX && !checkPassword(record, password)) std::abort();
  if (password.size() > PASSWORD_MAX && checkPassword(record, password)) std::abort();

  PasswordRecord stored;
  for (uint8_t& b : stored.bytes) b = in.byte();
  Players players;
  for (PlayerSlot& slot : players.slots) slot.role = static_cast<PlayerRole>(in.byte());
  players.slots[0].password = stored;
  players.setupStage = in.byte();
  const int slot = static_cast<int8_t>(in.byte());
  const auto clicked = static_cast<PlayerRole>(in.byte());
  const std::string_view typed = in.text(size);

  (void)checkPassword(stored, typed);
  (void)isIdentified(players, slot);
  (void)isGameMaster(players, slot);
  const Viewer viewer = viewerOf(players, slot);
  if (viewer.gameMaster && viewer.slot == OBSERVER) std::abort();
  const int initialised = slotOfStage(players.setupStage);
  if (initialised < -1 || initialised >= PLAYER_SLOT_COUNT) std::abort();
  (void)nextSetupStage(players, players.setupStage);

  RoleChoices before{};
  for (size_t s = 0; s < before.size(); ++s) before[s] = players.slots[s].role;
  const RoleChoices after = correctRoleChoices(before, slot, clicked);
  (void)after;
  return 0;
}
