#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "player/core/messages.h"

namespace brx {

struct Player;

// What the pause window was left with.
enum class PauseChoice { Forward, Stop, Back, ToStart, ToEnd, Jump };

// The record in words, listed in the pause window under its buttons: the line the replay
// stands at is marked, a click on a line jumps there. Lines are counted as the replay counts
// records; the list is made by whoever knows how to say them.
class PauseRecordList {
 public:
  virtual ~PauseRecordList() = default;
  // The lines' texts, lent to each pause window while it is open.
  virtual std::vector<std::string>& items() = 0;
  // The line to mark while the record `applied` - 1 is shown (-1 before the first).
  virtual int lineOf(size_t applied) const = 0;
  // The number of records applied once the line has been replayed.
  virtual size_t recordsThrough(int line) const = 0;
};

// What a pause shows of the list and what a click on it asked for.
struct PauseListing {
  PauseRecordList& list;
  size_t applied = 0;
  size_t jumpTo = 0;  // set with PauseChoice::Jump
};

// The Replay Controls window (168) between two steps of the replay: Step, Play, Stop, Back
// and Start, the keys Left, Right, Home, End, Esc, F2 and F3, and a one-shot timer that goes
// on after the replay delay while automatic replay is on. F1 opens the replay's help. With a
// record list, a click on one of its lines ends the pause with Jump.
class ReplayControls final : public PlayerDialog {
 public:
  // `autoReplay` is read and switched by the buttons and keys; with a listing the window
  // shows the record list too.
  ReplayControls(Player& player, bool& autoReplay, PauseListing* listing = nullptr);

  PauseChoice choice = PauseChoice::Forward;

  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  bool onOk() override;
  void onCancel() override;
  bool onKeyDown(const KeyEvent& key) override;

 private:
  void startTimer();
  void stopTimer();
  void finish(PauseChoice c, int result);

  bool& auto_;
  PauseListing* listing_;
  int timer_ = 0;
};

}  // namespace brx
