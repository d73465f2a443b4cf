/*
 * Runs the pause between two replay steps: a button, key, list click or timer ends up in finish,
 * which records the choice and closes the dialog. The auto flag is the caller's, held by
 * reference, so Step, Play, F2 and F3 also decide how the next pause behaves. While the dialog is
 * open its list control holds the listing's texts, and finish moves them back, so a new way out
 * has to go through finish too.
 */
#include "player/replay/replay_controls.h"

#include <utility>

#include "platform/host.h"
#include "platform/keys.h"
#include "player/core/player.h"
#include "resources/replay_dialogs.h"

namespace brx {

ReplayControls::ReplayControls(Player& player, bool& autoReplay, PauseListing* listing)
    : PlayerDialog(player, replayControlsTemplate(listing != nullptr)), auto_(autoReplay), listing_(listing) {
  setKeepsScreenPosition(true);
}

void ReplayControls::onInit() {
  if (listing_ != nullptr) {
    setItems(ID_REPLAY_RECORD_LINES, std::move(listing_->list.items()));
    setSelection(ID_REPLAY_RECORD_LINES, listing_->list.lineOf(listing_->applied));
  }
  setFocus(ID_REPLAY_STEP);
  if (auto_) startTimer();
}

void ReplayControls::onCommand(int id, ControlEvent event, int) {
  if (id == ID_REPLAY_RECORD_LINES && listing_ != nullptr &&
      (event == ControlEvent::SelectionChange || event == ControlEvent::DoubleClick)) {
    // A double-click on the marked line ends that line's move.
    const int line = selection(ID_REPLAY_RECORD_LINES);
    // With no line selected there is nothing to jump to, so the pause stays open.
    if (line < 0) return;
    listing_->jumpTo = listing_->list.recordsThrough(line);
    finish(PauseChoice::Jump, ID_OK);
    return;
  }
  if (event != ControlEvent::Click) return;
  switch (id) {
    case ID_REPLAY_STEP: auto_ = false; finish(PauseChoice::Forward, ID_OK); break;
    case ID_REPLAY_PLAY: auto_ = true; finish(PauseChoice::Forward, ID_OK); break;
    case ID_REPLAY_STOP: finish(PauseChoice::Stop, ID_OK); break;
    case ID_REPLAY_BACK: finish(PauseChoice::Back, ID_OK); break;
    case ID_REPLAY_START: finish(PauseChoice::ToStart, ID_OK); break;
    default: break;
  }
}

void ReplayControls::onCancel() { finish(PauseChoice::Stop, ID_CANCEL); }

bool ReplayControls::onKeyDown(const KeyEvent& key) {
  if (PlayerDialog::onKeyDown(key)) return true;
  if (!player().state.keyboardShortcutsOn) return false;
  switch (key.key) {
    case vk::ESCAPE: finish(PauseChoice::Stop, ID_CANCEL); return true;
    case vk::F1 + 1:
      auto_ = false;
      // F2 leaves the pause open, so a running timer has to be cancelled here or it would still
      // step forward once.
      stopTimer();
      return true;
    case vk::F1 + 2:
      auto_ = true;
      // Pressing F3 twice must not start a second timer, because timer_ can hold just one id to
      // cancel.
      if (timer_ == 0) startTimer();
      return true;
    case vk::LEFT: finish(PauseChoice::Back, ID_OK); return true;
    case vk::RIGHT: finish(PauseChoice::Forward, ID_OK); return true;
    case vk::HOME: finish(PauseChoice::ToStart, ID_OK); return true;
    case vk::END: finish(PauseChoice::ToEnd, ID_OK); return true;
    default: return false;
  }
}

void ReplayControls::startTimer() {
  timer_ = player().host.startTimer(player().prefs.replayDelay * 10, [this] {
    // The timer has already fired; clearing its id first leaves stopTimer, called by finish,
    // nothing to cancel.
    timer_ = 0;
    finish(PauseChoice::Forward, ID_OK);
  });
}

void ReplayControls::stopTimer() {
  if (timer_ != 0) player().host.cancelTimer(timer_);
  timer_ = 0;
}

bool ReplayControls::onOk() {
  finish(PauseChoice::Forward, ID_OK);
  return false;
}

void ReplayControls::finish(PauseChoice c, int result) {
  // A second call would overwrite the choice and take the lines from the control again.
  if (isEnded()) return;
  // A timer left running would close the next pause early.
  stopTimer();
  // The lent lines go back for the next pause.
  if (listing_ != nullptr) listing_->list.items() = takeItems(ID_REPLAY_RECORD_LINES);
  choice = c;
  endDialog(result);
}

}  // namespace brx
