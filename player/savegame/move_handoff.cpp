/*
 * Hands the current game to the opponent and takes one in, without a save file picked by hand.
 * Both ways out take the saved game's bytes once, pass them on as clipboard text, mail body or
 * attached file, and then mark the game as saved with those same bytes. The way in checks the
 * clipboard text, puts it into a temporary file and leaves the rest to the ordinary Load sequence.
 */
#include "player/savegame/move_handoff.h"

#include <cstdio>
#include <ctime>
#include <filesystem>
#include <string_view>
#include <vector>

#include "common/module_file.h"
#include "platform/dialog.h"
#include "platform/file_io.h"
#include "platform/host.h"
#include "platform/mail_command.h"
#include "player/core/game_window.h"
#include "player/core/messages.h"
#include "player/core/playback_recorder.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "player/history/game_history.h"
#include "player/playback/playback_record.h"
#include "player/savegame/save_commands.h"
#include "player/savegame/text_save.h"
#include "resources/player_messages.h"
#include "resources/shared_texts.h"

namespace brx {

namespace {

constexpr const char* NO_SAVE_ON_CLIPBOARD = "The clipboard holds no BRX save to load.";
constexpr const char* NO_MAIL_PROGRAM =
    "No mail program could be started. The move is on the clipboard as e-mail text instead.";
constexpr const char* ATTACHED_NOTE = "My move is attached as a saved game: open it with BRX2.";
constexpr const char* ATTACHMENT_NOT_WRITTEN = "The saved game for the e-mail could not be written.";
// The Load sequence reads the clipboard from this file, so the caption names it.
constexpr const char* CLIPBOARD_FILE_NAME = "From Clipboard.txt";

// The window is told that the map needs painting again after the box; player.window may be null,
// and then only the box is shown.
void warn(Player& player, const char* text) {
  player.host.messageBox(text, MESSAGE_CAPTION, MessageIcon::Warning, MessageButtons::Ok);
  if (player.window) player.window->mapNoLongerPainted();
}

// What a save does once the game has left: the history keeps it, the record says so and
// quitting asks nothing.
void markSaved(Player& player, std::span<const uint8_t> game) {
  keepInHistory(player, game, HistoryEvent::Saved);
  player.state.savedFlag = true;
  // Appended after the caller has taken the game's bytes, so the copy handed over does not contain
  // this marker.
  player.recorder.appendMarker(record::GAME_SAVED);
}

// A new file in the saved-games folder named after the module and the time, never one
// that is there already.
std::string attachmentPath(Player& player) {
  const std::time_t now = static_cast<std::time_t>(player.host.clock().wallSeconds());
  std::tm local{};
  localtime_r(&now, &local);
  // The stamp is 17 characters and the closing zero, well within the 32.
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y-%m-%d %H%M%S", &local);
  const std::string stem = programFolder(player) + "Savedgames/" + player.module.moduleTitle + " move " + stamp;
  std::string path = stem + ".kzs";
  // The stamp counts whole seconds, so a second move in the same second finds the name taken and
  // gets " (2)", the next one " (3)".
  for (int n = 2; fileExists(path) && n < 1000; ++n) path = stem + " (" + std::to_string(n) + ").kzs";
  return path;
}

}  // namespace

std::string moveMailSubject(const Player& player, const std::string& caption) {
  const std::string& module = player.module.moduleTitle;
  std::string subject = "BRX move: " + module;
  const std::string prefix = module + ": ";
  // Strictly longer, so a caption that ends at the prefix adds no empty game name. With module
  // "test", "test: turn 3" gives "BRX move: test - turn 3".
  if (caption.size() > prefix.size() && caption.compare(0, prefix.size(), prefix) == 0)
    subject += " - " + caption.substr(prefix.size());
  return subject;
}

void copyMoveAsText(Player& player, GameWindow& /*window*/) {
  const std::vector<uint8_t> game = savedGameBytes(player);
  player.host.setClipboardText(encodeTextSave(game));
  rememberSave(player, game);
  markSaved(player, game);
}

void loadFromClipboard(Player& player, GameWindow& window) {
  const std::string text = player.host.clipboardText();
  // A view into text, not a copy: text must stay alive and unchanged until the file is written.
  const std::span<const uint8_t> bytes{reinterpret_cast<const uint8_t*>(text.data()), text.size()};
  // Used only as a gate. The raw text goes into the file, and the Load sequence decodes it again.
  if (!decodeTextSave(bytes).found) {
    warn(player, NO_SAVE_ON_CLIPBOARD);
    return;
  }
  const std::string path = programFolder(player) + CLIPBOARD_FILE_NAME;
  if (!replaceFile(path, bytes)) {
    showMessage(player, MSG_COULD_NOT_OPEN);
    return;
  }
  loadSavedGame(player, window, path);
  // Removed whether or not the load succeeded, so no clipboard copy stays in the program folder.
  removeFile(path);
}

void sendByEmail(Player& player, GameWindow& window) {
  const std::vector<uint8_t> game = savedGameBytes(player);
  MailMessage mail;
  mail.subject = moveMailSubject(player, window.dialog().caption());
  mail.body = encodeTextSave(game);
  if (!fitsMailLink(mail)) {
    const std::string path = attachmentPath(player);
    if (!replaceFile(path, game)) {
      // Leaves before the game is marked: nothing has gone out, so quitting must still ask about
      // saving.
      warn(player, ATTACHMENT_NOT_WRITTEN);
      return;
    }
    mail.body = ATTACHED_NOTE;
    // Absolute, since the mail program need not share this program's working folder.
    mail.attachment = std::filesystem::absolute(path).lexically_normal().string();
  }
  if (!player.host.composeMail(mail)) {
    // The full text save, even where the mail would have carried an attachment. The move has then
    // left by the clipboard, so the code goes on to mark it as saved.
    player.host.setClipboardText(encodeTextSave(game));
    warn(player, NO_MAIL_PROGRAM);
  }
  rememberSave(player, game);
  markSaved(player, game);
}

}  // namespace brx
