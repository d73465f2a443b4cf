#include "player/reports/report_text.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "common/byte_codec.h"
#include "platform/file_io.h"
#include "player/core/player.h"
#include "player/core/program_files.h"
#include "player/playback/playback_reader.h"
#include "player/playback/playback_record.h"
#include "player/core/card_texts.h"
#include "player/core/card_words.h"
#include "resources/player_messages.h"

namespace brx {

namespace {

using Kind = PlaybackItem::Kind;

// Lists wrap before a line would pass this many characters.
constexpr size_t LINE_WIDTH = 75;

std::string_view trimmed(std::string_view text) {
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  return text;
}

// The report's bytes: it starts with a blank, and every line ends with CR LF and a blank,
// so that every line begins with one.
class ReportBytes {
 public:
  ReportBytes() : out_(" ") {}
  void reserve(size_t bytes) { out_.reserve(bytes); }
  void line(std::string_view text) {
    out_ += text;
    out_ += "\r\n ";
  }
  void raw(std::string_view text) { out_ += text; }
  void raw(char ch) { out_ += ch; }
  std::string take() { return std::move(out_); }

 private:
  std::string out_;
};

// Entries joined by ", ", a line ended before it would pass LINE_WIDTH. The line is built
// in the caller's buffer, which keeps its room from one list to the next.
class WrappedList {
 public:
  WrappedList(ReportBytes& out, std::string& line, std::string_view start) : out_(out), line_(line) { line_ = start; }
  void add(std::string_view entry) {
    if (!empty_ && line_.size() + entry.size() + 2 > LINE_WIDTH) {
      out_.line(line_);
      line_.clear();
    }
    line_ += entry;
    line_ += ", ";
    empty_ = false;
  }
  void finish() {
    if (line_.size() >= 2) line_.resize(line_.size() - 2);
    out_.line(line_);
  }

 private:
  ReportBytes& out_;
  std::string& line_;
  bool empty_ = true;
};

class ReportBuilder {
 public:
  ReportBuilder(Player& player, const ReportOptions& options)
      : p_(player), m_(player.module), options_(options), viewer_(player.viewer()) {}

  Report take() { return {out_.take(), std::move(messages_)}; }

  void playback(std::span<const uint8_t> record, bool commentsOnly) {
    // Reports run a few times the record's size.
    out_.reserve(record.size() * 4);
    PlaybackMoveReader reader(record);
    PlaybackItem item;
    PlaybackMove move;
    for (PlaybackMoveReader::Got got; (got = reader.next(item, move)) != PlaybackMoveReader::Got::End;) {
      if (got == PlaybackMoveReader::Got::Move) {
        if (!commentsOnly) moveBlock(move);
        // Card records inside a move follow its block, in their order.
        for (const PlaybackItem& inside : move.inside)
          if (inside.kind == Kind::Card) card(inside);
        continue;
      }
      switch (item.kind) {
        case Kind::Marker:
          marker(item.code);
          break;
        case Kind::PlainComment:
          comment(item.text);
          break;
        case Kind::Card:
          card(item);
          break;
        case Kind::GameSaved:
          if (!commentsOnly) out_.line("A Save Game occurred at this point.");
          break;
        default:
          break;
      }
    }
  }

  void positions(bool mapOrder) {
    out_.reserve(static_cast<size_t>(m_.unitCount) * 40);
    if (!mapOrder) {
      for (int n = 1; n <= m_.unitCount; ++n)
        if (visible(m_.unit(n), options_.showHiddenUnits)) positionLine(m_.unit(n), false);
      return;
    }
    // In combat mode the report lists the stacks that leaving combat mode restores, with
    // the units of the boxes back in their places: a snapshot top heads its cell (the last
    // one wins, as in the restore), other cells keep their head, and combatLink is the link.
    const bool combat = p_.state.phase == Phase::Combat;
    const int columns = m_.hexes.columns();
    const int rows = m_.hexes.holdingRow();
    std::vector<uint16_t> heads;
    if (combat) {
      heads.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), 0);
      for (int row = 1; row <= rows; ++row)
        for (int col = 1; col <= columns; ++col) heads[cellIndex(col, row, columns)] = m_.cell(col, row).stackHead;
      for (int n = 1; n <= m_.unitCount; ++n) {
        const UnitRecord& u = m_.unit(n);
        if ((u.flags & FLAG_SNAPSHOT_TOP) && u.posCol >= 1 && u.posCol <= columns && u.posRow >= 1 && u.posRow <= rows)
          heads[cellIndex(u.posCol, u.posRow, columns)] = static_cast<uint16_t>(n);
      }
    }
    // Each unit is listed once at most, so damaged links cannot make the walk longer than
    // the unit table.
    std::vector<bool> listed(static_cast<size_t>(m_.unitCount) + 1, false);
    for (int row = 1; row <= rows; ++row) {
      for (int col = 1; col <= columns; ++col) {
        int n = combat ? heads[cellIndex(col, row, columns)] : m_.cell(col, row).stackHead;
        while (m_.isUnit(n) && !listed[static_cast<size_t>(n)]) {
          listed[static_cast<size_t>(n)] = true;
          const UnitRecord& u = m_.unit(n);
          if (visible(u, options_.showHiddenUnits)) positionLine(u, true);
          n = combat ? u.combatLink : u.next;
        }
      }
    }
  }

 private:
  static size_t cellIndex(int col, int row, int columns) {
    return static_cast<size_t>(row - 1) * static_cast<size_t>(columns) + static_cast<size_t>(col - 1);
  }

  // The visibility rule for the viewer; his own hidden units and a game master's view only
  // when the report's option says so.
  bool visible(const UnitRecord& unit, bool option) const {
    return option ? isVisible(unit, viewer_) : unit.hiddenBy() == VISIBLE_TO_ALL;
  }

  std::string_view unitName(const UnitRecord& u, bool other) const {
    const bool alternate = p_.state.useAltUnitNames != other;
    return fixedText(alternate ? u.altName : u.name, UNIT_NAME_LENGTH);
  }

  std::string_view hexName(int col, int row, bool other) const {
    const HexRecord& cell = m_.cell(col, row);
    const bool alternate = p_.state.useAltHexNames != other;
    return fixedText(alternate ? cell.altHexName : cell.hexName, HEX_NAME_LENGTH);
  }

  // A hex as a line names it: as stored in From and To, trimmed elsewhere; the other name
  // in parentheses when the option asks for it and there is one.
  void appendHex(std::string& to, int col, int row, bool asStored) const {
    const std::string_view name = hexName(col, row, false);
    to += asStored ? name : trimmed(name);
    if (options_.alternateHexNames) {
      const std::string_view other = asStored ? hexName(col, row, true) : trimmed(hexName(col, row, true));
      if (!trimmed(other).empty()) {
        to += " (";
        to += other;
        to += ')';
      }
    }
  }

  // A line of `start` and a hex name.
  void hexLine(std::string_view start, int col, int row) {
    text_ = start;
    appendHex(text_, col, row, true);
    out_.line(text_);
  }

  void moveBlock(const PlaybackMove& move) {
    const PlaybackItem& start = move.start;
    // A start cut short has no cells to report from.
    if (start.truncated) return;
    bool shown = false;
    WrappedList units(out_, listLine_, {});
    for (const int n : start.units) {
      if (!m_.isUnit(n) || !visible(m_.unit(n), options_.hiddenMovement)) continue;
      const UnitRecord& u = m_.unit(n);
      text_ = trimmed(unitName(u, false));
      if (options_.alternateUnitNames) {
        text_ += " (";
        text_ += trimmed(unitName(u, true));
        text_ += ')';
      }
      units.add(text_);
      shown = true;
    }
    if (!shown) {
      out_.line("A hidden stack moved.");
      return;
    }
    units.finish();
    hexLine("From: ", start.startCol, start.startRow);
    const auto [lastCol, lastRow] = move.points.back();
    hexLine("  To: ", lastCol, lastRow);
    if (move.points.size() > 1) {
      WrappedList via(out_, listLine_, "Via: ");
      for (size_t i = 0; i + 1 < move.points.size(); ++i) {
        text_.clear();
        appendHex(text_, move.points[i].first, move.points[i].second, false);
        via.add(text_);
      }
      via.finish();
    }
    const uint8_t flip = move.carriedFlip();
    if (flip == record::CARRIED_FACE_UP) out_.line("Units flipped face-up");
    if (flip == record::CARRIED_FACE_DOWN) out_.line("Units flipped face-down");
    out_.raw("\r\n");
  }

  void marker(uint8_t code) {
    if (code == record::ALL_FACE_UP) out_.line("Turn all units face-up.");
    if (code == record::ALL_FACE_DOWN) out_.line("Turn all units face-down.");
  }

  void comment(const std::string& text) {
    for (const char ch : text) {
      out_.raw(ch);
      if (ch == '\n') out_.raw(' ');
    }
    out_.raw("\r\n\r\n");
  }

  void card(const PlaybackItem& item) {
    const CardWords words = sayCardRecord(item, m_, p_.players, viewer_.slot);
    if (words.sentence.empty()) return;
    out_.line(words.sentence);
    if (!words.showsCard) return;
    const CardTextLookup found = p_.cardTexts.find(p_.host, m_, words.card.deck, words.card.card);
    if (found.status == CardTextStatus::Unreadable) {
      if (std::find(messages_.begin(), messages_.end(), MSG_CARD_DATA_MISSING) == messages_.end())
        messages_.push_back(MSG_CARD_DATA_MISSING);
      return;
    }
    if (found.status != CardTextStatus::Found) return;
    out_.line("-----");
    out_.line(found.text);
    out_.line("-----");
    out_.raw("\r\n");
  }

  void positionLine(const UnitRecord& u, bool mapOrder) {
    std::string& text = text_;
    text = unitName(u, false);
    if (options_.alternateUnitNames) {
      text += " (";
      text += trimmed(unitName(u, true));
      text += ')';
    }
    if (options_.stepInformation) {
      text += " (Step: ";
      text += std::to_string(u.step);
      text += ')';
    } else {
      text += mapOrder ? "   " : "        ";
    }
    // Only a facing that is shown has a corner to tell.
    if (options_.facingInformation && (u.facing & 0x80)) {
      for (int bit = 0; bit < 6; ++bit) {
        if (u.facing & (1 << bit)) {
          text += " (Corner: ";
          text += static_cast<char>('1' + bit);
          text += ')';
          break;
        }
      }
    }
    appendHex(text, u.posCol, u.posRow, false);
    out_.line(text);
  }

  Player& p_;
  const Module& m_;
  const ReportOptions& options_;
  const Viewer viewer_;
  ReportBytes out_;
  std::vector<int> messages_;
  // Scratch lines, kept from one use to the next.
  std::string text_;
  std::string listLine_;
};

}  // namespace

std::optional<Report> reportOfGame(Player& player, ReportKind kind, const ReportOptions& options) {
  FileBytes record;
  if (kind == ReportKind::Move || kind == ReportKind::Comments) {
    std::optional<FileBytes> bytes = readFile(playbackPath(player));
    if (!bytes) return std::nullopt;
    record = std::move(*bytes);
  }
  return buildReport(player, kind, options, record);
}

Report buildReport(Player& player, ReportKind kind, const ReportOptions& options, std::span<const uint8_t> record) {
  ReportBuilder builder(player, options);
  switch (kind) {
    case ReportKind::Move:
      builder.playback(record, false);
      break;
    case ReportKind::Comments:
      builder.playback(record, true);
      break;
    case ReportKind::Positions:
      builder.positions(options.mapOrder);
      break;
    case ReportKind::SortedPositions:
      builder.positions(true);
      break;
  }
  return builder.take();
}

}  // namespace brx
