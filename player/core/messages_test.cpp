/*
 * Checks the player's message boxes, help prompts, help context, module information and About
 * dialog against a headless host. The fixture gives its tests their own temporary folder, host and
 * Player, so prompt flags and the preferences file do not carry over. A modal call returns only
 * once its dialog has closed, so a test first queues the steps to be played into the dialog, then
 * calls the function that opens it, and afterwards compares what the host recorded with the flags
 * in memory and the bytes on disk. The table and template tests need no fixture.
 */
#include "player/core/messages.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "common/byte_codec.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/test_support/temp_folder.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/preferences.h"
#include "resources/player_dialogs.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

namespace fs = std::filesystem;

// folder_ is declared first and so destroyed last, after the host and the player that work in it.
class MessagesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    host_ = std::make_unique<HeadlessHost>(folder_.path().string());
    player_ = std::make_unique<Player>(*host_);
    loadPreferences(*player_);
  }
  void TearDown() override {
    // The player was built on a reference to the host, so it has to go first.
    player_.reset();
    host_.reset();
  }

  std::string prefsPath() const { return (folder_.path() / PREFS_FILE_NAME).string(); }
  // A missing file reads as no bytes; the tests therefore assert the size before they index the
  // result.
  std::vector<uint8_t> prefsBytes() const { return readFile(prefsPath()).value_or(std::vector<uint8_t>{}); }
  Player& player() { return *player_; }
  uint8_t flag(int n) const { return player_->prefs.promptFlags[static_cast<size_t>(n)]; }

  testing::TempFolder folder_{"messages"};
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Player> player_;
};

// Texts are compared character for character, double blanks included, so a change of wording in
// the table has to be repeated here.
TEST(MessageTable, TextsAreExactToTheBlank) {
  EXPECT_EQ(playerMessageText(5),
            "Cannot find Module Graphics file!  Be sure that you have selected a .kzf module file and that the .kzg "
            "file is in the same directory.");
  EXPECT_EQ(playerMessageText(9), "Press the \"Release\" button to put units down in combat mode.");
  EXPECT_EQ(playerMessageText(16), "You cannot perform this function while you are carrying a unit");
  EXPECT_EQ(playerMessageText(32),
            "Sorry, this module is from a newer version of BRX.  You need to download the latest version.");
  // The numbers of the table, and no others.
  const std::set<int> used = {3,  4,  5,  6,  8,  9,  10, 11, 12, 13, 14, 15, 16,
                              18, 20, 21, 22, 24, 25, 29, 30, 31, 32, 33, 34};
  // Works in both directions: a listed number without a text fails, and so does a text under an
  // unlisted number such as 7 or 17.
  for (int n = -1; n <= 40; ++n) EXPECT_EQ(!playerMessageText(n).empty(), used.count(n) == 1) << n;

  for (int n = 1; n <= 11; ++n) EXPECT_FALSE(playerPromptText(n).empty()) << n;
  EXPECT_TRUE(playerPromptText(0).empty());
  EXPECT_TRUE(playerPromptText(12).empty());
  EXPECT_EQ(playerPromptText(9),
            "You have just disabled a help prompt.  You may turn all help prompts back on by selecting the menu "
            "item \"Help->Turn All Prompts On\".  ");
}

TEST(MessageTable, FileDialogErrorsKeepTheirTrailingBlanks) {
  EXPECT_EQ(fileDialogErrorText(5), "The common dialog box function failed to load a specified string.  ");
  EXPECT_EQ(fileDialogErrorText(0x3002), "The filename is invalid.");
  // The escape \x92 ends before the s, which is no hex digit, so the search is for the single byte
  // 0x92 followed by "s call".
  const std::string_view last = fileDialogErrorText(0xFFFF);
  EXPECT_NE(last.find("function\x92s call"), std::string_view::npos) << "the Windows-1252 right quote";
  EXPECT_EQ(last.back(), ' ');
  // 0 and 13 lie just outside the run 1..12, and 0x3004 just after 0x3003, which has a text.
  for (const unsigned code : {0u, 13u, 0x3000u, 0x3004u, 0x10000u}) EXPECT_TRUE(fileDialogErrorText(code).empty());
  for (unsigned code = 1; code <= 12; ++code) EXPECT_FALSE(fileDialogErrorText(code).empty());
}

TEST_F(MessagesTest, AMessageIsAWarningBoxWithOk) {
  showMessage(player(), 16);
  showMessage(player(), 17);  // not in the table
  // Two calls but one box: number 17 has no text and must not open an empty warning.
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  const MessageBoxRecord& box = host_->messageBoxes()[0];
  EXPECT_EQ(box.text, "You cannot perform this function while you are carrying a unit");
  EXPECT_EQ(box.caption, "WARNING");
  EXPECT_EQ(box.icon, MessageIcon::Warning);
  EXPECT_EQ(box.buttons, MessageButtons::Ok);
  EXPECT_TRUE(player().state.keyboardShortcutsOn);
}

TEST_F(MessagesTest, FileDialogErrorBoxes) {
  showFileDialogError(player(), 0);
  // The host keeps its boxes in one list, so both silent codes are tried before the one that shows
  // a box; a box from either would fail the check that follows.
  showFileDialogError(player(), 0x4000);
  EXPECT_TRUE(host_->messageBoxes().empty()) << "a cancelled dialog and unknown codes show nothing";
  showFileDialogError(player(), 0x3003);
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  EXPECT_EQ(host_->messageBoxes()[0].text, "Filename too long.");
  EXPECT_EQ(host_->messageBoxes()[0].caption, "Error!");
  EXPECT_EQ(host_->messageBoxes()[0].icon, MessageIcon::Warning);
}

TEST_F(MessagesTest, APromptShowsItsTextWithTheBoxCleared) {
  // The checks inside step::Call run while the dialog is open, the only time its controls can be
  // seen; showPrompt returns after the OK step has closed it.
  host_->queueDialog(DLG_INFORMATION, {step::Call{[](Dialog& d) {
                                         EXPECT_EQ(d.caption(), "Information");
                                         EXPECT_EQ(d.text(ID_INFO_TEXT), playerPromptText(PROMPT_LOAD_MODULE));
                                         EXPECT_FALSE(d.checked(ID_INFO_DONT_SHOW));
                                         EXPECT_EQ(d.text(ID_INFO_DONT_SHOW), "Don't show this prompt again");
                                       }},
                                       step::Press{ID_OK}});
  showPrompt(player(), PROMPT_LOAD_MODULE);
  EXPECT_EQ(host_->dialogsOpened(), std::vector<int>{DLG_INFORMATION});
  EXPECT_EQ(flag(PROMPT_LOAD_MODULE), 1);
  EXPECT_FALSE(fileExists(prefsPath())) << "OK without the box ticked saves nothing";
  EXPECT_EQ(host_->defaultsUsed(), 0);
}

// The first OK, with the box ticked, must not end the dialog: its text changes to prompt 9 and the
// box is cleared again. The second OK finds the box unticked, so prompt 9 itself stays on.
TEST_F(MessagesTest, SwitchingAPromptOffShowsPromptNineInTheSameDialog) {
  host_->queueDialog(DLG_INFORMATION, {step::SetChecked{ID_INFO_DONT_SHOW, true}, step::Press{ID_OK},
                                       step::Call{[](Dialog& d) {
                                         EXPECT_FALSE(d.isEnded());
                                         EXPECT_EQ(d.text(ID_INFO_TEXT), playerPromptText(PROMPT_DISABLED));
                                         EXPECT_FALSE(d.checked(ID_INFO_DONT_SHOW));
                                       }},
                                       step::Press{ID_OK}});
  showPrompt(player(), PROMPT_COMBAT_MODE);
  // One dialog opened, not two, shows that prompt 9 reused the window.
  EXPECT_EQ(host_->dialogsOpened().size(), 1u);
  EXPECT_EQ(flag(PROMPT_COMBAT_MODE), 0);
  EXPECT_EQ(flag(PROMPT_DISABLED), 1);
  std::vector<uint8_t> bytes = prefsBytes();
  ASSERT_EQ(bytes.size(), PREFS_FILE_SIZE);
  // In the file the flags follow the settings block, one byte a prompt, so prompt n is at
  // PREFS_BLOCK_SIZE + n.
  EXPECT_EQ(bytes[PREFS_BLOCK_SIZE + PROMPT_COMBAT_MODE], 0);

  // No script is queued here because no dialog may open; the count of opened dialogs stays at 1.
  showPrompt(player(), PROMPT_COMBAT_MODE);
  EXPECT_EQ(host_->dialogsOpened().size(), 1u) << "prompt 2 is off";

  turnAllPromptsOn(player());
  bytes = prefsBytes();
  ASSERT_EQ(bytes.size(), PREFS_FILE_SIZE);
  // The flags run to the end of the file, so this covers all of them, including those of numbers
  // that have no prompt text.
  for (size_t i = PREFS_BLOCK_SIZE; i < PREFS_FILE_SIZE; ++i) EXPECT_EQ(bytes[i], 1) << i;
  host_->queueDialog(DLG_INFORMATION, {step::Press{ID_OK}});
  showPrompt(player(), PROMPT_COMBAT_MODE);
  EXPECT_EQ(host_->dialogsOpened().size(), 2u);
}

TEST_F(MessagesTest, TickingPromptNineSwitchesItOffToo) {
  // The box has to be ticked twice, since it is cleared when prompt 9 takes over the dialog: the
  // first tick is for the undo prompt, the second for prompt 9.
  host_->queueDialog(DLG_INFORMATION, {step::SetChecked{ID_INFO_DONT_SHOW, true}, step::Press{ID_OK},
                                       step::SetChecked{ID_INFO_DONT_SHOW, true}, step::Press{ID_OK}});
  showPrompt(player(), PROMPT_UNDO);
  EXPECT_EQ(flag(PROMPT_UNDO), 0);
  EXPECT_EQ(flag(PROMPT_DISABLED), 0);
  EXPECT_EQ(host_->scriptProblems(), 0);

  // With prompt 9 off the next switched-off prompt closes at once.
  host_->queueDialog(DLG_INFORMATION, {step::SetChecked{ID_INFO_DONT_SHOW, true}, step::Press{ID_OK}});
  showPrompt(player(), PROMPT_REPLAY);
  EXPECT_EQ(flag(PROMPT_REPLAY), 0);
  EXPECT_EQ(host_->scriptProblems(), 0);
  EXPECT_EQ(host_->defaultsUsed(), 0);
}

TEST_F(MessagesTest, APromptSaveLeavesTheSettingsBlockAlone) {
  // Changed in memory only and never saved. Switching a prompt off writes the file, and that write
  // must not carry the 90 along.
  player().prefs.replaySpeed = 90;
  host_->queueDialog(DLG_INFORMATION, {step::SetChecked{ID_INFO_DONT_SHOW, true}, step::Press{ID_OK},
                                       step::Press{ID_OK}});
  showPrompt(player(), PROMPT_LOAD_GAME);
  // The file holds 20, not the 90 in memory. at() throws if no file was written, where [] would
  // read out of bounds.
  EXPECT_EQ(prefsBytes().at(PREFS_REPLAY_SPEED), 20);
}

// The tick counts only together with OK. After Escape the flag is still 1, nothing is written, and
// prompt 9 does not follow.
TEST_F(MessagesTest, EscapeClosesAPromptWithoutSwitchingItOff) {
  host_->queueDialog(DLG_INFORMATION, {step::SetChecked{ID_INFO_DONT_SHOW, true}, step::Escape{}});
  showPrompt(player(), PROMPT_UNDO);
  EXPECT_EQ(flag(PROMPT_UNDO), 1);
  EXPECT_FALSE(fileExists(prefsPath()));
}

TEST_F(MessagesTest, PromptsThatAreOffOrHaveNoTextShowNothing) {
  player().prefs.promptFlags[PROMPT_LOAD_MODULE] = 0;
  showPrompt(player(), PROMPT_LOAD_MODULE);
  // -1 and 256 lie outside the 256 flags, so showPrompt has to turn them away without indexing; 0,
  // 12 and 255 have a flag but no prompt to show.
  for (const int n : {-1, 0, 12, 255, 256}) showPrompt(player(), n);
  EXPECT_TRUE(host_->dialogsOpened().empty());
}

TEST_F(MessagesTest, DialogsSetTheirHelpContextAndF1OpensIt) {
  // Starts from a known context, so that the 0 expected at the end proves the value was put back
  // after the dialog.
  player().state.helpContext = 0;
  host_->queueDialog(DLG_INFORMATION, {step::Call{[this](Dialog&) {
                                         EXPECT_EQ(player().state.helpContext, HELP_DEFINE_DICE);
                                         EXPECT_FALSE(player().state.keyboardShortcutsOn);
                                       }},
                                       step::Key{KeyEvent{vk::F1, false, false}}, step::Press{ID_OK}});
  // Built directly instead of through showPrompt, so that the test can choose the help context;
  // the information template only serves as a dialog with an OK button.
  PlayerDialog dialog(player(), informationTemplate());
  runPlayerDialog(player(), dialog, HELP_DEFINE_DICE);
  EXPECT_EQ(host_->helpRequests(), std::vector<int>{HELP_DEFINE_DICE});
  EXPECT_EQ(player().state.helpContext, 0);
  EXPECT_TRUE(player().state.keyboardShortcutsOn);
}

TEST_F(MessagesTest, ModuleInformationShowsTheModuleTextAndTheNotice) {
  // Mixes both line endings on purpose: the bare \n must become \r\n for the edit control, while
  // the \r\n already there must not turn into \r\r\n.
  setFixedText(player().module.ModuleInfo, "Line one\nLine two\r\nLine three");
  host_->queueDialog(DLG_MODULE_INFO, {step::Call{[](Dialog& d) {
                                         EXPECT_EQ(d.caption(), "About This Module");
                                         EXPECT_EQ(d.text(ID_MODULE_INFO_TEXT), "Line one\r\nLine two\r\nLine three");
                                         EXPECT_EQ(d.text(ID_MODULE_INFO_NOTICE),
                                                   "Brindlemark Modules which are based on commercial board "
                                                   "Wargames are not complete games.  You MUST own the board game "
                                                   "version for the module to be useful.");
                                       }},
                                       step::Press{ID_OK}});
  showModuleInformation(player());
  EXPECT_EQ(host_->dialogsOpened(), std::vector<int>{DLG_MODULE_INFO});
  EXPECT_EQ(host_->defaultsUsed(), 0);
}

TEST_F(MessagesTest, AboutShowsTheVersionAndThePicture) {
  host_->queueDialog(DLG_ABOUT, {step::Call{[](Dialog& d) {
                                   EXPECT_EQ(d.text(ID_ABOUT_VERSION), "BRX Version 2.0b");
                                   const Rect picture = d.dialogTemplate().pixelRect(
                                       testing::controlOf(d.dialogTemplate(), ID_ABOUT_PICTURE));
                                   int drawn = 0;
                                   // Counts the pixels that differ from the dialog's face colour.
                                   // The total must equal width times height, so a picture that is
                                   // missing, too small or has gaps fails.
                                   for (int y = picture.top; y < picture.bottom; ++y)
                                     for (int x = picture.left; x < picture.right; ++x)
                                       drawn += d.surface().pixel(x, y) != DIALOG_FACE;
                                   EXPECT_EQ(drawn, picture.width() * picture.height());
                                   // Two pixels to the right of the picture the face colour must
                                   // still show, so a picture drawn too wide fails as well.
                                   EXPECT_EQ(d.surface().pixel(picture.right + 2, picture.top), DIALOG_FACE);
                                 }},
                                 step::Press{ID_OK}});
  showAbout(player());
  EXPECT_EQ(host_->dialogsOpened(), std::vector<int>{DLG_ABOUT});
}

// Every control lies inside its dialog, no two share an id, and only frames overlap
// other controls.
TEST(PlayerDialogTemplates, ControlsFitAndDoNotOverlap) {
  for (const DialogTemplate& t :
       {preferencesTemplate(), informationTemplate(), moduleInformationTemplate(), aboutTemplate()}) {
    std::set<int> ids;
    // Control rectangles are relative to the dialog, so the bounds start at 0,0 whatever position
    // the dialog's own rectangle has.
    const Rect inside = Rect::fromSize(0, 0, t.rect.width(), t.rect.height());
    for (const ControlSpec& c : t.controls) {
      EXPECT_TRUE(ids.insert(c.id).second) << "dialog " << t.id << " control " << c.id;
      // Clipping to the dialog changes a rectangle that sticks out at any side, so equality means
      // it lies wholly inside.
      EXPECT_EQ(c.rect.intersected(inside), c.rect) << "dialog " << t.id << " control " << c.id;
      if (c.kind == ControlKind::GroupBox) continue;
      for (const ControlSpec& o : t.controls) {
        // Compared by address, so a control is skipped only against itself; two controls with
        // equal rectangles are still reported.
        if (&o == &c || o.kind == ControlKind::GroupBox) continue;
        EXPECT_TRUE(c.rect.intersected(o.rect).empty()) << "dialog " << t.id << ": " << c.id << " and " << o.id;
      }
    }
    // The scripts in these tests close their dialogs with ID_OK, apart from the one that uses
    // Escape.
    EXPECT_NE(t.control(ID_OK), nullptr) << t.id;
  }
  const DialogTemplate prefs = preferencesTemplate();
  for (const int id : {ID_PREFS_AUTO_REPLAY, ID_PREFS_NO_DIE_ROLLS, ID_PREFS_COMMENT_BEFORE_ROLLS,
                       ID_PREFS_DEFINE_DIE_BEFORE_ROLL, ID_PREFS_FACING_LINES})
    EXPECT_EQ(testing::controlOf(prefs, id).kind, ControlKind::CheckBox) << id;
  EXPECT_EQ(testing::controlOf(prefs, ID_PREFS_REPLAY_SPEED_SPIN).kind, ControlKind::UpDown);
  EXPECT_EQ(testing::controlOf(prefs, ID_CANCEL).kind, ControlKind::PushButton);
  // Read-only is one bit among the style flags, hence the mask instead of a comparison.
  EXPECT_TRUE(testing::controlOf(informationTemplate(), ID_INFO_TEXT).style & STYLE_READ_ONLY);
}

}  // namespace
}  // namespace brx
