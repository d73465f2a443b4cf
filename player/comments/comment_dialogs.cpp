/*
 * Runs the windows in which a player types, encodes and reads comments, and turns what was entered
 * into playback items for the recorder. The windows share the player's comment password: the
 * password window writes it, and both encoding and the replay's opening read it back afterwards.
 * Encoding therefore asks for the password first, then builds the item, then ends the dialog. The
 * die-roll window differs from plain entry in that closing it also records.
 */
#include "player/comments/comment_dialogs.h"

#include <vector>

#include "platform/host.h"
#include "player/core/player.h"
#include "resources/combat_dialogs.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

CommentPassword toPassword(const std::array<char, 9>& held) {
  CommentPassword p{};
  for (size_t i = 0; i < p.size(); ++i) p[i] = held[i];
  return p;
}

// Undoes the padding for display: "Bravo" held with four trailing blanks shows as "Bravo", and
// nine zeros show as an empty text. Blanks inside a password stay.
std::string shownPassword(const std::array<char, 9>& held) {
  std::string text(held.begin(), held.end());
  while (!text.empty() && (text.back() == ' ' || text.back() == 0)) text.pop_back();
  return text;
}

// The remainder keeps the draw below 100, as encryptedComment takes a start index of 0..99.
int newStartIndex(Player& player) { return player.random.next() % 100; }

}  // namespace

CommentPasswordDialog::CommentPasswordDialog(Player& player) : PlayerDialog(player, commentPasswordTemplate()) {}

void CommentPasswordDialog::onInit() {
  setText(ID_COMMENT_TEXT, shownPassword(player().commentPassword));
  setFocus(ID_COMMENT_TEXT);
}

bool CommentPasswordDialog::onOk() {
  const CommentPassword p = commentPassword(text(ID_COMMENT_TEXT));
  for (size_t i = 0; i < p.size(); ++i) player().commentPassword[i] = p[i];
  return true;
}

bool askCommentPassword(Player& player) {
  CommentPasswordDialog dialog(player);
  return runPlayerDialog(player, dialog) == ID_OK;
}

CommentEntryDialog::CommentEntryDialog(Player& player) : PlayerDialog(player, commentEntryTemplate()) {}

void CommentEntryDialog::onInit() { setFocus(ID_COMMENT_TEXT); }

bool CommentEntryDialog::onOk() {
  player().recorder.appendAction(plainComment(text(ID_COMMENT_TEXT)));
  return true;
}

void CommentEntryDialog::onCommand(int id, ControlEvent event, int) {
  if (id != ID_COMMENT_ENCODE || event != ControlEvent::Click) return;
  // Returning before endDialog leaves this window open with its text.
  if (!askCommentPassword(player())) return;
  player().recorder.appendAction(
      encryptedComment(text(ID_COMMENT_TEXT), toPassword(player().commentPassword), newStartIndex(player())));
  endDialog(ID_COMMENT_ENCODE);
}

DieRollCommentDialog::DieRollCommentDialog(Player& player, std::string text, bool holdsRoll)
    : PlayerDialog(player, dieRollCommentTemplate()), text_(std::move(text)), holdsRoll_(holdsRoll) {}

void DieRollCommentDialog::onInit() {
  setText(ID_DIE_ROLL_TEXT, text_);
  setFocus(ID_COMMENT_TEXT);
}

// Only the first call records; recorded_ turns later ones into no-ops, so a roll enters the record
// once whichever way the window closes.
void DieRollCommentDialog::record(bool encrypted) {
  if (recorded_) return;
  recorded_ = true;
  // The roll text stays in front of the remark, because a reader looks for "Die Roll: " at the
  // start of a line.
  const std::string whole = text_ + text(ID_COMMENT_TEXT);
  std::vector<PlaybackItem> items;
  // The dice record also goes before an encoded roll, so that the turn's sequence of rolls
  // stays whole for `brx verify`.
  if (holdsRoll_) {
    // These are the preferences at the time of recording, so they must still be the dice text_ was
    // rolled with: two numbers under a record of three dice do not read as a roll.
    items.push_back(dieRoll(player().prefs.diceCount, player().prefs.diceSides));
  }
  if (encrypted)
    items.push_back(encryptedComment(whole, toPassword(player().commentPassword), newStartIndex(player())));
  else
    items.push_back(plainComment(whole));
  player().recorder.appendAction(items);
}

bool DieRollCommentDialog::onOk() {
  record(false);
  return true;
}

void DieRollCommentDialog::onCancel() {
  // Must come before record, which reads the remark from this control.
  setText(ID_COMMENT_TEXT, {});
  record(false);
}

void DieRollCommentDialog::onCommand(int id, ControlEvent event, int) {
  if (id != ID_COMMENT_ENCODE || event != ControlEvent::Click) return;
  if (!askCommentPassword(player())) return;
  record(true);
  endDialog(ID_COMMENT_ENCODE);
}

void runCommentEntry(Player& player) {
  CommentEntryDialog dialog(player);
  runPlayerDialog(player, dialog);
}

void enterComment(Player& player) { runCommentEntry(player); }

void showDieRollComment(Player& player, const std::string& text, bool holdsRoll) {
  DieRollCommentDialog dialog(player, text, holdsRoll);
  runPlayerDialog(player, dialog);
}

namespace {

class CommentWindow final : public PlayerDialog {
 public:
  // Text beyond COMMENT_SHOWN_MAX bytes is cut, and the rest is copied into text_ for onInit to
  // show later.
  CommentWindow(Player& player, std::string_view caption, std::string_view text)
      : PlayerDialog(player, commentWindowTemplate()), text_(text.substr(0, COMMENT_SHOWN_MAX)) {
    setCaption(std::string(caption));
  }
  void onInit() override { setText(ID_COMMENT_TEXT, text_); }

 private:
  std::string text_;
};

}  // namespace

bool showCommentWindow(Player& player, std::string_view caption, std::string_view text) {
  CommentWindow window(player, caption, text);
  return runPlayerDialog(player, window, player.state.helpContext) != ID_CANCEL;
}

std::optional<std::string> openEncryptedCommentAsked(Player& player, const PlaybackItem& encrypted) {
  // The answer is ignored on purpose: after Esc the password already held is still tried.
  askCommentPassword(player);
  std::optional<std::string> text = openEncryptedComment(encrypted, toPassword(player.commentPassword));
  if (!text) showMessage(player, MSG_PASSWORD_INCORRECT);
  return text;
}

}  // namespace brx
