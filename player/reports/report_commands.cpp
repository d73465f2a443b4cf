/*
 * Asks for report options and a target file, has the report built in memory and writes it out. The
 * options come first because the build depends on them, and the file is touched only after the
 * user has agreed to overwrite it and the report has turned out to hold something. Leaving the
 * file choice empty or not answering Yes ends the command with nothing written.
 */
#include "player/reports/report_commands.h"

#include <array>
#include <optional>
#include <utility>
#include <vector>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/host.h"
#include "player/core/file_choice.h"
#include "player/core/messages.h"
#include "player/core/playback_recorder.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "resources/player_messages.h"
#include "resources/shared_texts.h"
#include "resources/report_dialogs.h"

namespace brx {

namespace {

constexpr const char* ALL_FILES = "All Files";

class AsciiPreferencesDialog final : public PlayerDialog {
 public:
  explicit AsciiPreferencesDialog(Player& player) : PlayerDialog(player, asciiPreferencesTemplate()) {}

  void onInit() override {
    // Boxes and options are cleared together, so the two agree before the first click.
    for (const auto& [id, option] : boxes()) {
      setChecked(id, false);
      options_.*option = false;
    }
  }
  void onCommand(int id, ControlEvent event, int) override {
    if (event != ControlEvent::Click) return;
    for (const auto& [boxId, option] : boxes())
      if (boxId == id) options_.*option = checked(id);
  }
  const ReportOptions& options() const { return options_; }

 private:
  using Option = bool ReportOptions::*;
  // Ties each check box to its option through a member pointer, so that clearing and clicking
  // share one list. A new option needs a row here and a larger array size.
  static const std::array<std::pair<int, Option>, 7>& boxes() {
    static const std::array<std::pair<int, Option>, 7> table = {{
        {ID_ASCII_ALT_UNIT_NAMES, &ReportOptions::alternateUnitNames},
        {ID_ASCII_ALT_HEX_NAMES, &ReportOptions::alternateHexNames},
        {ID_ASCII_HIDDEN_MOVEMENT, &ReportOptions::hiddenMovement},
        {ID_ASCII_STEP, &ReportOptions::stepInformation},
        {ID_ASCII_FACING, &ReportOptions::facingInformation},
        {ID_ASCII_MAP_ORDER, &ReportOptions::mapOrder},
        {ID_ASCII_SHOW_HIDDEN, &ReportOptions::showHiddenUnits},
    }};
    return table;
  }
  ReportOptions options_;
};

}  // namespace

bool nothingToReport(const Player& player, ReportKind kind) {
  if (kind != ReportKind::Move && kind != ReportKind::Comments) return false;
  const std::optional<std::vector<uint8_t>> record = readFile(playbackPath(player));
  return !record || recordHoldsNothing(*record);
}

ReportOptions askReportOptions(Player& player) {
  AsciiPreferencesDialog dialog(player);
  // How the dialog was closed is not looked at, so the clicks made so far count either way.
  runPlayerDialog(player, dialog);
  return dialog.options();
}

void writeAsciiReport(Player& player, ReportKind kind) {
  const ReportOptions options = askReportOptions(player);
  const std::string chosen = chooseFile(player, true, {{REPORT_FILTER, "*.txt"}, {ALL_FILES, "*.*"}});
  if (chosen.empty()) return;
  // The extension is settled before the existence check, so the question concerns the very file
  // that would be written.
  const std::string target = withExtension(chosen, "txt");
  if (fileExists(target)) {
    const MessageAnswer answer = player.host.messageBox(OVERWRITE_QUESTION, MESSAGE_CAPTION,
                                                        MessageIcon::Warning, MessageButtons::YesNo);
    // Done before the answer is judged, so it happens after a No as well.
    if (player.window) player.window->mapNoLongerPainted();
    if (answer != MessageAnswer::Yes) return;
  }
  // The old report stays until the new one is complete: nothing to report leaves it alone.
  std::optional<Report> report;
  {
    const WaitCursor wait(player.host);
    report = reportOfGame(player, kind, options);
  }
  // An unreadable record gives no report at all. An empty one still gives a report, since the text
  // starts with a blank, so the record itself has to be checked too.
  if (!report || nothingToReport(player, kind)) {
    showMessage(player, MSG_NOTHING_TO_REPLAY);
    return;
  }
  // These were collected during the build and do not stop the write.
  for (const int number : report->messages) showMessage(player, number);
  const WriteResult written = writeFileReplacing(
      target, {reinterpret_cast<const uint8_t*>(report->bytes.data()), report->bytes.size()});
  if (written == WriteResult::OpenFailed) showMessage(player, MSG_COULD_NOT_OPEN);
  if (written == WriteResult::WriteFailed) showMessage(player, MSG_WRITE_ERROR);
}

}  // namespace brx
