/*
 * Checks saving and loading by driving a headless main window with scripted steps, file names and
 * message answers, and in places by calling runLoader directly on files made by hand. The fixture
 * builds a known game, a test saves it, scrambles the live one, loads the file and compares
 * snapshots taken before and after. Other tests feed altered or shortened files and check which
 * messages appear and how much of the game was replaced. Scripted answers are queued before the
 * window runs, in the order the commands will ask for them. Opening the window resets cards and
 * setup stage, so a game meant to outlast the opening is set up inside a step.
 */
#include "player/savegame/save_commands.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <optional>
#include <functional>
#include <string>
#include <vector>

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"
#include "player/core/playback_recorder.h"
#include "player/players/players_dialogs.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/stack_repair.h"
#include "player/savegame/text_save.h"
#include "player/shell/main_window.h"
#include "player/shell/shell_test_support.h"
#include "player/core/player.h"
#include "player/core/player_test_support.h"
#include "player/core/program_files.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;

TEST(SaveCommands, NameRule) {
  // Only an extension of exactly three letters is replaced. "a.b" and "my.game" have one and four
  // letters after the dot, so both keep their full name and gain ".kzs", while "game.KZS" already
  // matches apart from case and stays untouched.
  const struct {
    const char* typed;
    const char* saved;
  } cases[] = {
      {"game", "game.kzs"},          {"game.KZS", "game.KZS"},          {"game.kZs", "game.kZs"},
      {"game.dat", "game.kzs"},      {"my.game", "my.game.kzs"},        {"/a/b/c.txt", "/a/b/c.kzs"},
      {"a.b", "a.b.kzs"},            {"", ".kzs"},                      {".kzs", ".kzs"},
  };
  for (const auto& c : cases) EXPECT_EQ(savedGameName(c.typed), c.saved) << c.typed;
}

// Everything a load restores, to compare a game before a save with the game after a load.
struct GameSnapshot {
  SavedGame position;  // units and terrain
  // The stack head of each hex, in forEach order. A load rebuilds the heads from the units instead
  // of taking them over, so they are compared separately from the position.
  std::vector<uint16_t> heads;
  Players players;
  CardState cards;
  uint8_t pendingDeclarations = 0;
  int gameValue = 0;

  // Takes copies, so a snapshot keeps its values while the live game is scrambled and loaded over.
  // The heads are collected in the body because they come from walking the map.
  explicit GameSnapshot(Player& p)
      : position(captureSavedGame(p.module)),
        players(p.players),
        cards(p.cards),
        pendingDeclarations(p.pendingDeclarations),
        gameValue(p.gameValue) {
    p.module.hexes.forEach([&](HexRecord& cell) { heads.push_back(cell.stackHead); });
  }
};

// Uses EXPECT throughout, so one run reports all the differences and not just the first. The
// playback record, the caption and the saved flag are not part of a snapshot; tests that care
// about them check them on their own.
void expectSameGame(const GameSnapshot& a, const GameSnapshot& b) {
  EXPECT_EQ(a.position.units, b.position.units);
  EXPECT_EQ(a.position.terrain, b.position.terrain);
  EXPECT_EQ(a.heads, b.heads);
  EXPECT_EQ(a.players.setupStage, b.players.setupStage);
  for (size_t s = 0; s < PLAYER_SLOT_COUNT; ++s) {
    EXPECT_EQ(a.players.slots[s].role, b.players.slots[s].role) << s;
    EXPECT_EQ(a.players.slots[s].name, b.players.slots[s].name) << s;
    EXPECT_EQ(a.players.slots[s].password.bytes, b.players.slots[s].password.bytes) << s;
  }
  EXPECT_EQ(a.cards.cardHolder, b.cards.cardHolder);
  // The loader works these flags out with cardLocationsHoldingCards, so the game being compared
  // must have flags that agree with its card holders.
  EXPECT_EQ(a.cards.locationHasCards, b.cards.locationHasCards);
  EXPECT_EQ(a.pendingDeclarations, b.pendingDeclarations);
  EXPECT_EQ(a.gameValue, b.gameValue);
}

// The main window over a 10 x 8 module of 33 units with two decks, every prompt off, run
// with the steps given; saved games go to <folder>/Savedgames/.
class SaveCommandsTest : public ::testing::Test {
 protected:
  // Deck sizes are set on the opened module, so they must come after openTestModule. The folder
  // path ends in a slash because saved() simply appends the name. The game starts marked saved so
  // that Quit does not stop to ask.
  SaveCommandsTest() {
    const std::string path = module_.write(folder_.str(), "test.kzf");
    testing::openTestModule(player_, path, folder_.str());
    player_.module.DeckSizes[0] = 3;
    player_.module.DeckSizes[2] = 2;
    player_.state.savedGamesFolder = folder_.str() + "Savedgames/";
    std::filesystem::create_directories(player_.state.savedGamesFolder);
    player_.state.savedFlag = true;
  }

  Player& p() { return player_; }
  Module& m() { return player_.module; }
  std::string saved(const std::string& name) { return player_.state.savedGamesFolder + name; }
  std::string playbackFile() { return folder_.str() + PLAYBACK_FILE_NAME; }

  // Returns once the steps have run, so each list ends with CMD_QUIT. Checks on the state during
  // play belong in call() steps; those on recorded dialogs and messages can follow the run.
  void run(std::vector<DialogStep> steps) { testing::runMainWindow(host_, window_, std::move(steps)); }
  // Wraps a plain function as a step and ignores the dialog it is given. The functions capture
  // test locals by reference, which works because the steps run before run() returns.
  step::Call call(std::function<void()> fn) {
    return {[fn = std::move(fn)](Dialog&) { fn(); }};
  }

  // A game in progress: three stacks, a unit in a forcepool, hidden units, steps, facing,
  // a pending declaration, terrain, four positions all initialised, cards dealt.
  void setUpGame() {
    Module& mod = m();
    mod.resetUnitsToStart();
    // Chains the listed units from first to last and puts them on one cell: {9, 2, 33} becomes 9
    // to 2 to 33 to 0, where 0 ends the chain because unit numbers start at 1. The start fields
    // get the same values as the present ones. It edits unit records only, so the cell heads are
    // wrong until rebuildStacks runs.
    auto place = [&](int col, int row, std::vector<int> units) {
      for (size_t i = 0; i < units.size(); ++i) {
        UnitRecord& u = mod.unit(units[i]);
        u.next = static_cast<uint16_t>(i + 1 < units.size() ? units[i + 1] : 0);
        u.startNext = u.next;
        u.posCol = u.startCol = static_cast<uint8_t>(col);
        u.posRow = u.startRow = static_cast<uint8_t>(row);
      }
    };
    // The 27 units that are not placed by name below. The numbers skipped in the loop must match
    // those in the other place() calls, or a unit would end up in two chains or in none.
    std::vector<int> rest;
    for (int n = 1; n <= mod.unitCount; ++n)
      if (n != 2 && n != 5 && n != 9 && n != 12 && n != 20 && n != 33) rest.push_back(n);
    place(1, 1, rest);
    place(3, 4, {9, 2, 33});
    place(7, 8, {5, 12});
    // The map has 8 rows, so this is row 9, just past its edge.
    place(3, mod.rows + 1, {20});  // forcepool 1
    mod.unit(2).visibility = 0x11;  // hidden for slot 1
    mod.unit(33).visibility = 0x2F;
    // The present step differs from the start step, so mixing up the two would show after a load.
    mod.unit(9).step = 3;
    mod.unit(9).startStep = 1;
    mod.unit(12).facing = 4;
    mod.unit(5).declaration = 1;
    // Together with unit 5 this covers a positive and a negative declaration, so losing the sign
    // in the file would be noticed.
    mod.unit(12).declaration = -1;
    mod.unit(5).flags = FLAG_MOVED;
    mod.cell(2, 2).terrain = 7;
    // The far corner of the 10 x 8 map, with a value above 127 that would come back changed if the
    // byte were treated as signed.
    mod.cell(10, 8).terrain = 200;
    // Must follow the placements, since the heads are derived from the positions and chains just
    // written.
    rebuildStacks(mod);

    Players& players = p().players;
    const PlayerRole roles[] = {PlayerRole::GameMaster, PlayerRole::Player, PlayerRole::Player,
                                PlayerRole::CardLocation};
    const char* names[] = {"Gina", "Ann", "Bob with name", "Pile"};
    for (size_t s = 0; s < 4; ++s) {
      players.slots[s].role = roles[s];
      players.slots[s].setName(names[s]);
      // The first three positions get the passwords "pw0", "pw1" and "pw2". Position 3 is a card
      // location and gets none. answerIdentifyAsAnn relies on "pw1" belonging to position 1.
      if (s < 3) setPassword(players.slots[s].password, "pw" + std::to_string(s), static_cast<int>(s * 40));
    }
    players.setupStage = SETUP_DONE;
    // One entry for each card, so the lengths must match the deck sizes 3 and 2 set in the
    // constructor. The holders mix positions, the deck and the discards.
    p().cards.cardHolder[0] = {1, CARD_IN_DECK, 3};
    p().cards.cardHolder[2] = {CARD_DISCARDED, 2};
    // Follows from the third card of deck 0, held by position 3, which is a card location. Change
    // the holders and this flag has to change with them, or the comparison after a load fails.
    p().cards.locationHasCards[3] = true;
    p().pendingDeclarations = 1;
    // Larger than 255, so a value cut down to one byte would not survive the round trip.
    p().gameValue = 300;
    replaceFile(playbackFile(), std::vector<uint8_t>{record::MARKER, record::MOVE_END, 1, 2, 3});
  }

  // Another game in place of the present one, so that a load has everything to restore.
  void scramble() {
    // Units are reset before the stacks are rebuilt, so that the heads match the reset positions.
    m().resetUnitsToStart();
    rebuildStacks(m());
    m().cell(2, 2).terrain = 0;
    p().players = Players{};
    p().cards.reset(m());
    p().pendingDeclarations = 0;
    p().gameValue = 0;
    // Differs from the record written by setUpGame, so a test can tell whether a load replaced the
    // file or left it alone.
    replaceFile(playbackFile(), std::vector<uint8_t>{9, 9});
  }

  // Identify Player: Ann with her password.
  void answerIdentifyAsAnn() {
    // Index 1 and "pw1" match the second position of setUpGame, so the identification succeeds
    // only if the load has already restored names and passwords.
    host_.queueDialog(DLG_IDENTIFY_PLAYER, {step::SelectIndex{ID_IDENTIFY_NAMES, 1},
                                            step::SetText{ID_IDENTIFY_PASSWORD, "pw1"}, step::Press{ID_OK}});
  }

  std::vector<std::string> messageTexts() const {
    std::vector<std::string> texts;
    for (const MessageBoxRecord& box : host_.messageBoxes()) texts.push_back(box.text);
    return texts;
  }
  // Looks through all the boxes recorded so far, not just the latest. A test that needs the
  // messages of one load has to note the count beforehand, as LoaderMessages does.
  bool shown(int message) const {
    const std::string text(playerMessageText(message));
    for (const MessageBoxRecord& box : host_.messageBoxes())
      if (box.text == text) return true;
    return false;
  }

  // The order of these members matters: the host is built from the folder, the player from the
  // host and the window from the player. Members are constructed in this order and destroyed in
  // reverse.
  TempFolder folder_;
  HeadlessHost host_{folder_.str()};
  TestModule module_;
  Player player_{host_};
  MainWindow window_{player_};
};

TEST_F(SaveCommandsTest, SaveThenLoadRestoresTheGame) {
  std::optional<GameSnapshot> before;
  std::vector<uint8_t> recordBefore;
  // The first name answers the save dialog and lacks its extension, which the name rule adds. The
  // second answers the load dialog and names the file that results.
  host_.queueFilePath("game");
  host_.queueFilePath("game.kzs");
  answerIdentifyAsAnn();
  run({call([&] {
         setUpGame();
         before.emplace(p());
         recordBefore = *readFile(playbackFile());
         p().state.savedFlag = false;
       }),
       step::Menu{CMD_SAVE_NORMAL}, call([&] {
         EXPECT_TRUE(fileExists(saved("game.kzs")));
         EXPECT_TRUE(p().state.savedFlag);
         EXPECT_EQ(window_.caption(), "test: game");
         // GameSaved goes to the local record only.
         std::vector<uint8_t> expected = recordBefore;
         // The file is encoded before the marker is appended, so the saved copy holds the record
         // without these two bytes. That is why the load further down brings back recordBefore and
         // not this longer record.
         expected.insert(expected.end(), {record::MARKER, record::GAME_SAVED});
         EXPECT_EQ(*readFile(playbackFile()), expected);
         scramble();
         window_.setCaption("other");
       }),
       step::Menu{CMD_LOAD}, call([&] {
         expectSameGame(*before, GameSnapshot(p()));
         EXPECT_EQ(*readFile(playbackFile()), recordBefore);
         EXPECT_EQ(window_.caption(), "test: game");
         EXPECT_EQ(p().state.viewer, 1);
         EXPECT_FALSE(window_.menuItem(CMD_DEAL_CARD).grayed);
         EXPECT_FALSE(window_.menuItem(CMD_VIEW_HAND).grayed);
         EXPECT_TRUE(p().state.savedFlag);
       }),
       step::Menu{CMD_QUIT}});
  // Empty queues prove that the identification and both file dialogs really opened and used their
  // answers.
  EXPECT_EQ(host_.pendingDialogScripts(), 0u);
  EXPECT_EQ(host_.pendingFileAnswers(), 0u);
  // The save and load dialogs: filters and the remembered folder.
  ASSERT_EQ(host_.fileDialogs().size(), 2u);
  const FileDialogRequest& save = host_.fileDialogs()[0].request;
  EXPECT_TRUE(save.save);
  EXPECT_EQ(save.initialFolder, saved(""));
  ASSERT_EQ(save.filters.size(), 2u);
  EXPECT_EQ(save.filters[0].label, "BRX Saved Games(*.kzs)");
  EXPECT_EQ(save.filters[0].pattern, "*.kzs");
  const FileDialogRequest& load = host_.fileDialogs()[1].request;
  EXPECT_FALSE(load.save);
  EXPECT_TRUE(load.fileMustExist);
  ASSERT_EQ(load.filters.size(), 3u);
  EXPECT_EQ(load.filters[1].label, "Encoded text file(*.txt)");
  EXPECT_EQ(load.filters[1].pattern, "*.txt");
  EXPECT_TRUE(std::find(messageTexts().begin(), messageTexts().end(), "Welcome, Ann.") != messageTexts().end());
}

TEST_F(SaveCommandsTest, TheChosenFolderIsRememberedAndCarryingRefuses) {
  const std::string elsewhere = folder_.str() + "elsewhere/";
  std::filesystem::create_directories(elsewhere);
  host_.queueFilePath(elsewhere + "a.kzs");
  host_.queueFileCancel();
  run({step::Menu{CMD_SAVE_NORMAL}, step::Menu{CMD_LOAD}, call([&] {
         p().state.carriedHead = 1;
       }),
       step::Menu{CMD_SAVE_NORMAL}, step::Menu{CMD_SAVE_INTERNET}, step::Menu{CMD_LOAD},
       call([&] { p().state.carriedHead = 0; }), step::Menu{CMD_QUIT}});
  // Two dialogs, for the first save and the cancelled load. The three commands given while a unit
  // is carried are refused before a file dialog opens.
  ASSERT_EQ(host_.fileDialogs().size(), 2u);
  EXPECT_EQ(host_.fileDialogs()[1].request.initialFolder, elsewhere);
  EXPECT_EQ(p().state.savedGamesFolder, elsewhere);
  int refusals = 0;
  for (const std::string& text : messageTexts()) refusals += text == playerMessageText(MSG_CARRYING_UNIT);
  EXPECT_EQ(refusals, 3);
}

TEST_F(SaveCommandsTest, OverwriteQuestion) {
  const std::vector<uint8_t> old = {1, 2, 3};
  replaceFile(saved("game.kzs"), old);
  host_.queueFilePath("game");
  host_.queueMessageAnswer(MessageAnswer::No);
  host_.queueFilePath("game.kzs");
  host_.queueMessageAnswer(MessageAnswer::Yes);
  run({call([&] { replaceFile(playbackFile(), std::vector<uint8_t>{}); }), step::Menu{CMD_SAVE_NORMAL},
       call([&] {
         EXPECT_EQ(*readFile(saved("game.kzs")), old);
         EXPECT_TRUE(readFile(playbackFile())->empty()) << "no GameSaved after No";
         // save() sets the caption from the chosen name whatever writeSavedGame returned, so it
         // changes even after a No.
         EXPECT_EQ(window_.caption(), "test: game");
       }),
       step::Menu{CMD_SAVE_NORMAL}, call([&] {
         // The record now ends in the GameSaved appended after the file was written.
         std::vector<uint8_t> bytes = savedGameBytes(p());
         // The playback record is the last block of a saved game, so cutting two bytes removes
         // exactly the marker pair that the save added to the empty record.
         bytes.resize(bytes.size() - 2);
         EXPECT_EQ(*readFile(saved("game.kzs")), bytes);
       }),
       step::Menu{CMD_QUIT}});
  ASSERT_GE(host_.messageBoxes().size(), 2u);
  EXPECT_EQ(host_.messageBoxes()[0].text, OVERWRITE_QUESTION);
  EXPECT_EQ(host_.messageBoxes()[0].caption, "WARNING");
  EXPECT_EQ(host_.messageBoxes()[0].buttons, MessageButtons::YesNo);
}

TEST_F(SaveCommandsTest, AFailedSaveKeepsTheOldFile) {
  const std::vector<uint8_t> old = {1, 2, 3};
  replaceFile(saved("game.kzs"), old);
  // The new file cannot be made beside the old one.
  std::filesystem::create_directories(saved("game.kzs.brx-new"));
  host_.queueFilePath("game.kzs");
  host_.queueMessageAnswer(MessageAnswer::Yes);
  run({call([&] {
         replaceFile(playbackFile(), std::vector<uint8_t>{5});
         p().state.savedFlag = false;
       }),
       step::Menu{CMD_SAVE_NORMAL}, call([&] {
         // writeSavedGame returns before it touches the flag, the history or the file name, and
         // save() then appends no marker, so the old file, the record and the flag all stay as
         // they were.
         EXPECT_EQ(*readFile(saved("game.kzs")), old);
         EXPECT_EQ(*readFile(playbackFile()), std::vector<uint8_t>{5});
         EXPECT_FALSE(p().state.savedFlag);
       }),
       call([&] { p().state.savedFlag = true; }), step::Menu{CMD_QUIT}});
  EXPECT_TRUE(shown(MSG_COULD_NOT_OPEN));
}

TEST_F(SaveCommandsTest, InternetEncodedSaveAndLoad) {
  std::optional<GameSnapshot> before;
  host_.queueFilePath("mail");
  host_.queueFilePath("mail.txt");
  answerIdentifyAsAnn();
  run({call([&] {
         setUpGame();
         before.emplace(p());
       }),
       step::Menu{CMD_SAVE_INTERNET}, call([&] {
         // The name rule first makes "mail.kzs", then its last three letters become "txt". Only
         // the text file may appear.
         EXPECT_FALSE(fileExists(saved("mail.kzs")));
         EXPECT_FALSE(fileExists(saved("mail.tmp")));
         const std::vector<uint8_t> text = *readFile(saved("mail.txt"));
         std::vector<uint8_t> bytes = savedGameBytes(p());
         bytes.resize(bytes.size() - 2);  // without the GameSaved appended after the save
         EXPECT_EQ(decodeTextSave(text).decoded, bytes);
         EXPECT_EQ(window_.caption(), "test: mail");
         scramble();
         // A decode file left from an earlier load is not extended.
         replaceFile(saved("mail.txt.ikz"), std::vector<uint8_t>{1, 2, 3});
       }),
       step::Menu{CMD_LOAD}, call([&] {
         expectSameGame(*before, GameSnapshot(p()));
         EXPECT_FALSE(fileExists(saved("mail.txt.ikz")));
       }),
       step::Menu{CMD_QUIT}});
  EXPECT_EQ(host_.fileDialogs()[0].request.filters[0].label, "BRX Saved Games(*.txt)");
}

TEST_F(SaveCommandsTest, LoadsASaveInAnEmail) {
  std::optional<GameSnapshot> before;
  answerIdentifyAsAnn();
  host_.queueFilePath("reply.txt");
  run({call([&] {
         setUpGame();
         before.emplace(p());
         const std::string code = encodeTextSave(savedGameBytes(p()));
         // Headers, a greeting, every line quoted by the reply, a fourth "[" and a signature.
         std::string mail = "From: ann@example.org\nSubject: [game] move 3\n\nHere it is [1]:\n\n[";
         // Copies the code line by line, putting "> " in front and a bare newline in place of each
         // CR LF. When no further CR LF is found, the rest is taken as the last line and the loop
         // ends.
         size_t at = 0;
         while (at < code.size()) {
           const size_t end = code.find("\r\n", at);
           const std::string line = code.substr(at, end == std::string::npos ? std::string::npos : end - at);
           mail += "> " + line + "\n";
           at = end == std::string::npos ? code.size() : end + 2;
         }
         mail += "\n-- \nAnn Example, 12 Road 34\n";
         replaceFile(saved("reply.txt"), {reinterpret_cast<const uint8_t*>(mail.data()), mail.size()});
         scramble();
       }),
       step::Menu{CMD_LOAD}, call([&] {
         expectSameGame(*before, GameSnapshot(p()));
         EXPECT_FALSE(fileExists(saved("reply.txt.ikz")));
       }),
       step::Menu{CMD_QUIT}});
}

// Bytes of the present game with one byte changed.
std::vector<uint8_t> patched(const Player& player, size_t offset, uint8_t value) {
  // The length stays the same, so a load of the result reacts to the changed value and not to
  // missing bytes.
  std::vector<uint8_t> bytes = savedGameBytes(player);
  bytes[offset] = value;
  return bytes;
}

TEST_F(SaveCommandsTest, LoaderMessages) {
  setUpGame();
  const Player& pl = p();
  const std::vector<uint8_t> whole = savedGameBytes(pl);
  // Offset of the first unit, counted back from the end: the 5 record bytes written by setUpGame,
  // then 33 unit records. The "short units" case cuts 20 bytes past it. A record of another length
  // in setUpGame would shift this.
  const size_t units = whole.size() - 5 - SAVED_UNIT_BYTES * 33;
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    std::vector<int> messages;
    LoadResult result;
  } cases[] = {
      {"module identity", patched(pl, 0, 'X'), {MSG_MODULE_ID_MISMATCH}, LoadResult::Loaded},
      {"earlier version", patched(pl, 3, 121), {MSG_EARLIER_VERSION}, LoadResult::Loaded},
      {"later version", patched(pl, 3, 123), {MSG_LATER_VERSION}, LoadResult::Loaded},
      {"deck sizes", patched(pl, 220, 4), {MSG_CARD_COUNT_MISMATCH}, LoadResult::Stopped},
      {"short units", std::vector<uint8_t>(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(units) + 20),
       {MSG_READ_ERROR}, LoadResult::Stopped},
      {"unit count", patched(pl, 5, 34), {MSG_UNIT_COUNT_MISMATCH}, LoadResult::Refused},
  };
  // The case files were all encoded before the first load, so what one case does to the live game
  // cannot leak into the next.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    replaceFile(saved("case.kzs"), c.bytes);
    // The host keeps the boxes of earlier cases, so only those added after this point are
    // compared. Number and order must match exactly, which also rules out an unexpected stack
    // repair message.
    const size_t shownBefore = host_.messageBoxes().size();
    EXPECT_EQ(runLoader(p(), saved("case.kzs")), c.result);
    std::vector<std::string> texts;
    for (size_t i = shownBefore; i < host_.messageBoxes().size(); ++i) texts.push_back(host_.messageBoxes()[i].text);
    std::vector<std::string> expected;
    for (const int n : c.messages) expected.emplace_back(playerMessageText(n));
    EXPECT_EQ(texts, expected);
  }
  // Unreadable file and a text with nothing after the marker.
  EXPECT_EQ(runLoader(p(), saved("none.kzs")), LoadResult::Stopped);
  EXPECT_TRUE(shown(MSG_PARSE_FAILED));
  // A start marker with no code behind it decodes to nothing. runLoader then stops before it
  // writes a decode file, hence the last check below.
  const std::string empty = std::string(TEXT_SAVE_START) + "\r\n\\^\r\n";
  replaceFile(saved("empty.txt"), {reinterpret_cast<const uint8_t*>(empty.data()), empty.size()});
  EXPECT_EQ(runLoader(p(), saved("empty.txt")), LoadResult::Stopped);
  EXPECT_TRUE(shown(MSG_DECODE_FAILED));
  EXPECT_FALSE(fileExists(saved("empty.txt.ikz")));
}

// A load that replaced nothing leaves the game as saved or unsaved as it was, so that Quit
// still asks about an unsaved move; one that took anything over marks the game saved.
TEST_F(SaveCommandsTest, OnlyALoadThatReplacedTheGameMarksItSaved) {
  setUpGame();
  const std::vector<uint8_t> whole = savedGameBytes(p());
  const std::string nothing = "mail " + std::string(TEXT_SAVE_START) + " but no code";
  const struct {
    const char* what;
    std::optional<std::vector<uint8_t>> bytes;  // none: no file
    bool replaced;
  } cases[] = {
      {"no file", std::nullopt, false},
      {"nothing decoded", std::vector<uint8_t>(nothing.begin(), nothing.end()), false},
      {"shorter than a header", std::vector<uint8_t>(whole.begin(), whole.begin() + 8), false},
      {"another number of units", patched(p(), 5, 34), false},
      {"cut short after the header", std::vector<uint8_t>(whole.begin(), whole.begin() + 20), true},
      {"whole", whole, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Without this the "no file" case could find the file of another case.
    removeFile(saved("case.kzs"));
    if (c.bytes) replaceFile(saved("case.kzs"), *c.bytes);
    // Cleared for each case because a successful load leaves it set. runLoader sets it once the
    // header has been read, so the file cut at 20 bytes still counts as replacing the game
    // although the load stops.
    p().state.savedFlag = false;
    runLoader(p(), saved("case.kzs"));
    EXPECT_EQ(p().state.savedFlag, c.replaced);
  }
}

// A comment quoting the text save's marker is part of the record, not a text save.
TEST_F(SaveCommandsTest, ABinaryGameQuotingTheTextMarkerLoadsAsBinary) {
  // The record sits inside a binary game, so a search for the marker through the whole file would
  // find it. The loader has to recognise the binary form first.
  setUpGame();
  std::vector<uint8_t> record = {record::MARKER, record::MOVE_END};
  record.insert(record.end(), TEXT_SAVE_START.begin(), TEXT_SAVE_START.end());
  replaceFile(playbackFile(), record);
  replaceFile(saved("quoting.kzs"), savedGameBytes(p()));
  scramble();
  EXPECT_EQ(runLoader(p(), saved("quoting.kzs")), LoadResult::Loaded);
  EXPECT_FALSE(shown(MSG_DECODE_FAILED));
  EXPECT_EQ(m().unit(9).step, 3);
  EXPECT_EQ(*readFile(playbackFile()), record);
  EXPECT_FALSE(fileExists(saved("quoting.kzs.ikz")));
}

TEST_F(SaveCommandsTest, ADifferentNumberOfUnitsEndsTheLoadCommand) {
  host_.queueFilePath("other.kzs");
  run({call([&] {
         setUpGame();
         replaceFile(saved("other.kzs"), patched(p(), 5, 34));
         window_.setCaption("before");
       }),
       step::Menu{CMD_LOAD}, call([&] {
         // A refused load returns before the caption, the takeover and the identification, so
         // title, record and units must all be untouched.
         EXPECT_EQ(window_.caption(), "before");
         EXPECT_EQ(*readFile(playbackFile()), (std::vector<uint8_t>{record::MARKER, record::MOVE_END, 1, 2, 3}));
         EXPECT_EQ(m().unit(9).step, 3);
       }),
       step::Menu{CMD_QUIT}});
  for (const int id : host_.dialogsOpened()) EXPECT_NE(id, DLG_IDENTIFY_PLAYER);
}

TEST_F(SaveCommandsTest, AShortFileKeepsTheRecordAndStillIdentifies) {
  host_.queueFilePath("short.kzs");
  run({call([&] {
         setUpGame();
         const std::vector<uint8_t> bytes = savedGameBytes(p());
         // Cuts the file two bytes past the players, so names and roles are complete while the
         // cards and everything after them are missing.
         replaceFile(saved("short.kzs"), std::span(bytes).first(SAVED_HEADER_BYTES + SAVED_PLAYERS_BYTES + 2));
         scramble();
       }),
       step::Menu{CMD_LOAD}, call([&] {
         EXPECT_EQ(*readFile(playbackFile()), (std::vector<uint8_t>{9, 9}));
         // The players were read before the file ended; the cards of deck 0 were not.
         EXPECT_EQ(p().players.slots[1].nameText(), "Ann");
         // These are the cards as scramble() left them; a deck that was not read in full is not
         // taken over.
         EXPECT_EQ(p().cards.cardHolder[0], (std::vector<uint8_t>(3, CARD_IN_DECK)));
         EXPECT_EQ(window_.caption(), "test: short");
       }),
       step::Menu{CMD_QUIT}});
  EXPECT_TRUE(shown(MSG_READ_ERROR));
  bool identified = false;
  for (const int id : host_.dialogsOpened()) identified |= id == DLG_IDENTIFY_PLAYER;
  EXPECT_TRUE(identified);
}

TEST_F(SaveCommandsTest, RepairedStacksAreReported) {
  setUpGame();
  // Two heads on one cell: unit 5's stack claims to stand where 9's does. The lower number
  // keeps the cell; what its chain misses goes below it in unit order.
  m().unit(5).posCol = 3;
  m().unit(5).posRow = 4;
  m().unit(12).posCol = 3;
  m().unit(12).posRow = 4;
  // Saved without rebuilding the stacks, so the file carries two separate chains for one cell, 5
  // to 12 and 9 to 2 to 33.
  replaceFile(saved("bad.kzs"), savedGameBytes(p()));
  EXPECT_EQ(runLoader(p(), saved("bad.kzs")), LoadResult::Loaded);
  ASSERT_FALSE(host_.messageBoxes().empty());
  EXPECT_EQ(host_.messageBoxes().back().text, STACK_REPAIR_TEXT);
  EXPECT_EQ(host_.messageBoxes().back().caption, "WARNING");
  std::vector<int> stack;
  for (int n = m().cell(3, 4).stackHead; n; n = m().unit(n).next) stack.push_back(n);
  // The chain 5, 12 is kept as it was. The others follow as 2, 9, 33 by number, not in their old
  // chain order of 9, 2, 33.
  EXPECT_EQ(stack, (std::vector<int>{5, 12, 2, 9, 33}));
  EXPECT_EQ(m().cell(7, 8).stackHead, 0);
}

TEST_F(SaveCommandsTest, ChangePasswordFromTheMenu) {
  // setUpGame fills in the players but nobody has identified, so the command answers with a
  // message.
  run({call([&] { setUpGame(); }), step::Menu{CMD_CHANGE_PASSWORD}, step::Menu{CMD_QUIT}});
  ASSERT_FALSE(host_.messageBoxes().empty());
  EXPECT_EQ(host_.messageBoxes().back().text, NOT_IDENTIFIED_TEXT);
}

TEST_F(SaveCommandsTest, OpeningPutsEveryCardInItsDeckAndGraysTheCardCommands) {
  // Set before the window runs, so the checks below show that opening it throws these values away.
  p().cards.cardHolder[0] = {1};
  p().players.setupStage = SETUP_DONE;
  run({step::Menu{CMD_QUIT}});
  EXPECT_EQ(p().cards.cardHolder[0], (std::vector<uint8_t>(3, CARD_IN_DECK)));
  EXPECT_EQ(p().cards.cardHolder[2], (std::vector<uint8_t>(2, CARD_IN_DECK)));
  EXPECT_TRUE(p().cards.cardHolder[1].empty());
  EXPECT_EQ(p().players.setupStage, SETUP_FIRST);
  EXPECT_TRUE(window_.menuItem(CMD_DEAL_CARD).grayed);
  EXPECT_TRUE(window_.menuItem(CMD_VIEW_HAND).grayed);
}

TEST_F(SaveCommandsTest, ASavedGameGivenAtStartIsLoadedWhenTheWindowOpens) {
  setUpGame();
  const GameSnapshot before(p());
  replaceFile(saved("start.kzs"), savedGameBytes(p()));
  scramble();
  answerIdentifyAsAnn();
  // The load has to come after the reset done on opening, or the restored cards and setup stage
  // would be lost and the comparison would fail.
  window_.setSavedGameToOpen(saved("start.kzs"));
  run({call([&] { EXPECT_EQ(window_.caption(), "test: start"); }), step::Menu{CMD_QUIT}});
  expectSameGame(before, GameSnapshot(p()));
  // The identification opens over the window already shown, not over an empty screen.
  EXPECT_EQ(host_.dialogsOpened(), (std::vector<int>{DLG_MAIN_WINDOW, DLG_IDENTIFY_PLAYER}));
}

}  // namespace
}  // namespace brx
