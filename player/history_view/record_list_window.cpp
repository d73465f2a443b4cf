#include "player/history_view/record_list_window.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/host.h"
#include "player/core/game_window.h"
#include "player/core/messages.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "player/history_view/record_list.h"
#include "player/replay/replay_engine.h"
#include "player/replay/replay_position.h"
#include "resources/history_dialogs.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

// While it is open, the map shows the game after the marked line, as the replay's steps
// would leave it; when it closes, the game is as it stands again.
class RecordListDialog final : public PlayerDialog {
 public:
  RecordListDialog(Player& player, GameWindow& window, std::vector<uint8_t> record)
      : PlayerDialog(player, recordListTemplate()),
        window_(window),
        lines_(recordLines(record, player.module, player.players, player.viewer())),
        backup_(takeBackup(player.module, player.state.carriedHead)),
        engine_((resetToStartOfRecord(player.module), player.module), player.viewer(), ReplayEngine::readRecords(record)) {}

  ~RecordListDialog() override {
    Player& p = player();
    restoreBackup(p.module, backup_, p.state.carriedHead);
    p.state.showResolvingOnly = false;
    window_.redrawMap();
  }

  void onInit() override {
    setItems(ID_RECORD_LINES, recordListItems(lines_));
    // It opens on the last line: the game after its whole record.
    show(lines_.empty() ? -1 : static_cast<int>(lines_.size()) - 1);
  }

  void onCommand(int id, ControlEvent event, int) override {
    const int line = selection(ID_RECORD_LINES);
    if (id == ID_RECORD_LINES && (event == ControlEvent::SelectionChange || event == ControlEvent::Click)) show(line);
    if (event != ControlEvent::Click) return;
    if (id == ID_RECORD_BACK) show(line - 1);
    if (id == ID_RECORD_STEP && line + 1 < static_cast<int>(lines_.size())) show(line + 1);
  }

  // The record count the map stands after.
  size_t position() const { return engine_.at(); }

 private:
  // -1: the start of the record, before the first line.
  void show(int line) {
    line = std::max(line, -1);
    const size_t target = line < 0 ? 0 : jumpTarget(lines_, static_cast<size_t>(line));
    engine_.jumpTo(target);
    setSelection(ID_RECORD_LINES, lineOfPosition(lines_, target));
    setText(ID_RECORD_POSITION, "After record " + std::to_string(engine_.at()) + " of " +
                                    std::to_string(engine_.recordCount()));
    setEnabled(ID_RECORD_BACK, line >= 0);
    setEnabled(ID_RECORD_STEP, line + 1 < static_cast<int>(lines_.size()));
    player().state.showResolvingOnly = engine_.cursor().showResolvingOnly;
    window_.redrawMap();
  }

  GameWindow& window_;
  std::vector<RecordLine> lines_;  // their texts go to the list
  ReplayBackup backup_;
  ReplayEngine engine_;
};

}  // namespace

void runRecordList(Player& player, GameWindow& window) {
  if (player.state.carriedHead != 0) {
    showMessage(player, MSG_CARRYING_UNIT);
    return;
  }
  const std::optional<FileBytes> record = readFile(playbackPath(player));
  if (!record || record->empty()) {
    showMessage(player, MSG_NOTHING_TO_REPLAY);
    return;
  }
  RecordListDialog dialog(player, window, toVector(*record));
  player.host.runModal(dialog);
  window.mapNoLongerPainted();
}

}  // namespace brx
