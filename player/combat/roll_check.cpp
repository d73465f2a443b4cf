#include "player/combat/roll_check.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "player/comments/comment_records.h"
#include "player/playback/playback_reader.h"

namespace brx {

namespace {

// How far past its place a recorded roll is looked for before it counts as not matching.
constexpr int LOOK_AHEAD = 1000;
// Rolls left out are told only when the rolls after the gap match with so many outcomes
// that a chance match over the whole look-ahead stays below one in a million.
constexpr double GAP_EVIDENCE = LOOK_AHEAD * 1e6;
// How many rolls after a gap may be asked for that evidence, and after how many rolls that
// do not match the search for gaps stops (the rest are compared in place only), so that a
// hostile record costs no more than a real one.
constexpr size_t CONFIRM_ROLLS = 16;
constexpr int GAP_SEARCHES = 20;

// What the program can roll: anything else in a dice record was not drawn by it.
bool rollable(const DiceSettings& dice) { return dice.dice >= 1 && dice.dice <= 20 && dice.sides >= 2 && dice.sides <= 100; }
constexpr std::string_view ROLL_PREFIX = "Die Roll: ";

}  // namespace

bool TurnRollsCheck::allMatch() const {
  return std::all_of(rolls.begin(), rolls.end(), [](const RollCheck& r) {
    return r.result != RollCheck::Result::DoesNotMatch && r.missingBefore == 0;
  });
}

std::optional<std::vector<int>> rollNumbersOf(const std::string& text, int count) {
  const size_t start = text.find(ROLL_PREFIX);
  if (start == std::string::npos) return std::nullopt;
  std::vector<int> numbers;
  size_t at = start + ROLL_PREFIX.size();
  while (static_cast<int>(numbers.size()) < count) {
    while (at < text.size() && (text[at] == ',' || text[at] == ' ' || text[at] == '\r' || text[at] == '\n')) ++at;
    if (at >= text.size() || !std::isdigit(static_cast<unsigned char>(text[at]))) return std::nullopt;
    int value = 0;
    for (int digits = 0; at < text.size() && std::isdigit(static_cast<unsigned char>(text[at])) && digits < 4; ++digits)
      value = value * 10 + (text[at++] - '0');
    numbers.push_back(value);
  }
  return numbers;
}

TurnRollsCheck checkTurnRolls(std::span<const uint8_t> previousGame, std::span<const uint8_t> previousRecord,
                              std::span<const uint8_t> receivedRecord, const std::optional<std::string>& password) {
  TurnRollsCheck check;
  std::span<const uint8_t> turn = receivedRecord;
  if (receivedRecord.size() >= previousRecord.size() &&
      std::equal(previousRecord.begin(), previousRecord.end(), receivedRecord.begin()))
    turn = receivedRecord.subspan(previousRecord.size());
  else
    check.recordRestarted = true;

  // The recorded rolls first: a gap in the sequence is told by the rolls after it.
  PlaybackReader reader(turn);
  PlaybackItem item;
  bool haveItem = reader.next(item);
  while (haveItem) {
    if (item.kind != PlaybackItem::Kind::DieRoll || item.values.size() < 2) {
      haveItem = reader.next(item);
      continue;
    }
    RollCheck roll;
    roll.dice = {item.values[0], item.values[1]};
    // The roll's text is the comment that follows its dice record.
    haveItem = reader.next(item);
    std::optional<std::string> text;
    if (haveItem && item.kind == PlaybackItem::Kind::PlainComment) text = item.text;
    if (haveItem && item.kind == PlaybackItem::Kind::EncryptedComment && password)
      text = openEncryptedComment(item, commentPassword(*password));
    const std::optional<std::vector<int>> numbers = text ? rollNumbersOf(*text, roll.dice.dice) : std::nullopt;
    roll.result = numbers ? RollCheck::Result::Matches : RollCheck::Result::Unreadable;
    if (numbers) roll.recorded = *numbers;
    check.rolls.push_back(roll);
    if (haveItem && (item.kind == PlaybackItem::Kind::PlainComment || item.kind == PlaybackItem::Kind::EncryptedComment))
      haveItem = reader.next(item);
  }

  const TurnSeed seed = turnSeedOf(previousGame);
  std::vector<RollCheck>& rolls = check.rolls;
  // Whether the rolls from `first` on stand at the indexes from `index` on, with so many
  // outcomes behind the match that chance cannot explain it.
  auto confirmedAt = [&](size_t first, int index) {
    double outcomes = 1;
    for (size_t r = first; r < rolls.size() && r < first + CONFIRM_ROLLS && outcomes < GAP_EVIDENCE; ++r, ++index) {
      if (rolls[r].result == RollCheck::Result::Unreadable) continue;
      if (derivedRoll(seed, index, rolls[r].dice) != rolls[r].recorded) return false;
      outcomes *= std::pow(static_cast<double>(std::max(rolls[r].dice.sides, 1)), std::max(rolls[r].dice.dice, 0));
    }
    return outcomes >= GAP_EVIDENCE;
  };
  int next = 0;  // the index the next recorded roll should have
  int searches = 0;
  for (size_t r = 0; r < rolls.size(); ++r) {
    RollCheck& roll = rolls[r];
    roll.index = next;
    if (roll.result == RollCheck::Result::Unreadable) {
      // Its place in the sequence is taken all the same.
      ++next;
      continue;
    }
    if (!rollable(roll.dice)) {
      roll.result = RollCheck::Result::DoesNotMatch;
      ++next;
      continue;
    }
    roll.expected = derivedRoll(seed, next, roll.dice);
    if (roll.expected != roll.recorded) {
      roll.result = RollCheck::Result::DoesNotMatch;
      for (int gap = 1; gap <= LOOK_AHEAD && searches < GAP_SEARCHES; ++gap) {
        if (derivedRoll(seed, next + gap, roll.dice) != roll.recorded || !confirmedAt(r, next + gap)) continue;
        roll.result = RollCheck::Result::Matches;
        roll.missingBefore = gap;
        roll.index = next + gap;
        roll.expected = roll.recorded;
        break;
      }
      ++searches;
    }
    next = roll.index + 1;
  }
  return check;
}

}  // namespace brx
