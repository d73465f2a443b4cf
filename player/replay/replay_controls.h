#pragma once

#include "player/core/messages.h"

namespace brx {

struct Player;

// What the pause window was left with.
enum class PauseChoice { Forward, Stop, Back, ToStart, ToEnd };

// The Replay Controls window (168) between two steps of the replay: Step, Play, Stop, Back
// and Start, the keys Left, Right, Home, End, Esc, F2 and F3, and a one-shot timer that goes
// on after the replay delay while automatic replay is on. F1 opens the replay's help.
class ReplayControls final : public PlayerDialog {
 public:
  // `autoReplay` is read and switched by the buttons and keys.
  ReplayControls(Player& player, bool& autoReplay);

  PauseChoice choice = PauseChoice::Forward;

  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  void onCancel() override;
  bool onKeyDown(const KeyEvent& key) override;

 private:
  void startTimer();
  void stopTimer();
  void finish(PauseChoice c, int result);

  bool& auto_;
  int timer_ = 0;
};

}  // namespace brx
