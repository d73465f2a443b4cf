#pragma once

#include <string>
#include <vector>

#include "platform/dialog_template.h"

// Small builders for the dialog templates of both programs (positions in dialog units).
namespace brx::templates {

inline ControlSpec control(int id, ControlKind kind, std::string text, int x, int y, int width, int height,
                           uint32_t style = 0, int textLimit = 0) {
  ControlSpec c;
  c.id = id;
  c.kind = kind;
  c.text = std::move(text);
  c.rect = Rect::fromSize(x, y, width, height);
  c.style = style;
  c.textLimit = textLimit;
  return c;
}

inline ControlSpec okButton(int x, int y) {
  return control(ID_OK, ControlKind::DefaultButton, "OK", x, y, 50, 14, STYLE_TAB_STOP);
}

inline ControlSpec cancelButton(int x, int y) {
  return control(ID_CANCEL, ControlKind::PushButton, "Cancel", x, y, 50, 14, STYLE_TAB_STOP);
}

// Dialogs at (0, 0) open centred over their owner.
inline DialogTemplate dialog(int id, std::string caption, int width, int height) {
  DialogTemplate t;
  t.id = id;
  t.caption = std::move(caption);
  t.rect = Rect::fromSize(0, 0, width, height);
  return t;
}

// A menu command, and a popup menu holding `children`.
inline MenuItemSpec item(int id, std::string text, bool grayed = false) {
  MenuItemSpec m;
  m.id = id;
  m.text = std::move(text);
  m.grayed = grayed;
  return m;
}

inline MenuItemSpec popup(std::string text, std::vector<MenuItemSpec> children) {
  MenuItemSpec m;
  m.text = std::move(text);
  m.children = std::move(children);
  return m;
}

}  // namespace brx::templates
