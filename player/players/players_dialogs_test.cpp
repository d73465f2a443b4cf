/*
 * Plays the identification dialogs from start to finish on a headless host, with the user's clicks
 * and typing scripted in advance. A test queues steps for the dialogs it expects, calls load() as
 * if a saved game had been opened, then checks the roles, stage, viewer, message boxes and menu
 * state. players_ survives from one load to the next, so several loads in a test act as successive
 * openings of the same game. The script must be queued before the call that opens its dialog.
 */
#include "player/players/players_dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>

#include "platform/headless/headless_host.h"
#include "platform/test_support/temp_folder.h"
#include "player/core/player.h"
#include "player/core/preferences.h"
#include "resources/player_dialogs.h"
#include "resources/player_ids.h"
#include "resources/player_main_window.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

namespace fs = std::filesystem;

// The main window's menu stands in for the window: only the card commands matter here.
class MenuWindow final : public Dialog {
 public:
  MenuWindow() : Dialog(DialogTemplate{}, &mainMenuTemplate()) {}
};

// Players kept beside the Player, as the saved-game loader hands them over.
class PlayersFlow : public ::testing::Test {
 protected:
  // The host comes first because Player is built on it. The commands are grayed here, so finding
  // them enabled later shows that the flow did it.
  void SetUp() override {
    host_ = std::make_unique<HeadlessHost>(folder_.path().string());
    player_ = std::make_unique<Player>(*host_);
    loadPreferences(*player_);
    setCardCommandsEnabled(window_, false);
  }
  // The player goes before the host it refers to.
  void TearDown() override {
    player_.reset();
    host_.reset();
  }

  // One opening of the saved game; the players keep what earlier calls stored.
  void load() { identifyPlayers(*player_, players_, window_); }
  // True only when neither of the two commands is grayed.
  bool cardsEnabled() const {
    return !window_.menuItem(CMD_DEAL_CARD).grayed && !window_.menuItem(CMD_VIEW_HAND).grayed;
  }
  int viewer() const { return player_->state.viewer; }
  // Counts over the whole test, not since the last load, so expected numbers add up.
  size_t opened(int id) const {
    const auto& d = host_->dialogsOpened();
    return static_cast<size_t>(std::count(d.begin(), d.end(), id));
  }
  std::string lastBox() const { return host_->messageBoxes().empty() ? "" : host_->messageBoxes().back().text; }

  // Captures id and text by value, because the step runs later, when the dialog is open and the
  // caller's arguments are gone.
  static step::Call expectText(int id, std::string text) {
    return step::Call{[id, text](Dialog& d) { EXPECT_EQ(d.text(id), text); }};
  }
  // Reads the context while the dialog is running, which a check after load() could not do.
  step::Call expectHelpContext(int context) {
    return step::Call{[this, context](Dialog&) { EXPECT_EQ(player_->state.helpContext, context); }};
  }
  // The tag is checked before anything is typed, so a dialog opened for the wrong position is
  // reported.
  void queueInitialize(const std::string& tag, const std::string& name, const std::string& password) {
    host_->queueDialog(DLG_INITIALIZE_PLAYER, {expectText(ID_INIT_LINE, "Enter the name of Player " + tag),
                                               step::SetText{ID_INIT_NAME, name},
                                               step::SetText{ID_INIT_PASSWORD, password}, step::Press{ID_OK}});
  }
  // entry is the place in the list of names, not the slot number.
  void queueIdentify(int entry, const std::string& password) {
    host_->queueDialog(DLG_IDENTIFY_PLAYER, {step::SelectIndex{ID_IDENTIFY_NAMES, entry},
                                             step::SetText{ID_IDENTIFY_PASSWORD, password}, step::Press{ID_OK}});
  }
  // Game Master, Player, Player, Card Location, with the first position initialised.
  void defineFourPositions() {
    // Only slot 3 is clicked, yet slot 2 ends as a Player: the correction fills the gap before a
    // used slot.
    host_->queueDialog(DLG_DEFINE_PLAYERS,
                       {expectHelpContext(HELP_DEFINE_PLAYERS), step::CheckRadio{ID_DEFINE_GAME_MASTER},
                        step::CheckRadio{defineRadioId(3, PlayerRole::CardLocation)}, step::Press{ID_OK}});
    host_->queueDialog(DLG_CARD_LOCATION_NAME,
                       {expectText(ID_CARD_LOCATION_LINE, "Enter the name of Card Location #4:"),
                        step::SetText{ID_CARD_LOCATION_NAME, "Supply Depot"}, step::Press{ID_OK}});
    // Queued before load() because the first initialisation follows the definition in the same
    // load.
    queueInitialize("#1:", "Umpire", "gm");
    load();
  }

  // Declared first and so destroyed last, after the host that was given its path.
  testing::TempFolder folder_{"players"};
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Player> player_;
  Players players_;
  MenuWindow window_;
};

// Follows one game through five loads: define and initialise slot 0, then slot 1, then slot 2,
// then identify as a player and as the game master.
TEST_F(PlayersFlow, FourPositionsInitialiseOnePerLoadThenIdentify) {
  defineFourPositions();
  const PlayerRole expected[] = {PlayerRole::GameMaster, PlayerRole::Player, PlayerRole::Player,
                                 PlayerRole::CardLocation, PlayerRole::NotUsed};
  for (int s = 0; s < 5; ++s) EXPECT_EQ(players_.slots[static_cast<size_t>(s)].role, expected[s]) << s;
  EXPECT_EQ(players_.slots[3].nameText(), "Supply Depot");
  EXPECT_EQ(players_.slots[0].nameText(), "Umpire");
  // Stage 2 stands for slot 1, the next position to initialise.
  EXPECT_EQ(players_.setupStage, 2);
  // The game master has just set a password but is not the viewer: only the last position to be
  // initialised becomes one.
  EXPECT_EQ(viewer(), OBSERVER);
  EXPECT_FALSE(cardsEnabled());
  EXPECT_EQ(opened(DLG_INFORMATION), 2u);  // prompts 5 and 6

  // Second load: an empty password is refused and the dialog stays open.
  host_->queueDialog(DLG_INITIALIZE_PLAYER,
                     {expectText(ID_INIT_LINE, "Enter the name of Player #2:"), step::SetText{ID_INIT_NAME, "Ann"},
                      step::Press{ID_OK}, step::SetText{ID_INIT_PASSWORD, "annpw"}, step::Press{ID_OK}});
  load();
  EXPECT_EQ(host_->messageBoxes().back().text, playerMessageText(MSG_PASSWORD_REQUIRED));
  // The stage moved once although OK was pressed twice, so the refused press did not count.
  EXPECT_EQ(players_.setupStage, 3);
  EXPECT_EQ(viewer(), OBSERVER);
  EXPECT_FALSE(cardsEnabled());

  // Third load: the last player, who is then the viewer; the next slot is a card location.
  queueInitialize("#3:", "Abcdefghijklmn", "Bravo");
  load();
  EXPECT_EQ(players_.setupStage, SETUP_DONE);
  // The viewer is the slot just initialised, not the one that the new stage would name.
  EXPECT_EQ(viewer(), 2);
  EXPECT_TRUE(cardsEnabled());
  EXPECT_TRUE(isIdentified(players_, viewer()));
  // The last initialisation returns early, so nobody had to identify in that load.
  EXPECT_EQ(opened(DLG_IDENTIFY_PLAYER), 0u);

  // Fourth load: three names to choose from, the first one selected.
  host_->queueDialog(DLG_IDENTIFY_PLAYER,
                     {step::Call{[](Dialog& d) {
                        // The card location in slot 3 is missing from the list, though it has a
                        // name.
                        EXPECT_EQ(d.items(ID_IDENTIFY_NAMES),
                                  (std::vector<std::string>{"Umpire", "Ann", "Abcdefghijklmn"}));
                        EXPECT_EQ(d.selection(ID_IDENTIFY_NAMES), 0);
                      }},
                      expectHelpContext(HELP_IDENTIFY_PLAYER), step::SelectIndex{ID_IDENTIFY_NAMES, 2},
                      step::SetText{ID_IDENTIFY_PASSWORD, "Bravo"}, step::Press{ID_OK}});
  load();
  EXPECT_EQ(viewer(), 2);
  EXPECT_EQ(host_->messageBoxes().back().caption, IDENTIFICATION_CAPTION);
  EXPECT_EQ(lastBox(), "Welcome, Abcdefghijklmn.");
  EXPECT_TRUE(cardsEnabled());
  EXPECT_FALSE(viewerOf(players_, viewer()).gameMaster);

  // The game master sees everything.
  queueIdentify(0, "gm");
  load();
  EXPECT_EQ(viewer(), 0);
  EXPECT_TRUE(viewerOf(players_, viewer()).gameMaster);
  // Zero problems means the queued scripts ran as written.
  EXPECT_EQ(host_->scriptProblems(), 0);
}

// A wrong password and a cancel must both take away what an earlier load had allowed, and each has
// its own message.
TEST_F(PlayersFlow, WrongOrCancelledIdentificationOnlyObserves) {
  defineFourPositions();
  queueInitialize("#2:", "Ann", "annpw");
  load();
  queueInitialize("#3:", "Bob", "Bravo");
  load();
  // Without this the later checks for grayed commands would prove nothing, as they could have been
  // grayed from the start.
  ASSERT_TRUE(cardsEnabled());

  queueIdentify(2, "bravo");  // the case counts
  load();
  EXPECT_EQ(viewer(), OBSERVER);
  EXPECT_EQ(lastBox(), WRONG_PASSWORD_TEXT);
  EXPECT_FALSE(cardsEnabled());
  EXPECT_FALSE(viewerOf(players_, viewer()).gameMaster);

  // "gm" is the right password for the entry selected at the start, so OK would have identified
  // the game master; Cancel must ignore what was typed.
  host_->queueDialog(DLG_IDENTIFY_PLAYER, {step::SetText{ID_IDENTIFY_PASSWORD, "gm"}, step::Press{ID_CANCEL}});
  load();
  EXPECT_EQ(viewer(), OBSERVER);
  EXPECT_EQ(lastBox(), CANCELLED_IDENTIFICATION_TEXT);
  EXPECT_FALSE(cardsEnabled());

  // A reload gives a new chance.
  queueIdentify(2, "Bravo");
  load();
  EXPECT_EQ(viewer(), 2);
  EXPECT_TRUE(cardsEnabled());
}

TEST_F(PlayersFlow, ChangePasswordReplacesThePassword) {
  defineFourPositions();
  queueInitialize("#2:", "Ann", "annpw");
  load();
  queueInitialize("#3:", "Bob", "Bravo");
  load();
  // changePassword works on the viewer's slot, so the rest of the test depends on this.
  ASSERT_EQ(viewer(), 2);

  // The first OK meets an empty field and is refused; the dialog stays open for the second.
  host_->queueDialog(DLG_CHANGE_PASSWORD, {step::Press{ID_OK}, step::SetText{ID_CHANGE_PASSWORD, "Charlie"},
                                           step::Press{ID_OK}});
  changePassword(*player_, players_);
  // The refusal is still the last box, since a successful change shows none.
  EXPECT_EQ(lastBox(), playerMessageText(MSG_PASSWORD_REQUIRED));
  EXPECT_TRUE(checkPassword(players_.slots[2].password, "Charlie"));

  // Cancel keeps the password.
  host_->queueDialog(DLG_CHANGE_PASSWORD, {step::SetText{ID_CHANGE_PASSWORD, "Delta"}, step::Press{ID_CANCEL}});
  changePassword(*player_, players_);
  EXPECT_TRUE(checkPassword(players_.slots[2].password, "Charlie"));

  // The old password no longer identifies anyone, which shows that the change reaches the next
  // load.
  queueIdentify(2, "Bravo");
  load();
  EXPECT_EQ(viewer(), OBSERVER);
  queueIdentify(2, "Charlie");
  load();
  EXPECT_EQ(viewer(), 2);
}

TEST_F(PlayersFlow, UndefinedPlayersAreAskedForUntilNotNecessary) {
  // Clicks a role before putting the dialog off, to show that the click is not stored.
  host_->queueDialog(DLG_DEFINE_PLAYERS, {step::CheckRadio{ID_DEFINE_GAME_MASTER}, step::Press{ID_DEFINE_LATER}});
  load();
  EXPECT_FALSE(players_.defined());
  EXPECT_EQ(players_.setupStage, SETUP_FIRST);
  EXPECT_EQ(opened(DLG_INITIALIZE_PLAYER), 0u);

  host_->queueDialog(DLG_DEFINE_PLAYERS, {step::Press{ID_DEFINE_NEVER}});
  load();
  // The count of two shows that "Do This Later" led to a second asking.
  EXPECT_EQ(opened(DLG_DEFINE_PLAYERS), 2u);
  EXPECT_EQ(players_.setupStage, SETUP_NOT_USED);
  EXPECT_FALSE(players_.defined());

  load();
  // Still two after a third load: the refusal is remembered in setupStage.
  EXPECT_EQ(opened(DLG_DEFINE_PLAYERS), 2u);
  EXPECT_EQ(viewer(), OBSERVER);
  EXPECT_FALSE(cardsEnabled());
  EXPECT_EQ(host_->scriptProblems(), 0);
}

// Checks both what the buttons show after each correction and the roles that OK finally stores.
TEST_F(PlayersFlow, DefinePlayersCorrectsClicksOnScreen) {
  host_->queueDialog(DLG_DEFINE_PLAYERS,
                     {step::Call{[](Dialog& d) {
                        // The default is a Player in the first slot and Not Used from slot 2 on.
                        EXPECT_TRUE(d.checked(ID_DEFINE_FIRST_PLAYER));
                        for (int s = 2; s < PLAYER_SLOT_COUNT; ++s)
                          EXPECT_TRUE(d.checked(defineRadioId(s, PlayerRole::NotUsed))) << s;
                      }},
                      step::CheckRadio{defineRadioId(4, PlayerRole::Player)},  // undone: player 4 is not used
                      step::Call{[](Dialog& d) {
                        EXPECT_TRUE(d.checked(defineRadioId(4, PlayerRole::NotUsed)));
                        EXPECT_FALSE(d.checked(defineRadioId(4, PlayerRole::Player)));
                      }},
                      step::CheckRadio{defineRadioId(2, PlayerRole::Player)},
                      step::CheckRadio{defineRadioId(3, PlayerRole::Player)},
                      step::CheckRadio{defineRadioId(4, PlayerRole::Player)},
                      step::CheckRadio{defineRadioId(3, PlayerRole::CardLocation)},  // player 5 follows
                      step::Call{[](Dialog& d) {
                        // Slot 4 was a Player until slot 3 became a card location; the correction
                        // turns it into one as well.
                        EXPECT_TRUE(d.checked(defineRadioId(3, PlayerRole::CardLocation)));
                        EXPECT_TRUE(d.checked(defineRadioId(4, PlayerRole::CardLocation)));
                        EXPECT_FALSE(d.checked(defineRadioId(4, PlayerRole::Player)));
                      }},
                      step::Press{ID_OK}});
  // Scripts only the dialog for slot 3; the one for slot 4 opens in the same load without a
  // script.
  host_->queueDialog(DLG_CARD_LOCATION_NAME, {step::SetText{ID_CARD_LOCATION_NAME, "Abcdefghijklmnopq"},
                                              step::Press{ID_OK}});
  load();
  const PlayerRole expected[] = {PlayerRole::Player,       PlayerRole::Player,       PlayerRole::Player,
                                 PlayerRole::CardLocation, PlayerRole::CardLocation, PlayerRole::NotUsed};
  for (int s = 0; s < 6; ++s) EXPECT_EQ(players_.slots[static_cast<size_t>(s)].role, expected[s]) << s;
  // Of the 17 letters typed, the first 14 are kept.
  EXPECT_EQ(players_.slots[3].nameText(), "Abcdefghijklmn");
  EXPECT_EQ(players_.slots[4].nameText(), "");  // its dialog was left to the default
  // Initialize Player #1 was not scripted: closing it stores nothing.
  EXPECT_EQ(players_.setupStage, SETUP_FIRST);
  EXPECT_EQ(players_.slots[0].nameText(), "");
}

}  // namespace
}  // namespace brx
