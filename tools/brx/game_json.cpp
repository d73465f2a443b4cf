/*
 * Writes a running game as one JSON object: the units, the occupied cells, the game state and, if
 * a window is given, what that window shows. The writer streams, so the order of calls is the
 * order of members in the output, and a key must be followed at once by its value or container.
 * The helpers write into an object or array that is already open, and writeGameJson ties them
 * together. It closes its own object but does not finish the writer, which is left to the caller.
 */
#include "tools/brx/game_json.h"

#include "platform/dialog.h"
#include "platform/text_encoding.h"
#include "player/core/player.h"
#include "tools/brx/module_command.h"

namespace brx::tool {

namespace {

// The whole record stays on one line, since arrays opened inside an inline object are inline too.
// The caller passes the number because it is the unit's position in the module, not a field read
// from the record here.
void writeUnit(JsonWriter& json, int number, const UnitRecord& u) {
  json.beginObject(JsonWriter::Layout::Inline);
  json.member("number", number);
  json.member("name", fieldText(u.name, UNIT_NAME_LENGTH));
  json.member("altName", fieldText(u.altName, UNIT_NAME_LENGTH));
  json.key("stepImage");
  json.beginArray();
  for (uint16_t image : u.stepImage) json.value(image);
  json.endArray();
  json.key("stepValue");
  json.beginArray();
  // One inner array for each first index of stepValue, so stepValue[4][0] is the first entry of
  // the fifth inner array.
  for (const auto& steps : u.stepValue) {
    json.beginArray();
    for (uint8_t v : steps) json.value(v);
    json.endArray();
  }
  json.endArray();
  json.member("spare", u.spare);
  json.member("step", u.step);
  json.member("facing", u.facing);
  json.member("visibility", u.visibility);
  json.member("flags", u.flags);
  // Written as its integer value, as phase and combatStyle are in the state, so a reader compares
  // numbers and not names.
  json.member("declaration", static_cast<int>(u.declaration));
  json.member("combatLink", u.combatLink);
  json.member("posCol", u.posCol);
  json.member("posRow", u.posRow);
  json.member("startCol", u.startCol);
  json.member("startRow", u.startRow);
  json.member("startStep", u.startStep);
  json.member("startFacing", u.startFacing);
  json.member("next", u.next);
  json.member("startNext", u.startNext);
  json.member("pickupNext", u.pickupNext);
  json.endObject();
}

void writeCells(JsonWriter& json, const Module& m) {
  json.key("cells");
  json.beginArray();
  for (int r = 1; r <= m.rows + 1; ++r) {
    // The row after the map's last is the holding row, and it starts at column 0 where map rows
    // start at 1. With 4 columns and 4 rows the loops visit 16 map cells and then 5 cells in row
    // 5.
    for (int c = (r == m.rows + 1 ? 0 : 1); c <= m.columns; ++c) {
      const HexRecord& cell = m.cell(c, r);
      // A stackHead of 0 means an empty cell. A reader must take a cell missing from the list as
      // empty.
      if (cell.stackHead == 0) continue;
      json.beginObject(JsonWriter::Layout::Inline);
      json.member("col", c);
      json.member("row", r);
      json.member("stackHead", cell.stackHead);
      json.endObject();
    }
  }
  json.endArray();
}

// The keys repeat the field names, so renaming a field here also changes what scripts have to look
// for.
void writeState(JsonWriter& json, const GameState& s) {
  json.key("GameState");
  json.beginObject();
  json.member("viewer", s.viewer);
  json.member("phase", static_cast<int>(s.phase));
  json.member("combatStyle", static_cast<int>(s.combatStyle));
  json.member("carriedHead", s.carriedHead);
  json.member("pickupCol", s.pickupCol);
  json.member("pickupRow", s.pickupRow);
  json.member("cursorCol", s.cursorCol);
  json.member("cursorRow", s.cursorRow);
  json.member("mouseCol", s.mouseCol);
  json.member("mouseRow", s.mouseRow);
  json.member("selCol", s.selCol);
  json.member("selRow", s.selRow);
  json.member("listedStackHead", s.listedStackHead);
  json.member("shownStackHead", s.shownStackHead);
  json.key("StackSlots");
  json.beginArray(JsonWriter::Layout::Inline);
  for (uint16_t slot : s.StackSlots) json.value(slot);
  json.endArray();
  json.member("stackScroll", s.stackScroll);
  json.member("scrollCol", s.scrollCol);
  json.member("scrollRow", s.scrollRow);
  json.member("visibleCols", s.visibleCols);
  json.member("visibleRows", s.visibleRows);
  json.member("selectedForcepool", s.selectedForcepool);
  json.member("useAltUnitNames", s.useAltUnitNames);
  json.member("useAltHexNames", s.useAltHexNames);
  json.member("showTerrain", s.showTerrain);
  json.member("showResolvingOnly", s.showResolvingOnly);
  json.member("keyboardShortcutsOn", s.keyboardShortcutsOn);
  json.member("replayRunning", s.replayRunning);
  json.member("savedFlag", s.savedFlag);
  json.member("flippedUp", s.flippedUp);
  json.member("flippedDown", s.flippedDown);
  json.member("carriedImageX", s.carriedImageX);
  json.member("carriedImageY", s.carriedImageY);
  json.member("nameLabelFrozen", s.nameLabelFrozen);
  json.member("facingColourIndex", s.facingColourIndex);
  json.member("facingLines", s.facingLines);
  json.member("helpContext", s.helpContext);
  // The folders go in without the Windows-1252 conversion used for window texts; the writer
  // replaces bytes that are not UTF-8 with U+FFFD.
  json.member("programFolder", s.programFolder);
  json.member("savedGamesFolder", s.savedGamesFolder);
  json.endObject();
}

// Walks the menu tree depth first and writes into the one array the caller opened, so submenus
// come out flat, each parent before its children.
void writeMenuItems(JsonWriter& json, const Dialog& window, const std::vector<MenuItemSpec>& items) {
  for (const MenuItemSpec& entry : items) {
    // Entries with id 0, or with an id the window does not have, get no record of their own, but
    // their children are still visited below.
    if (entry.id != 0 && window.hasMenuItem(entry.id)) {
      const MenuItemState& item = window.menuItem(entry.id);
      json.beginObject(JsonWriter::Layout::Inline);
      json.member("id", entry.id);
      json.member("text", cp1252ToUtf8(item.text));
      json.member("checked", item.checked);
      json.member("grayed", item.grayed);
      json.endObject();
    }
    writeMenuItems(json, window, entry.children);
  }
}

// What the window shows: its caption, every control and every menu item, so that a script
// can check labels, totals and menus.
void writeWindow(JsonWriter& json, const Dialog& window) {
  json.beginObject();
  json.member("id", window.templateId());
  json.member("caption", cp1252ToUtf8(window.caption()));
  json.key("controls");
  json.beginArray();
  // The template gives the order and the ids; the window gives the current state, looked up by id.
  for (const ControlSpec& control : window.dialogTemplate().controls) {
    const ControlState& c = window.control(control.id);
    json.beginObject(JsonWriter::Layout::Inline);
    json.member("id", control.id);
    json.member("text", cp1252ToUtf8(c.text));
    json.member("enabled", c.enabled);
    json.member("visible", c.visible);
    json.member("checked", c.checked);
    // A control with no items has neither key, so a reader must not expect "items" on an empty
    // list.
    if (!c.items.empty()) {
      json.key("items");
      json.beginArray();
      for (const std::string& item : c.items) json.value(cp1252ToUtf8(item));
      json.endArray();
      json.member("selection", c.selection);
    }
    if (control.kind == ControlKind::UpDown) json.member("value", c.value);
    json.endObject();
  }
  json.endArray();
  json.key("menu");
  json.beginArray();
  // Without a menu the array is still written, empty, so "menu" is present for any window.
  if (const MenuTemplate* menu = window.menuTemplate()) writeMenuItems(json, window, menu->items);
  json.endArray();
  json.endObject();
}

}  // namespace

void writeGameJson(JsonWriter& json, const Player& player, const Dialog* window) {
  const Module& m = player.module;
  json.beginObject();
  json.member("moduleTitle", m.moduleTitle);
  json.member("unitCount", m.unitCount);
  json.key("units");
  json.beginArray();
  // Units are numbered from 1; a count of 0 gives an empty array.
  for (int n = 1; n <= m.unitCount; ++n) writeUnit(json, n, m.unit(n));
  json.endArray();
  writeCells(json, m);
  writeState(json, player.state);
  // Without a window the key is left out altogether rather than written as null.
  if (window != nullptr) {
    json.key("window");
    writeWindow(json, *window);
  }
  json.endObject();
}

}  // namespace brx::tool
