// The replay's pause window on the Qt backend (offscreen): its keys reach it before the
// buttons' own arrow-key focus moves, and it opens where the viewer left it.

#include <gtest/gtest.h>

#include <vector>

#include "platform/dialog.h"
#include "platform/keys.h"
#include "platform/qt/qt_host.h"
#include "player/core/player.h"
#include "player/replay/replay_command.h"
#include "resources/replay_dialogs.h"

namespace brx {
namespace {

int argc = 1;
char programName[] = "replay_controls_qt_test";
char* argv[] = {programName, nullptr};

TEST(ReplayControlsQt, KeysChooseWhereTheReplayGoesAndTheWindowKeepsItsPlace) {
  QtHost host(argc, argv, {"/tmp/", "/tmp/help/", "BRX2"});
  Player player(host);
  bool autoReplay = false;
  const struct {
    int key;
    PauseChoice choice;
  } cases[] = {{vk::LEFT, PauseChoice::Back},
               {vk::RIGHT, PauseChoice::Forward},
               {vk::HOME, PauseChoice::ToStart},
               {vk::END, PauseChoice::ToEnd},
               {vk::ESCAPE, PauseChoice::Stop}};
  std::vector<Point> openedAt;
  for (const auto& c : cases) {
    host.startTimer(0, [&] {
      const Dialog* pause = host.innermostDialog();
      ASSERT_TRUE(pause != nullptr && pause->templateId() == DLG_REPLAY_CONTROLS);
      openedAt.push_back(host.windowPosition(*pause).value_or(Point{-1, -1}));
      // The viewer drags it aside once; every later pause opens there.
      if (openedAt.size() == 1) host.moveWindow(*pause, {260, 170});
      EXPECT_TRUE(host.sendKey(*pause, c.key));
    });
    // A key the window did not take would leave it open: this ends it then.
    const int guard = host.startTimer(5000, [&] {
      if (Dialog* pause = host.innermostDialog()) pause->endDialog(ID_CANCEL);
    });
    EXPECT_EQ(ReplayCommand::pause(player, autoReplay), c.choice) << c.key;
    host.cancelTimer(guard);
  }
  ASSERT_EQ(openedAt.size(), 5u);
  for (size_t i = 1; i < openedAt.size(); ++i) EXPECT_EQ(openedAt[i], (Point{260, 170})) << i;
}

}  // namespace
}  // namespace brx
