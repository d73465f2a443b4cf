// Writes the Move and Comments reports of any bytes taken as a playback record, for a game
// with two players and a deck with texts. Checks: the Comments report is the Move report
// without its moves and save lines, so never longer; and the report grows at most linearly
// (a card record of 5 bytes brings the longest output: its sentence and a card text).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "platform/headless/headless_host.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/reports/report_text.h"

namespace {

struct Game {
  brx::testing::TempFolder folder;
  std::unique_ptr<brx::HeadlessHost> host;
  std::unique_ptr<brx::Player> player;

  Game() {
    brx::ModuleContent c = brx::testing::TestModule{}.content();
    c.DeckSizes[0] = 3;
    std::strcpy(c.DeckNames[0], "Events");
    c.cards = {{1, 1, std::string(brx::CARD_TEXT_MAX, 'x')}, {2, 1, "Ambush"}};
    const std::string path = folder.file("fuzz.kzf");
    brx::replaceFile(path, brx::encodeModule(c));
    host = std::make_unique<brx::HeadlessHost>(folder.str());
    player = std::make_unique<brx::Player>(*host);
    brx::testing::openTestModule(*player, path, folder.str());
    player->cards.reset(player->module);
    for (int s = 0; s < 2; ++s) {
      player->players.slots[static_cast<size_t>(s)].role = brx::PlayerRole::Player;
      player->players.slots[static_cast<size_t>(s)].setName(s == 0 ? "Ann" : "Bob");
    }
    player->state.viewer = 0;
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  static Game game;
  const std::span<const uint8_t> record(data, size);
  const brx::Report move = brx::buildReport(*game.player, brx::ReportKind::Move, {}, record);
  brx::ReportOptions all;
  all.alternateUnitNames = all.alternateHexNames = all.hiddenMovement = true;
  const brx::Report full = brx::buildReport(*game.player, brx::ReportKind::Move, all, record);
  const brx::Report comments = brx::buildReport(*game.player, brx::ReportKind::Comments, {}, record);
  if (comments.bytes.size() > move.bytes.size()) std::abort();
  if (full.bytes.size() > 1 + 256 * (size + 1)) std::abort();
  return 0;
}
