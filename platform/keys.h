#pragma once

namespace brx {

// Virtual key codes as the programs' key tables are written: letters 'A'..'Z' and digits
// '0'..'9' are their upper-case characters, the rest are these constants.
// These values are part of the script format of `brx play`; keep them stable.
namespace vk {
inline constexpr int BACK = 0x08;
inline constexpr int TAB = 0x09;
inline constexpr int RETURN = 0x0D;
inline constexpr int SHIFT = 0x10;
inline constexpr int CONTROL = 0x11;
inline constexpr int ESCAPE = 0x1B;
inline constexpr int SPACE = 0x20;
inline constexpr int PRIOR = 0x21;
inline constexpr int NEXT = 0x22;
inline constexpr int END = 0x23;
inline constexpr int HOME = 0x24;
inline constexpr int LEFT = 0x25;
inline constexpr int UP = 0x26;
inline constexpr int RIGHT = 0x27;
inline constexpr int DOWN = 0x28;
inline constexpr int DELETE_KEY = 0x2E;
inline constexpr int NUMPAD0 = 0x60;
inline constexpr int ADD = 0x6B;       // numeric-pad plus
inline constexpr int SUBTRACT = 0x6D;  // numeric-pad minus
inline constexpr int F1 = 0x70;        // F2 = F1 + 1 ... F12 = F1 + 11
inline constexpr int OEM_PLUS = 0xBB;  // the key that carries = and +
inline constexpr int OEM_COMMA = 0xBC;
inline constexpr int OEM_MINUS = 0xBD;
inline constexpr int OEM_PERIOD = 0xBE;
inline constexpr int OEM_2 = 0xBF;  // / and ?
}  // namespace vk

struct KeyEvent {
  int key = 0;  // a vk code
  bool shift = false;
  bool ctrl = false;
};

enum class MouseButton { None, Left, Right };

struct MouseEvent {
  enum class Kind { Move, Down, Up, DoubleClick };
  Kind kind = Kind::Move;
  MouseButton button = MouseButton::None;
  int x = 0;
  int y = 0;
  bool shift = false;
  bool ctrl = false;
  bool leftHeld = false;
  bool rightHeld = false;
};

}  // namespace brx
