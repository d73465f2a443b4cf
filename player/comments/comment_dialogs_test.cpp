/*
 * Drives the comment windows through scripted steps and compares what reaches the recorder, or
 * what a window shows, with the expected result. Each test queues its scripts on the rig's host
 * before making the call that opens the windows, since that call runs them to the end. Plain
 * comments are compared as bytes, while encoded ones are decoded and opened with the password.
 */
#include "player/comments/comment_dialogs.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "player/map/unit_test_rig.h"
#include "player/playback/playback_reader.h"
#include "player/playback/playback_test_support.h"
#include "resources/combat_dialogs.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using Bytes = std::vector<uint8_t>;

class CommentDialogsTest : public ::testing::Test {
 protected:
  std::vector<PlaybackItem> records() {
    bytes = rig.record();
    PlaybackReader reader(bytes);
    std::vector<PlaybackItem> items;
    PlaybackItem item;
    while (reader.next(item)) items.push_back(item);
    return items;
  }
  // Queues the answer to the next password window. The script is tied to that window's id, so it
  // can be queued ahead of the entry window that leads to it.
  void password(const std::string& text) {
    rig.host.queueDialog(DLG_COMMENT_PASSWORD, {step::SetText{ID_COMMENT_TEXT, text}, step::Press{ID_OK}});
  }

  testing::UnitRig rig;
  Bytes bytes;
};

TEST_F(CommentDialogsTest, OkRecordsThePlainTextAndCancelNothing) {
  rig.host.queueDialog(DLG_COMMENT_ENTRY, {step::SetText{ID_COMMENT_TEXT, "Hold the bridge\r\nat all cost"},
                                           step::Press{ID_OK}});
  enterComment(rig.player);
  rig.host.queueDialog(DLG_COMMENT_ENTRY, {step::SetText{ID_COMMENT_TEXT, "never mind"}, step::Press{ID_CANCEL}});
  enterComment(rig.player);
  // Comparing the whole record also shows that the cancelled text left no bytes, and that the line
  // break was kept as typed.
  EXPECT_EQ(rig.record(), testing::RecordBuilder().comment("Hold the bridge\r\nat all cost").bytes);
}

TEST_F(CommentDialogsTest, EncodeAsksForThePasswordAndKeepsItForTheRun) {
  password("Bravo");
  rig.host.queueDialog(DLG_COMMENT_ENTRY, {step::SetText{ID_COMMENT_TEXT, "Attack at dawn"},
                                           step::Press{ID_COMMENT_ENCODE}});
  enterComment(rig.player);
  // The second time the window offers the password in force; OK keeps it.
  std::string offered;
  // The text is read before OK is pressed and nothing is typed, so the second comment can only be
  // encoded with the password kept from the first.
  rig.host.queueDialog(DLG_COMMENT_PASSWORD,
                       {step::Call{[&](Dialog& d) { offered = d.text(ID_COMMENT_TEXT); }}, step::Press{ID_OK}});
  rig.host.queueDialog(DLG_COMMENT_ENTRY, {step::SetText{ID_COMMENT_TEXT, "and at dusk"},
                                           step::Press{ID_COMMENT_ENCODE}});
  enterComment(rig.player);
  EXPECT_EQ(offered, "Bravo");

  const std::vector<PlaybackItem> items = records();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].kind, PlaybackItem::Kind::EncryptedComment);
  // The start index is drawn at random, so the test opens the comments instead of comparing their
  // bytes.
  EXPECT_EQ(openEncryptedComment(items[0], commentPassword("Bravo")), std::string("Attack at dawn"));
  EXPECT_EQ(openEncryptedComment(items[1], commentPassword("Bravo")), std::string("and at dusk"));
}

TEST_F(CommentDialogsTest, EscInThePasswordWindowReturnsToTheTextWithNothingRecorded) {
  std::string kept;
  rig.host.queueDialog(DLG_COMMENT_PASSWORD, {step::Escape{}});
  // The steps after Encode run once the password window has closed with Esc. They work only if the
  // entry window is still open: the first reads its text, the second closes it.
  rig.host.queueDialog(DLG_COMMENT_ENTRY,
                       {step::SetText{ID_COMMENT_TEXT, "secret"}, step::Press{ID_COMMENT_ENCODE},
                        step::Call{[&](Dialog& d) { kept = d.text(ID_COMMENT_TEXT); }}, step::Press{ID_CANCEL}});
  enterComment(rig.player);
  EXPECT_EQ(kept, "secret");
  EXPECT_EQ(rig.record(), Bytes{});
  // Nine zeros are the state before any password was entered, so Esc stored nothing.
  EXPECT_EQ(rig.player.commentPassword, (std::array<char, 9>{}));
}

TEST_F(CommentDialogsTest, TheReplaysSideOpensWithTheRightPasswordOnly) {
  // Built straight from the record functions with a fixed start index, so this test does not
  // depend on the entry window.
  const PlaybackItem item = [] {
    const Bytes record = encryptedCommentRecord("Sealed orders", commentPassword("key"), 17);
    PlaybackReader reader(record);
    PlaybackItem read;
    reader.next(read);
    return read;
  }();
  password("key");
  EXPECT_EQ(openEncryptedCommentAsked(rig.player, item), std::string("Sealed orders"));
  EXPECT_TRUE(rig.host.messageBoxes().empty());
  // The wrong password replaces "key" as the one in force, so the same item no longer opens. The
  // single message box counted below belongs to this attempt, as the list was still empty after
  // the first.
  password("lock");
  EXPECT_EQ(openEncryptedCommentAsked(rig.player, item), std::nullopt);
  ASSERT_EQ(rig.host.messageBoxes().size(), 1u);
  EXPECT_EQ(rig.host.messageBoxes()[0].text, playerMessageText(MSG_PASSWORD_INCORRECT));

  std::string shown;
  rig.host.queueDialog(DLG_COMMENT_WINDOW, {step::Call{[&](Dialog& d) { shown = d.text(ID_COMMENT_TEXT); }}});
  showCommentWindow(rig.player, "Roll: 2 die, 6 sides.", "Sealed orders");
  EXPECT_EQ(shown, "Sealed orders");
}

}  // namespace
}  // namespace brx
