/*
 * Shows the kept games in a modal dialog and carries out what was chosen there. The dialog only
 * notes a path and a choice; runGameHistory acts on them once it has closed. Opening a turn
 * replaces the present game, while a replay first writes that game to a holding file, loads the
 * turn, runs the callback and loads the holding file again. Values that a load changes are kept in
 * locals meanwhile and put back last.
 */
#include "player/history_view/game_history_window.h"

#include <array>
#include <vector>

#include "platform/dialog.h"
#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/host.h"
#include "player/core/game_window.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "player/history/game_history.h"
#include "player/history_view/turn_summary.h"
#include "player/savegame/save_commands.h"
#include "resources/history_dialogs.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

constexpr const char* NOTHING_KEPT = "No game of this module and these players has been saved or loaded yet.";
// The present game waits here while a kept turn is replayed.
constexpr const char* PRESENT_GAME_FILE = "history-present.tmp";

// None remains when the dialog closes without a choice, and runGameHistory then does nothing more.
enum class HistoryChoice { None, Replay, Open };

class GameHistoryDialog final : public PlayerDialog {
 public:
  // The index is read through folder_, as the parameter has been moved from; this needs folder_ to
  // be declared before entries_.
  GameHistoryDialog(Player& player, std::string folder)
      : PlayerDialog(player, gameHistoryTemplate()), folder_(std::move(folder)), entries_(readHistory(folder_)) {}

  void onInit() override {
    setText(ID_HISTORY_FOLDER, folder_);
    std::vector<std::string> lines;
    // One line per entry in the same order, so a list index is also an index into entries_. A game
    // file that cannot be read still gets its line, summarized from no bytes.
    for (const HistoryEntry& e : entries_)
      lines.push_back(historyLine(e, summarizeTurn(toVector(readFile(e.path).value_or(FileBytes{})), player().module)));
    if (lines.empty()) lines.push_back(NOTHING_KEPT);
    setItems(ID_HISTORY_TURNS, std::move(lines));
    // The newest turn is the one most often wanted.
    setSelection(ID_HISTORY_TURNS, entries_.empty() ? -1 : static_cast<int>(entries_.size()) - 1);
    setEnabled(ID_HISTORY_REPLAY, !entries_.empty());
    setEnabled(ID_HISTORY_OPEN, !entries_.empty());
  }

  void onCommand(int id, ControlEvent event, int) override {
    // A double click on a turn counts as pressing Replay.
    if (id == ID_HISTORY_TURNS && event == ControlEvent::DoubleClick) id = ID_HISTORY_REPLAY;
    else if (event != ControlEvent::Click) return;
    if (id != ID_HISTORY_REPLAY && id != ID_HISTORY_OPEN) return;
    const int index = selection(ID_HISTORY_TURNS);
    // With nothing kept the list still holds the NOTHING_KEPT line, which has no entry behind it.
    if (index < 0 || static_cast<size_t>(index) >= entries_.size()) return;
    chosen_ = entries_[static_cast<size_t>(index)].path;
    choice_ = id == ID_HISTORY_REPLAY ? HistoryChoice::Replay : HistoryChoice::Open;
    endDialog(ID_OK);
  }

  HistoryChoice choice() const { return choice_; }
  const std::string& chosen() const { return chosen_; }

 private:
  std::string folder_;
  std::vector<HistoryEntry> entries_;
  HistoryChoice choice_ = HistoryChoice::None;
  std::string chosen_;
};

}  // namespace

bool replayKeptTurn(Player& player, GameWindow& window, const std::string& path, const std::function<void()>& replay) {
  // Checked here as well as in runGameHistory, since this function can be called directly.
  if (player.state.carriedHead != 0) {
    showMessage(player, MSG_CARRYING_UNIT);
    return false;
  }
  // Everything a load replaces, and what a load sets that the game had otherwise.
  const std::string holding = programFolder(player) + PRESENT_GAME_FILE;
  // Nothing has been changed yet, so a failed write can simply return.
  if (!replaceFile(holding, savedGameBytes(player))) {
    showMessage(player, MSG_COULD_NOT_OPEN);
    return false;
  }
  const std::array<uint8_t, 32> turnSeed = player.turnSeed;
  const bool turnSeedKnown = player.turnSeedKnown;
  const int turnRollOffset = player.turnRollOffset;
  const bool ownSave = player.loadedOwnSave;
  const bool saved = player.state.savedFlag;
  const std::string caption = window.dialog().caption();

  // Any result but Refused counts as loaded and is replayed.
  const bool shown = runLoader(player, path) != LoadResult::Refused;
  if (shown) {
    window.redrawMap();
    replay();
  }
  // Runs after a refused load too, so both outcomes take the same way back.
  runLoader(player, holding);
  removeFile(holding);
  // Must follow the second load, which sets these values anew just as the first did.
  player.turnSeed = turnSeed;
  player.turnSeedKnown = turnSeedKnown;
  player.turnRollOffset = turnRollOffset;
  player.loadedOwnSave = ownSave;
  player.state.savedFlag = saved;
  window.showCaption(caption);
  const GameState& s = player.state;
  // The selected cell is read from the restored state, so the stack listed is the present game's
  // and not the replayed turn's.
  window.listStack(player.module.cell(s.selCol, s.selRow).stackHead);
  window.redrawMap();
  return shown;
}

void runGameHistory(Player& player, GameWindow& window, const std::function<void()>& replay) {
  if (player.state.carriedHead != 0) {
    showMessage(player, MSG_CARRYING_UNIT);
    return;
  }
  // The folder comes from the present module and players, so other games' histories are not
  // listed.
  GameHistoryDialog dialog(player, historyFolderOf(player));
  player.host.runModal(dialog);
  window.mapNoLongerPainted();
  if (dialog.choice() == HistoryChoice::Replay) replayKeptTurn(player, window, dialog.chosen(), replay);
  if (dialog.choice() == HistoryChoice::Open) loadSavedGame(player, window, dialog.chosen());
}

}  // namespace brx
