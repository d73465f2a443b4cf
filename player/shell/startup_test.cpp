#include "player/shell/startup.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "platform/headless/headless_host.h"
#include "player/playback/playback_record.h"
#include "player/shell/main_window.h"
#include "player/core/player_test_support.h"
#include "resources/player_dialogs.h"
#include "resources/player_ids.h"
#include "resources/player_messages.h"

namespace brx {
namespace {

using testing::TempFolder;
using testing::TestModule;

constexpr const char* LOAD_ERROR = "Load Error. Application Terminated";

// The index of the first transcript line that starts with `prefix`, or -1.
int lineOf(const HeadlessHost& host, const std::string& prefix) {
  const auto& t = host.transcript();
  for (size_t i = 0; i < t.size(); ++i)
    if (t[i].rfind(prefix, 0) == 0) return static_cast<int>(i);
  return -1;
}

bool opened(const HeadlessHost& host, int dialogId) {
  for (const int id : host.dialogsOpened())
    if (id == dialogId) return true;
  return false;
}

TEST(PlayerStartup, WithoutPrefsPromptThreeComesBeforeTheOpenDialogAndCancelEndsSilently) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  host.queueDialog(DLG_INFORMATION, {step::Press{ID_OK}});
  host.queueFileCancel();

  EXPECT_EQ(runPlayer(host, {}), 0);

  const int prompt = lineOf(host, "dialog 156");
  const int open = lineOf(host, "open file dialog");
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
  EXPECT_TRUE(std::filesystem::is_directory(folder.str() + "Savedgames"));
}

TEST(PlayerStartup, AFailingOpenDialogReportsItsErrorCode) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  host.queueDialog(DLG_INFORMATION, {step::Press{ID_OK}});
  constexpr unsigned FNERR_INVALIDFILENAME = 0x3002;
  host.queueFileError(FNERR_INVALIDFILENAME);

  runPlayer(host, {});

  ASSERT_FALSE(fileDialogErrorText(FNERR_INVALIDFILENAME).empty());
  ASSERT_EQ(host.messageBoxes().size(), 1u);
  EXPECT_EQ(host.messageBoxes()[0].text, fileDialogErrorText(FNERR_INVALIDFILENAME));
  EXPECT_FALSE(opened(host, DLG_MAIN_WINDOW));
}

struct FailedLoad {
  const char* what;
  int version;  // 0: no file at all
  int message;
};

class PlayerFailedLoad : public ::testing::TestWithParam<FailedLoad> {};

TEST_P(PlayerFailedLoad, ShowsTheReasonThenEndsWithLoadError) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  std::string path = folder.str() + "modules/missing.kzf";
  if (GetParam().version != 0) {
    TestModule module;
    module.version = GetParam().version;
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

INSTANTIATE_TEST_SUITE_P(Cases, PlayerFailedLoad,
                         ::testing::Values(FailedLoad{"TooNew", 123, 32}, FailedLoad{"Missing", 0, 4}),
                         [](const auto& param) { return std::string(param.param.what); });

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

TEST(PlayerStartup, TitleIsCutAtTheLastDotAndTheRecordIsDeleted) {
  TempFolder folder;
  HeadlessHost host(folder.str());
  const std::string path = TestModule{}.write(folder.str(), "game.v2.kzf");
  replaceFile(folder.str() + "pb.tmp", std::vector<uint8_t>{1, 2, 3});
  std::string caption, title;
  bool recordGone = false;
  host.queueDialog(DLG_MAIN_WINDOW, {step::Call{[&](Dialog& d) {
                                       caption = d.caption();
                                       title = static_cast<MainWindow&>(d).player().module.moduleTitle;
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
                                       PlaybackRecorder(p).appendMarker(record::ALL_FACE_UP);
                                       PlaybackRecorder(p).appendMarker(record::ALL_FACE_DOWN);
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
  std::string hexName = "not read";
  host.queueDialog(DLG_MAIN_WINDOW, {step::Call{[&](Dialog& d) { hexName = d.text(ID_HEX_NAME); }}, step::Close{}});

  runPlayer(host, {path, {}});

  EXPECT_EQ(host.dialogsOpened(), (std::vector<int>{DLG_INFORMATION, DLG_MAIN_WINDOW}));  // prompt 4 only
  EXPECT_EQ(hexName, "");
}

}  // namespace
}  // namespace brx
