/*
 * Translates Qt key events into the vk codes of the programs' key tables. Keys of the number block
 * are tried first, as they have codes of their own; whatever is left goes through ranges and then
 * a table for the main keyboard.
 */
#include "platform/qt/qt_keys.h"

#include <QKeyEvent>

namespace brx {

namespace {

// The code of a number block key, or -1 to let the main table decide: 7 gives NUMPAD0 + 7.
int keypadKey(int qtKey) {
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return vk::NUMPAD0 + (qtKey - Qt::Key_0);
  switch (qtKey) {
    case Qt::Key_Plus: return vk::ADD;
    case Qt::Key_Minus: return vk::SUBTRACT;
    case Qt::Key_Enter: return vk::RETURN;
    default: return -1;  // not a key of the number block itself
  }
}

}  // namespace

int vkFromQtKey(int qtKey, Qt::KeyboardModifiers modifiers) {
  if (modifiers & Qt::KeypadModifier) {
    // With Num Lock off the block's 7 arrives as Key_Home, finds no code here and becomes HOME
    // below.
    if (const int k = keypadKey(qtKey); k >= 0) return k;
  }
  if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return 'A' + (qtKey - Qt::Key_A);
  if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return '0' + (qtKey - Qt::Key_0);
  if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F12) return vk::F1 + (qtKey - Qt::Key_F1);
  switch (qtKey) {
    case Qt::Key_Backspace: return vk::BACK;
    // Qt reports Shift+Tab as Backtab; the shift itself is still told by the modifiers.
    case Qt::Key_Tab:
    case Qt::Key_Backtab: return vk::TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return vk::RETURN;
    case Qt::Key_Shift: return vk::SHIFT;
    case Qt::Key_Control: return vk::CONTROL;
    case Qt::Key_Escape: return vk::ESCAPE;
    case Qt::Key_Space: return vk::SPACE;
    case Qt::Key_PageUp: return vk::PRIOR;
    case Qt::Key_PageDown: return vk::NEXT;
    case Qt::Key_End: return vk::END;
    case Qt::Key_Home: return vk::HOME;
    case Qt::Key_Left: return vk::LEFT;
    case Qt::Key_Up: return vk::UP;
    case Qt::Key_Right: return vk::RIGHT;
    case Qt::Key_Down: return vk::DOWN;
    case Qt::Key_Delete: return vk::DELETE_KEY;
    // The block's plus was already returned as ADD, so this is the main keyboard's key.
    case Qt::Key_Equal:
    case Qt::Key_Plus: return vk::OEM_PLUS;
    case Qt::Key_Comma:
    case Qt::Key_Less: return vk::OEM_COMMA;
    case Qt::Key_Minus:
    case Qt::Key_Underscore: return vk::OEM_MINUS;
    case Qt::Key_Period:
    case Qt::Key_Greater: return vk::OEM_PERIOD;
    case Qt::Key_Slash:
    case Qt::Key_Question: return vk::OEM_2;
    // Shifted digits of the main keyboard.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
  }
}

KeyEvent keyEventFromQt(const QKeyEvent& event) {
  const Qt::KeyboardModifiers mods = event.modifiers();
  // Alt combinations belong to the menu bar and were never plain key-downs.
  if (mods & Qt::AltModifier) return {};
  // Shift+1 arrives as '!' and leaves as key '1' with shift set, so handlers must look at the
  // shift flag to tell the two apart.
  return {vkFromQtKey(event.key(), mods), (mods & Qt::ShiftModifier) != 0, (mods & Qt::ControlModifier) != 0};
}

}  // namespace brx
