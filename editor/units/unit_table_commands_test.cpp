/*
 * Drives the save and load commands through a headless host, whose queued answers stand in for the
 * user and whose recorded dialogs, message boxes and wait cursors are then checked. Each test gets
 * its own temporary folder and a small module. Answers must be queued before the command that
 * consumes them.
 */
#include "editor/units/unit_table_commands.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <random>

#include "editor/core/editor.h"
#include "editor/units/unit_table.h"
#include "platform/file_io.h"
#include "platform/headless/headless_host.h"

namespace brx {
namespace {

namespace fs = std::filesystem;

class UnitTableCommandsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device seed;
    // The random number keeps test processes running side by side out of each other's folders.
    dir_ = fs::temp_directory_path() / ("brx_unit_table_commands_" + std::to_string(seed()));
    fs::create_directories(dir_ / "modules");
    host_ = std::make_unique<HeadlessHost>(dir_.string());
    editor_ = std::make_unique<Editor>(*host_);
    editor_->state.programFolder = host_->programFolder();
    ModuleContent& m = editor_->content;
    m.columns = m.rows = 4;
    m.unitCount = MIN_UNITS;
    // allocate takes no arguments, so the sizes must be set before it and the units touched only
    // after it.
    m.allocate();
    std::strcpy(m.units[1].name, "Guards");
    m.units[1].stepValue[0][0] = 150;
  }
  void TearDown() override {
    // With an error code remove_all reports a failure there instead of throwing out of the
    // teardown.
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }
  std::string path(const std::string& name) const { return (dir_ / "modules" / name).string(); }

  fs::path dir_;
  // Declared before editor_, which holds on to it: members are destroyed in reverse order, so the
  // editor goes first.
  std::unique_ptr<HeadlessHost> host_;
  std::unique_ptr<Editor> editor_;
};

TEST_F(UnitTableCommandsTest, SaveAsksBeforeReplacingAndLoadReadsBack) {
  // The name is given without an extension; the command itself has to make it units.txt.
  host_->queueFilePath(path("units"));
  saveUnitTableCommand(*editor_);
  ASSERT_TRUE(fileExists(path("units.txt")));
  EXPECT_EQ(host_->fileDialogs().at(0).request.initialFolder, editor_->state.programFolder + "modules/");
  EXPECT_EQ(host_->waitCursorShows(), 1);
  // Saving over it asks; No leaves the file as it was.
  editor_->content.units[1].stepValue[0][0] = 7;
  host_->queueFilePath(path("units.txt"));
  host_->queueMessageAnswer(MessageAnswer::No);
  saveUnitTableCommand(*editor_);
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  EXPECT_EQ(host_->messageBoxes()[0].text, "This file already exists!  Do you wish to overwrite it?");
  EXPECT_EQ(host_->messageBoxes()[0].caption, "WARNING");
  // Load brings the saved value back.
  host_->queueFilePath(path("units.txt"));
  loadUnitTableCommand(*editor_);
  // The edit to 7 was never saved, so 150 can only have come from the file of the first save.
  EXPECT_EQ(editor_->content.units[1].stepValue[0][0], 150);
  EXPECT_TRUE(editor_->state.changed);
}

TEST_F(UnitTableCommandsTest, CommaInANameIsNamedAndBusyRefuses) {
  std::strcpy(editor_->content.units[3].altName, "1st,2nd");
  host_->queueFilePath(path("t.txt"));
  saveUnitTableCommand(*editor_);
  // The file is new, so there is no overwrite question and the single box is the warning about
  // unit 3.
  ASSERT_EQ(host_->messageBoxes().size(), 1u);
  EXPECT_NE(host_->messageBoxes()[0].text.find("Unit 3:"), std::string::npos);
  EXPECT_TRUE(fileExists(path("t.txt")));
  editor_->state.busy = true;
  saveUnitTableCommand(*editor_);
  // Still the one dialog of the first save: a busy editor is refused before a path is asked for,
  // and the second box is that refusal.
  EXPECT_EQ(host_->fileDialogs().size(), 1u);
  EXPECT_EQ(host_->messageBoxes().size(), 2u);
  // A cancelled load does nothing.
  host_->queueFileCancel();
  loadUnitTableCommand(*editor_);
  EXPECT_FALSE(editor_->state.changed);
}

}  // namespace
}  // namespace brx
