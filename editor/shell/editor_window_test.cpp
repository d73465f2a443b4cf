/*
 * Drives the editor's window, its start dialog and its import dialogs with scripted input on a
 * headless host, then checks the editor's state, the sheet's pixels, the message boxes shown and
 * the files on disk. A test hands a list of steps to runNewModule, or queues dialog scripts itself
 * and calls runEditor; a Call step sees the state as it is at that point of the script, and code
 * after the run sees what is left. The steps and the checks share `editor` and `host`, which come
 * from the base class. Message answers, file paths and scripts for nested dialogs must be queued
 * before the step that makes the program ask for them. A run that ends with unsaved changes
 * therefore also queues an answer for the question at Quit.
 */
#include "editor/shell/editor_window.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "common/byte_codec.h"
#include "editor/map/terrain_painting.h"
#include "editor/core/editor_files.h"
#include "editor/core/module_document.h"
#include "editor/core/new_module.h"
#include "editor/map/hex_names.h"
#include "editor/shell/editor_startup.h"
#include "editor/test_support/editor_run.h"
#include "editor/units/counter_sheet.h"
#include "platform/file_io.h"
#include "platform/png_writer.h"
#include "platform/headless/headless_host.h"
#include "resources/editor_dialogs.h"
#include "resources/editor_ids.h"

namespace brx {
namespace {

namespace fs = std::filesystem;
using namespace editor_testing;

// A run of the editor's window on a new module of 20 x 20 with the default sizes.
class EditorRun : public ::testing::Test, protected EditorScriptRun {
 protected:
  // The cast is unchecked, so it holds only for the Dialog passed to the editor window's own
  // steps. A Call inside a script queued for another dialog, such as DLG_COORDINATES, receives
  // that dialog instead and must not use it.
  static EditorWindow& window(Dialog& d) { return static_cast<EditorWindow&>(d); }
};

TEST_F(EditorRun, ViewAndMouseGeometry) {
  runNewModule({step::Resize{{700, 500}}, step::Call{[&](Dialog& d) {
            EXPECT_EQ(editor->state.visibleCols, 20);
            EXPECT_EQ(editor->state.visibleRows, 20);
            // The box of hex (1, 1) starts at (183, 17), so this point lies 17 right and 13 down
            // in it, close to its middle.
            EXPECT_EQ(window(d).hexAt(200, 30), (Point{1, 1}));
            // Ten pixels lower at the same x, the point is 23 down from the top of that box and
            // already belongs to hex (2, 2). Neighbouring rows interlock, so a hit test that went
            // by the boxes alone would not do.
            EXPECT_EQ(window(d).hexAt(200, 40), (Point{2, 2}));
            EXPECT_EQ(window(d).screenBox(1, 1), (Point{183, 17}));
            // The tests' named points land in the hexes they name.
            for (const Point hex : {Point{1, 1}, Point{3, 3}, Point{5, 4}, Point{20, 20}}) {
              const Point at = hexOnWindow(hex.x, hex.y);
              EXPECT_EQ(window(d).hexAt(at.x, at.y), hex);
            }
          }},
          // Right arrow stops one column past the right edge; with 20 of 20 rows shown
          // Down does nothing.
          step::Key{{vk::RIGHT}}, step::Key{{vk::RIGHT}}, step::Key{{vk::DOWN}}, step::Call{[&](Dialog&) {
            EXPECT_EQ(editor->state.scrollCol, 1);
            EXPECT_EQ(editor->state.scrollRow, 0);
          }},
          // Quit asks about the unsaved new module: No closes.
          answerNext(MessageAnswer::No)});
  // Zero left over means that no queued dialog script went unopened, so the run did not stop short
  // of one.
  EXPECT_EQ(host->pendingDialogScripts(), 0u);
}

TEST_F(EditorRun, UndoPutsBackWhereTheLastOperationChanged) {
  Point painted{};
  std::vector<uint8_t> before, copiedBefore;
  // The lambda returns the pixel bytes by value, so a snapshot stays as it was while the sheet
  // goes on changing. It reads the sheet at the time of the call, which is why it may be defined
  // before the run.
  auto box = [&](Point corner) { return editor->sheet.copyRect(hexBoxRect(corner)).image().pixels; };
  runNewModule({step::Resize{{700, 500}},
          // Terrain: select hex (3, 3) and paint its middle pixel (13, 13).
          pressAt(hexOnWindow(3, 3)), releaseAt(hexOnWindow(3, 3)), step::Call{[&](Dialog&) {
            EXPECT_EQ(editor->state.selCol, 3);
            EXPECT_EQ(editor->state.selRow, 3);
            // The corner is kept here so that the later checks look at the box that was painted,
            // whatever the mode or the selection has become by then.
            painted = editor->state.editBox;
            before = box(painted);
          }},
          pressAt(magnifiedPixel(13, 13), MouseButton::Right), releaseAt(magnifiedPixel(13, 13), MouseButton::Right),
          step::Call{[&](Dialog&) {
            // Pixel (13, 13) of the magnified view stands for the sheet pixel 13 right and 13 down
            // from the edit box's corner. The press with the right button leaves it black.
            EXPECT_EQ(editor->sheet.pixel(painted.x + 13, painted.y + 13), colours::black);
          }},
          // Switching to Hex Copy does not move what Undo puts back.
          step::Press{ID_MODE_HEX_COPY}, step::Press{ID_UNDO_PAINT}, step::Call{[&](Dialog&) {
            EXPECT_EQ(box(painted), before);
          }},
          // Hex Copy onto (5, 4); Undo restores it, and a second Undo finds nothing older.
          step::Call{[&](Dialog&) {
            // Hex (5, 4) is recorded before the copy lands on it. The paint has been undone by
            // now, so the copy becomes the one step left to undo.
            copiedBefore = box(hexBoxCorner(editor->content.mapTop, 5, 4));
          }},
          pressAt(hexOnWindow(5, 4)), releaseAt(hexOnWindow(5, 4)), step::Press{ID_UNDO_PAINT},
          step::Press{ID_UNDO_PAINT}, step::Call{[&](Dialog&) {
            EXPECT_EQ(box(hexBoxCorner(editor->content.mapTop, 5, 4)), copiedBefore);
            // The first Undo took back the copy. The second had nothing to take, and the check
            // above shows that it left the box alone.
            EXPECT_FALSE(editor->history.canUndo());
          }},
          answerNext(MessageAnswer::No)});
}

// The button and Ctrl+Z take back the same newest step: F<>B, then the Border before it.
TEST_F(EditorRun, UndoButtonAndCtrlZTakeBackTheSameStep) {
  // Snapshots of the three states the edit box passes through: untouched, after the Border and
  // after the colour swap. The undo and redo steps below must land on exactly these.
  std::vector<uint8_t> fresh, bordered, swapped;
  // The box is looked up through editBox at each call. The snapshots can be compared because no
  // step in this test selects another hex.
  auto box = [&] { return editor->sheet.copyRect(hexBoxRect(editor->state.editBox)).image().pixels; };
  runNewModule({step::Resize{{700, 500}}, step::Call{[&](Dialog&) { fresh = box(); }}, step::Press{ID_BORDER},
          step::Call{[&](Dialog&) { bordered = box(); }}, step::Press{ID_SWAP_COLOURS},
          step::Call{[&](Dialog&) {
            swapped = box();
            // Guards the checks that follow: if the swap changed nothing, going back to `bordered`
            // would pass without any undo having happened.
            EXPECT_NE(swapped, bordered);
          }},
          step::Press{ID_UNDO_PAINT}, step::Call{[&](Dialog&) { EXPECT_EQ(box(), bordered); }},
          step::Key{{'Z', false, true}}, step::Call{[&](Dialog&) { EXPECT_EQ(box(), fresh); }},
          step::Key{{'Y', false, true}}, step::Key{{'Y', false, true}}, step::Call{[&](Dialog&) { EXPECT_EQ(box(), swapped); }},
          step::Key{{'Z', false, true}}, step::Press{ID_UNDO_PAINT}, step::Call{[&](Dialog&) {
            // Two redos brought back both steps, then one Ctrl+Z and one press of the button took
            // them away again. Mixing the two in either order must walk the same history.
            EXPECT_EQ(box(), fresh);
            host->queueMessageAnswer(MessageAnswer::No);
          }}});
}

TEST_F(EditorRun, BusyRefusesSaveAndEscGivesUpTheCoordinatesWait) {
  runNewModule({step::Resize{{700, 500}}, step::Press{ID_FILL}, step::Menu{CMD_EDITOR_SAVE},
          step::Call{[&](Dialog&) {
            // Pressing Fill leaves the editor waiting for a click. Save is refused in that state,
            // and this one text is shown for a waiting fill as well.
            EXPECT_EQ(host->messageBoxes().back().text,
                      "You cannot perform this function until you finish the Coordinate function.");
            // No file dialog was opened, so the refusal comes before a path is asked for.
            EXPECT_TRUE(host->fileDialogs().empty());
          }},
          step::Press{ID_UNDO_PAINT},  // cancels the fill
          step::Call{[&](Dialog&) {
            EXPECT_FALSE(editor->state.busy);
            // The script is queued only now, but before the menu step that opens the dialog. One
            // spin up from scheme 1 gives scheme 2.
            host->queueDialog(DLG_COORDINATES, {step::Spin{ID_COORD_SPIN, 1}, step::Press{ID_OK}});
          }},
          step::Menu{CMD_COORDINATES}, step::Call{[&](Dialog&) {
            // OK only stores the scheme and starts the wait; the naming needs a click on the map,
            // which this test does not give.
            EXPECT_EQ(editor->state.coordinateScheme, 2);
            EXPECT_TRUE(editor->state.awaitingClick);
          }},
          step::Escape{}, step::Call{[&](Dialog& d) {
            EXPECT_FALSE(editor->state.awaitingClick);
            EXPECT_FALSE(editor->state.busy);
            // While a click is awaited, Escape ends just the wait. The window itself has to stay
            // open, or the rest of the script would have nothing to run on.
            EXPECT_FALSE(d.isEnded());
          }},
          answerNext(MessageAnswer::No)});
}

TEST_F(EditorRun, CoordinatesNameTheMapFromTheDoubleClickedHex) {
  runNewModule({step::Resize{{700, 500}}, step::Call{[&](Dialog&) {
            host->queueDialog(DLG_COORDINATES, {step::Press{ID_OK}});  // scheme 1
          }},
          step::Menu{CMD_COORDINATES}, pressAt(hexOnWindow(1, 1)), doubleClickAt(hexOnWindow(1, 1)), step::Call{[&](Dialog&) {
            // The names are stored padded to a fixed length, so they are trimmed before the
            // comparison.
            EXPECT_EQ(trimmedName(editor->content.hex(1, 1).hexName), "A1");
            EXPECT_FALSE(editor->state.busy);
          }},
          step::Key{{'Z', false, true}}, step::Call{[&](Dialog&) {
            // The history covers the hex names too, not only the pixels: undo brings back the name
            // the new module gave this hex.
            EXPECT_EQ(trimmedName(editor->content.hex(1, 1).hexName), "0101");
          }},
          answerNext(MessageAnswer::No)});
}

// The dialog previews the scheme from the hex it is given and warns of duplicate names;
// OK is still taken.
TEST_F(EditorRun, CoordinatesDialogPreviewsAndWarnsOfDuplicates) {
  // Both are copied out by a step that runs before OK, because the dialog's controls can be read
  // only while it is open.
  std::vector<std::string> preview;
  std::string warning;
  runNewModule({step::Resize{{700, 500}}, step::Call{[&](Dialog&) {
            host->queueDialog(DLG_COORDINATES,
                               {step::Spin{ID_COORD_SPIN, 1}, step::Spin{ID_COORD_SPIN, 1}, step::Spin{ID_COORD_SPIN, 1},
                                step::SetText{ID_COORD_START_COLUMN, "1"}, step::SetText{ID_COORD_START_ROW, "1"},
                                step::Call{[&](Dialog& d) {
                                  preview = d.items(ID_COORD_PREVIEW);
                                  warning = d.text(ID_COORD_WARNING);
                                }},
                                step::Press{ID_OK}});
          }},
          step::Menu{CMD_COORDINATES}, step::Call{[&](Dialog&) {
            // Three spins of one from scheme 1 end at scheme 4. The duplicate warning did not keep
            // OK from starting the wait for a click.
            EXPECT_EQ(editor->state.coordinateScheme, 4);
            EXPECT_TRUE(editor->state.awaitingClick);
          }},
          step::Escape{}, answerNext(MessageAnswer::No)});
  // This has to be an ASSERT, since the next lines index the vector and a shorter one would be
  // read past its end. Item 0 is the heading and item 2 is the map's row 2, with tabs between the
  // cells.
  ASSERT_EQ(preview.size(), 9u);
  EXPECT_EQ(preview[0], "Row\tColumn 1\tColumn 2\tColumn 3\tColumn 4\tColumn 5\tColumn 6");
  EXPECT_EQ(preview[2], "2\t0201 *\t(0202)\t(0302)\t(0402)\t(0502)\t(0602)");
  EXPECT_EQ(warning, "Warning: 19 hexes would get a name another hex already has (marked *). OK still names the map.");
}

TEST_F(EditorRun, SaveAsksBeforeOverwritingAndQuitAsksOnlyAfterChanges) {
  // The path has no extension. Saving adds .kzf and writes a second file beside it with the
  // extension KZG in capitals, which matters where file names are case-sensitive.
  const std::string path = file("made");
  runNewModule({step::Resize{{700, 500}}, step::Call{[&](Dialog&) { host->queueFilePath(path); }},
          step::Menu{CMD_EDITOR_SAVE}, step::Call{[&](Dialog&) {
            EXPECT_TRUE(fileExists(path + ".kzf"));
            EXPECT_TRUE(fileExists(file("made.KZG")));
            EXPECT_FALSE(editor->state.changed);
            // The second save is given the same path, so it meets the file just written. The path
            // and the answer No sit in separate queues, and both must be there before the menu
            // step.
            host->queueFilePath(path);
            host->queueMessageAnswer(MessageAnswer::No);
          }},
          step::Menu{CMD_EDITOR_SAVE}, step::Call{[&](Dialog&) {
            EXPECT_EQ(host->messageBoxes().back().text, "This file already exists!  Do you wish to overwrite it?");
          }}});
  // No question at Quit: nothing changed since the save.
  EXPECT_EQ(host->messageBoxes().back().text, "This file already exists!  Do you wish to overwrite it?");

  ModuleContent loaded;
  EditableSheet sheet;
  // The files are read back into fresh objects, so the check rests on what reached the disk and
  // not on the editor's memory.
  ASSERT_TRUE(loadModuleFiles(path + ".kzf", loaded, sheet).ok);
  EXPECT_EQ(loaded.columns, 20);
}

// New, Open, Save As and a recent module each ask about unsaved changes first: Cancel keeps
// everything, No drops the changes, Yes saves them before the other module comes.
TEST_F(EditorRun, NewOpenAndSaveAsAskToSaveChangesFirst) {
  const std::string first = file("first"), second = file("second.kzf");
  // Ten bytes of value 1 make a file that exists but cannot be loaded as a module.
  ASSERT_TRUE(replaceFile(file("broken.kzf"), std::vector<uint8_t>(10, 1)));
  // The step runs long after this helper has returned, so `a` is captured by value; a reference to
  // the parameter would dangle. The answer is queued when the step is reached, not when the list
  // is built.
  auto answer = [&](MessageAnswer a) { return step::Call{[&, a](Dialog&) { host->queueMessageAnswer(a); }}; };
  // Needs at least one box to have been shown, since back() on an empty list is undefined.
  auto lastBox = [&] { return host->messageBoxes().back().text; };
  runNewModule({step::Resize{{700, 500}},
          // Save As the new module, then change it.
          step::Call{[&](Dialog&) { host->queueFilePath(first); }}, step::Menu{CMD_EDITOR_SAVE_AS},
          step::Call{[&](Dialog& d) {
            EXPECT_EQ(host->fileDialogs().back().request.initialName, "");
            EXPECT_FALSE(editor->state.changed);
            // A successful save enters the module in the recent list, with the extension that was
            // added to the path. The next entry is still empty and therefore grayed.
            EXPECT_EQ(d.menuItem(CMD_RECENT_MODULE_FIRST).text, "1 " + first + ".kzf");
            EXPECT_FALSE(d.menuItem(CMD_RECENT_MODULE_FIRST).grayed);
            EXPECT_TRUE(d.menuItem(CMD_RECENT_MODULE_FIRST + 1).grayed);
          }},
          step::Press{ID_BORDER},
          // New: Cancel keeps the module and its change.
          answer(MessageAnswer::Cancel), step::Menu{CMD_EDITOR_NEW}, step::Call{[&](Dialog&) {
            EXPECT_EQ(lastBox(), "Save changes?");
            EXPECT_TRUE(editor->state.changed);
            // Cancel must leave the undo history whole as well as the module, so the Border can
            // still be taken back.
            EXPECT_TRUE(editor->history.canUndo());
          }},
          // New: No, and a 30 x 24 module replaces it unsaved.
          answer(MessageAnswer::No), step::Call{[&](Dialog&) {
            host->queueDialog(DLG_NEW_MODULE, {step::SetText{ID_NEW_COLUMNS, "30"}, step::SetText{ID_NEW_ROWS, "24"},
                                                step::Press{ID_OK}});
          }},
          step::Menu{CMD_EDITOR_NEW}, step::Call{[&](Dialog&) {
            EXPECT_EQ(editor->content.columns, 30);
            // The old module's undo steps must not carry over, as they would apply to a sheet and
            // a map that are no longer there.
            EXPECT_FALSE(editor->history.canUndo());
            EXPECT_TRUE(editor->state.changed);
          }},
          // Save As the changed new module with Yes, then open the first one.
          answer(MessageAnswer::Yes), step::Call{[&](Dialog&) {
            // The order matters. Yes saves the changed module first, and as it has no path yet
            // that save takes `second`; the open that follows takes `first`. Swapped, the new
            // module would be saved over the first one.
            host->queueFilePath(second);
            host->queueFilePath(first + ".kzf");
          }},
          step::Menu{CMD_EDITOR_OPEN}, step::Call{[&](Dialog& d) {
            EXPECT_EQ(editor->content.columns, 20);
            EXPECT_EQ(editor->state.modulePath, first + ".kzf");
            EXPECT_FALSE(editor->state.changed);
            EXPECT_EQ(d.menuItem(CMD_RECENT_MODULE_FIRST).text, "1 " + first + ".kzf");
            // The save entered `second` before the open entered `first`, so the list runs from the
            // newest use to the oldest.
            EXPECT_EQ(d.menuItem(CMD_RECENT_MODULE_FIRST + 1).text, "2 " + second);
          }},
          // A file that is no module leaves the open one in place.
          step::Call{[&](Dialog&) { host->queueFilePath(file("broken.kzf")); }}, step::Menu{CMD_EDITOR_OPEN},
          step::Call{[&](Dialog&) { EXPECT_EQ(editor->state.modulePath, first + ".kzf"); }},
          // The second recent module, without changes: no question.
          step::Menu{CMD_RECENT_MODULE_FIRST + 1}, step::Call{[&](Dialog& d) {
            EXPECT_EQ(editor->content.columns, 30);
            EXPECT_EQ(editor->content.rows, 24);
            // Opening an entry moves it to the top: `second` goes from place 2 to place 1 and
            // `first` drops to place 2, where the next step picks it.
            EXPECT_EQ(d.menuItem(CMD_RECENT_MODULE_FIRST + 1).text, "2 " + first + ".kzf");
            // Deleted behind the editor's back, so that the menu still offers the module when the
            // next step chooses it.
            fs::remove(first + ".kzf");
          }},
          // A recent module that is gone: the load says so and the list lets it go.
          step::Menu{CMD_RECENT_MODULE_FIRST + 1}, step::Call{[&](Dialog& d) {
            EXPECT_EQ(lastBox(), "Could not open file!");
            EXPECT_EQ(editor->state.modulePath, second);
            // Reads the stored list anew from the program folder, so the entry is known to be gone
            // there as well as from the menu.
            EXPECT_EQ(readRecentModules(editor->state.programFolder), (std::vector<std::string>{second}));
            EXPECT_EQ(d.menuItem(CMD_RECENT_MODULE_FIRST + 1).text, "2 (none)");
            EXPECT_TRUE(d.menuItem(CMD_RECENT_MODULE_FIRST + 1).grayed);
          }}});
  ModuleContent saved;
  EditableSheet sheet;
  ASSERT_TRUE(loadModuleFiles(second, saved, sheet).ok);
  // 30 columns show that Yes saved the changed module and not the one opened after it.
  EXPECT_EQ(saved.columns, 30);
  // The three are New with Cancel, New with No and Open with Yes. The other saves and opens, and
  // Quit itself, came when nothing was unsaved and must not ask.
  EXPECT_EQ(std::count_if(host->messageBoxes().begin(), host->messageBoxes().end(),
                          [](const MessageBoxRecord& m) { return m.text == "Save changes?"; }),
            3);
}

// Import Map Picture through the menu: two clicks on the shown picture give the hexes'
// centres, the picture lands in the map area on a palette made for it, one line reports
// it, and one Ctrl+Z gives back the old sheet, palette and all.
TEST_F(EditorRun, ImportMapPicturePlacesTheBoardAndIsOneUndoStep) {
  // A board at the module's own pitch, 30 pixels in: hex (1, 1)'s centre at (30 + 25, 30 + 12).
  Surface board(600, 500, Colour{200, 120, 40});
  // The mark is 3 x 3 pixels around the centre, from (54, 41) to (56, 43), so a placement one
  // pixel off would still hit it.
  board.fillRect(Rect::fromSize(30 + 25 - 1, 30 + 12 - 1, 3, 3), (Colour{0, 0, 255}));
  ASSERT_TRUE(writePng(file("board.png"), board));
  std::vector<uint8_t> before;
  std::vector<Colour> palette;
  std::string line;
  runNewModule({step::Resize{{700, 500}}, step::Call{[&](Dialog&) {
            before = editor->sheet.image().pixels;
            palette = editor->sheet.palette();
            host->queueFilePath(file("board.png"));
            // From the first centre (55, 42) to the second (499, 204) it is 444 right and 162
            // down. 162 is nine rows of 18, and 444 is 19 columns of 24 less 12, because even rows
            // sit 12 pixels left of odd ones. The picture therefore has the map's own scale.
            host->queueDialog(DLG_MAP_PICTURE,
                               {step::SetText{ID_MAP_HEX1_X, "55"}, step::SetText{ID_MAP_HEX1_Y, "42"},
                                // Hex (20, 10) at the same pitch: its centre is (24 * 20 - 11 + 30, 18 * 10 - 6 + 30).
                                step::SetText{ID_MAP_HEX2_X, "499"}, step::SetText{ID_MAP_HEX2_Y, "204"},
                                step::SetChecked{ID_MAP_BY_HEXES, true}, step::CheckRadio{ID_MAP_PALETTE_NEW},
                                step::Press{ID_OK}});
          }},
          step::Menu{CMD_IMPORT_MAP_PICTURE}, step::Call{[&](Dialog&) {
            const Point centre{25, editor->content.mapTop + 12};
            EXPECT_EQ(editor->sheet.pixel(centre.x, centre.y), (Colour{0, 0, 255}));
            // Six right and three down is outside the 3 x 3 mark, so the plain board colour must
            // show here. Together with the check above it pins the placement to within a few
            // pixels.
            EXPECT_EQ(editor->sheet.pixel(centre.x + 6, centre.y + 3), (Colour{200, 120, 40}));
            EXPECT_NE(editor->sheet.palette(), palette);
            // Taken now, while it is the newest box; the question at Quit comes after it.
            line = host->messageBoxes().back().text;
          }},
          step::Key{{'Z', false, true}}, step::Call{[&](Dialog&) {
            // The pixel bytes and the palette have to come back together, since the same bytes on
            // another palette would show other colours.
            EXPECT_EQ(editor->sheet.image().pixels, before);
            EXPECT_EQ(editor->sheet.palette(), palette);
            host->queueMessageAnswer(MessageAnswer::No);
          }}});
  EXPECT_EQ(line.find('\n'), std::string::npos) << line;
  // Searching backwards from position 0 can match only at the start, so this tests for a prefix.
  EXPECT_EQ(line.rfind("Map picture placed: ", 0), 0u) << line;
}

// Import Counter Sheet through the menu: the dialog's line tells what the cut gives before
// OK, the images and units change, and one Ctrl+Z takes both back.
// A picture larger than the dialog's view: a click finds the hex on the shrunk picture, the
// next one gives its exact centre on the part shown at full size.
TEST_F(EditorRun, MapPictureClicksGoFromTheWholePictureToFullSize) {
  ASSERT_TRUE(writePng(file("big.png"), Surface(3000, 2400, Colour{90, 140, 60})));
  const ControlSpec* viewControl = mapPictureTemplate().control(ID_MAP_VIEW);
  ASSERT_NE(viewControl, nullptr);
  // The view's place is taken from the dialog's template, so the clicks below follow the layout if
  // it is changed.
  const Rect view = mapPictureTemplate().pixelRect(*viewControl);
  // The smaller ratio lets the whole picture fit. One view pixel then covers 1 / fit picture
  // pixels, which sets the tolerance below: at a fit of 0.2 the middle 1500 is clicked at 300, and
  // an error of up to 6 is accepted.
  const double fit = std::min(view.width() / 3000.0, view.height() / 2400.0);
  auto click = [](int x, int y) {
    MouseEvent m;
    m.kind = MouseEvent::Kind::Down;
    m.button = MouseButton::Left;
    m.x = x;
    m.y = y;
    return step::Mouse{m};
  };
  std::string coarseX, fineX, fineY, next;
  // Starts as true so that the later EXPECT_FALSE can pass only if the script really read the
  // check box.
  bool ticked = true;
  runNewModule({step::Resize{{700, 500}}, step::Call{[&](Dialog&) {
            host->queueFilePath(file("big.png"));
            host->queueDialog(DLG_MAP_PICTURE,
                               {click(view.left + static_cast<int>(1500 * fit), view.top + static_cast<int>(1200 * fit)),
                                step::Call{[&](Dialog& d) {
                                  coarseX = d.text(ID_MAP_HEX1_X);
                                  next = d.text(ID_MAP_NEXT_CLICK);
                                  ticked = d.checked(ID_MAP_BY_HEXES);
                                }},
                                click(view.left + 10, view.top + 20), step::Call{[&](Dialog& d) {
                                  fineX = d.text(ID_MAP_HEX1_X);
                                  fineY = d.text(ID_MAP_HEX1_Y);
                                }},
                                step::Press{ID_CANCEL}});
          }},
          step::Menu{CMD_IMPORT_MAP_PICTURE}, answerNext(MessageAnswer::No)});
  // The shrunk picture's middle is the picture's; the full-size part is centred on it.
  EXPECT_NEAR(std::stoi(coarseX), 1500, 1 / fit + 1);
  EXPECT_EQ(next, "Now click the exact centre of the first hex (shown at full size).");
  EXPECT_FALSE(ticked);
  // The full-size part has the coarse point at its middle, so its left edge shows coarseX less
  // half the view's width. With a view 600 wide and coarseX 1500, a click 10 pixels in gives 1500
  // - 300 + 10 = 1210.
  EXPECT_EQ(std::stoi(fineX), std::stoi(coarseX) - view.width() / 2 + 10);
  EXPECT_GT(std::stoi(fineY), 0);
}

TEST_F(EditorRun, ImportCounterSheetShowsTheCutAndIsOneUndoStep) {
  const std::vector<Colour> cube = webPalette216();
  // Four columns at a pitch of 40 and two rows at a pitch of 34, after a margin of 10 at the left
  // and the top. A counter is 38 x 32, which leaves the gaps of 2 that the dialog is told about.
  Surface counters(4 * 40 + 10, 2 * 34 + 10, colours::white);
  // Counters run along the rows: k = 7 is column 3 of row 1, at (130, 44), in colour cube[47]. A
  // colour of its own for each lets the check tell which counter landed in a cell.
  for (int k = 0; k < 8; ++k)
    counters.fillRect(Rect::fromSize(10 + 40 * (k % 4), 10 + 34 * (k / 4), 38, 32), cube[static_cast<size_t>(40 + k)]);
  ASSERT_TRUE(writePng(file("counters.png"), counters));
  std::string status;
  std::vector<uint8_t> before;
  runNewModule({step::Resize{{700, 500}}, step::Call{[&](Dialog&) {
            before = editor->sheet.image().pixels;
            host->queueFilePath(file("counters.png"));
            host->queueDialog(DLG_COUNTER_SHEET,
                               {step::SetText{ID_COUNTER_COLUMNS, "4"}, step::SetText{ID_COUNTER_ROWS, "2"},
                                step::SetText{ID_COUNTER_CELL_W, "38"}, step::SetText{ID_COUNTER_CELL_H, "32"},
                                step::SetText{ID_COUNTER_ORIGIN_X, "10"}, step::SetText{ID_COUNTER_ORIGIN_Y, "10"},
                                step::SetText{ID_COUNTER_GAP_X, "2"}, step::SetText{ID_COUNTER_GAP_Y, "2"},
                                step::SetText{ID_COUNTER_FIRST_IMAGE, "5"},
                                step::Call{[&](Dialog& d) { status = d.text(ID_COUNTER_STATUS); }}, step::Press{ID_OK}});
          }},
          step::Menu{CMD_IMPORT_COUNTER_SHEET}, step::Call{[&](Dialog&) {
            // Counter 8 goes to unit 8, and with 5 as the first image it lands in image 5 + 7 =
            // 12.
            EXPECT_EQ(editor->content.units[8].stepImage[0], 12);
            const Rect cell = ImageTable(editor->content.imageRows, editor->content.imageCols).rect(12);
            // Sampled five pixels inside the cell, clear of its edge.
            EXPECT_EQ(editor->sheet.pixel(cell.left + 5, cell.top + 5), cube[47]);
            EXPECT_EQ(host->messageBoxes().back().text, "8 counters cut into 8 images for units 1 to 8.");
          }},
          step::Key{{'Z', false, true}}, step::Call{[&](Dialog&) {
            // The unit goes back to its earlier image 1 in the same step as the pixels, so units
            // and sheet cannot come apart through undo.
            EXPECT_EQ(editor->content.units[8].stepImage[0], 1);
            EXPECT_EQ(editor->sheet.image().pixels, before);
            host->queueMessageAnswer(MessageAnswer::No);
          }}});
  EXPECT_EQ(status, "8 counters; units 1 to 8 get them.");
}

// The dialog's unit table choice: line i names counter i's unit; a table too large for any
// module is refused and the units stay in order.
TEST_F(EditorRun, ImportCounterSheetGivesTheCountersToTheUnitsTheTableNames) {
  Surface counters(4 * 40, 34, colours::white);
  for (int k = 0; k < 4; ++k) counters.fillRect(Rect::fromSize(40 * k, 0, 38, 32), webPalette216()[static_cast<size_t>(60 + k)]);
  ASSERT_TRUE(writePng(file("counters.png"), counters));
  const std::string table = "Tank\r\n\r\nHQ,,000\r\n";
  ASSERT_TRUE(replaceFile(file("order.txt"), std::vector<uint8_t>(table.begin(), table.end())));
  // One byte over the limit, the smallest size that must be refused.
  ASSERT_TRUE(replaceFile(file("huge.txt"), std::vector<uint8_t>(COUNTER_TABLE_MAX_BYTES + 1, 'x')));
  const std::string nobody = "Nobody\r\n";
  ASSERT_TRUE(replaceFile(file("nobody.txt"), std::vector<uint8_t>(nobody.begin(), nobody.end())));
  std::vector<std::string> status;
  auto note = step::Call{[&](Dialog& d) { status.push_back(d.text(ID_COUNTER_STATUS)); }};
  runNewModule({step::Resize{{700, 500}}, step::Call{[&](Dialog&) {
            // The names are set from inside the run, because the new module has to exist first.
            // Units 3 and 6 lie in the opposite order to the table, so going by unit number would
            // give a different result.
            setFixedText(editor->content.units[3].name, paddedUnitName("HQ"));
            setFixedText(editor->content.units[6].name, paddedUnitName("Tank"));
            // Used up in this order: the picture by the menu command, then one table for each of
            // the three presses of the table button. The two that are refused come first, so the
            // last press shows that a refusal does not block a later choice.
            host->queueFilePath(file("counters.png"));
            host->queueFilePath(file("huge.txt"));
            host->queueFilePath(file("nobody.txt"));
            host->queueFilePath(file("order.txt"));
            host->queueDialog(DLG_COUNTER_SHEET,
                               {step::SetText{ID_COUNTER_COLUMNS, "4"}, step::SetText{ID_COUNTER_ROWS, "1"},
                                step::SetText{ID_COUNTER_CELL_W, "38"}, step::SetText{ID_COUNTER_CELL_H, "32"},
                                step::SetText{ID_COUNTER_GAP_X, "2"}, step::Press{ID_COUNTER_UNITS_BY_TABLE}, note,
                                step::Press{ID_COUNTER_UNITS_BY_TABLE}, note, step::Press{ID_COUNTER_UNITS_BY_TABLE},
                                note, step::Press{ID_OK}});
          }},
          step::Menu{CMD_IMPORT_COUNTER_SHEET}, step::Call{[&](Dialog&) {
            EXPECT_EQ(editor->content.units[6].stepImage[0], 1);
            // HQ belongs to the third counter but gets image 2: counters without a unit take up no
            // image. The pixel check below confirms it with colour 62, which is 60 + 2, the third
            // counter's.
            EXPECT_EQ(editor->content.units[3].stepImage[0], 2);
            const Rect cell = ImageTable(editor->content.imageRows, editor->content.imageCols).rect(2);
            EXPECT_EQ(editor->sheet.pixel(cell.left + 5, cell.top + 5), webPalette216()[62]);
            EXPECT_EQ(host->messageBoxes().back().text, "2 counters cut into 2 images for the units the table names; 2 counters found no unit or image cell.");
            host->queueMessageAnswer(MessageAnswer::No);
          }}});
  // Too large, then naming no unit of the module: both leave the units in order.
  ASSERT_EQ(status.size(), 3u);
  EXPECT_EQ(status[0], "4 counters; units 1 to 4 get them.");
  EXPECT_EQ(status[1], "4 counters; units 1 to 4 get them.");
  EXPECT_EQ(status[2], "4 counters; order.txt names 2 of their units.");
  // Both refusals are looked for in the whole list, as later boxes have followed them.
  EXPECT_NE(std::find_if(host->messageBoxes().begin(), host->messageBoxes().end(),
                         [](const MessageBoxRecord& m) { return m.text == "The unit table names no unit of the module."; }),
            host->messageBoxes().end());
  EXPECT_NE(std::find_if(host->messageBoxes().begin(), host->messageBoxes().end(),
                         [](const MessageBoxRecord& m) { return m.text == "This file is larger than any unit table."; }),
            host->messageBoxes().end());
}

TEST_F(EditorRun, AFailedLoadGoesBackToTheStartDialog) {
  ASSERT_TRUE(replaceFile(file("broken.kzf"), std::vector<uint8_t>(10, 1)));
  host->queueDialog(DLG_START, {step::Press{ID_START_LOAD}});
  host->queueFilePath(file("broken.kzf"));
  // Scripts for the same dialog are used in the order they were queued, so this one serves the
  // second showing of the start dialog, after the load has failed.
  host->queueDialog(DLG_START, {step::Press{ID_START_NEW}});
  host->queueDialog(DLG_NEW_MODULE, {step::Press{ID_CANCEL}});
  runEditor(*editor, {});
  // The exact list also proves what did not open: the editor window never came up, and Cancel in
  // the new module dialog ended the run without a third start dialog.
  EXPECT_EQ(host->dialogsOpened(), (std::vector<int>{DLG_START, DLG_START, DLG_NEW_MODULE}));
}

}  // namespace
}  // namespace brx

namespace brx {
namespace {

TEST_F(EditorRun, NewModuleDialogDerivesAndRefuses) {
  // The dialogs follow one another as start, new module, editor window, and all three scripts are
  // queued before the run begins.
  host->queueDialog(DLG_START, {step::Press{ID_START_NEW}});
  host->queueDialog(DLG_NEW_MODULE,
                     {step::SetText{ID_NEW_COLUMNS, "5"}, step::Call{[](Dialog& d) {
                        // Raised to 20 columns: 18 image columns of 7 rows, 18 forcepools.
                        EXPECT_EQ(d.text(ID_NEW_IMAGES), "126");
                        EXPECT_EQ(d.text(ID_NEW_FORCEPOOLS), "18");
                      }},
                      step::SetText{ID_NEW_ROWS, "21"}, step::SetText{ID_NEW_IMAGES, "200"},
                      step::Focus{ID_NEW_UNITS}, step::Call{[](Dialog& d) {
                        // Leaving the field rounds the images up to whole rows of 18: 200 needs 12
                        // rows, which makes 216.
                        EXPECT_EQ(d.text(ID_NEW_IMAGES), "216");
                      }},
                      // More units than a module holds: the range message, the dialog stays.
                      step::SetText{ID_NEW_UNITS, "40000"}, step::Press{ID_OK},
                      step::Call{[](Dialog& d) { EXPECT_FALSE(d.isEnded()); }},
                      step::SetText{ID_NEW_UNITS, "40"}, step::Press{ID_OK}});
  host->queueDialog(DLG_EDITOR_WINDOW, {step::Call{[&](Dialog& d) {
                                           EXPECT_EQ(editor->content.columns, 20);
                                           // The 21 rows typed became 22, and the 5 columns typed
                                           // became 20: the module is built from the corrected
                                           // values.
                                           EXPECT_EQ(editor->content.rows, 22);
                                           EXPECT_EQ(editor->content.unitCount, 40);
                                           EXPECT_EQ(editor->content.imageRows, 12);
                                           EXPECT_EQ(editor->content.mapTop, 206);
                                           // Must be queued before the next line, because onMenu
                                           // asks about the unsaved module before it returns.
                                           host->queueMessageAnswer(MessageAnswer::No);
                                           d.onMenu(CMD_EDITOR_QUIT);
                                         }}});
  runEditor(*editor, {});
  // The first box of the run is the range message for 40000 units; the question at Quit comes
  // later.
  EXPECT_EQ(host->messageBoxes().front().text, "Please enter an integer between 0 and 32767.");
}

}  // namespace
}  // namespace brx

namespace brx {
namespace {

// A module whose sheet is far smaller than its map: every operation clips, nothing
// reaches outside the sheet.
TEST_F(EditorRun, ASheetSmallerThanTheMapIsEditedSafely) {
  ModuleContent m = newModuleContent({40, 40, 33, 126});
  // Three by two pixels, so the hexes clicked below lie almost wholly or wholly beyond the sheet.
  const EditableSheet tiny(3, 2, webPalette216(), 5);
  const Point overviewCorner{10, 10};
  // The mismatched pair is written to disk directly, then opened like an ordinary module through
  // the options below.
  ASSERT_EQ(saveModuleFiles(file("small.kzf"), m, tiny, {1, 2, 3}), 0);
  host->queueDialog(DLG_EDITOR_WINDOW,
                     {step::Resize{{700, 500}}, pressAt(hexOnWindow(1, 1)), releaseAt(hexOnWindow(1, 1)),
                      pressAt(magnifiedPixel(13, 13)), releaseAt(magnifiedPixel(13, 13)), step::Press{ID_FILL},
                      pressAt(magnifiedPixel(13, 13)), releaseAt(magnifiedPixel(13, 13)), step::Press{ID_BORDER},
                      step::Press{ID_SWAP_COLOURS}, step::Press{ID_MODE_HEX_COPY}, pressAt(hexOnWindow(10, 10)),
                      releaseAt(hexOnWindow(10, 10)),
                      step::Press{ID_UNDO_PAINT}, step::Menu{CMD_MAKE_OVERVIEW}, step::Key{{'Z', false, true}},
                      step::Key{{'Y', false, true}}, step::Key{{vk::RIGHT}}, step::Key{{vk::DOWN}},
                      pressAt(overviewCorner), releaseAt(overviewCorner), step::Call{[&](Dialog&) {
                        // Edits outside the sheet must be cut off and must not make it grow.
                        EXPECT_EQ(editor->sheet.width(), 3);
                        host->queueMessageAnswer(MessageAnswer::No);
                      }},
                      step::Menu{CMD_EDITOR_QUIT}});
  EditorOptions options;
  // With a module path given, the editor opens its window at once, so no script for the start
  // dialog is queued.
  options.modulePath = file("small.kzf");
  runEditor(*editor, options);
  EXPECT_EQ(host->pendingDialogScripts(), 0u);
}

}  // namespace
}  // namespace brx

namespace brx {
namespace {

TEST_F(EditorRun, AShiftDragOfHexCopiesIsOneStepOfTheHistory) {
  std::vector<uint8_t> row;
  // A strip over the full width of the sheet, 27 pixels tall like a hex box, so that a stray
  // change left or right of the stamped hexes shows too. Row 4 starts three pitches of 18, or 54
  // pixels, below row 1, so the pattern painted in hex (1, 1) does not touch it.
  auto rowPixels = [&] {
    const int top = hexBoxCorner(editor->content.mapTop, 1, 4).y;
    return editor->sheet.copyRect({0, top, editor->sheet.width(), top + 27}).image().pixels;
  };
  runNewModule({step::Resize{{700, 500}},
          // A pattern: paint the middle of hex (1, 1) black, then stamp it along row 4.
          pressAt(hexOnWindow(1, 1)), releaseAt(hexOnWindow(1, 1)), pressAt(magnifiedPixel(13, 13), MouseButton::Right),
          releaseAt(magnifiedPixel(13, 13), MouseButton::Right),
          step::Call{[&](Dialog&) { row = rowPixels(); }}, step::Press{ID_MODE_HEX_COPY},
          pressAt(hexOnWindow(3, 4)), dragTo(hexOnWindow(4, 4), true),
          dragTo(hexOnWindow(5, 4), true), releaseAt(hexOnWindow(5, 4)), step::Call{[&](Dialog&) {
            // Makes sure the drag changed the strip; otherwise the comparison after Ctrl+Z would
            // prove nothing.
            EXPECT_NE(rowPixels(), row);
            for (int c = 3; c <= 5; ++c) {
              const Point b = hexBoxCorner(editor->content.mapTop, c, 4);
              // The press stamps column 3 and the two drag steps stamp columns 4 and 5. A single
              // Ctrl+Z then has to clear all three, so the drag may not enter the history hex by
              // hex.
              EXPECT_EQ(editor->sheet.pixel(b.x + 13, b.y + 13), colours::black) << c;
            }
          }},
          step::Key{{'Z', false, true}}, step::Call{[&](Dialog&) { EXPECT_EQ(rowPixels(), row); }},
          answerNext(MessageAnswer::No)});
}

}  // namespace
}  // namespace brx

namespace brx {
namespace {

TEST_F(EditorRun, TheMenuReachesTheForcepoolCardAndUnitTableCommands) {
  runNewModule({step::Menu{CMD_EDIT_FORCEPOOLS}, step::Menu{CMD_EDIT_CARDS}, step::Menu{CMD_ADD_UNITS},
          step::Menu{CMD_SAVE_UNIT_TABLE}, step::Call{[&](Dialog&) {
            // Key scrolling must be on when the commands have finished, or the arrow keys would no
            // longer move the map.
            EXPECT_TRUE(editor->state.keyScroll);
            host->queueMessageAnswer(MessageAnswer::No);
          }}});
  const std::vector<int>& opened = host->dialogsOpened();
  // The numbers are dialog ids. They are searched for one by one, so neither their order nor other
  // dialogs in between matter.
  for (const int id : {147, 174, 169})
    EXPECT_NE(std::find(opened.begin(), opened.end(), id), opened.end()) << id;
  // Of the four commands, only saving the unit table asks for a file.
  EXPECT_EQ(host->fileDialogs().size(), 1u);
}

}  // namespace
}  // namespace brx
