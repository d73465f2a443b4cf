#include "editor/core/edit_history.h"

#include <utility>

namespace brx {

namespace {

void applyNames(ModuleContent& content, const std::vector<NameChange>& names, bool after) {
  for (const NameChange& n : names) {
    if (n.hex >= content.hexes.size()) continue;
    content.hexes[n.hex] = after ? n.after : n.before;
  }
}

}  // namespace

void EditHistory::record(EditStep step) {
  typingField_ = 0;
  if (step.empty()) return;
  done_.push_back(std::move(step));
  undone_.clear();
  while (done_.size() > STEP_LIMIT) done_.pop_front();
}

void EditHistory::recordTyping(NameChange change, int field) {
  if (typingField_ == field && !done_.empty() && done_.back().pixels.empty() && done_.back().names.size() == 1 &&
      done_.back().names[0].hex == change.hex) {
    done_.back().names[0].after = change.after;
    undone_.clear();
    return;
  }
  EditStep step;
  step.names.push_back(std::move(change));
  record(std::move(step));
  typingField_ = field;
}

const EditStep* EditHistory::undo(ModuleContent& content, EditableSheet& sheet) {
  typingField_ = 0;
  if (done_.empty()) return nullptr;
  undone_.push_back(std::move(done_.back()));
  done_.pop_back();
  const EditStep& step = undone_.back();
  for (auto it = step.pixels.rbegin(); it != step.pixels.rend(); ++it) sheet.paste(it->before, {it->area.left, it->area.top});
  applyNames(content, step.names, false);
  return &step;
}

const EditStep* EditHistory::redo(ModuleContent& content, EditableSheet& sheet) {
  typingField_ = 0;
  if (undone_.empty()) return nullptr;
  done_.push_back(std::move(undone_.back()));
  undone_.pop_back();
  const EditStep& step = done_.back();
  for (const PixelChange& p : step.pixels) sheet.paste(p.after, {p.area.left, p.area.top});
  applyNames(content, step.names, true);
  return &step;
}

void EditHistory::clear() {
  done_.clear();
  undone_.clear();
  typingField_ = 0;
}

}  // namespace brx
