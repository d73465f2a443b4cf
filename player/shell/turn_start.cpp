#include "player/shell/turn_start.h"

#include <string_view>
#include <vector>

#include "platform/dialog.h"
#include "platform/file_io.h"
#include "player/core/game_window.h"
#include "player/core/messages.h"
#include "player/core/playback_recorder.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "player/savegame/save_commands.h"
#include "resources/turn_dialogs.h"

namespace brx {

namespace {

constexpr const char* QUESTION_TEXT =
    "You loaded your opponent's game. Start your move by resetting the record?\r\n\r\n"
    "The opponent's move stays in his saved game and in the history; the game you save "
    "will hold your move only, and his next replay starts from here.\r\n\r\n"
    "Always: reset at the start of every move without asking.";
constexpr std::string_view NOT_RESET_TEXT = " - the record is not reset: it still holds the opponent's move";

class TurnQuestion final : public PlayerDialog {
 public:
  explicit TurnQuestion(Player& player) : PlayerDialog(player, turnQuestionTemplate()) {}
  void onInit() override {
    setText(ID_TURN_TEXT, QUESTION_TEXT);
    setFocus(ID_TURN_YES);
  }
  void onCommand(int id, ControlEvent event, int) override {
    if (event == ControlEvent::Click && (id == ID_TURN_NO || id == ID_TURN_ALWAYS)) endDialog(id);
  }
};

bool recordIsEmpty(const Player& player) {
  const std::optional<FileBytes> record = readFile(playbackPath(player));
  return !record || record->empty();
}

}  // namespace

TurnStart::TurnStart(Player& player, GameWindow& window) : player_(player), window_(window) {}

void TurnStart::open() {
  settings_ = readShellSettings(player_.state.programFolder);
  questionPending_ = false;
  opponentsMove_ = false;
}

std::string TurnStart::windowCaption(std::string caption) const {
  // A caption taken from the window and shown again carries the line already.
  if (caption.ends_with(NOT_RESET_TEXT)) caption.resize(caption.size() - NOT_RESET_TEXT.size());
  // Once the player's own move goes on top of it: a game sent then holds two turns.
  if (opponentsMove_ && !questionPending_) caption += NOT_RESET_TEXT;
  return caption;
}

void TurnStart::keepSettings() { writeShellSettings(player_.state.programFolder, settings_); }

void TurnStart::beforeLoad() {
  // A load that takes the game over names its file; a cancelled or refused one does not.
  gameFileBefore_ = player_.state.gameFile;
  player_.state.gameFile.clear();
}

void TurnStart::afterLoad() {
  GameState& s = player_.state;
  if (s.gameFile.empty()) {
    s.gameFile = gameFileBefore_;
    return;
  }
  // A game of one's own loaded again (a mid-turn save) goes on with its record.
  opponentsMove_ = !player_.loadedOwnSave && !recordIsEmpty(player_);
  questionPending_ = opponentsMove_;
  // Load from Clipboard reads a file it deletes afterwards.
  if (fileExists(s.gameFile)) settings_.addRecentGame(s.gameFile);
  keepSettings();
}

void TurnStart::beforeSave() {
  GameState& s = player_.state;
  s.saveDialogTitle = opponentsMove_ ? "Save As" + std::string(NOT_RESET_TEXT) : "";
  // Whether the game left is told by the save itself: it marks the game saved, and a file
  // written names it.
  savedBefore_ = s.savedFlag;
  gameFileBefore_ = s.gameFile;
  s.savedFlag = false;
  s.gameFile.clear();
}

void TurnStart::afterSave() {
  GameState& s = player_.state;
  s.saveDialogTitle.clear();
  const bool left = s.savedFlag, wroteFile = !s.gameFile.empty();
  if (!left) s.savedFlag = savedBefore_;
  if (!wroteFile) s.gameFile = gameFileBefore_;
  // A cancelled save gave nobody this game: loaded later, it is still the opponent's.
  if (!left) return;
  if (wroteFile) {
    settings_.addRecentGame(s.gameFile);
    keepSettings();
  }
}

void TurnStart::firstAction() {
  if (!questionPending_) return;
  questionPending_ = false;
  // Carried units or combat mode: the move has begun already.
  if (player_.state.carriedHead != 0 || player_.state.phase == Phase::Combat) return;
  if (!settings_.alwaysResetAtTurnStart) {
    TurnQuestion question(player_);
    const int answer = runPlayerDialog(player_, question);
    window_.mapNoLongerPainted();
    if (answer == ID_TURN_ALWAYS) {
      settings_.alwaysResetAtTurnStart = true;
      keepSettings();
    } else if (answer != ID_TURN_YES) {
      return;
    }
  }
  startRecordHere();
}

void TurnStart::startRecordHere() {
  brx::startRecordHere(player_);
  recordReset();
}

void TurnStart::recordReset() {
  questionPending_ = false;
  opponentsMove_ = false;
}

}  // namespace brx
