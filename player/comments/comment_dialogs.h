#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "player/comments/comment_records.h"
#include "player/core/messages.h"

namespace brx {

struct Player;
struct PlaybackItem;

// The password window (136). OK makes the entered text the comment password for the rest
// of the run; Esc leaves the comment password as it was. It opens with the last password
// entered, to save typing.
class CommentPasswordDialog final : public PlayerDialog {
 public:
  explicit CommentPasswordDialog(Player& player);
  void onInit() override;
  bool onOk() override;
};

// Runs the password window; true when it was confirmed.
bool askCommentPassword(Player& player);

// "Enter a Comment" (132): OK records the text as a plain comment, Cancel records nothing,
// Encode asks for the password and records the text encrypted. Leaving the password window
// with Esc abandons the encoding and returns here with the text, so nothing is encoded
// with a password nobody typed.
class CommentEntryDialog final : public PlayerDialog {
 public:
  explicit CommentEntryDialog(Player& player);
  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  bool onOk() override;
};

// The die-roll comment window (139): the roll or combat text above, read-only, a remark
// below. OK records the dice definition (when the text holds a roll) and the text with the
// remark as a plain comment; Encode records the dice definition and the text encrypted. A
// roll once shown is always recorded: Esc and the close box record it as OK would, with an
// empty remark.
class DieRollCommentDialog final : public PlayerDialog {
 public:
  DieRollCommentDialog(Player& player, std::string text, bool holdsRoll);
  void onInit() override;
  void onCommand(int id, ControlEvent event, int value) override;
  bool onOk() override;
  void onCancel() override;

 private:
  void record(bool encrypted);
  std::string text_;
  bool holdsRoll_;
  bool recorded_ = false;
};

// The COMMENT button: message 16 while carrying, else the comment entry window.
void enterComment(Player& player);
// The comment entry window alone (before a die roll).
void runCommentEntry(Player& player);
// Shows `text` in the die-roll comment window until it is recorded.
void showDieRollComment(Player& player, const std::string& text, bool holdsRoll);

// The comment window (141) with its caption: a comment or a card's text during the replay,
// at most COMMENT_SHOWN_MAX bytes of it. F1 opens the help the replay set. False when it was
// closed with Cancel (Esc), which stops the replay.
bool showCommentWindow(Player& player, std::string_view caption, std::string_view text);

// The replay's side of an encrypted comment: the password window, then the text when the
// comment password now in force opens it; message 20 and nothing otherwise.
std::optional<std::string> openEncryptedCommentAsked(Player& player, const PlaybackItem& encrypted);

}  // namespace brx
