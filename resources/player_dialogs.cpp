/*
 * Builds the control lists of four small dialogs and paints the picture for one of them. Each
 * template function starts from dialog(), fills in the controls and returns the result by value,
 * so callers own what they get and nothing is kept between calls. Positions are written out by
 * hand, so a control that grows or moves does not push its neighbours: whatever stands below or
 * beside it has to be moved too. The painting function is separate from the templates and takes
 * its rectangle from the caller.
 */
#include "resources/player_dialogs.h"

#include "resources/template_builder.h"
#include <array>
#include <string>

#include "platform/surface.h"

namespace brx {

namespace {

using templates::cancelButton;
using templates::control;
using templates::dialog;
using templates::okButton;

// Static texts and frames that nobody addresses still get ids of their own, so that no two
// controls of a dialog share a state.
constexpr int ID_PREFS_SPEED_LABEL = 1161;
constexpr int ID_PREFS_DELAY_LABEL = 1162;
constexpr int ID_PREFS_REPLAY_GROUP = 1163;
constexpr int ID_PREFS_DICE_GROUP = 1164;
constexpr int ID_PREFS_FACING_GROUP = 1165;


// Three characters are just enough for 255, the highest maxValue used here. textLimit is about
// length, not value: 999 has three digits too, so the range has to come from minValue and
// maxValue.
ControlSpec numberField(int id, int x, int y, int minValue, int maxValue) {
  ControlSpec c = control(id, ControlKind::Edit, "", x, y, 30, 12, STYLE_NUMBER | STYLE_TAB_STOP);
  c.textLimit = 3;
  c.minValue = minValue;
  c.maxValue = maxValue;
  return c;
}

// The range is given apart from that of the number field beside it, so change both calls together.
// At x = 114 it touches the right edge of a field that starts at 84 and is 30 wide.
ControlSpec spin(int id, int x, int y, int minValue, int maxValue) {
  ControlSpec c = control(id, ControlKind::UpDown, "", x, y, 10, 12);
  c.minValue = minValue;
  c.maxValue = maxValue;
  return c;
}

ControlSpec checkBox(int id, const char* text, int x, int y) {
  return control(id, ControlKind::CheckBox, text, x, y, 170, 10, STYLE_TAB_STOP);
}



}  // namespace

DialogTemplate preferencesTemplate() {
  // The three groups span y 3 to 59, 62 to 110 and 113 to 138, with the note and the buttons below
  // them. A fourth check box under the die rolls, one more step of 11 down at 107, would end at
  // 117 and stick out of its frame.
  DialogTemplate t = dialog(DLG_PREFERENCES, "Preferences", 200, 177);
  t.controls = {
      control(ID_PREFS_REPLAY_GROUP, ControlKind::GroupBox, "Replay", 6, 3, 188, 56),
      control(ID_PREFS_SPEED_LABEL, ControlKind::Label, "Replay speed", 14, 18, 66, 8),
      numberField(ID_PREFS_REPLAY_SPEED, 84, 16, 1, 255),
      spin(ID_PREFS_REPLAY_SPEED_SPIN, 114, 16, 1, 255),
      control(ID_PREFS_DELAY_LABEL, ControlKind::Label, "Replay delay", 14, 32, 66, 8),
      numberField(ID_PREFS_REPLAY_DELAY, 84, 30, 0, 255),
      spin(ID_PREFS_REPLAY_DELAY_SPIN, 114, 30, 0, 255),
      checkBox(ID_PREFS_AUTO_REPLAY, "Auto-Replay", 14, 45),
      control(ID_PREFS_DICE_GROUP, ControlKind::GroupBox, "Die rolls", 6, 62, 188, 48),
      checkBox(ID_PREFS_NO_DIE_ROLLS, "No die rolls", 14, 74),
      checkBox(ID_PREFS_COMMENT_BEFORE_ROLLS, "Comment before die rolls", 14, 85),
      checkBox(ID_PREFS_DEFINE_DIE_BEFORE_ROLL, "Define die before each roll", 14, 96),
      control(ID_PREFS_FACING_GROUP, ControlKind::GroupBox, "Facing", 6, 113, 188, 25),
      checkBox(ID_PREFS_FACING_LINES, "Show direction line in facing", 14, 125),
      control(ID_PREFS_NOTE, ControlKind::Label, "Preferences will be saved when you press OK", 12, 142, 180, 8),
      okButton(44, 157),
      control(ID_CANCEL, ControlKind::PushButton, "Cancel", 106, 157, 50, 14, STYLE_TAB_STOP),
  };
  return t;
}

DialogTemplate informationTemplate() {
  DialogTemplate t = dialog(DLG_INFORMATION, "Information", 240, 134);
  t.controls = {
      control(ID_INFO_TEXT, ControlKind::MultiLineEdit, "", 6, 6, 228, 100, STYLE_READ_ONLY | STYLE_VSCROLL),
      control(ID_INFO_DONT_SHOW, ControlKind::CheckBox, "Don't show this prompt again", 6, 114, 160, 10,
              STYLE_TAB_STOP),
      okButton(184, 112),
  };
  return t;
}

DialogTemplate moduleInformationTemplate() {
  DialogTemplate t = dialog(DLG_MODULE_INFO, "About This Module", 240, 158);
  // The notice ends at y = 136, three units above the OK button, so a longer notice needs a taller
  // label, a lower button and a higher dialog.
  t.controls = {
      control(ID_MODULE_INFO_TEXT, ControlKind::MultiLineEdit, "", 6, 6, 228, 92,
              STYLE_READ_ONLY | STYLE_VSCROLL | STYLE_TAB_STOP),
      control(ID_MODULE_INFO_NOTICE, ControlKind::Label, MODULE_INFO_NOTICE_TEXT, 6, 104, 228, 32),
      okButton(95, 139),
  };
  return t;
}

DialogTemplate aboutTemplate() {
  DialogTemplate t = dialog(DLG_ABOUT, "About BRX", 184, 66);
  t.hasClientSurface = true;
  t.controls = {
      control(ID_ABOUT_PICTURE, ControlKind::Picture, "", 8, 8, 42, 43),
      control(ID_ABOUT_VERSION, ControlKind::Edit, ABOUT_VERSION_TEXT, 58, 10, 118, 12, STYLE_READ_ONLY),
      control(ID_ABOUT_SUBTITLE, ControlKind::Edit, "Hex-map wargames by e-mail", 58, 26, 118, 12,
              STYLE_READ_ONLY),
      okButton(126, 46),
  };
  return t;
}

void drawAboutPicture(Surface& surface, const Rect& area) {
  constexpr Colour paper = Colour::rgb(250, 244, 222);
  constexpr Colour grid = Colour::rgb(60, 52, 40);
  constexpr std::array<Colour, 7> terrain = {
      Colour::rgb(150, 196, 110), Colour::rgb(120, 170, 90), Colour::rgb(96, 150, 210),  Colour::rgb(186, 160, 110),
      Colour::rgb(150, 196, 110), Colour::rgb(70, 128, 70),  Colour::rgb(150, 196, 110),
  };
  surface.fillRect(area, paper);
  // Right and bottom are exclusive, so bottom - 1 to bottom is the last row inside the area. The
  // frame has the grid colour because it must also stop the flood fill in hexes that the area's
  // edge cuts.
  surface.fillRect({area.left, area.top, area.right, area.top + 1}, grid);
  surface.fillRect({area.left, area.bottom - 1, area.right, area.bottom}, grid);
  surface.fillRect({area.left, area.top, area.left + 1, area.bottom}, grid);
  surface.fillRect({area.right - 1, area.top, area.right, area.bottom}, grid);

  // Seven flat-topped hexes: a middle column of three and two columns of two beside it.
  const int cx = area.left + area.width() / 2;
  const int cy = area.top + area.height() / 2;
  constexpr int radius = 15;
  constexpr int half = 13;  // half the height
  constexpr int step = 23;  // from one column to the next
  // The order matters: terrain[i] colours centres[i], so entry 3 of both is the middle hex.
  const std::array<Point, 7> centres = {{{cx, cy - 2 * half},
                                         {cx - step, cy - half},
                                         {cx + step, cy - half},
                                         {cx, cy},
                                         {cx - step, cy + half},
                                         {cx + step, cy + half},
                                         {cx, cy + 2 * half}}};
  const Pen outline{grid, 1};
  for (const Point c : centres) {
    // radius / 2 is 7 in whole numbers, so the sides of neighbours run next to each other: the
    // middle hex has its right corner at cx + 15, the upper right hex its lower left corner at cx
    // + 16. The seventh point repeats the first to close the outline.
    const std::array<Point, 7> corners = {{{c.x - radius, c.y},
                                           {c.x - radius / 2, c.y - half},
                                           {c.x + radius / 2, c.y - half},
                                           {c.x + radius, c.y},
                                           {c.x + radius / 2, c.y + half},
                                           {c.x - radius / 2, c.y + half},
                                           {c.x - radius, c.y}}};
    surface.drawPolyline(corners, outline);
  }
  for (size_t i = 0; i < centres.size(); ++i) {
    const Point c = centres[i];
    // The fill spreads from the centre until it meets the grid colour, so the outlines have to be
    // drawn before it. In a small area a centre can fall outside; that hex is left unfilled.
    if (area.contains(c)) surface.floodFillBorder(c, grid, terrain[i]);
  }

  // A counter on the middle hex: a blue infantry unit with its shadow.
  const Rect counter = Rect::fromSize(cx - 9, cy - 8, 19, 16);
  // The counter has to come after the fills, since the one that starts at the middle hex's centre
  // would run over it. The shadow goes first, two pixels right and down, and the counter then
  // covers all but its edge.
  surface.fillRect(counter.translated(2, 2), Colour::rgb(40, 36, 28));
  surface.fillRect(counter, Colour::rgb(70, 110, 190));
  const Rect symbol{counter.left + 4, counter.top + 3, counter.right - 4, counter.bottom - 5};
  const Pen white{colours::white, 1};
  const std::array<Point, 5> box = {{{symbol.left, symbol.top},
                                     {symbol.right, symbol.top},
                                     {symbol.right, symbol.bottom},
                                     {symbol.left, symbol.bottom},
                                     {symbol.left, symbol.top}}};
  surface.drawPolyline(box, white);
  surface.drawLine({symbol.left, symbol.top}, {symbol.right + 1, symbol.bottom + 1}, white);
  surface.drawLine({symbol.left, symbol.bottom}, {symbol.right + 1, symbol.top - 1}, white);
  surface.fillRect({counter.left + 6, counter.bottom - 3, counter.right - 6, counter.bottom - 2}, colours::white);
}

}  // namespace brx
