/*
 * Checks how preferences are loaded, defaulted, saved and edited, from raw file bytes up to the
 * dialog. The fixture runs a player on a headless host over a temporary folder; calling
 * startPlayer again stands for a new run, so what a test sees afterwards must have come through
 * prefs.cfg. The decoding tests need no player and pass byte vectors straight to
 * decodePreferences. The dialog tests queue a script of user steps, open the dialog and then look
 * at three places: the settings in memory, the bytes on disk and what the host recorded.
 */
#include "player/core/preferences.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <vector>

#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "platform/test_support/temp_folder.h"
#include "player/core/player.h"
#include "player/shell/preferences_dialog.h"
#include "resources/player_dialogs.h"

namespace brx {
namespace {

namespace fs = std::filesystem;

// The folder lives as long as the test while player and host can be replaced, which lets a test
// write a file, restart and examine what was loaded. SetUp has already started one player with no
// file present, so a test that writes its own prefs.cfg has to call startPlayer afterwards.
class PreferencesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    startPlayer();
  }
  void TearDown() override {
    // The player holds a reference to the host, so it is destroyed first.
    player_.reset();
    host_.reset();
  }

  // A new run of the program in the same folder: prefs.cfg is read again.
  void startPlayer() {
    // The old player has to go before the next line replaces the host it refers to.
    player_.reset();
    host_ = std::make_unique<HeadlessHost>(folder_.path().string());
    player_ = std::make_unique<Player>(*host_);
    loadPreferences(*player_);
  }

  std::string prefsPath() const { return (folder_.path() / PREFS_FILE_NAME).string(); }
  void writePrefs(const std::vector<uint8_t>& bytes) const {
    std::ofstream(prefsPath(), std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  }
  // A file that cannot be read gives an empty vector, so tests check the size before they index
  // the bytes.
  std::vector<uint8_t> prefsBytes() const { return readFile(prefsPath()).value_or(std::vector<uint8_t>{}); }

  Player& player() { return *player_; }
  Preferences& prefs() { return player_->prefs; }

  // Declared first, so that it is built before the host that is given its path and removed after
  // it.
  testing::TempFolder folder_{"prefs"};
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Player> player_;
};

// Builds a file from pairs of offset and value. Bytes not named are 0, which also switches off the
// prompts not named, unlike a missing file, which leaves them on. An offset beyond the size throws
// from at() instead of writing outside the vector.
std::vector<uint8_t> fileOf(std::initializer_list<std::pair<size_t, uint8_t>> bytes, size_t size = PREFS_FILE_SIZE) {
  std::vector<uint8_t> out(size, 0);
  for (const auto& [at, value] : bytes) out.at(at) = value;
  return out;
}

TEST_F(PreferencesTest, WithoutAFileTheDefaultsHoldAndAllPromptsAreOn) {
  const Preferences& p = prefs();
  EXPECT_EQ(p.replaySpeed, 20);
  EXPECT_EQ(p.replayDelay, 20);
  EXPECT_FALSE(p.autoReplay);
  EXPECT_EQ(p.diceCount, 2);
  EXPECT_EQ(p.diceSides, 6);
  EXPECT_FALSE(p.noDieRolls);
  EXPECT_TRUE(p.commentBeforeDieRolls);
  EXPECT_FALSE(p.defineDieBeforeRoll);
  EXPECT_EQ(p.facingColourIndex, 0);
  EXPECT_TRUE(p.facingLines);
  // The loop covers all 256 flags, since a fault in the fill could spare the first ones.
  for (const uint8_t flag : p.promptFlags) EXPECT_EQ(flag, 1);
  EXPECT_TRUE(player().state.facingLines);
  EXPECT_EQ(player().state.facingColour, tableColour(0));
  EXPECT_FALSE(fileExists(prefsPath())) << "nothing is written until a saving action";
}

// A zero byte is a real value for the switches and the prompt flags, so they turn off, although
// three of the switches and flags like them default to on when the file is missing. For speed,
// dice count and sides zero is out of range and gives the default.
TEST_F(PreferencesTest, FiveHundredTwelveZeroBytesGiveSpeedAndDelayTwentyAndAllPromptsOff) {
  writePrefs(std::vector<uint8_t>(PREFS_FILE_SIZE, 0));
  startPlayer();
  const Preferences& p = prefs();
  EXPECT_EQ(p.replaySpeed, 20);
  EXPECT_EQ(p.replayDelay, 20);
  EXPECT_FALSE(p.autoReplay);
  EXPECT_FALSE(p.noDieRolls);
  EXPECT_FALSE(p.commentBeforeDieRolls);
  EXPECT_FALSE(p.defineDieBeforeRoll);
  EXPECT_EQ(p.facingColourIndex, 0);
  EXPECT_FALSE(p.facingLines);
  EXPECT_FALSE(player().state.facingLines);
  // No dice of no sides cannot be rolled: the dice definition keeps its defaults.
  EXPECT_EQ(p.diceCount, 2);
  EXPECT_EQ(p.diceSides, 6);
  for (const uint8_t flag : p.promptFlags) EXPECT_EQ(flag, 0);
}

// The values differ from the defaults and several sit at the end of their range, so a setting that
// was not saved would come back as its default and be noticed.
TEST_F(PreferencesTest, SettingsRoundTripThroughTheFile) {
  prefs().replaySpeed = 200;
  prefs().replayDelay = 0;
  prefs().autoReplay = true;
  prefs().diceCount = 20;
  prefs().diceSides = 100;
  prefs().noDieRolls = true;
  prefs().commentBeforeDieRolls = false;
  prefs().defineDieBeforeRoll = true;
  // The facing values are set in GameState because savePreferences overwrites the copies in
  // Preferences from there.
  player().state.facingColourIndex = 13;
  player().state.facingLines = false;
  prefs().promptFlags[4] = 0;
  ASSERT_TRUE(savePreferences(player()));
  EXPECT_EQ(prefsBytes().size(), PREFS_FILE_SIZE);

  // The new Player starts from the defaults, so the values below can only have come from the file.
  startPlayer();
  const Preferences& p = prefs();
  EXPECT_EQ(p.replaySpeed, 200);
  EXPECT_EQ(p.replayDelay, 0);
  EXPECT_TRUE(p.autoReplay);
  EXPECT_EQ(p.diceCount, 20);
  EXPECT_EQ(p.diceSides, 100);
  EXPECT_TRUE(p.noDieRolls);
  EXPECT_FALSE(p.commentBeforeDieRolls);
  EXPECT_TRUE(p.defineDieBeforeRoll);
  EXPECT_EQ(player().state.facingColourIndex, 13);
  EXPECT_EQ(player().state.facingColour, tableColour(13));
  EXPECT_FALSE(player().state.facingLines);
  EXPECT_EQ(p.promptFlags[4], 0);
  // The neighbouring flag shows that switching off prompt 4 did not shift or clear the others.
  EXPECT_EQ(p.promptFlags[5], 1);
}

TEST_F(PreferencesTest, ARefreshingSaveKeepsTheReservedAndUnusedBytesAsRead) {
  // Bytes 2 and 9 pass through the reserved fields, whereas 12, 200 and 255 stay in the block
  // untouched; both routes must give back what was read. Byte 255 is the last of the block and 256
  // + 3 is a prompt flag, which checks the border between the two parts.
  writePrefs(fileOf({{0, 30}, {1, 40}, {2, 77}, {9, 88}, {12, 5}, {200, 9}, {255, 1}, {256 + 3, 1}}));
  startPlayer();
  // One real change proves that the save did refresh the block and did not just copy the old file.
  prefs().replayDelay = 41;
  ASSERT_TRUE(savePreferences(player()));
  const std::vector<uint8_t> bytes = prefsBytes();
  ASSERT_EQ(bytes.size(), PREFS_FILE_SIZE);
  EXPECT_EQ(bytes[PREFS_REPLAY_SPEED], 30);
  EXPECT_EQ(bytes[PREFS_REPLAY_DELAY], 41);
  EXPECT_EQ(bytes[PREFS_RESERVED_2], 77);
  EXPECT_EQ(bytes[PREFS_RESERVED_9], 88);
  EXPECT_EQ(bytes[12], 5);
  EXPECT_EQ(bytes[200], 9);
  EXPECT_EQ(bytes[255], 1);
  EXPECT_EQ(bytes[256 + 3], 1);
  EXPECT_EQ(bytes[256 + 4], 0);
}

// savePromptFlags writes the block without refreshing it. The speed of 99 therefore stays in
// memory, the file gets the default block's 20, and the next run starts with 20, while the flag
// switched off is kept.
TEST_F(PreferencesTest, APromptSaveWritesTheBlockUnchanged) {
  prefs().replaySpeed = 99;  // changed but not refreshed into the block
  prefs().promptFlags[7] = 0;
  ASSERT_TRUE(savePromptFlags(player()));
  const std::vector<uint8_t> bytes = prefsBytes();
  ASSERT_EQ(bytes.size(), PREFS_FILE_SIZE);
  EXPECT_EQ(bytes[PREFS_REPLAY_SPEED], 20);
  EXPECT_EQ(bytes[256 + 7], 0);
  startPlayer();
  EXPECT_EQ(prefs().replaySpeed, 20);
  EXPECT_EQ(prefs().promptFlags[7], 0);
}

// A short file gives the bytes it has; whatever is missing takes its default.
TEST(PreferencesDecode, ShortAndLongFiles) {
  {
    // An empty span copies nothing, so block and flags are all defaults.
    const Preferences p = decodePreferences({});
    EXPECT_EQ(p.replaySpeed, 20);
    EXPECT_EQ(p.diceCount, 2);
    EXPECT_TRUE(p.commentBeforeDieRolls);
    EXPECT_EQ(p.promptFlags[0], 1);
    EXPECT_EQ(p.promptFlags[255], 1);
  }
  {
    // Bytes 0 to 4 come from the file, with the dice count of 3 as the last; from the number of
    // sides on, the defaults apply.
    const std::vector<uint8_t> five = {50, 7, 1, 1, 3};
    const Preferences p = decodePreferences(five);
    EXPECT_EQ(p.replaySpeed, 50);
    EXPECT_EQ(p.replayDelay, 7);
    EXPECT_TRUE(p.autoReplay);
    EXPECT_EQ(p.diceCount, 3);
    EXPECT_EQ(p.diceSides, 6);
    EXPECT_TRUE(p.commentBeforeDieRolls);
    EXPECT_TRUE(p.facingLines);
    EXPECT_EQ(p.block[PREFS_DICE_SIDES], 6) << "missing block bytes take the default block";
    for (const uint8_t flag : p.promptFlags) EXPECT_EQ(flag, 1);
  }
  {
    // 300 bytes are the whole block and 44 flags, so flag 43 is the last one read as off and flag
    // 44 the first to keep its default.
    const Preferences p = decodePreferences(std::vector<uint8_t>(300, 0));
    EXPECT_EQ(p.promptFlags[43], 0);
    EXPECT_EQ(p.promptFlags[44], 1);
  }
  {
    std::vector<uint8_t> long_(600, 0);
    long_[0] = 9;
    // Byte 511 is the last one used, flag 255; the 88 bytes after it are ignored.
    long_[511] = 1;
    const Preferences p = decodePreferences(long_);
    EXPECT_EQ(p.replaySpeed, 9);
    EXPECT_EQ(p.promptFlags[255], 1);
    EXPECT_EQ(encodePreferences(p).size(), PREFS_FILE_SIZE);
  }
}

// Each range is tried on both sides of a limit, for example 20 dice accepted and 21 refused, so a
// limit moved by one fails a case. The setting is named by a pointer to member, which lets one
// loop check different fields.
TEST(PreferencesDecode, OutOfRangeValuesTakeTheirDefaults) {
  struct Case {
    size_t byte;
    uint8_t value;
    int Preferences::*setting;
    int expected;
  };
  const Case cases[] = {
      {PREFS_DICE_COUNT, 0, &Preferences::diceCount, 2},   {PREFS_DICE_COUNT, 1, &Preferences::diceCount, 1},
      {PREFS_DICE_COUNT, 20, &Preferences::diceCount, 20}, {PREFS_DICE_COUNT, 21, &Preferences::diceCount, 2},
      {PREFS_DICE_SIDES, 1, &Preferences::diceSides, 6},   {PREFS_DICE_SIDES, 2, &Preferences::diceSides, 2},
      {PREFS_DICE_SIDES, 100, &Preferences::diceSides, 100}, {PREFS_DICE_SIDES, 101, &Preferences::diceSides, 6},
      {PREFS_FACING_COLOUR, 15, &Preferences::facingColourIndex, 15},
      {PREFS_FACING_COLOUR, 16, &Preferences::facingColourIndex, 0},
      {PREFS_REPLAY_SPEED, 255, &Preferences::replaySpeed, 255},
  };
  for (const Case& c : cases) {
    std::vector<uint8_t> bytes(PREFS_FILE_SIZE, 1);
    // These four bytes get valid values first, so that the byte under test is the only one that
    // can fall back to a default.
    bytes[PREFS_REPLAY_SPEED] = 20;
    bytes[PREFS_DICE_COUNT] = 2;
    bytes[PREFS_DICE_SIDES] = 6;
    bytes[PREFS_FACING_COLOUR] = 0;
    bytes[c.byte] = c.value;
    EXPECT_EQ(decodePreferences(bytes).*c.setting, c.expected) << "byte " << c.byte << " = " << int{c.value};
  }
  // Any non-zero byte is on; the flags are kept as 0 or 1.
  std::vector<uint8_t> bytes(PREFS_FILE_SIZE, 0);
  bytes[PREFS_NO_DIE_ROLLS] = 7;
  // 200 must become 1, since the encoder writes the flags out as they are held.
  bytes[256 + 2] = 200;
  const Preferences p = decodePreferences(bytes);
  EXPECT_TRUE(p.noDieRolls);
  EXPECT_EQ(p.promptFlags[2], 1);
}

// Both files carry a delay of 90, and only the speed byte differs. Speed 0 throws the delay away
// and gives 20 for both, while speed 1, the lowest valid one, keeps it.
TEST_F(PreferencesTest, ADelayIsKeptOnlyWithANonZeroSpeed) {
  writePrefs(fileOf({{0, 0}, {1, 90}}));
  startPlayer();
  EXPECT_EQ(prefs().replaySpeed, 20);
  EXPECT_EQ(prefs().replayDelay, 20);
  writePrefs(fileOf({{0, 1}, {1, 90}}));
  startPlayer();
  EXPECT_EQ(prefs().replaySpeed, 1);
  EXPECT_EQ(prefs().replayDelay, 90);
}

TEST_F(PreferencesTest, AFailedSaveKeepsTheOldFileAndTheSettingsInForce) {
  writePrefs(fileOf({{0, 33}, {256 + 1, 1}}));
  startPlayer();
  // Taken before the failing saves, to show that neither of them altered a single byte.
  const std::vector<uint8_t> before = prefsBytes();
  // The new file cannot be made where the replacement would be written.
  fs::create_directories(prefsPath() + ".brx-new");
  prefs().replaySpeed = 120;
  EXPECT_FALSE(savePreferences(player()));
  // The prompt save is tried too, as it reaches the same write without the refresh.
  prefs().promptFlags[1] = 0;
  EXPECT_FALSE(savePromptFlags(player()));
  EXPECT_EQ(prefsBytes(), before);
  // The failure must not roll back the setting in memory.
  EXPECT_EQ(prefs().replaySpeed, 120);
  EXPECT_TRUE(host_->messageBoxes().empty()) << "a failed save is silent";
}

// Follows the index both ways: from byte 10 through the colour table into GameState at start-up,
// and from GameState back into byte 10 on a save.
TEST_F(PreferencesTest, FacingColourComesFromTheTableAndIsSavedFromTheGameState) {
  writePrefs(fileOf({{0, 20}, {PREFS_FACING_COLOUR, 5}, {PREFS_FACING_LINES, 1}}));
  startPlayer();
  EXPECT_EQ(player().state.facingColourIndex, 5);
  EXPECT_EQ(player().state.facingColour, tableColour(5));
  EXPECT_TRUE(player().state.facingLines);

  // "Change Facing Color" moves the live index and saves.
  player().state.facingColourIndex = 6;
  // Preferences still holds index 5 at this point, so a 6 in the file proves that the save took
  // the live value.
  ASSERT_TRUE(savePreferences(player()));
  EXPECT_EQ(prefsBytes()[PREFS_FACING_COLOUR], 6);
}

// The Preferences dialog, driven as a user would.
class PreferencesDialogTest : public PreferencesTest {
 protected:
  // The script is queued before the dialog opens, because the call returns only when the dialog
  // has ended. The result is handed back for the test that checks whether a repaint is wanted; the
  // others ignore it.
  bool run(std::vector<DialogStep> steps) {
    host_->queueDialog(DLG_PREFERENCES, std::move(steps));
    return runPreferencesDialog(player());
  }
};

TEST_F(PreferencesDialogTest, OpensWithTheCurrentSettings) {
  // Changed in memory only, with no file written, so the dialog must show the live settings and
  // not reread the disk.
  prefs().replaySpeed = 200;
  prefs().noDieRolls = true;
  run({step::Call{[](Dialog& d) {
         EXPECT_EQ(d.caption(), "Preferences");
         EXPECT_EQ(d.text(ID_PREFS_REPLAY_SPEED), "200");
         EXPECT_EQ(d.text(ID_PREFS_REPLAY_DELAY), "20");
         EXPECT_FALSE(d.checked(ID_PREFS_AUTO_REPLAY));
         EXPECT_TRUE(d.checked(ID_PREFS_NO_DIE_ROLLS));
         EXPECT_TRUE(d.checked(ID_PREFS_COMMENT_BEFORE_ROLLS));
         EXPECT_FALSE(d.checked(ID_PREFS_DEFINE_DIE_BEFORE_ROLL));
         EXPECT_TRUE(d.checked(ID_PREFS_FACING_LINES));
         EXPECT_EQ(d.text(ID_PREFS_NOTE), "Preferences will be saved when you press OK");
       }},
       step::Press{ID_CANCEL}});
  EXPECT_EQ(host_->dialogsOpened(), std::vector<int>{DLG_PREFERENCES});
}

// Cancel undoes nothing: the click has already changed the setting, and what Cancel leaves out is
// the save. The restart at the end shows the difference, as the next run is back to the default.
TEST_F(PreferencesDialogTest, CancelKeepsChangesInForceButUnsaved) {
  run({step::SetChecked{ID_PREFS_NO_DIE_ROLLS, true}, step::Call{[this](Dialog&) {
         EXPECT_TRUE(prefs().noDieRolls) << "a click takes effect at once";
       }},
       step::Press{ID_CANCEL}});
  EXPECT_TRUE(prefs().noDieRolls);
  EXPECT_FALSE(fileExists(prefsPath()));
  startPlayer();
  EXPECT_FALSE(prefs().noDieRolls);
}

TEST_F(PreferencesDialogTest, OkSavesEverySettingAndTheDiceDefinition) {
  // The dialog has no step for this value here, yet OK must write it, since the save refreshes all
  // the settings and not just those on screen.
  prefs().diceCount = 5;  // set in Define Dice, saved here
  const bool repaint = run({step::SetText{ID_PREFS_REPLAY_SPEED, "150"},
                            step::Spin{ID_PREFS_REPLAY_DELAY_SPIN, -1},
                            step::SetChecked{ID_PREFS_AUTO_REPLAY, true},
                            step::SetChecked{ID_PREFS_COMMENT_BEFORE_ROLLS, false},
                            step::SetChecked{ID_PREFS_DEFINE_DIE_BEFORE_ROLL, true},
                            step::SetChecked{ID_PREFS_FACING_LINES, false},
                            step::Press{ID_OK}});
  EXPECT_TRUE(repaint) << "the direction lines changed";
  EXPECT_FALSE(player().state.facingLines);
  const std::vector<uint8_t> bytes = prefsBytes();
  ASSERT_EQ(bytes.size(), PREFS_FILE_SIZE);
  EXPECT_EQ(bytes[PREFS_REPLAY_SPEED], 150);
  // The delay began at 20 and one click down makes it 19.
  EXPECT_EQ(bytes[PREFS_REPLAY_DELAY], 19);
  EXPECT_EQ(bytes[PREFS_AUTO_REPLAY], 1);
  EXPECT_EQ(bytes[PREFS_DICE_COUNT], 5);
  EXPECT_EQ(bytes[PREFS_COMMENT_BEFORE_ROLLS], 0);
  EXPECT_EQ(bytes[PREFS_DEFINE_DIE_BEFORE_ROLL], 1);
  EXPECT_EQ(bytes[PREFS_FACING_LINES], 0);
  // The default block's 1 must survive a save even though no file was read.
  EXPECT_EQ(bytes[PREFS_RESERVED_2], 1);
  startPlayer();
  EXPECT_EQ(prefs().replaySpeed, 150);
  EXPECT_EQ(prefs().diceCount, 5);
  EXPECT_FALSE(player().state.facingLines);
}

// A typed number is stored when the focus moves on, not while it is being typed. Since the script
// ends with Cancel, the 77 that remains was stored by leaving the field and not by OK.
TEST_F(PreferencesDialogTest, LeavingAFieldStoresItsValueAtOnce) {
  run({step::SetText{ID_PREFS_REPLAY_SPEED, "77"},
       step::Call{[this](Dialog&) { EXPECT_EQ(prefs().replaySpeed, 20) << "not before the field is left"; }},
       step::Focus{ID_PREFS_REPLAY_DELAY},
       step::Call{[this](Dialog&) { EXPECT_EQ(prefs().replaySpeed, 77); }},
       step::SetText{ID_PREFS_REPLAY_DELAY, "0"},
       step::Focus{ID_PREFS_AUTO_REPLAY},
       step::Call{[this](Dialog&) { EXPECT_EQ(prefs().replayDelay, 0); }},
       step::Press{ID_CANCEL}});
  EXPECT_EQ(prefs().replaySpeed, 77);
}

TEST_F(PreferencesDialogTest, AValueOutsideTheFieldsRangeIsRefusedByOk) {
  // OK is pressed four times. The first finds 0 and 256 and complains about the speed alone; the
  // second, with the speed now 255, complains about the delay; the third refuses an empty delay;
  // the fourth accepts 0.
  run({step::SetText{ID_PREFS_REPLAY_SPEED, "0"}, step::Focus{ID_PREFS_REPLAY_DELAY},
       step::Call{[this](Dialog&) { EXPECT_EQ(prefs().replaySpeed, 20) << "not stored"; }},
       step::SetText{ID_PREFS_REPLAY_DELAY, "256"}, step::Press{ID_OK},
       step::Call{[](Dialog& d) {
         EXPECT_FALSE(d.isEnded());
         EXPECT_EQ(d.focus(), ID_PREFS_REPLAY_SPEED) << "the first refused field gets the focus";
       }},
       step::SetText{ID_PREFS_REPLAY_SPEED, "255"}, step::Press{ID_OK},
       step::Call{[](Dialog& d) { EXPECT_EQ(d.focus(), ID_PREFS_REPLAY_DELAY); }},
       step::SetText{ID_PREFS_REPLAY_DELAY, ""}, step::Press{ID_OK},
       step::SetText{ID_PREFS_REPLAY_DELAY, "0"}, step::Press{ID_OK}});
  // Three messages for three refused OKs: leaving the speed field with 0 in it was not stored, but
  // it raised no message of its own.
  ASSERT_EQ(host_->messageBoxes().size(), 3u);
  EXPECT_EQ(host_->messageBoxes()[0].text, "Please enter an integer between 1 and 255.");
  EXPECT_EQ(host_->messageBoxes()[0].icon, MessageIcon::Warning);
  EXPECT_EQ(host_->messageBoxes()[1].text, "Please enter an integer between 0 and 255.");
  EXPECT_EQ(host_->messageBoxes()[2].text, "Please enter an integer between 0 and 255.");
  EXPECT_EQ(prefs().replaySpeed, 255);
  EXPECT_EQ(prefs().replayDelay, 0);
  EXPECT_EQ(prefsBytes().at(PREFS_REPLAY_SPEED), 255);
  EXPECT_EQ(host_->scriptProblems(), 0);
}

TEST_F(PreferencesDialogTest, SpinsStepOneAtATimeAndStopAtTheirEnds) {
  // Both start one step from their limit, so the first click reaches it and the second must change
  // nothing: 254, 255, 255 for the speed and 1, 0, 0 for the delay.
  prefs().replaySpeed = 254;
  prefs().replayDelay = 1;
  run({step::Spin{ID_PREFS_REPLAY_SPEED_SPIN, +1}, step::Spin{ID_PREFS_REPLAY_SPEED_SPIN, +1},
       step::Spin{ID_PREFS_REPLAY_DELAY_SPIN, -1}, step::Spin{ID_PREFS_REPLAY_DELAY_SPIN, -1},
       step::Call{[this](Dialog& d) {
         EXPECT_EQ(prefs().replaySpeed, 255);
         EXPECT_EQ(d.text(ID_PREFS_REPLAY_SPEED), "255");
         EXPECT_EQ(prefs().replayDelay, 0);
         EXPECT_EQ(d.text(ID_PREFS_REPLAY_DELAY), "0");
       }},
       step::SetText{ID_PREFS_REPLAY_SPEED, "2"}, step::Spin{ID_PREFS_REPLAY_SPEED_SPIN, -1},
       step::Spin{ID_PREFS_REPLAY_SPEED_SPIN, -1}, step::Press{ID_CANCEL}});
  // The spin began from the typed 2, not from the stored 255: one click gave 1 and the next was
  // held there.
  EXPECT_EQ(prefs().replaySpeed, 1) << "a typed value is stepped on; the speed stops at 1";
}

TEST_F(PreferencesDialogTest, HelpContextAndSingleKeysWhileOpen) {
  // A value other than 0 is needed to tell a restored context from one that was merely left at 0.
  player().state.helpContext = 31;
  run({step::Call{[this](Dialog&) {
         EXPECT_EQ(player().state.helpContext, 0);
         EXPECT_FALSE(player().state.keyboardShortcutsOn);
       }},
       step::Key{KeyEvent{vk::F1, false, false}}, step::Press{ID_CANCEL}});
  // F1 inside the dialog asked for context 0, which the dialog had set, and not for the 31 of the
  // window behind it.
  EXPECT_EQ(host_->helpRequests(), std::vector<int>{0});
  EXPECT_EQ(player().state.helpContext, 31);
  EXPECT_TRUE(player().state.keyboardShortcutsOn);
}

}  // namespace
}  // namespace brx
