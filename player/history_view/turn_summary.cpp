/*
 * Boils a saved game down to what its playback record says of the turn, and words that as one line
 * of a history list. summarizeTurn decodes the game and sorts its comments into plain ones and
 * those of die rolls; historyLine joins the counts and the first plain comment to the entry's
 * number, time and mover.
 */
#include "player/history_view/turn_summary.h"

#include <ctime>

#include "common/module_model.h"
#include "player/playback/playback_reader.h"
#include "player/savegame/saved_game_file.h"
#include "player/savegame/text_save.h"

namespace brx {

namespace {

// A comment on one line of a list: line ends and tabs as blanks, at most `width` bytes.
std::string oneLine(const std::string& text, size_t width) {
  std::string out;
  for (const char c : text) {
    // Through unsigned char, since bytes above 127 are negative where char is signed and would
    // pass for control characters.
    const bool control = static_cast<unsigned char>(c) < 32;
    // A line end or tab at the start or after a blank adds nothing, so "Hold\r\nthe line" becomes
    // "Hold the line".
    if (control && (out.empty() || out.back() == ' ')) continue;
    out += control ? ' ' : c;
  }
  // Width must be at least 3, or the subtraction wraps; 40 leaves 37 bytes and the dots.
  if (out.size() > width) out = out.substr(0, width - 3) + "...";
  return out;
}

}  // namespace

TurnSummary summarizeTurn(std::vector<uint8_t> game, const Module& module) {
  TurnSummary s;
  const SavedGameBytes saved = savedGameOfFile(std::move(game), module);
  if (saved.bytes.empty()) return s;
  SavedGameRead read = decodeSavedGame(saved.bytes, module);
  s.read = read.headerRead && read.unitsRead;
  s.record = std::move(read.game.playback);
  PlaybackReader reader(s.record);
  PlaybackItem item;
  bool rollText = false;
  while (reader.next(item)) {
    ++s.records;
    if (item.kind == PlaybackItem::Kind::PlainComment) (rollText ? s.rolls : s.comments).push_back(item.text);
    // Only the comment directly after a die roll counts as its text; a second comment in a row
    // goes to comments.
    rollText = item.kind == PlaybackItem::Kind::DieRoll;
  }
  return s;
}

std::string historyTime(int64_t seconds) {
  const std::time_t t = static_cast<std::time_t>(seconds);
  std::tm utc{};
  gmtime_r(&t, &utc);
  char text[40];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M UTC", &utc);
  return text;
}

std::string historyLine(const HistoryEntry& entry, const TurnSummary& summary) {
  std::string line = std::to_string(entry.number) + ". " + historyTime(entry.when) + "  ";
  const std::string who = entry.mover.empty() ? "nobody identified" : entry.mover;
  line += entry.event == HistoryEvent::Saved ? "saved, move of " + who : "loaded, move of " + who;
  // Counts are left out for a game that was not fully read, even if some records were found.
  if (!summary.read) return line + "  (cannot be read)";
  line += "  " + std::to_string(summary.records) + (summary.records == 1 ? " record" : " records");
  if (!summary.rolls.empty()) line += ", " + std::to_string(summary.rolls.size()) + (summary.rolls.size() == 1 ? " roll" : " rolls");
  if (!summary.comments.empty()) line += "  \"" + oneLine(summary.comments.front(), 40) + "\"";
  return line;
}

}  // namespace brx
