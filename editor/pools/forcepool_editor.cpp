/*
 * Edits the forcepool count and names directly in the module, so changes take effect at once. The
 * only state of its own is the current number, counted from 1 while the name slots count from 0.
 */
#include "editor/pools/forcepool_editor.h"

#include <algorithm>
#include <cstring>

namespace brx {

ForcepoolEditor::ForcepoolEditor(ModuleContent& content) : content_(content) {
  // A loaded module may claim more than its map has room for; the dialog shows what fits.
  content_.forcepoolCount = std::clamp(content_.forcepoolCount, 0, limit());
}

int ForcepoolEditor::limit(const ModuleContent& content) {
  // 10 columns give 8, 30 give 18, and a single column gives 0 rather than -1.
  return std::clamp(content.columns - 2, 0, MAX_FORCEPOOLS);
}

std::string ForcepoolEditor::name() const {
  if (current_ < 1 || current_ > MAX_FORCEPOOLS) return {};
  const char* slot = content_.ForcepoolNames[current_ - 1];
  return {slot, strnlen(slot, FORCEPOOL_NAME_LENGTH)};
}

void ForcepoolEditor::setName(const std::string& text) {
  if (current_ < 1 || current_ > count()) return;
  char* slot = content_.ForcepoolNames[current_ - 1];
  // Clearing the whole slot first leaves no tail of a longer old name and keeps a zero after a
  // full 14 characters.
  std::memset(slot, 0, FORCEPOOL_NAME_LENGTH + 1);
  std::memcpy(slot, text.data(), std::min(text.size(), static_cast<size_t>(FORCEPOOL_NAME_LENGTH)));
}

void ForcepoolEditor::previous() { current_ = std::max(current_ - 1, 1); }

// With no forcepools the upper bound is still 1, so the current number stays 1.
void ForcepoolEditor::next() { current_ = std::clamp(current_ + 1, 1, std::max(count(), 1)); }

bool ForcepoolEditor::add() {
  if (count() >= limit()) return false;
  ++content_.forcepoolCount;
  current_ = count();
  return true;
}

bool ForcepoolEditor::countAcceptable() const {
  return (count() >= 1 && count() <= 248) || (count() == 0 && limit() == 0);
}

}  // namespace brx
