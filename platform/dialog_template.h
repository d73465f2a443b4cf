#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/geometry.h"

namespace brx {

// The ids every dialog shares with the platform the programs were written for.
inline constexpr int ID_OK = 1;
inline constexpr int ID_CANCEL = 2;
inline constexpr int ID_YES = 6;
inline constexpr int ID_NO = 7;

enum class ControlKind {
  PushButton,
  DefaultButton,
  CheckBox,
  RadioButton,
  GroupBox,
  Label,
  Edit,
  MultiLineEdit,
  ListBox,
  DropDownList,
  UpDown,
  Picture,
};

// Style flags of a control.
enum : uint32_t {
  STYLE_READ_ONLY = 1u << 0,
  STYLE_NOTIFY = 1u << 1,    // push buttons report double-clicks, list boxes too
  STYLE_PASSWORD = 1u << 2,
  STYLE_TAB_STOP = 1u << 3,
  STYLE_GROUP = 1u << 4,     // starts a new group of radio buttons
  STYLE_HORIZONTAL = 1u << 5,  // up-down control lying on its side
  STYLE_ARROW_KEYS = 1u << 6,  // up-down control answers the arrow keys
  STYLE_NUMBER = 1u << 7,      // edit field takes digits only
  STYLE_VSCROLL = 1u << 8,
  STYLE_DISABLED = 1u << 9,
  STYLE_HIDDEN = 1u << 10,
};

struct ControlSpec {
  int id = 0;
  ControlKind kind = ControlKind::Label;
  std::string text;  // Windows-1252 bytes
  Rect rect;         // dialog units
  int textLimit = 0;  // 0 = no limit
  uint32_t style = 0;
  // Range of an up-down control or of a numeric edit field.
  int minValue = 0;
  int maxValue = 0;
  // A list box's tab stops, in dialog units from the line's left edge; none: the
  // backend's own.
  std::vector<int> tabStops = {};
};

// Dialog units to pixels. The programs' layouts were made with a font whose horizontal
// unit is 2 pixels and vertical unit 15/8 pixels; client-pixel positions in the behaviour
// (stack images at x 133, and so on) depend on exactly this conversion.
struct DialogUnits {
  int xNum = 2, xDen = 1;
  int yNum = 15, yDen = 8;
  int toPixelsX(int du) const { return du * xNum / xDen; }
  int toPixelsY(int du) const { return du * yNum / yDen; }
  Rect toPixels(const Rect& r) const {
    return {toPixelsX(r.left), toPixelsY(r.top), toPixelsX(r.right), toPixelsY(r.bottom)};
  }
};

struct DialogTemplate {
  int id = 0;
  std::string caption;  // Windows-1252 bytes
  Rect rect;            // dialog units; left/top is the position on screen
  std::vector<ControlSpec> controls;
  int menuId = 0;        // 0 = no menu
  bool resizable = false;
  bool hasClientSurface = false;  // the window draws its client area (main windows)
  DialogUnits units;

  const ControlSpec* control(int controlId) const {
    for (const auto& c : controls)
      if (c.id == controlId) return &c;
    return nullptr;
  }
  Rect pixelRect(const ControlSpec& c) const { return units.toPixels(c.rect); }
  Size pixelSize() const { return {units.toPixelsX(rect.width()), units.toPixelsY(rect.height())}; }
};

struct MenuItemSpec {
  int id = 0;  // 0 for a popup or a separator
  std::string text;
  bool grayed = false;
  bool checked = false;
  bool newColumn = false;
  bool separator = false;
  std::vector<MenuItemSpec> children;  // non-empty: a popup menu
};

struct MenuTemplate {
  int id = 0;
  std::vector<MenuItemSpec> items;

  const MenuItemSpec* find(int itemId) const;
};

}  // namespace brx
