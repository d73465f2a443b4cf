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
constexpr std::string_view ROLL_PREFIX = "Die Roll: ";
constexpr std::string_view LINE_BREAK = "\r\n";

// What the program can roll: anything else in a dice record was not drawn by it.
bool rollable(const DiceSettings& dice) { return dice.dice >= 1 && dice.dice <= 20 && dice.sides >= 2 && dice.sides <= 100; }

bool readsLikeARoll(const std::string& text) {
  std::string lower(text);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
  return lower.find("die roll") != std::string::npos;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where each record of a record ends.
std::vector<size_t> recordEnds(std::span<const uint8_t> record) {
  std::vector<size_t> ends;
  PlaybackReader reader(record);
  for (PlaybackItem item; reader.next(item);) ends.push_back(reader.offset());
  return ends;
}

struct UnitPlace {
  int col, row, next, step, facing, hiddenFor;
  bool operator==(const UnitPlace&) const = default;
};
UnitPlace startOf(const UnitState& u) {
  return {u.startCol, u.startRow, u.startNext, u.startStep, u.startFacing, u.visibility >> 4};
}
UnitPlace positionOf(const UnitState& u) { return {u.posCol, u.posRow, u.next, u.step, u.facing, u.visibility & 0x0F}; }

template <typename Sent, typename Received>
bool samePlaces(std::span<const UnitState> sent, Sent sentPlace, std::span<const UnitState> received,
                Received receivedPlace) {
  if (sent.size() != received.size()) return false;
  for (size_t n = 1; n < sent.size(); ++n)
    if (sentPlace(sent[n]) != receivedPlace(received[n])) return false;
  return true;
}

}  // namespace

bool TurnRollsCheck::noneFails() const {
  return std::all_of(rolls.begin(), rolls.end(), [](const RollCheck& r) {
    return r.result != RollCheck::Result::DoesNotMatch && r.result != RollCheck::Result::NotARoll &&
           r.missingBefore == 0;
  });
}

bool TurnRollsCheck::someUnchecked() const {
  return std::any_of(rolls.begin(), rolls.end(), [](const RollCheck& r) { return r.result == RollCheck::Result::Sealed; });
}

RollTextRead readRollText(const std::string& text, DiceSettings dice) {
  RollTextRead read;
  size_t start = 0;
  for (;; ++start) {
    start = text.find(ROLL_PREFIX, start);
    if (start == std::string::npos) {
      read.problem = "its text holds no \"Die Roll: \"";
      return read;
    }
    if (start == 0 || (start >= 2 && text.compare(start - 2, 2, LINE_BREAK) == 0)) break;
  }
  std::vector<int> numbers;
  size_t at = start + ROLL_PREFIX.size();
  for (;;) {
    int value = 0, digits = 0;
    for (; at < text.size() && isDigit(text[at]) && digits < 4; ++digits) value = value * 10 + (text[at++] - '0');
    if (digits == 0 || digits > 3) {
      read.problem = "its numbers are not laid out as the program writes a roll";
      return read;
    }
    numbers.push_back(value);
    if (text.compare(at, 2, ", ") != 0) break;
    at += 2;
    if (text.compare(at, 2, LINE_BREAK) == 0) at += 2;
  }
  if (static_cast<int>(numbers.size()) != dice.dice) {
    read.problem = "its text shows " + std::to_string(numbers.size()) + (numbers.size() == 1 ? " number" : " numbers") +
                   " for " + std::to_string(dice.dice) + (dice.dice == 1 ? " die" : " dice");
    return read;
  }
  for (const int v : numbers)
    if (v < 1 || v > dice.sides) {
      read.problem = std::to_string(v) + " is not a side of a die of " + std::to_string(dice.sides) + " sides";
      return read;
    }
  // Line breaks where the program puts them: the button's rule, or a combat report's.
  const std::string button = rollText(numbers, RollWrap::Button);
  const std::string combat = rollText(numbers, RollWrap::Combat) + std::string(LINE_BREAK);
  if (text.compare(start, button.size(), button) != 0 && text.compare(start, combat.size(), combat) != 0) {
    read.problem = "its numbers are not laid out as the program writes a roll";
    return read;
  }
  read.numbers = std::move(numbers);
  return read;
}

TurnRollsCheck checkTurnRolls(const TurnSeed& seed, std::span<const uint8_t> turnRecord,
                              const std::optional<std::string>& password) {
  TurnRollsCheck check;
  // The recorded rolls first: a gap in the sequence is told by the rolls after it.
  PlaybackReader reader(turnRecord);
  PlaybackItem item;
  int recordNumber = 0;
  bool haveItem = reader.next(item);
  auto advance = [&] {
    haveItem = reader.next(item);
    ++recordNumber;
  };
  while (haveItem) {
    if (item.kind == PlaybackItem::Kind::PlainComment && readsLikeARoll(item.text)) {
      check.lookalikes.push_back({recordNumber + 1, item.text});
    } else if (item.kind == PlaybackItem::Kind::EncryptedComment && password) {
      if (const std::optional<std::string> text = openEncryptedComment(item, commentPassword(*password));
          text && readsLikeARoll(*text))
        check.lookalikes.push_back({recordNumber + 1, *text});
    }
    if (item.kind != PlaybackItem::Kind::DieRoll) {
      advance();
      continue;
    }
    RollCheck roll;
    roll.record = recordNumber + 1;
    roll.dice = {item.values.size() > 0 ? item.values[0] : 0, item.values.size() > 1 ? item.values[1] : 0};
    // The roll's text is the comment that follows its dice record.
    advance();
    const bool plain = haveItem && item.kind == PlaybackItem::Kind::PlainComment;
    const bool encrypted = haveItem && item.kind == PlaybackItem::Kind::EncryptedComment;
    std::optional<std::string> text;
    if (plain) text = item.text;
    if (encrypted && password) text = openEncryptedComment(item, commentPassword(*password));
    if (!text && encrypted) {
      roll.result = RollCheck::Result::Sealed;
    } else if (!text) {
      roll.result = RollCheck::Result::NotARoll;
      roll.problem = "no text follows its dice record";
    } else if (RollTextRead read = readRollText(*text, roll.dice); read.numbers) {
      roll.recorded = std::move(*read.numbers);
    } else {
      roll.result = RollCheck::Result::NotARoll;
      roll.problem = std::move(read.problem);
    }
    check.rolls.push_back(std::move(roll));
    if (plain || encrypted) advance();
  }

  std::vector<RollCheck>& rolls = check.rolls;
  // Whether the rolls from `first` on stand at the indexes from `index` on, with so many
  // outcomes behind the match that chance cannot explain it.
  auto confirmedAt = [&](size_t first, int index) {
    double outcomes = 1;
    for (size_t r = first; r < rolls.size() && r < first + CONFIRM_ROLLS && outcomes < GAP_EVIDENCE; ++r, ++index) {
      if (rolls[r].result != RollCheck::Result::Matches) continue;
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
    if (roll.result != RollCheck::Result::Matches) {
      // Its place in the sequence is taken all the same.
      ++next;
      continue;
    }
    if (!rollable(roll.dice)) {
      roll.result = RollCheck::Result::NotARoll;
      roll.problem = "the program rolls 1 to 20 dice of 2 to 100 sides";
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

TurnSplit splitTurn(std::span<const uint8_t> sentRecord, std::span<const UnitState> sentUnits,
                    std::span<const uint8_t> receivedRecord, std::span<const UnitState> receivedUnits) {
  TurnSplit split;
  const std::vector<uint8_t> sent = playOfRecord(sentRecord);
  std::vector<uint8_t> received = playOfRecord(receivedRecord);
  const std::vector<size_t> sentEnds = recordEnds(sent);
  const bool sameStart = samePlaces(sentUnits, startOf, receivedUnits, startOf);
  const bool continues = received.size() >= sent.size() && std::equal(sent.begin(), sent.end(), received.begin());
  if (sameStart && continues) {
    split.start = TurnStart::ContinuesRecord;
    split.recordsBefore = static_cast<int>(sentEnds.size());
    split.turnRecord.assign(received.begin() + static_cast<std::ptrdiff_t>(sent.size()), received.end());
    return split;
  }
  // Records in common before they part: not a reset, the records differ.
  const std::vector<size_t> receivedEnds = recordEnds(received);
  size_t from = 0;
  for (size_t i = 0; i < sentEnds.size() && i < receivedEnds.size(); ++i) {
    if (sentEnds[i] != receivedEnds[i] ||
        !std::equal(sent.begin() + static_cast<std::ptrdiff_t>(from), sent.begin() + static_cast<std::ptrdiff_t>(sentEnds[i]),
                    received.begin() + static_cast<std::ptrdiff_t>(from)))
      break;
    from = sentEnds[i];
    ++split.commonRecords;
  }
  split.recordsBefore = static_cast<int>(sentEnds.size());
  if (sameStart && split.commonRecords > 0)
    split.start = TurnStart::RecordDiffers;
  else if (samePlaces(sentUnits, positionOf, receivedUnits, startOf))
    split.start = TurnStart::ResetAtTurnStart;
  else if (sameStart)
    split.start = TurnStart::RecordDiffers;
  else
    split.start = TurnStart::StartDiffers;
  split.turnRecord = std::move(received);
  return split;
}

}  // namespace brx
