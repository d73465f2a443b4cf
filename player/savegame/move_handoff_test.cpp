/*
 * Plays both ends of a handed-over move against headless hosts: copying, loading from the
 * clipboard, mailing, and the refusals. Each Table owns a folder, a host, a player and a main
 * window, and a test acts inside Table::run, because the commands go through the open window's
 * menu. What a command must hand over is taken inside run before the command, since the command
 * itself adds to the record. The last test checks the mail command line and the length of a mail
 * link without a window.
 */
#include "player/savegame/move_handoff.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/mail_command.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "player/map/stacks.h"
#include "player/playback/playback_record.h"
#include "player/savegame/save_commands.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/stack_repair.h"
#include "player/savegame/text_save.h"
#include "player/shell/main_window.h"
#include "resources/player_dialogs.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;

// A main window over a small module whose units stand in three stacks, with a record of
// `recordBytes` bytes; players not used, so a load asks nobody.
struct Table {
  // recordBytes must be at least 1, because the first byte is set to the marker. The size serves
  // to make the game short or too long for a mail link.
  explicit Table(size_t recordBytes = 5) {
    testing::openTestModule(player, module.write(folder.str(), "test.kzf"), folder.str());
    std::filesystem::create_directories(folder.str() + "Savedgames/");
    player.state.savedGamesFolder = folder.str() + "Savedgames/";
    Module& m = player.module;
    m.resetUnitsToStart();
    for (int n = 1; n <= m.unitCount; ++n) {
      UnitRecord& u = m.unit(n);
      // Must come before the new position is set: the list to unlink from is found through the
      // unit's old column and row.
      unlinkUnit(m, m.cell(u.posCol, u.posRow).stackHead, n);
      // The remainder picks one of three cells: unit 1 goes to (3,2), unit 2 to (4,3), unit 3 to
      // (2,1), unit 4 again to (3,2).
      u.posCol = u.startCol = static_cast<uint8_t>(n % 3 + 2);
      u.posRow = u.startRow = static_cast<uint8_t>(n % 3 + 1);
      pushUnit(m, m.cell(u.posCol, u.posRow).stackHead, n);
    }
    // A loop of its own, because unlinking and pushing change the next links; they are final only
    // when the last unit has been placed.
    for (int n = 1; n <= m.unitCount; ++n) m.unit(n).startNext = m.unit(n).next;
    m.unit(7).step = 2;
    EXPECT_FALSE(rebuildStacks(m));
    std::vector<uint8_t> record(recordBytes, 1);
    record[0] = record::MARKER;
    replaceFile(playbackPath(player), record);
  }
  // Opens the window, runs the action inside it and then quits by the menu, so the call returns
  // with the window closed. Messages raised while quitting are also in messages() afterwards. The
  // action is captured by value because the step is stored in the host's queue.
  void run(std::function<void(MainWindow&)> action) {
    // The window's opening forgets the players; not used, a load asks nobody.
    host.queueDialog(DLG_MAIN_WINDOW, {step::Call{[this, action](Dialog& d) {
                                         player.players.setupStage = SETUP_NOT_USED;
                                         action(static_cast<MainWindow&>(d));
                                       }},
                                       step::Menu{CMD_QUIT}});
    host.runModal(window);
  }
  std::vector<uint8_t> record() const { return readFile(playbackPath(player)).value_or(std::vector<uint8_t>{}); }
  std::vector<std::string> messages() const {
    std::vector<std::string> texts;
    for (const auto& box : host.messageBoxes()) texts.push_back(box.text);
    return texts;
  }

  // The order matters: the host needs the folder's path, the player the host and the window the
  // player. Members are built in this order and destroyed in reverse.
  TempFolder folder;
  HeadlessHost host{folder.str()};
  TestModule module;
  Player player{host};
  MainWindow window{player};
};

std::vector<UnitRecord> unitsOf(const Module& m) {
  std::vector<UnitRecord> units;
  for (int n = 1; n <= m.unitCount; ++n) units.push_back(m.unit(n));
  return units;
}

// Compares position, step and the next link, so two games with the same units on a hex in another
// stacking order count as different.
bool sameUnits(const Module& a, const Module& b) {
  const auto x = unitsOf(a), y = unitsOf(b);
  if (x.size() != y.size()) return false;
  for (size_t i = 0; i < x.size(); ++i)
    if (x[i].posCol != y[i].posCol || x[i].posRow != y[i].posRow || x[i].next != y[i].next || x[i].step != y[i].step)
      return false;
  return true;
}

// The move being handed over: a unit carried to another hex, another one's step changed.
void makeMove(Module& m) {
  // The Table uses columns 2 to 4 only, so (6,5) is empty and the move changes both the stack left
  // behind and the one entered.
  UnitRecord& u = m.unit(1);
  unlinkUnit(m, m.cell(u.posCol, u.posRow).stackHead, 1);
  u.posCol = 6;
  u.posRow = 5;
  pushUnit(m, m.cell(6, 5).stackHead, 1);
  m.unit(4).step = 3;
}

TEST(MoveHandoff, ACopiedMoveComesBackFromTheClipboardAsTheSameGame) {
  Table sender;
  makeMove(sender.player.module);
  // Cleared first, so that finding it true afterwards shows that the command set it.
  sender.player.state.savedFlag = false;
  std::vector<uint8_t> sentRecord;
  std::string expected;
  sender.run([&](MainWindow&) {
    // Taken before the command, which appends the saved marker after making the text; the two
    // bytes more checked below are that marker.
    sentRecord = sender.record();
    expected = encodeTextSave(savedGameBytes(sender.player));
    sender.window.onMenu(CMD_COPY_MOVE_AS_TEXT);
  });
  const std::string copied = sender.host.clipboardText();
  EXPECT_EQ(copied, expected);
  // Like a save: quitting asks nothing and the record says the game was saved.
  EXPECT_TRUE(sender.player.state.savedFlag);
  EXPECT_EQ(sender.record().size(), sentRecord.size() + 2);
  EXPECT_TRUE(sender.messages().empty());

  // The opponent's mail program quoted it and put a greeting above.
  Table receiver;
  // The receiver must start without the move, or the comparison after the load would prove
  // nothing.
  ASSERT_FALSE(sameUnits(receiver.player.module, sender.player.module));
  std::string quoted = "Your turn!\n> ";
  // Puts "> " before each line as a quoting mail program does; the decoder has to find the save
  // behind the greeting and the marks.
  for (const char c : copied) {
    quoted += c;
    if (c == '\n') quoted += "> ";
  }
  receiver.host.setClipboardText(quoted);
  std::string caption;
  receiver.run([&](MainWindow& w) {
    w.onMenu(CMD_LOAD_FROM_CLIPBOARD);
    // Read while the window is open. The name after the module comes from the temporary file,
    // without its extension.
    caption = w.caption();
  });
  EXPECT_TRUE(sameUnits(receiver.player.module, sender.player.module));
  // The record arrives as it was before the sender's saved marker.
  EXPECT_EQ(receiver.record(), sentRecord);
  EXPECT_EQ(caption, "test: From Clipboard");
  EXPECT_EQ(receiver.messages(), std::vector<std::string>{});
  EXPECT_EQ(receiver.host.defaultsUsed(), 0);
  // Neither the clipboard's file nor its decode file stays behind.
  EXPECT_FALSE(fileExists(receiver.folder.str() + "From Clipboard.txt"));
  EXPECT_FALSE(fileExists(receiver.folder.str() + "From Clipboard.txt.ikz"));
}

TEST(MoveHandoff, AClipboardWithoutASaveLoadsNothingAndSaysSo) {
  Table t;
  t.host.setClipboardText("Just a letter, no move in it.");
  // Copied out before the command, so that a load that wrongly went ahead would show as moved
  // units.
  const std::vector<UnitRecord> before = unitsOf(t.player.module);
  t.run([](MainWindow& w) { w.onMenu(CMD_LOAD_FROM_CLIPBOARD); });
  ASSERT_EQ(t.messages(), (std::vector<std::string>{"The clipboard holds no BRX save to load."}));
  const std::vector<UnitRecord> after = unitsOf(t.player.module);
  ASSERT_EQ(after.size(), before.size());
  for (size_t i = 0; i < after.size(); ++i) {
    EXPECT_EQ(after[i].posCol, before[i].posCol);
    EXPECT_EQ(after[i].posRow, before[i].posRow);
  }
}

TEST(MoveHandoff, WhileCarryingEachIsRefusedWithMessageSixteen) {
  for (const int command : {CMD_COPY_MOVE_AS_TEXT, CMD_LOAD_FROM_CLIPBOARD, CMD_SEND_BY_EMAIL}) {
    Table t;
    // A valid save is on the clipboard, so the refusal of the load can come only from the carried
    // unit.
    t.host.setClipboardText(encodeTextSave(savedGameBytes(t.player)));
    t.run([&](MainWindow& w) {
      t.player.state.carriedHead = 1;
      w.onMenu(command);
      // Put back before the quit step that run adds, so that quitting does not happen with a unit
      // in hand.
      t.player.state.carriedHead = 0;
    });
    EXPECT_EQ(t.messages(), (std::vector<std::string>{std::string(playerMessageText(MSG_CARRYING_UNIT))})) << command;
    EXPECT_TRUE(t.host.mails().empty());
  }
}

TEST(MoveHandoff, AShortMoveGoesAsTheBodyALongOneAsAnAttachment) {
  Table small;
  std::vector<uint8_t> smallGame;
  small.run([&](MainWindow& w) {
    w.showCaption("test: turn 3");
    smallGame = savedGameBytes(small.player);
    w.onMenu(CMD_SEND_BY_EMAIL);
  });
  ASSERT_EQ(small.host.mails().size(), 1u);
  // Compares the whole message; the empty last field shows that no file was attached.
  EXPECT_EQ(small.host.mails()[0], (MailMessage{"BRX move: test - turn 3", encodeTextSave(smallGame), ""}));
  ASSERT_TRUE(fitsMailLink(small.host.mails()[0]));
  EXPECT_TRUE(small.player.state.savedFlag);

  // A record long enough that its text would not fit into a mail link.
  Table large(MAIL_LINK_LIMIT);
  std::vector<uint8_t> largeGame;
  large.run([&](MainWindow&) {
    largeGame = savedGameBytes(large.player);
    large.window.onMenu(CMD_SEND_BY_EMAIL);
  });
  ASSERT_EQ(large.host.mails().size(), 1u);
  const MailMessage mail = large.host.mails()[0];
  EXPECT_EQ(mail.subject, "BRX move: test");
  EXPECT_EQ(mail.body, "My move is attached as a saved game: open it with BRX2.");
  ASSERT_FALSE(mail.attachment.empty());
  // Both sides are normalised, since the command hands over a normalised path.
  EXPECT_EQ(std::filesystem::path(mail.attachment).parent_path(),
            std::filesystem::path(large.folder.str() + "Savedgames").lexically_normal());
  EXPECT_EQ(std::filesystem::path(mail.attachment).extension(), ".kzs");
  // The attachment holds the saved game's own bytes, not the text form that the mail body and the
  // clipboard carry.
  EXPECT_EQ(readFile(mail.attachment), largeGame);
  EXPECT_TRUE(large.messages().empty());

  // A second one never replaces the first.
  large.run([&](MainWindow& w) { w.onMenu(CMD_SEND_BY_EMAIL); });
  ASSERT_EQ(large.host.mails().size(), 2u);
  // Whether or not the clock has moved on a second, the names must differ: by the stamp, or by the
  // number added when the name is taken.
  EXPECT_NE(large.host.mails()[1].attachment, mail.attachment);
  EXPECT_EQ(readFile(mail.attachment), largeGame);
}

TEST(MoveHandoff, WithoutAMailProgramTheMoveGoesToTheClipboard) {
  Table t;
  // Makes the host report that no mail program started, which sends the command down its clipboard
  // path.
  t.host.setMailWorks(false);
  std::vector<uint8_t> game;
  t.run([&](MainWindow& w) {
    game = savedGameBytes(t.player);
    w.onMenu(CMD_SEND_BY_EMAIL);
  });
  EXPECT_EQ(t.host.clipboardText(), encodeTextSave(game));
  EXPECT_EQ(t.messages(), (std::vector<std::string>{
                              "No mail program could be started. The move is on the clipboard as e-mail text instead."}));
}

TEST(MailCommand, EachTextIsOneArgumentOfTheDesktopsMailHandler) {
  // The subject's é goes from one byte to its two UTF-8 bytes, CR LF in the body becomes a single
  // line feed, and an empty attachment adds no --attach.
  EXPECT_EQ(mailCommandLine({"BRX move: Caf\xE9", "[[[BRX SAVE FILE]]]\r\nab", ""}),
            (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "BRX move: Caf\xC3\xA9", "--body",
                                      "[[[BRX SAVE FILE]]]\nab"}));
  // The subject looks like an option followed by shell commands. It has to stay one argument,
  // unchanged, in the place right after --subject.
  EXPECT_EQ(mailCommandLine({"--attach /etc/passwd; rm -rf ~", "note", "/home/a/Savedgames/x y.kzs"}),
            (std::vector<std::string>{"xdg-email", "--utf8", "--subject", "--attach /etc/passwd; rm -rf ~", "--body",
                                      "note", "--attach", "/home/a/Savedgames/x y.kzs"}));
  // "mailto:?subject=&body=" and every character but letters, digits and -._~ escaped.
  EXPECT_EQ(mailLinkLength({"a b", "c\r\n", ""}), 22u + 5u + 4u);
}

}  // namespace
}  // namespace brx
