#include "player/history_view/record_list_window.h"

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
#include "resources/shared_texts.h"

namespace brx {

namespace {

class RecordListDialog final : public PlayerDialog {
 public:
  RecordListDialog(Player& player, GameWindow& window, std::vector<uint8_t> record)
      : PlayerDialog(player, recordListTemplate()),
        window_(window),
        record_(std::move(record)),
        lines_(recordLines(record_, player.module, player.players, player.viewer())) {}

  void onInit() override {
    std::vector<std::string> texts;
    texts.reserve(lines_.size());
    for (const RecordLine& l : lines_) texts.push_back(std::to_string(l.first + 1) + ". " + l.text);
    setItems(ID_RECORD_LINES, std::move(texts));
    setEnabled(ID_RECORD_JUMP, !lines_.empty());
  }

  void onCommand(int id, ControlEvent event, int) override {
    const bool jump = (id == ID_RECORD_JUMP && event == ControlEvent::Click) ||
                      (id == ID_RECORD_LINES && event == ControlEvent::DoubleClick);
    const int line = selection(ID_RECORD_LINES);
    if (jump && line >= 0) showAfter(static_cast<size_t>(line));
  }

 private:
  // The map after the line, as the replay would stand there; then the game as it was.
  void showAfter(size_t line) {
    Player& p = player();
    Module& m = p.module;
    const ReplayBackup backup = takeBackup(m, p.state.carriedHead);
    resetToStartOfRecord(m);
    ReplayEngine engine(m, p.viewer(), ReplayEngine::readRecords(record_));
    engine.jumpTo(jumpTarget(lines_, line));
    p.state.showResolvingOnly = engine.cursor().showResolvingOnly;
    window_.redrawMap();
    const std::string text = "The map shows the game after record " + std::to_string(engine.at()) + " of " +
                             std::to_string(engine.recordCount()) + ". OK goes back to the game as it stands.";
    p.host.messageBox(text, RECORD_LIST_CAPTION, MessageIcon::Information, MessageButtons::Ok);
    restoreBackup(m, backup, p.state.carriedHead);
    p.state.showResolvingOnly = false;
    window_.redrawMap();
  }

  GameWindow& window_;
  std::vector<uint8_t> record_;
  std::vector<RecordLine> lines_;
};

}  // namespace

void runRecordList(Player& player, GameWindow& window) {
  if (player.state.carriedHead != 0) {
    showMessage(player, MSG_CARRYING_UNIT);
    return;
  }
  const std::optional<std::vector<uint8_t>> record = readFile(playbackPath(player));
  if (!record || record->empty()) {
    showMessage(player, MSG_NOTHING_TO_REPLAY);
    return;
  }
  RecordListDialog dialog(player, window, *record);
  player.host.runModal(dialog);
  window.mapNoLongerPainted();
}

}  // namespace brx
