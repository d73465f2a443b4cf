// Replay equals live play: a game played through the real commands, then replayed from its
// record over its start-of-record position, stands the same at every put-down.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "player/core/dice_turn.h"
#include "player/cards/card_actions.h"
#include "player/combat/combat_mode.h"
#include "player/map/hidden_units.h"
#include "player/map/unit_test_rig.h"
#include "player/playback/playback_record.h"
#include "player/replay/replay_engine.h"
#include "player/replay/replay_position.h"
#include "resources/combat_dialogs.h"
#include "resources/player_ids.h"

namespace brx {
namespace {

// Every unit's cell, link, side, facing and visibility, and every cell's head.
struct Position {
  std::vector<std::array<int, 6>> units;
  std::vector<int> heads;
  bool operator==(const Position&) const = default;
};

Position positionOf(Module& m) {
  Position p;
  for (int n = 1; n <= m.unitCount; ++n) {
    const UnitRecord& u = m.unit(n);
    p.units.push_back({u.posCol, u.posRow, u.next, u.step, u.facing, u.visibility & 0x0F});
  }
  m.hexes.forEach([&](HexRecord& c) { p.heads.push_back(c.stackHead); });
  return p;
}

struct LiveGame : testing::UnitRig {
  LiveGame() : UnitRig(30) {
    Players& players = player.players;
    const std::pair<PlayerRole, const char*> slots[] = {{PlayerRole::GameMaster, "Umpire"},
                                                        {PlayerRole::Player, "Ann"},
                                                        {PlayerRole::Player, "Bob"}};
    for (size_t s = 0; s < std::size(slots); ++s) {
      players.slots[s].role = slots[s].first;
      players.slots[s].setName(slots[s].second);
    }
    players.setupStage = SETUP_DONE;
    player.state.viewer = 1;
    player.prefs.commentBeforeDieRolls = false;
    player.prefs.defineDieBeforeRoll = false;
    player.prefs.noDieRolls = false;
    player.turnSeed = turnSeedOf(std::vector<uint8_t>{1, 2, 3});
    player.turnSeedKnown = true;
    m().DeckSizes[0] = 4;
    player.cards.reset(m());
    // Units 1..8 have a back side, so that flips change something.
    for (int n = 1; n <= 8; ++n) unit(n).stepImage[1] = 2;
    stack(2, 2, {1, 2, 3});
    stack(4, 4, {4, 5});
    stack(6, 6, {6});
    std::vector<int> others;
    for (int n = 7; n <= m().unitCount; ++n) others.push_back(n);
    stack(m().columns, m().rows, others);
    // The record starts here.
    for (int n = 1; n <= m().unitCount; ++n) {
      UnitRecord& u = unit(n);
      u.startNext = u.next;
      u.startStep = u.step;
      u.startFacing = u.facing;
      u.visibility = static_cast<uint8_t>((u.visibility & 0x0F) << 4 | (u.visibility & 0x0F));
    }
  }
  // After each put-down the position as live play left it.
  void putDownAt(int col, int row) {
    doubleClick(col, row);
    afterPutDowns.push_back(positionOf(m()));
  }

  CombatControls combat{player, window, map, movement, commands};
  std::vector<Position> afterPutDowns;
};

TEST(ReplayEqualsLivePlay, AtEveryMoveEnd) {
  LiveGame g;
  // A stack over two hexes onto another stack.
  g.doubleClick(2, 2);
  g.click(3, 3);
  g.putDownAt(4, 4);
  // One counter out of the middle of that stack, faced and flipped, onto a third.
  g.click(4, 4);
  g.movement.pickFromSlot(3);
  g.commands.handleMenu(CMD_FACE_LEFT);
  g.commands.handleMenu(CMD_FLIP_CARRIED_UP);
  g.putDownAt(6, 6);
  // A hidden move, with a card dealt while it is carried.
  g.doubleClick(6, 6);
  ASSERT_TRUE(hideCarriedUnits(g.player, g.movement));
  ASSERT_TRUE(dealCard(g.player, 0, 2));
  g.click(7, 7);
  g.putDownAt(8, 7);
  g.commands.handleMenu(CMD_FLIP_ALL_DOWN);
  // A combat: the attackers go into the box and come home when it is resolved.
  g.combat.phaseButton();
  g.doubleClick(4, 4);
  g.combat.boxClick(false);
  g.combat.boxDoubleClick(false);
  g.doubleClick(8, 7);
  g.combat.boxClick(true);
  g.combat.boxDoubleClick(true);
  g.host.queueDialog(DLG_DIE_ROLL_COMMENT, {step::Press{ID_OK}});
  g.combat.resolveButton();
  ASSERT_EQ(g.s().phase, Phase::Movement);
  // A move put down where it was lifted, and a last one after the combat.
  g.doubleClick(4, 4);
  g.commands.handleMenu(CMD_STEP_1 + 1);
  g.putDownAt(4, 4);
  g.doubleClick(8, 7);
  g.click(9, 7);
  g.putDownAt(9, 8);
  const Position live = positionOf(g.m());

  const std::vector<uint8_t> record = g.record();
  ReplayRecords items = ReplayEngine::readRecords(record);
  const auto holds = [&](PlaybackItem::Kind kind) {
    for (size_t i = 0; i < items.size(); ++i)
      if (items[i].kind == kind) return true;
    return false;
  };
  ASSERT_TRUE(holds(PlaybackItem::Kind::Card));
  ASSERT_TRUE(holds(PlaybackItem::Kind::CombatUnits));
  ASSERT_TRUE(holds(PlaybackItem::Kind::Marker));
  resetToStartOfRecord(g.m());
  ReplayEngine engine(g.m(), g.player.viewer(), std::move(items));
  size_t moveEnds = 0;
  while (engine.stepForward()) {
    if (engine.records()[engine.at() - 1].kind != PlaybackItem::Kind::MoveEnd) continue;
    ASSERT_LT(moveEnds, g.afterPutDowns.size());
    EXPECT_EQ(positionOf(g.m()), g.afterPutDowns[moveEnds]) << "at put-down " << moveEnds;
    ++moveEnds;
  }
  EXPECT_EQ(moveEnds, g.afterPutDowns.size());
  EXPECT_EQ(positionOf(g.m()), live);
}

}  // namespace
}  // namespace brx
