/*
 * Packs a playback record into flat tables and walks it over the module in both directions. A step
 * or jump forward opens a stop in the journal, and apply then hands each record to a handler that
 * changes units, cell heads and the cursor. Handlers have to call touchUnit or touchCell before
 * they change anything, because stepBack restores just what was saved. Narration is optional and
 * gets told of changes; the model changes in the same way with or without it.
 */
#include "player/replay/replay_engine.h"

#include <algorithm>
#include <utility>

#include "player/map/hidden_units.h"
#include "player/map/stacks.h"
#include "player/map/unit_commands.h"
#include "player/playback/playback_record.h"

namespace brx {

namespace {

using Kind = PlaybackItem::Kind;

}  // namespace

// The counts of the first pass size the pools; the second pass starts a new reader on the same
// bytes, so it meets the same items. Each record keeps an offset instead of a pointer, which stays
// valid when the table is moved.
ReplayRecords ReplayRecords::read(std::span<const uint8_t> bytes) {
  ReplayRecords t;
  size_t records = 0, units = 0, argumentsAndText = 0;
  PlaybackItem item;
  for (PlaybackReader reader(bytes); reader.next(item); ++records) {
    units += item.units.size();
    argumentsAndText += item.values.size() + item.text.size();
  }
  t.records_.reserve(records);
  t.units_.reserve(units);
  t.bytes_.reserve(argumentsAndText);
  for (PlaybackReader reader(bytes); reader.next(item);) {
    ReplayRecord r;
    r.kind = item.kind;
    r.code = item.code;
    r.col = item.col;
    r.row = item.row;
    r.startCol = item.startCol;
    r.startRow = item.startRow;
    r.flags = static_cast<uint8_t>((item.truncated ? ReplayRecord::TRUNCATED : 0) |
                                   (item.endsOpenMove ? ReplayRecord::ENDS_OPEN_MOVE : 0));
    if (item.kind == Kind::MoveStart || item.kind == Kind::CombatUnits) {
      r.first = static_cast<uint32_t>(t.units_.size());
      r.count = static_cast<uint32_t>(item.units.size());
      // A unit pair reads at most 254 x 255 + 254, which a uint16_t holds.
      const size_t at = t.units_.size();
      t.units_.resize(at + item.units.size());
      std::copy(item.units.begin(), item.units.end(), t.units_.begin() + static_cast<std::ptrdiff_t>(at));
    } else {
      // Values come first and text follows directly. With 40 bytes in the pool, 2 values and 5
      // text bytes give first 40, arguments 2 and count 7, so arguments() covers 40 to 41 and
      // text() covers 42 to 46.
      r.first = static_cast<uint32_t>(t.bytes_.size());
      r.arguments = static_cast<uint8_t>(item.values.size());
      r.count = static_cast<uint32_t>(item.values.size() + item.text.size());
      if (!item.values.empty()) t.bytes_.insert(t.bytes_.end(), item.values.begin(), item.values.end());
      if (!item.text.empty()) t.bytes_.insert(t.bytes_.end(), item.text.begin(), item.text.end());
    }
    t.records_.push_back(r);
  }
  return t;
}

std::span<const uint16_t> ReplayRecords::units(const ReplayRecord& r) const {
  // The kind decides which pool `first` points into, so for the other kinds it would index the
  // wrong table.
  if (r.kind != Kind::MoveStart && r.kind != Kind::CombatUnits) return {};
  return std::span<const uint16_t>(units_).subspan(r.first, r.count);
}

std::span<const uint8_t> ReplayRecords::arguments(const ReplayRecord& r) const {
  if (r.kind == Kind::MoveStart || r.kind == Kind::CombatUnits) return {};
  return std::span<const uint8_t>(bytes_).subspan(r.first, r.arguments);
}

std::string_view ReplayRecords::text(const ReplayRecord& r) const {
  if (r.kind == Kind::MoveStart || r.kind == Kind::CombatUnits) return {};
  // The view points into the byte pool and has no terminating zero; it must not outlive the table.
  return std::string_view(reinterpret_cast<const char*>(bytes_.data()) + r.first + r.arguments, r.count - r.arguments);
}

PlaybackItem ReplayRecords::item(size_t i) const {
  const ReplayRecord& r = records_[i];
  PlaybackItem item;
  item.kind = r.kind;
  item.code = r.code;
  item.col = r.col;
  item.row = r.row;
  item.startCol = r.startCol;
  item.startRow = r.startRow;
  item.truncated = (r.flags & ReplayRecord::TRUNCATED) != 0;
  item.endsOpenMove = r.endsOpenMove();
  for (const uint16_t u : units(r)) item.units.push_back(u);
  const std::span<const uint8_t> values = arguments(r);
  item.values.assign(values.begin(), values.end());
  item.text = std::string(text(r));
  return item;
}

// The stamp and mark tables are sized here once, by the module's units and cells, so neither may
// grow while the engine lives. Stamps start at 0 and the first stop has generation 1, so nothing
// counts as saved at first.
ReplayEngine::ReplayEngine(Module& module, Viewer viewer, ReplayRecords records)
    : module_(module), viewer_(viewer), records_(std::move(records)) {
  unitStamp_.assign(module.units.size(), 0);
  cellStamp_.assign(static_cast<size_t>(cellCount(module)), 0);
  mark_.assign(module.units.size(), 0);
  sweptStamp_.assign(cellStamp_.size(), 0);
  cellSlot_.assign(cellStamp_.size(), 0);
}

// Must run before a handler touches anything, since saves go into the newest journal entry.
// Raising the generation makes the old stamps stale without clearing the tables. stepBack doesn't
// lower it again: a reused number would make units look saved although their entry is gone.
void ReplayEngine::beginStop() {
  ++generation_;
  journal_.push_back(Change{{}, {}, cursor_, at_});
}

bool ReplayEngine::stepForward(ReplayNarration* narration) {
  if (atEnd()) return false;
  beginStop();
  apply(records_[at_], at_, narration);
  ++at_;
  return true;
}

bool ReplayEngine::stepBack() {
  if (journal_.empty()) return false;
  Change& c = journal_.back();
  // Oldest saved value last, so each unit and cell gets what it held before the stop.
  for (auto it = c.units.rbegin(); it != c.units.rend(); ++it) restoreUnit(module_.units[it->first], it->second);
  for (auto it = c.heads.rbegin(); it != c.heads.rend(); ++it) cellAt(module_, it->first).stackHead = it->second;
  // The cursor comes back whole, so a step back into the middle of a move also brings back the
  // carried list, the caption and the combat view.
  cursor_ = std::move(c.cursor);
  at_ = c.from;
  journal_.pop_back();
  return true;
}

// Going back happens by whole stops and may land before the target, after which the rest is
// applied forward as one new stop. After a jump from 0 to 5, a jump to 3 goes back to 0 and then
// applies records 0, 1 and 2. A count beyond the end is cut to the end.
void ReplayEngine::jumpTo(size_t count) {
  if (count > records_.size()) count = records_.size();
  while (at_ > count) stepBack();
  if (at_ == count) return;
  beginStop();
  for (; at_ < count; ++at_) apply(records_[at_], at_, nullptr);
}

// Call this before the change. The stamp lets the first call of a stop save the unit and later
// ones return at once, so a long jump that moves a unit ten times keeps one snapshot of it.
void ReplayEngine::touchUnit(int n) {
  if (unitStamp_[static_cast<size_t>(n)] == generation_) return;
  unitStamp_[static_cast<size_t>(n)] = generation_;
  journal_.back().units.emplace_back(static_cast<uint16_t>(n), snapshotOf(module_.unit(n)));
}

void ReplayEngine::touchCell(int col, int row) { touchCellIndex(cellIndex(module_, col, row)); }

void ReplayEngine::touchCellIndex(int i) {
  if (cellStamp_[static_cast<size_t>(i)] == generation_) return;
  cellStamp_[static_cast<size_t>(i)] = generation_;
  journal_.back().heads.emplace_back(i, cellAt(module_, i).stackHead);
}

int ReplayEngine::firstVisibleCarried() const { return firstVisible(module_, cursor_.carriedHead, viewer_); }

// The order matters: an open move is ended first, so the record meets its units already on the
// map, then the combat view is dropped if the record doesn't belong to a combat, and the record's
// own effect comes last.
void ReplayEngine::apply(const ReplayRecord& item, size_t index, ReplayNarration* n) {
  // The reader says where a move that was never put down ends.
  if (cursor_.inMove && item.endsOpenMove()) endMove(n);
  // Only a comment clears the combat view, but a combat without one must not keep it.
  if (cursor_.showResolvingOnly && item.kind != Kind::PlainComment && item.kind != Kind::EncryptedComment &&
      item.kind != Kind::DieRoll && item.kind != Kind::CombatUnits) {
    cursor_.showResolvingOnly = false;
    setResolvingOnAll(true);
    if (n) n->allChanged();
  }
  switch (item.kind) {
    case Kind::MoveStart: startMove(item, n); break;
    case Kind::Waypoint:
      if (cursor_.inMove) moveTo(item.col, item.row, n);
      break;
    case Kind::MoveEnd:
      if (cursor_.inMove) endMove(n);
      break;
    case Kind::Marker:
      // The two flip markers act on the whole module and work outside a move as well; the other
      // markers need carried units and are skipped without an open move.
      if (item.code == record::ALL_FACE_UP || item.code == record::ALL_FACE_DOWN)
        flipAll(item.code == record::ALL_FACE_UP, n);
      else if (cursor_.inMove)
        changeCarried(item, n);
      break;
    case Kind::CombatUnits: markCombatUnits(item, n); break;
    case Kind::DieRoll: {
      const std::span<const uint8_t> values = records_.arguments(item);
      // The text waits in the cursor as the caption of the next comment. Values 2 and 6 give
      // "Roll: 2 die, 6 sides."; a missing value reads as 0.
      cursor_.caption = "Roll: " + std::to_string(values.size() > 0 ? values[0] : 0) + " die, " +
                        std::to_string(values.size() > 1 ? values[1] : 0) + " sides.";
      break;
    }
    case Kind::PlainComment:
    case Kind::EncryptedComment: showComment(item, index, n); break;
    case Kind::Card:
      if (n) n->card(records_.item(index));
      break;
    case Kind::GameSaved:
      if (n) n->message(GAME_SAVED_TEXT, REPLAY_CAPTION_UPPER);
      break;
    case Kind::StrayPair:
    case Kind::Unknown: break;
  }
}

// Lifts the listed units into one carried list, even when they stand in different cells. In mark_,
// 0 means not listed, 1 listed and 2 taken from its stack.
void ReplayEngine::startMove(const ReplayRecord& item, ReplayNarration* n) {
  // Numbers outside the table and repeats are skipped; each cell involved gets one walk,
  // which ends at its last listed unit, so lifting from the top of a long stack stays short.
  std::vector<uint16_t>& listed = listed_;
  listed.clear();
  for (const int u : records_.units(item))
    if (module_.isUnit(u) && mark_[static_cast<size_t>(u)] == 0) {
      mark_[static_cast<size_t>(u)] = 1;
      listed.push_back(static_cast<uint16_t>(u));
    }
  // How many listed units each involved cell should give up.
  std::vector<std::pair<int, int>>& cells = cells_;  // cell index, count
  cells.clear();
  // A new stamp makes the cell slots of the previous lift invalid without clearing them.
  ++liftStamp_;
  for (const uint16_t u : listed) {
    const UnitRecord& unit = module_.unit(u);
    // A unit whose position lies outside the hex table is not counted for a cell, so it keeps mark
    // 1 and isn't carried.
    if (!module_.hexes.contains(unit.posCol, unit.posRow)) continue;
    const size_t cell = static_cast<size_t>(cellIndex(module_, unit.posCol, unit.posRow));
    if (sweptStamp_[cell] != liftStamp_) {
      sweptStamp_[cell] = liftStamp_;
      cellSlot_[cell] = static_cast<uint32_t>(cells.size());
      cells.emplace_back(static_cast<int>(cell), 0);
    }
    // Units 5, 6 and 7 on one cell give a single entry with count 3; units 4 and 8 on two cells
    // give two entries with count 1.
    ++cells[cellSlot_[cell]].second;
  }
  for (const auto& [cellOfStack, wanted] : cells) {
    const int cell = cellOfStack;  // the web build's clang 14 cannot capture a structured binding
    // The callback saves what the lift reports: a unit by its number, or the cell's head when the
    // number is 0.
    takeMarked(module_, cellAt(module_, cell).stackHead, mark_, wanted, [&](int u) {
      if (u != 0)
        touchUnit(u);
      else
        touchCellIndex(cell);
    });
  }
  std::vector<uint16_t>& carried = carried_;
  carried.clear();
  // Going through the list again keeps the record's order and not the stack's: a record naming 7
  // and then 5 carries 7 on top, even if 5 lay above it. The marks return to 0 here, as the next
  // lift expects.
  for (const uint16_t u : listed) {
    if (mark_[u] == 2) carried.push_back(u);
    mark_[u] = 0;
  }
  // The move counts as open even if nothing was lifted, so its waypoints and its end are consumed
  // without effect.
  cursor_.inMove = true;
  cursor_.carriedHead = linkUnits(module_, carried);
  cursor_.displayedUnit = firstVisibleCarried();
  if (cursor_.carriedHead != 0) {
    // The units still hold their old position, so the first slide starts at the cell the top unit
    // came from.
    const UnitRecord& first = module_.unit(cursor_.carriedHead);
    cursor_.col = first.posCol;
    cursor_.row = first.posRow;
    if (n && cursor_.displayedUnit != 0) n->lifted(cursor_);
  }
  // The record's point is the move's first waypoint.
  moveTo(item.col, item.row, n);
}

// Moves just the cursor; the carried units get their new position in endMove. A waypoint outside
// the hex table is ignored, and the stack stays at the last valid cell.
void ReplayEngine::moveTo(int col, int row, ReplayNarration* n) {
  if (cursor_.carriedHead == 0 || !module_.hexes.contains(col, row)) return;
  const int fromCol = cursor_.col, fromRow = cursor_.row;
  cursor_.col = col;
  cursor_.row = row;
  if (n && cursor_.displayedUnit != 0) n->slid(fromCol, fromRow, cursor_);
}

void ReplayEngine::endMove(ReplayNarration* n) {
  // Both values are copied before the cursor is cleared, since the code below still needs them.
  const uint16_t carried = cursor_.carriedHead;
  const bool visible = cursor_.displayedUnit != 0;
  cursor_.inMove = false;
  cursor_.carriedHead = 0;
  cursor_.displayedUnit = 0;
  if (carried == 0) return;
  // The put-down changes the carried units and the target cell's head, so both are saved before
  // it.
  forEachInList(module_, carried, [&](int u) { touchUnit(u); });
  touchCell(cursor_.col, cursor_.row);
  uint16_t list = carried;
  putDownList(module_, list, cursor_.col, cursor_.row, true);
  if (!n) return;
  // By now the cursor has no carried list, but its cell still names where the stack landed.
  if (visible)
    n->putDown(cursor_);
  else
    n->message(HIDDEN_MOVE_TEXT, REPLAY_CAPTION);
}

// Applies a marker to each carried unit; an unknown code returns without a change or a narration.
// A missing value counts as 0.
void ReplayEngine::changeCarried(const ReplayRecord& item, ReplayNarration* n) {
  const std::span<const uint8_t> values = records_.arguments(item);
  const int value = values.empty() ? 0 : values[0];
  const auto change = [&](auto&& f) {
    forEachInList(module_, cursor_.carriedHead, [&](int u) {
      touchUnit(u);
      f(module_.unit(u));
    });
  };
  std::string_view text;
  switch (item.code) {
    case record::UNITS_REVEALED:
      change([](UnitRecord& u) { setHiddenBy(u, VISIBLE_TO_ALL); });
      text = UNITS_REVEALED_TEXT;
      break;
    case record::UNITS_HIDDEN:
      // The slot number is the low half of the byte, so 0xF3 means slot 3.
      change([&](UnitRecord& u) { setHiddenBy(u, value & 0x0F); });
      text = UNITS_HIDDEN_TEXT;
      break;
    case record::STEP_SELECTED: change([&](UnitRecord& u) { selectStep(u, value); }); break;
    case record::FACE_RIGHT: change([](UnitRecord& u) { faceRight(u); }); break;
    case record::FACE_LEFT: change([](UnitRecord& u) { faceLeft(u); }); break;
    case record::FACE_SIDE: change([](UnitRecord& u) { setFaceCorner(u, false); }); break;
    case record::FACE_CORNER: change([](UnitRecord& u) { setFaceCorner(u, true); }); break;
    case record::FACING_OFF: change([](UnitRecord& u) { setFacingShown(u, false); }); break;
    case record::FACING_ON: change([](UnitRecord& u) { setFacingShown(u, true); }); break;
    case record::CARRIED_FACE_UP: change([](UnitRecord& u) { flipFaceUp(u); }); break;
    case record::CARRIED_FACE_DOWN: change([](UnitRecord& u) { flipFaceDown(u); }); break;
    default: return;
  }
  // Hiding or revealing can change what the viewer may see. If no carried unit is visible any more
  // this becomes 0, which silences later slides and makes endMove report a hidden move.
  cursor_.displayedUnit = firstVisibleCarried();
  if (!n) return;
  if (!text.empty()) n->message(text, REPLAY_CAPTION);
  n->carriedChanged(cursor_);
}

void ReplayEngine::markCombatUnits(const ReplayRecord& item, ReplayNarration* n) {
  setResolvingOnAll(false);
  // The combat's cell is the last unit's; a unit drawn from a forcepool has no hex on the
  // map, so the last one standing on the map gives it when there is one.
  int last = 0, lastOnMap = 0;
  for (const int u : records_.units(item))
    if (module_.isUnit(u)) {
      // The sweep above saved just the units whose mark it cleared; one that had no mark still
      // needs saving here.
      touchUnit(u);
      module_.unit(u).flags |= FLAG_RESOLVING;
      last = u;
      if (module_.hexes.isMapCell(module_.unit(u).posCol, module_.unit(u).posRow)) lastOnMap = u;
    }
  if (lastOnMap != 0) last = lastOnMap;
  cursor_.showResolvingOnly = true;
  cursor_.col = last ? module_.unit(last).posCol : 0;
  cursor_.row = last ? module_.unit(last).posRow : 0;
  if (n) n->combatUnits(cursor_);
}

// The comment is narrated before the combat view ends, so it appears while the marked units are
// still the ones shown. The caption set by a die roll serves one comment and then falls back to
// the default.
void ReplayEngine::showComment(const ReplayRecord& item, size_t index, ReplayNarration* n) {
  if (n) {
    if (item.kind == Kind::EncryptedComment)
      n->encryptedComment(records_.item(index), cursor_.caption);
    else
      n->comment(records_.text(item), cursor_.caption);
  }
  cursor_.caption = COMMENT_CAPTION;
  if (cursor_.showResolvingOnly) {
    cursor_.showResolvingOnly = false;
    setResolvingOnAll(true);
    if (n) n->allChanged();
  }
}

void ReplayEngine::setResolvingOnAll(bool on) {
  for (int u = 1; u <= module_.unitCount; ++u) {
    UnitRecord& unit = module_.unit(u);
    // Units that already have the wanted mark are skipped, which keeps the journal entry down to
    // real changes.
    if (((unit.flags & FLAG_RESOLVING) != 0) == on) continue;
    touchUnit(u);
    unit.flags = static_cast<uint8_t>(on ? unit.flags | FLAG_RESOLVING : unit.flags & ~FLAG_RESOLVING);
  }
}

void ReplayEngine::flipAll(bool faceUp, ReplayNarration* n) {
  for (int u = 1; u <= module_.unitCount; ++u) {
    // The flip is tried on a copy, so a unit whose step stays the same isn't saved in the journal.
    // Carried units are flipped too, as the loop goes by unit number and not by cell.
    UnitRecord flipped = module_.unit(u);
    faceUp ? flipFaceUp(flipped) : flipFaceDown(flipped);
    if (flipped.step == module_.unit(u).step) continue;
    touchUnit(u);
    module_.unit(u).step = flipped.step;
  }
  if (n) n->allChanged();
}

}  // namespace brx
