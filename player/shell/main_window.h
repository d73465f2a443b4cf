#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "platform/dialog.h"
#include "player/combat/combat_mode.h"
#include "player/map/map_view.h"
#include "player/map/movement.h"
#include "player/core/game_window.h"
#include "player/map/unit_commands.h"
#include "player/replay/replay_command.h"
#include "player/shell/command_table.h"
#include "player/shell/turn_start.h"

namespace brx {

struct Player;

// The window's own background, under the panel and wherever the map does not reach. The
// map view fills its area after a resize from a patch of it.
inline constexpr Colour MAIN_WINDOW_PANEL_COLOUR = Colour::rgb(239, 239, 239);

// The player's only top-level window (dialog 102, menu 129): the left panel, the mode
// buttons, the map view. It routes every menu command, button, mouse event and key through
// the command table (command_table.h) to the subsystem that owns it.
class MainWindow : public Dialog, public GameWindow {
 public:
  explicit MainWindow(Player& player);
  ~MainWindow() override;
  Player& player() { return player_; }
  MapView& map() { return map_; }
  Movement& movement() { return movement_; }
  UnitCommands& unitCommands() { return unitCommands_; }
  CombatControls& combat() { return combat_; }
  ReplayCommand& replay() { return replay_; }

  // Single-key commands are on from the opening, off while the forcepool list has the
  // focus and while another modal dialog of the program runs.
  bool singleKeysOn() const;
  // The closing steps of Quit and the close box: asks before a recorded move is lost.
  // Returns true when the window ends.
  bool requestClose();

  // Smallest client area: the classic window frame (4-pixel sizing borders, an 18 + 1
  // pixel caption, a 19-pixel menu bar) around it makes the 640 x 455 window the layout
  // was drawn for.
  static constexpr Size MINIMUM_CLIENT = {632, 409};

  void onInit() override;
  void onShown() override;
  void onCommand(int id, ControlEvent event, int value) override;
  void onMenu(int id) override;
  bool onKeyDown(const KeyEvent& key) override;
  void onMouse(const MouseEvent& mouse) override;
  void onSize(Size) override;
  void onPaint() override;
  void onClose() override;
  Size minimumSize() const override { return MINIMUM_CLIENT; }

  // GameWindow
  Dialog& dialog() override { return *this; }
  void showCaption(std::string caption) override { setCaption(turn_.windowCaption(std::move(caption))); }
  void listStack(int head) override { movement_.showStack(head); }
  void redrawMap() override;
  void mapNoLongerPainted() override { map_.clearPainted(); }
  void commandStatesChanged() override { router_.refreshMenuStates(); }

  // The map view shown at 1 x, 2 x or 3 x (Zoom Map, Unzoom Map, Ctrl++ and Ctrl+-); every
  // rule of the window still works on the unzoomed picture.
  void setMapZoom(int factor);

  TurnStart& turnStart() { return turn_; }

  // A saved game to load when the window opens (the opening prompt 4 is not shown then).
  void setSavedGameToOpen(std::string path) { savedGamePath_ = std::move(path); }

 private:
  // A key of the key table turned into its menu command: delivered even while the item is
  // grayed, since the router checks the command's conditions.
  void deliverCommand(int id);
  void setValueMenuTexts();
  void setZoomMenuStates();
  // Drag to move: a press on a stack and a move onto another hex lift its visible units as
  // a double-click would; the release puts them down as a click and a double-click there
  // would, so the records are the same.
  void watchDrag(const MouseEvent& press);
  void dragMove(const MouseEvent& move);
  void dragRelease(const MouseEvent& release);
  void showHelp();
  // Loads and saves tell the turn question and the recent games what happened.
  void loading(const std::function<void()>& load);
  void saving(const std::function<void()>& save);
  // After a load, a save, a reset or the turn question: the recent games and the caption.
  void turnChanged();
  void setRecentGameItems();
  void openRecentGame(int index);

  Player& player_;
  MapView map_;
  Movement movement_;
  UnitCommands unitCommands_;
  CombatControls combat_;
  ReplayCommand replay_;
  CommandRouter router_;
  TurnStart turn_;
  std::string savedGamePath_;
  std::optional<Point> dragFrom_;  // where the left button went down on a stack
  Cell dragCell_;
  bool dragging_ = false;  // the dragged units are carried
};

}  // namespace brx
