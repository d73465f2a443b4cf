/*
 * Runs the player from start-up to shut-down on a headless host and checks what the user would
 * meet: prompts, file dialogs, message boxes, the main window and the exit code. A test queues its
 * answers first, because runPlayer returns only after the window has closed, and then reads what
 * the host recorded. The Player lives inside runPlayer, so its state can be seen only from a step
 * that runs in the open main window and copies values out to locals of the test. Files go into
 * temporary folders, one of which serves as the program folder. The last test checks the command
 * line by itself, without a host.
 */
#include "player/shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/headless_host.h"
#include "player/playback/playback_record.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/text_save.h"
#include "player/shell/main_window.h"
#include "player/core/player_test_support.h"
#include "resources/player_dialogs.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;

// Repeats the wording in startup.cpp, whose constant is local to that file, so a change of the
// text has to be made in both places.
constexpr const char* LOAD_ERROR = "Load Error. Application Terminated";

// The index of the first transcript line that starts with `prefix`, or -1.
int lineOf(const HeadlessHost& host, const std::string& prefix) {
  // rfind with position 0 can match only at the very start of a line, so a line with the prefix
  // further in does not count.
  const auto& t = host.transcript();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}

// Covers dialogs run by id, the main window among them. The open file dialog is not in this list;
// the host keeps it in fileDialogs().
bool opened(const HeadlessHost& host, int dialogId) {
  for (const int id : host.dialogsOpened())
    if (id == dialogId) return true;
  return false;
}

// A cancelled choice gives runPlayer an empty path, and it returns 0 before any load is tried.
// That is why neither a load error nor a main window may appear.
TEST(PlayerStartup, WithoutPrefsPromptThreeComesBeforeTheOpenDialogAndCancelEndsSilently) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  host.queueDialog(DLG_INFORMATION, {step::Press{ID_OK}});
  host.queueFileCancel();

  EXPECT_EQ(runPlayer(host, {}), 0);

  // Prompts and file dialogs are kept in separate lists, so only the transcript can tell which of
  // the two came first.
  const int prompt = lineOf(host, "dialog 156");
  const int open = lineOf(host, "open file dialog");
  // Both lines must exist before they are compared: a missing prompt would give -1, which is less
  // than any index and would let the order check pass.
  ASSERT_GE(prompt, 0);
  ASSERT_GE(open, 0);
  EXPECT_LT(prompt, open);
  EXPECT_TRUE(host.messageBoxes().empty());
  EXPECT_FALSE(opened(host, DLG_MAIN_WINDOW));
  EXPECT_EQ(host.scriptProblems(), 0);

  const FileDialogRequest& request = host.fileDialogs().at(0).request;
  EXPECT_FALSE(request.save);
  ASSERT_EQ(request.filters.size(), 2u);
  EXPECT_EQ(request.filters[0].label, "BRX Modules(*.kzf)");
  EXPECT_EQ(request.filters[0].pattern, "*.kzf");
  EXPECT_EQ(request.filters[1].label, "All Files");
  EXPECT_EQ(request.filters[1].pattern, "*.*");
  EXPECT_EQ(request.filterIndex, 0);
  EXPECT_EQ(request.initialFolder, folder.str() + "modules/");
  EXPECT_TRUE(request.fileMustExist);
  EXPECT_TRUE(request.pathMustExist);
  // The folders users put modules into and find their saved games in.
  EXPECT_TRUE(std::filesystem::is_directory(folder.str() + "modules"));
  // Both folders are there although the user cancelled, since runPlayer makes them before it reads
  // the preferences or asks for a module.
  EXPECT_TRUE(std::filesystem::is_directory(folder.str() + "Savedgames"));
}

TEST(PlayerStartup, AFailingOpenDialogReportsItsErrorCode) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  host.queueDialog(DLG_INFORMATION, {step::Press{ID_OK}});
  // The Windows common dialog code for an invalid file name, written out here so that no Windows
  // header is needed.
  constexpr unsigned FNERR_INVALIDFILENAME = 0x3002;
  host.queueFileError(FNERR_INVALIDFILENAME);

  runPlayer(host, {});

  // Without this check an unknown code would compare an empty text with an empty text below and
  // prove nothing.
  ASSERT_FALSE(fileDialogErrorText(FNERR_INVALIDFILENAME).empty());
  ASSERT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_EQ(host.messageBoxes()[0].text, fileDialogErrorText(FNERR_INVALIDFILENAME));
  EXPECT_FALSE(opened(host, DLG_MAIN_WINDOW));
}

// One load that must fail. `what` becomes the end of the test's name, and `message` is the number
// whose text the user sees first.
struct FailedLoad {
  const char* what;
  int version;  // 0: no file at all
  int message;
};

class PlayerFailedLoad : public ::testing::TestWithParam<FailedLoad> {};

// The first box comes from loadModule, which shows the reader's message and returns false.
// runPlayer then skips the main window, adds the load error and returns 1.
TEST_P(PlayerFailedLoad, ShowsTheReasonThenEndsWithLoadError) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  std::string path = folder.str() + "modules/missing.kzf";
  if (GetParam().version != 0) {
    TestModule module;
    module.version = GetParam().version;
    // The module is written before runPlayer has made the modules folder, so the test must make
    // it.
    std::filesystem::create_directories(folder.str() + "modules");
    path = module.write(folder.str() + "modules/", "new.kzf");
  }
  host.queueDialog(DLG_INFORMATION, {step::Press{ID_OK}});

  EXPECT_EQ(runPlayer(host, {path, {}}), 1);

  ASSERT_EQ(host.messageBoxes().size(), 2u);
  EXPECT_EQ(host.messageBoxes()[0].text, playerMessageText(GetParam().message));
  EXPECT_EQ(host.messageBoxes()[0].caption, "WARNING");
  EXPECT_EQ(host.messageBoxes()[1].text, LOAD_ERROR);
  EXPECT_EQ(host.messageBoxes()[1].caption, " ");
  EXPECT_EQ(host.messageBoxes()[1].buttons, MessageButtons::Ok);
  EXPECT_FALSE(opened(host, DLG_MAIN_WINDOW));
  // A module named on the command line is opened without asking.
  EXPECT_TRUE(host.fileDialogs().empty());
}

// Version 123 must give message 32, and a missing file message 4. The lambda turns `what` into the
// suffix, as in .../TooNew, so each must be unique and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Cases, PlayerFailedLoad,
                         ::testing::Values(FailedLoad{"TooNew", 123, 32}, FailedLoad{"Missing", 0, 4}),
                         [](const auto& param) { return std::string(param.param.what); });

// Missing graphics do not stop a load: loadModule shows the message and still returns true, so the
// window opens with an empty sheet.
TEST(PlayerStartup, AModuleWithoutItsGraphicsShowsMessageFiveAndRuns) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  TestModule module;
  module.withGraphics = false;
  const std::string path = module.write(folder.str(), "bare.kzf");
  bool ranWithoutPicture = false;
  host.queueDialog(DLG_INFORMATION, {step::Press{ID_OK}});  // prompt 3
  host.queueDialog(DLG_INFORMATION, {step::Press{ID_OK}});  // prompt 4
  host.queueDialog(DLG_MAIN_WINDOW, {step::Call{[&](Dialog& d) {
                                       // The cast holds because the step is queued for
                                       // DLG_MAIN_WINDOW, the dialog that runPlayer opens as a
                                       // MainWindow.
                                       auto& w = static_cast<MainWindow&>(d);
                                       ranWithoutPicture = !w.player().sheet.hasPicture();
                                     }},
                                     step::Menu{CMD_QUIT}});
  host.queueFilePath(path);

  runPlayer(host, {});

  ASSERT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_EQ(host.messageBoxes()[0].text, playerMessageText(5));
  EXPECT_TRUE(opened(host, DLG_MAIN_WINDOW));
  EXPECT_TRUE(ranWithoutPicture);
  EXPECT_EQ(host.scriptProblems(), 0);
}

// In "game.v2.kzf" the last dot is at index 7, so the name is cut to "game.v2"; cutting at the
// first dot would leave "game".
TEST(PlayerStartup, TitleIsCutAtTheLastDotAndTheRecordIsDeleted) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  const std::string path = TestModule{}.write(folder.str(), "game.v2.kzf");
  // The three bytes need not be a valid record, because the load deletes the file without reading
  // it.
  replaceFile(folder.str() + "pb.tmp", std::vector<uint8_t>{1, 2, 3});
  std::string caption, title;
  bool recordGone = false;
  host.queueDialog(DLG_MAIN_WINDOW, {step::Call{[&](Dialog& d) {
                                       caption = d.caption();
                                       title = static_cast<MainWindow&>(d).player().module.moduleTitle;
                                       // Looked at while the window is open, so that a deletion at
                                       // shut-down could not pass for one at load.
                                       recordGone = !fileExists(folder.str() + "pb.tmp");
                                     }},
                                     step::Close{}});

  runPlayer(host, {path, {}});

  EXPECT_EQ(caption, "game.v2");
  EXPECT_EQ(title, "game.v2");
  EXPECT_TRUE(recordGone);
  // Closing right after the load asks nothing.
  EXPECT_TRUE(host.messageBoxes().empty());
}

// A folder that holds another folder stands in for pb.tmp: it cannot be removed because it is not
// empty, nor truncated because it is not a file. Both attempts fail, and playbackStale becomes
// true.
TEST(PlayerStartup, ARecordThatCannotBeDeletedIsReportedOnceAndNeverRecordedInto) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  const std::string path = TestModule{}.write(folder.str(), "game.kzf");
  // Neither deleted nor emptied, as an unwritable pb.tmp in a read-only folder (even for root).
  std::filesystem::create_directories(folder.str() + "pb.tmp/old");
  bool stale = false;
  host.queueDialog(DLG_MAIN_WINDOW, {step::Call{[&](Dialog& d) {
                                       Player& p = static_cast<MainWindow&>(d).player();
                                       stale = p.playbackStale;
                                       // The two markers try the recorder while the record is
                                       // stale; the count of one box afterwards shows that they
                                       // bring no second warning.
                                       PlaybackRecorder(p).appendMarker(record::ALL_FACE_UP);
                                       PlaybackRecorder(p).appendMarker(record::ALL_FACE_DOWN);
                                       // Marks the game as saved, so that closing has nothing to
                                       // ask and the box count stays that of the load.
                                       p.state.savedFlag = true;
                                     }},
                                     step::Close{}});

  runPlayer(host, {path, {}});

  EXPECT_TRUE(stale);
  ASSERT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_NE(host.messageBoxes()[0].text.find("pb.tmp"), std::string::npos);
}

// The module is already chosen: prompt 3, which asks the user to choose one, stays away.
TEST(PlayerStartup, AModuleOnTheCommandLineSkipsPromptThreeAndTheHexNameStartsEmpty) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  const std::string path = TestModule{}.write(folder.str(), "game.kzf");
  // Starts with a text the field would not hold, so an empty result proves that the step ran and
  // read it.
  std::string hexName = "not read";
  host.queueDialog(DLG_MAIN_WINDOW, {step::Call{[&](Dialog& d) { hexName = d.text(ID_HEX_NAME); }}, step::Close{}});

  runPlayer(host, {path, {}});

  EXPECT_EQ(host.dialogsOpened(), (std::vector<int>{DLG_INFORMATION, DLG_MAIN_WINDOW}));  // prompt 4 only
  EXPECT_EQ(hexName, "");
}

// A saved game opened alone, as a file manager opens it: the module is the one whose
// identity the game names, beside the game or in the modules folder; the open dialog asks
// only when none or several match.
class OpenSavedGameAlone : public ::testing::Test {
 protected:
  // A module of the given identity written as folder/name, and its graphics.
  std::string writeModule(const std::string& into, const std::string& name, uint8_t idByte) {
    // Only byte 2 of the id varies, so files written with the same idByte share an identity and
    // those with different ones do not.
    TestModule module;
    std::filesystem::create_directories(into);
    ModuleContent content = module.content();
    content.ModuleId[2] = idByte;
    const std::string path = into + name;
    replaceFile(path, encodeModule(content));
    // With its picture sheet beside it the module loads without the missing graphics message.
    replaceFile(graphicsPathFor(path), encodeBmp8(module.sheet()));
    return path;
  }
  // A saved game of a module of that identity: players not used, so nobody is asked.
  std::string writeGame(const std::string& path, uint8_t idByte, bool asText = false) {
    // The model is built from the same content that writeModule encodes, so the game names that
    // identity even when no such module file exists.
    TestModule module;
    ModuleContent content = module.content();
    content.ModuleId[2] = idByte;
    Module m;
    buildModel(content, m);
    SavedGame game = captureSavedGame(m);
    game.setupStage = SETUP_NOT_USED;
    const std::vector<uint8_t> bytes = encodeSavedGame(game);
    if (asText) {
      // A line of ordinary mail comes first, so the reader has to find the encoded game behind it.
      const std::string text = "Here is my move.\r\n" + encodeTextSave(bytes);
      replaceFile(path, std::vector<uint8_t>(text.begin(), text.end()));
    } else {
      replaceFile(path, bytes);
    }
    return path;
  }
  // Runs the player on the game alone; returns the module it opened ("" when none).
  std::string open(const std::string& game) {
    // Hides the helper function of the same name inside this method. It stays empty when the main
    // window never opens.
    std::string opened;
    host.queueDialog(DLG_MAIN_WINDOW, {step::Call{[&](Dialog& d) {
                                         opened = static_cast<MainWindow&>(d).player().module.modulePath;
                                       }},
                                       step::Close{}});
    // `game` must be a name the parser takes for a saved game: not empty, no leading dash and no
    // module extension. The options are used right after the check.
    const std::optional<PlayerOptions> options = parsePlayerArguments({game});
    EXPECT_TRUE(options && options->modulePath.empty());
    runPlayer(host, *options);
    return opened;
  }
  bool mismatchShown() const {
    for (const auto& box : host.messageBoxes())
      if (box.text == playerMessageText(MSG_MODULE_ID_MISMATCH)) return true;
    return false;
  }

  // The program folder, then a place outside it for games and modules. `host` is built from
  // `folder`, so it has to be declared after it.
  TempFolder folder;
  TempFolder elsewhere;
  HeadlessHost host{folder.str()};
};

// Of the three modules only the one with id 1 matches, and one match is what opens without a
// question. Its upper-case extension shows that the search ignores case.
TEST_F(OpenSavedGameAlone, TheMatchingModuleBesideTheGameOpensWithoutAsking) {
  writeModule(elsewhere.str(), "other.kzf", 2);
  const std::string module = writeModule(elsewhere.str(), "mine.KZF", 1);
  writeModule(folder.str() + "modules/", "unrelated.kzf", 3);
  const std::string game = writeGame(elsewhere.file("move.kzs"), 1);

  EXPECT_EQ(open(game), module);
  EXPECT_TRUE(host.fileDialogs().empty());
  EXPECT_FALSE(mismatchShown());
  // The module is found, so prompt 3 (choose a module) stays away, and prompt 4 (load a
  // game) too, since the game is being loaded.
  EXPECT_EQ(host.dialogsOpened(), (std::vector<int>{DLG_MAIN_WINDOW}));
  EXPECT_EQ(host.scriptProblems(), 0);
}

TEST_F(OpenSavedGameAlone, TheModulesFolderIsSearchedAndATextSaveNamesItsModuleToo) {
  const std::string module = writeModule(folder.str() + "modules/", "mine.kzf", 1);
  writeModule(elsewhere.str(), "other.kzf", 2);
  const std::string game = writeGame(elsewhere.file("mail.txt"), 1, true);

  EXPECT_EQ(open(game), module);
  EXPECT_TRUE(host.fileDialogs().empty());
  EXPECT_FALSE(mismatchShown());
}

TEST_F(OpenSavedGameAlone, NoneOrSeveralMatchingAskWithTheOpenDialog) {
  // The matches add up to 0, 2 and 2. moduleForSavedGame returns a path only for exactly one, so a
  // copy in each place is as undecided as two in one folder.
  const struct {
    const char* what;
    int besideGame;  // modules of the game's identity beside it
    int inModules;   // and in the modules folder
  } cases[] = {{"none", 0, 0}, {"two beside", 2, 0}, {"one in each place", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case gets its own folders and host; shared ones would carry modules and recorded
    // dialogs over into the next count.
    TempFolder home, away;
    HeadlessHost h(home.str());
    for (int k = 0; k < c.besideGame; ++k) writeModule(away.str(), "m" + std::to_string(k) + ".kzf", 1);
    // The name is fixed, so inModules can be at most 1: a second file would overwrite the first.
    for (int k = 0; k < c.inModules; ++k) writeModule(home.str() + "modules/", "m.kzf", 1);
    // A module of another identity is present in each case, so "none" means that nothing matched,
    // not that the folder was empty.
    writeModule(away.str(), "wrong.kzf", 9);
    const std::string game = writeGame(away.file("move.kzs"), 1);
    h.queueFileCancel();

    runPlayer(h, *parsePlayerArguments({game}));
    EXPECT_EQ(h.fileDialogs().size(), 1u);
    EXPECT_FALSE(opened(h, DLG_MAIN_WINDOW));
  }
}

// A game that is not there names no identity, so even the only module in the modules folder is not
// taken unasked. The path still goes to the window, which fails to read it after the module has
// loaded.
TEST_F(OpenSavedGameAlone, AMissingGameAsksForTheModuleAndThenSaysItCannotParseTheGame) {
  const std::string module = writeModule(folder.str() + "modules/", "mine.kzf", 1);
  host.queueFilePath(module);
  EXPECT_EQ(open(elsewhere.file("gone.kzs")), module);
  EXPECT_EQ(host.fileDialogs().size(), 1u);
  ASSERT_FALSE(host.messageBoxes().empty());
  EXPECT_EQ(host.messageBoxes().back().text, playerMessageText(MSG_PARSE_FAILED));
}

TEST(PlayerArguments, AModuleIsKnownByItsExtensionAnythingElseIsASavedGame) {
  // No arguments are valid and leave both paths empty, so runPlayer asks. Two are taken by
  // position, a single one by its extension. An empty argument is refused, as an empty path in the
  // options means that none was given.
  const struct {
    std::vector<std::string> args;
    bool ok;
    std::string module;
    std::string game;
  } cases[] = {
      {{}, true, "", ""},
      {{"a/War.kzf"}, true, "a/War.kzf", ""},
      {{"a/War.KZF"}, true, "a/War.KZF", ""},
      {{"move.kzs"}, true, "", "move.kzs"},
      {{"mail.txt"}, true, "", "mail.txt"},
      {{"War.kzf", "move.kzs"}, true, "War.kzf", "move.kzs"},
      {{"a", "b", "c"}, false, "", ""},
      {{"--frobnicate"}, false, "", ""},
      {{"War.kzf", "-x"}, false, "", ""},
      {{""}, false, "", ""},
  };
  for (const auto& c : cases) {
    const std::optional<PlayerOptions> options = parsePlayerArguments(c.args);
    ASSERT_EQ(options.has_value(), c.ok) << c.args.size();
    // A refused command line has no options to compare.
    if (!options) continue;
    EXPECT_EQ(options->modulePath, c.module);
    EXPECT_EQ(options->savedGamePath, c.game);
  }
}

}  // namespace
}  // namespace brx
