#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <variant>
#include <vector>

#include "platform/geometry.h"
#include "platform/keys.h"

namespace brx {

class Dialog;

// What a scripted user does in an open dialog, one step at a time. Texts are Windows-1252
// bytes, as the dialog holds them. Every step acts as the user would: a control must exist,
// be enabled and visible, and clicking or typing moves the focus to it first.
namespace step {

struct SetText {  // type into an edit field (replaces its text)
  int id = 0;
  std::string text;
};
struct SetChecked {  // click a check box if it is not already in that state
  int id = 0;
  bool on = true;
};
struct CheckRadio {
  int id = 0;
};
struct SelectIndex {  // list box or drop-down list
  int id = 0;
  int index = -1;
};
struct SelectItem {  // the first entry with exactly this text
  int id = 0;
  std::string text;
};
struct Spin {  // one click on an up-down control; delta -1 or +1
  int id = 0;
  int delta = 0;
};
struct Press {  // click a button; ID_OK and ID_CANCEL work without a control of that id
  int id = 0;
};
struct DoubleClick {  // buttons get their first click, then the double-click
  int id = 0;
};
struct Focus {
  int id = 0;
};
struct Escape {};  // the Esc key
struct Close {};   // the close box
struct Mouse {     // client pixels of a main window, as shown (see ClientZoom)
  MouseEvent event;
};
struct Key {  // the window's onKeyDown first; unconsumed Enter, Esc and Space as a dialog does
  KeyEvent event;
};
struct Menu {  // a grayed item cannot be picked
  int id = 0;
};
struct Resize {  // client size; held to the window's minimum size
  Size client;
};
struct Paint {};
struct Advance {  // the user waits; timers fire
  uint64_t ms = 0;
};
struct Call {  // for checks and snapshots in the middle of a run
  std::function<void(Dialog&)> fn;
};

}  // namespace step

using DialogStep =
    std::variant<step::SetText, step::SetChecked, step::CheckRadio, step::SelectIndex, step::SelectItem,
                 step::Spin, step::Press, step::DoubleClick, step::Focus, step::Escape, step::Close,
                 step::Mouse, step::Key, step::Menu, step::Resize, step::Paint, step::Advance, step::Call>;

// "When dialog <templateId> opens, do these steps."
struct DialogScript {
  int templateId = 0;
  std::vector<DialogStep> steps;
};

}  // namespace brx
