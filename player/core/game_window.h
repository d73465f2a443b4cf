#pragma once

#include <string>

namespace brx {

class Dialog;

// What the rooms below the main window may ask of it. The main window implements it and
// registers itself in Player::window for its life; nothing below the shell includes the
// window itself.
class GameWindow {
 public:
  virtual ~GameWindow() = default;

  // The window as the owner of modal dialogs.
  virtual Dialog& dialog() = 0;
  // The window's caption.
  virtual void showCaption(std::string caption) = 0;
  // The left panel lists the stack that starts at unit `head` (0: none).
  virtual void listStack(int head) = 0;
  // The map is erased and drawn afresh.
  virtual void redrawMap() = 0;
  // Something covered the map (a message box): it no longer counts as painted.
  virtual void mapNoLongerPainted() = 0;
  // Lifting, putting down or combat mode changed what may run: the menu grays again what
  // the command table refuses now.
  virtual void commandStatesChanged() = 0;
};

}  // namespace brx
