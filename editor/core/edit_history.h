#pragma once

#include <cstddef>
#include <deque>
#include <vector>

#include "common/module_file.h"
#include "common/editable_sheet.h"

namespace brx {

// What one edit changed on the sheet: the indices of a rectangle before and after.
struct PixelChange {
  Rect area;
  EditableSheet before;
  EditableSheet after;
  bool unchanged() const { return before.image().pixels == after.image().pixels; }
};

// What one edit changed in the names: a map hex (its index in ModuleContent::hexes).
struct NameChange {
  size_t hex = 0;
  HexDefinition before;
  HexDefinition after;
};

// What one edit changed in a unit's definition (its number).
struct UnitChange {
  size_t unit = 0;
  UnitDefinition before;
  UnitDefinition after;
};

// One user operation: a stroke, a fill, a Hex Copy, a name typed, a scheme applied.
struct EditStep {
  std::vector<PixelChange> pixels;
  std::vector<NameChange> names;
  std::vector<UnitChange> units;
  bool empty() const { return pixels.empty() && names.empty() && units.empty(); }
  // Roughly what the step holds in memory.
  size_t bytes() const;
};

// Multi-level undo and redo over every edit of the sheet and the names. Each step holds
// only what it changed, so a scheme over 62,500 hexes costs its changed names, and a
// stroke its hex box. The oldest steps go beyond either limit; the last step always stays.
class EditHistory {
 public:
  static constexpr size_t STEP_LIMIT = 500;
  static constexpr size_t BYTE_LIMIT = size_t{256} << 20;
  explicit EditHistory(size_t byteLimit = BYTE_LIMIT) : byteLimit_(byteLimit) {}

  void record(EditStep step);
  // Typing into one name field of one hex is one step, however many keys it took.
  void recordTyping(NameChange change, int field);
  // A new operation on anything else ends a typing step.
  void endTyping() { typingField_ = 0; }

  bool canUndo() const { return !done_.empty(); }
  bool canRedo() const { return !undone_.empty(); }
  size_t undoSteps() const { return done_.size(); }
  // Puts back the state before the last step; returns it (for redrawing), or nullptr.
  const EditStep* undo(ModuleContent& content, EditableSheet& sheet);
  const EditStep* redo(ModuleContent& content, EditableSheet& sheet);
  void clear();

 private:
  std::deque<EditStep> done_;
  std::deque<EditStep> undone_;
  size_t byteLimit_;
  size_t doneBytes_ = 0;
  int typingField_ = 0;

  void trim();
};

}  // namespace brx
