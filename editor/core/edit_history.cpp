/*
 * Keeps undo and redo as two stacks of steps, each step holding the state before and after an
 * edit. A new step goes onto done_ and empties undone_; undo and redo move the last step across
 * and write its before or after values into the module and sheet. doneBytes_ follows the size of
 * done_ alone, and typingField_ marks an open run of typing that later keystrokes may join.
 */
#include "editor/core/edit_history.h"

#include <algorithm>
#include <utility>

namespace brx {

namespace {

void applyNames(ModuleContent& content, const std::vector<NameChange>& names, bool after) {
  for (const NameChange& n : names) {
    // A step may name a hex the content does not have; it is skipped instead of written past the
    // end.
    if (n.hex >= content.hexes.size()) continue;
    content.hexes[n.hex] = after ? n.after : n.before;
  }
}

void applyUnits(ModuleContent& content, const std::vector<UnitChange>& units, bool after) {
  for (const UnitChange& u : units) {
    if (u.unit >= content.units.size()) continue;
    content.units[u.unit] = after ? u.after : u.before;
  }
}

// A step over the whole sheet may have changed its palette: the sheet becomes that block,
// palette and all. Any other block is put back by its indices.
void putBack(EditableSheet& sheet, const PixelChange& p, bool after) {
  const EditableSheet& block = after ? p.after : p.before;
  if (p.area == sheet.bounds() && block.palette() != sheet.palette())
    sheet = block;
  else
    sheet.paste(block, {p.area.left, p.area.top});
}

}  // namespace

size_t EditStep::bytes() const {
  // Counts names, not their text lengths, so merging a keystroke into a step leaves its size and
  // doneBytes_ unchanged.
  size_t n = sizeof(EditStep) + names.size() * sizeof(NameChange) + units.size() * sizeof(UnitChange);
  for (const PixelChange& p : pixels)
    n += sizeof(PixelChange) + p.before.image().pixels.size() + p.after.image().pixels.size();
  return n;
}

void EditHistory::trim() {
  // Drops the oldest steps first but keeps the newest even when it alone exceeds the byte limit,
  // so the last edit can be undone.
  while (done_.size() > 1 && (done_.size() > STEP_LIMIT || doneBytes_ > byteLimit_)) {
    // The min keeps the unsigned total from wrapping below zero.
    doneBytes_ -= std::min(doneBytes_, done_.front().bytes());
    done_.pop_front();
  }
}

void EditHistory::record(EditStep step) {
  // Ends the typing run even when the step turns out empty; an empty step leaves the redo stack
  // alone.
  typingField_ = 0;
  if (step.empty()) return;
  // The size must be taken before the move empties the step's vectors.
  doneBytes_ += step.bytes();
  done_.push_back(std::move(step));
  undone_.clear();
  trim();
}

void EditHistory::recordTyping(NameChange change, int field) {
  if (typingField_ == field && !done_.empty() && done_.back().pixels.empty() && done_.back().names.size() == 1 &&
      done_.back().names[0].hex == change.hex) {
    // Only the after value moves on: typing "A", "AB", "ABC" stays one step whose before is the
    // name ahead of "A".
    done_.back().names[0].after = change.after;
    undone_.clear();
    return;
  }
  EditStep step;
  step.names.push_back(std::move(change));
  record(std::move(step));
  // Must follow record, which resets the field to 0, the value for no open run.
  typingField_ = field;
}

const EditStep* EditHistory::undo(ModuleContent& content, EditableSheet& sheet) {
  typingField_ = 0;
  if (done_.empty()) return nullptr;
  doneBytes_ -= std::min(doneBytes_, done_.back().bytes());
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  const EditStep& step = undone_.back();
  // Backwards, because blocks may overlap: after A to B and B to C on one area, the reverse order
  // ends at A, the forward order at B.
  for (auto it = step.pixels.rbegin(); it != step.pixels.rend(); ++it) putBack(sheet, *it, false);
  applyNames(content, step.names, false);
  applyUnits(content, step.units, false);
  return &step;
}

const EditStep* EditHistory::redo(ModuleContent& content, EditableSheet& sheet) {
  typingField_ = 0;
  if (undone_.empty()) return nullptr;
  // Undo took these bytes off the total, so they are added back with the step.
  doneBytes_ += undone_.back().bytes();
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  const EditStep& step = done_.back();
  for (const PixelChange& p : step.pixels) putBack(sheet, p, true);
  applyNames(content, step.names, true);
  applyUnits(content, step.units, true);
  return &step;
}

void EditHistory::clear() {
  done_.clear();
  undone_.clear();
  doneBytes_ = 0;
  typingField_ = 0;
}

}  // namespace brx
