// The replay's pause window with the record list on the Qt backend (offscreen): the line
// being replayed is the list's current row when it opens (Down from there picks the next),
// and picking another row ends the pause with a jump after that line.

#include <gtest/gtest.h>

#include <string>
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
char programName[] = "replay_list_qt_test";
char* argv[] = {programName, nullptr};

// Three lines of two records each.
class TwoRecordLines final : public PauseRecordList {
 public:
  std::vector<std::string>& items() override { return items_; }
  int lineOf(size_t applied) const override { return applied == 0 ? -1 : static_cast<int>((applied - 1) / 2); }
  size_t recordsThrough(int line) const override { return static_cast<size_t>(line + 1) * 2; }

 private:
  std::vector<std::string> items_{"Unit A  From: 0101  To: 0203", "Roll: 2 dice, 6 sides.", "Comment: Hold"};
};

TEST(ReplayListQt, TheMarkedRowIsTheReplaysAndAnotherRowJumps) {
  QtHost host(argc, argv, {"/tmp/", "/tmp/help/", "BRX2"});
  Player player(host);
  bool autoReplay = false;
  TwoRecordLines lines;
  PauseListing listing{lines, 3};
  host.startTimer(0, [&] {
    Dialog* pause = host.innermostDialog();
    ASSERT_TRUE(pause != nullptr && pause->templateId() == DLG_REPLAY_CONTROLS);
    pause->setFocus(ID_REPLAY_RECORD_LINES);
    EXPECT_TRUE(host.sendKey(*pause, vk::DOWN));
  });
  const int guard = host.startTimer(5000, [&] {
    if (Dialog* pause = host.innermostDialog()) pause->endDialog(ID_CANCEL);
  });
  EXPECT_EQ(ReplayCommand::pause(player, autoReplay, &listing), PauseChoice::Jump);
  host.cancelTimer(guard);
  // From the marked line 1 to line 2: the records through it.
  EXPECT_EQ(listing.jumpTo, 6u);
}

}  // namespace
}  // namespace brx
