/*
 * Turns a playback record into list lines and maps between lines and record counts. recordLines
 * feeds the records in order to a LineBuilder, which appends a line for each, or lengthens the
 * last line while a hidden move runs. Every line keeps the range of records it covers, so
 * jumpTarget and lineOfPosition can translate both ways even after recordListItems has moved the
 * texts out. LinesForPause holds lines and texts together for the pause window.
 */
#include "player/history_view/record_list.h"

#include <algorithm>
#include <charconv>

#include "common/module_model.h"
#include "player/core/card_words.h"
#include "player/core/player_slots.h"
#include "player/playback/playback_reader.h"
#include "player/playback/playback_record.h"
#include "player/replay/replay_engine.h"

namespace brx {

namespace {

constexpr const char* HIDDEN_STACK_TEXT = "A hidden stack moved.";

std::string trimmed(const char* text) {
  std::string s(text);
  // For a text of blanks only the search gives npos, and npos + 1 wraps to 0, so the whole string
  // is erased.
  s.erase(s.find_last_not_of(' ') + 1);
  return s;
}

std::string strayPairWords(const PlaybackItem& item) {
  std::string text;
  text.reserve(32);
  char number[4];
  text += "Pair (";
  // to_chars writes no terminating null, so the digits are appended only up to the pointer it
  // returns.
  text.append(number, std::to_chars(number, number + sizeof number, item.col).ptr);
  text += ',';
  text.append(number, std::to_chars(number, number + sizeof number, item.row).ptr);
  text += ") outside a move";
  return text;
}

std::string hexName(const Module& m, int col, int row) {
  // The range is tested before cell() is asked; one row beyond m.rows is still looked up. Column
  // 0, row 5 gives "(0,5)".
  if (col < 1 || row < 1 || col > m.columns || row > m.rows + 1) return "(" + std::to_string(col) + "," + std::to_string(row) + ")";
  return trimmed(m.cell(col, row).hexName);
}

// The first line of a comment, as the list shows it.
std::string firstLine(const std::string& text) {
  const size_t end = text.find_first_of("\r\n");
  return end == std::string::npos ? text : text.substr(0, end) + " ...";
}

// Needs the records in order and one builder for the whole pass, since hiddenMove_ carries over
// from one add to the next. It keeps references, so module, players and viewer must outlive it.
class LineBuilder {
 public:
  LineBuilder(const Module& m, const Players& p, const Viewer& v) : module_(m), players_(p), viewer_(v) {}

  void add(const PlaybackItem& item, size_t index, std::vector<RecordLine>& lines) {
    using K = PlaybackItem::Kind;
    if (hiddenMove_) {
      // Everything up to the move's end belongs to the hidden line; a new move ends one
      // that was cut short.
      hiddenMove_ = item.kind != K::MoveEnd && item.kind != K::MoveStart;
      if (item.kind != K::MoveStart) {
        // lines.back() exists because hiddenMove_ is set only in a call that goes on to push its
        // line. A hidden move of records 3 to 5 ends with first 3 and count 3, its MoveEnd
        // included, so the next line starts at 6.
        ++lines.back().count;
        return;
      }
    }
    RecordLine line;
    line.first = index;
    switch (item.kind) {
      case K::MoveStart: {
        std::string units;
        for (const int n : item.units) {
          // Numbers outside the module are dropped before unit() is called. In a mixed stack only
          // the visible units are named; the move is hidden when no name is left.
          if (n < 1 || n > module_.unitCount || !isVisible(module_.unit(n), viewer_)) continue;
          if (!units.empty()) units += ", ";
          units += trimmed(module_.unit(n).name);
        }
        if (units.empty()) {
          hiddenMove_ = true;
          line.text = HIDDEN_STACK_TEXT;
        } else {
          line.text = units + "  From: " + hexName(module_, item.startCol, item.startRow) +
                      "  To: " + hexName(module_, item.col, item.row);
        }
        break;
      }
      case K::Waypoint:
        line.text = "  To: " + hexName(module_, item.col, item.row);
        break;
      case K::MoveEnd:
        line.text = "  Put down.";
        break;
      case K::Marker:
        line.text = markerWords(item);
        break;
      case K::DieRoll:
        line.text = item.values.size() >= 2 ? "Roll: " + std::to_string(item.values[0]) + " die, " +
                                                  std::to_string(item.values[1]) + " sides."
                                            : describe(item);
        break;
      case K::PlainComment:
        line.text = "Comment: " + firstLine(item.text);
        break;
      case K::EncryptedComment:
        line.text = "An encrypted comment.";
        break;
      case K::Card: {
        const CardWords words = sayCardRecord(item, module_, players_, viewer_.slot);
        line.text = words.sentence.empty() ? describe(item) : words.sentence;
        break;
      }
      case K::GameSaved:
        line.text = std::string(GAME_SAVED_TEXT);
        break;
      case K::StrayPair:
        // The words of describe(), made in one allocation: a damaged record is mostly these.
        line.text = strayPairWords(item);
        break;
      default:
        line.text = describe(item);
    }
    lines.push_back(std::move(line));
  }

 private:
  static std::string markerWords(const PlaybackItem& item) {
    switch (item.code) {
      case record::ALL_FACE_UP: return "Turn all units face-up.";
      case record::ALL_FACE_DOWN: return "Turn all units face-down.";
      case record::UNITS_HIDDEN: return "  " + std::string(UNITS_HIDDEN_TEXT);
      case record::UNITS_REVEALED: return "  " + std::string(UNITS_REVEALED_TEXT);
      default: return "  " + describe(item);
    }
  }

  const Module& module_;
  const Players& players_;
  const Viewer& viewer_;
  bool hiddenMove_ = false;
};

}  // namespace

std::vector<RecordLine> recordLines(std::span<const uint8_t> record, const Module& module, const Players& players,
                                    const Viewer& viewer) {
  std::vector<RecordLine> lines;
  PlaybackReader reader(record);
  PlaybackItem item;
  LineBuilder builder(module, players, viewer);
  for (size_t index = 0; reader.next(item); ++index) builder.add(item, index, lines);
  return lines;
}

// Call it once for a set of lines: the texts are gone from them afterwards.
std::vector<std::string> recordListItems(std::vector<RecordLine>& lines) {
  std::vector<std::string> items;
  items.reserve(lines.size());
  for (RecordLine& l : lines) items.push_back(std::move(l.text));
  return items;
}

// A line past the end counts as the last one, and an empty list gives 0. A line with first 3 and
// count 3 gives 6.
size_t jumpTarget(const std::vector<RecordLine>& lines, size_t line) {
  if (lines.empty()) return 0;
  const RecordLine& l = lines[std::min(line, lines.size() - 1)];
  return l.first + l.count;
}

// Relies on first rising from line to line. With lines starting at 0, 1, 2, 3 and 6, applied 5
// means record 4 was last; the first line starting after it has index 4, so the answer is 3. Zero
// is handled first because applied - 1 would wrap.
int lineOfPosition(const std::vector<RecordLine>& lines, size_t applied) {
  if (applied == 0) return -1;
  // The line holding the last applied record.
  const auto after = std::upper_bound(lines.begin(), lines.end(), applied - 1,
                                      [](size_t record, const RecordLine& l) { return record < l.first; });
  return static_cast<int>(after - lines.begin()) - 1;
}

namespace {

class LinesForPause final : public PauseRecordList {
 public:
  explicit LinesForPause(std::vector<RecordLine> lines) : lines_(std::move(lines)), items_(recordListItems(lines_)) {}
  std::vector<std::string>& items() override { return items_; }
  int lineOf(size_t applied) const override { return lineOfPosition(lines_, applied); }
  // Without the test, a negative line cast to size_t would be clamped to the last line instead of
  // meaning the start.
  size_t recordsThrough(int line) const override { return line < 0 ? 0 : jumpTarget(lines_, static_cast<size_t>(line)); }

 private:
  // Must be declared before items_, whose initializer takes the texts out of lines_.
  std::vector<RecordLine> lines_;  // their texts moved to items_
  std::vector<std::string> items_;
};

}  // namespace

std::unique_ptr<PauseRecordList> pauseRecordList(std::span<const uint8_t> record, const Module& module,
                                                 const Players& players, const Viewer& viewer) {
  return std::make_unique<LinesForPause>(recordLines(record, module, players, viewer));
}

}  // namespace brx
