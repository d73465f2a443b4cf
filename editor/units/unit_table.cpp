#include "editor/units/unit_table.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstring>
#include <string_view>
#include <utility>

namespace brx {

namespace {

std::string_view storedName(const char (&field)[UNIT_NAME_LENGTH + 1]) {
  return {field, strnlen(field, UNIT_NAME_LENGTH)};
}

bool splits(std::string_view name) { return name.find_first_of(",\t") != std::string_view::npos; }

// Decimal with at least `digits` digits, as the table has always written its numbers.
void putNumber(std::string& out, unsigned v, int digits) {
  char buf[3];
  int n = 0;
  do {
    buf[n++] = static_cast<char>('0' + v % 10);
    v /= 10;
  } while (v != 0);
  for (int i = n; i < digits; ++i) out.push_back('0');
  while (n > 0) out.push_back(buf[--n]);
}

void appendLine(std::string& out, const UnitDefinition& u) {
  out.append(storedName(u.name));
  out.push_back(',');
  out.append(storedName(u.altName));
  out.push_back(',');
  putNumber(out, u.spare, 3);
  for (int s = 0; s < STEP_COUNT; ++s) {
    if (s > 0) {
      out.push_back(',');
      out.push_back(u.stepImage[s] != 0 ? 'Y' : 'N');
    }
    for (int v = 0; v < VALUE_COUNT; ++v) {
      out.push_back(',');
      putNumber(out, u.stepValue[v][s], 2);
    }
  }
}

// What one line of the table gives a unit, kept apart until the whole table is read.
struct TableUnit {
  char name[UNIT_NAME_LENGTH + 1];
  char altName[UNIT_NAME_LENGTH + 1];
  uint8_t spare;
  uint8_t values[VALUE_COUNT][STEP_COUNT];
};

constexpr int FIELDS_PER_LINE = 3 + VALUE_COUNT + (STEP_COUNT - 1) * (1 + VALUE_COUNT);

// Where each field of a line goes: a name, a number at a byte of TableUnit, or nowhere
// (whether a step has an image: the image numbers are never read).
enum class FieldKind : uint8_t { Name, AltName, Number, Ignored };
struct FieldPlace {
  FieldKind kind;
  uint16_t offset;
};
constexpr std::array<FieldPlace, FIELDS_PER_LINE> fieldPlaces() {
  std::array<FieldPlace, FIELDS_PER_LINE> places{};
  places[0] = {FieldKind::Name, 0};
  places[1] = {FieldKind::AltName, 0};
  places[2] = {FieldKind::Number, static_cast<uint16_t>(offsetof(TableUnit, spare))};
  int f = 3;
  for (int step = 0; step < STEP_COUNT; ++step) {
    if (step > 0) places[f++] = {FieldKind::Ignored, 0};
    for (int v = 0; v < VALUE_COUNT; ++v)
      places[f++] = {FieldKind::Number, static_cast<uint16_t>(offsetof(TableUnit, values) + v * STEP_COUNT + step)};
  }
  return places;
}
constexpr std::array<FieldPlace, FIELDS_PER_LINE> FIELD_PLACES = fieldPlaces();

std::string hexByte(uint8_t c) {
  static constexpr char DIGITS[] = "0123456789ABCDEF";
  return std::string("0x") + DIGITS[c >> 4] + DIGITS[c & 15];
}

uint64_t load64(const uint8_t* p) {
  uint64_t v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

// One pass over the bytes, a line at a time, each field parsed where it is found.
class TableParser {
 public:
  explicit TableParser(std::span<const uint8_t> bytes) : p_(bytes.data()), end_(bytes.data() + bytes.size()) {}

  // Reads up to `count` lines into `table`; false with `error` set when the table is
  // not one.
  bool read(size_t count, std::vector<TableUnit>& table, std::string& error) {
    while (table.size() < count) {
      // A slot's padding: NUL bytes after a line break, eight at a time.
      while (end_ - p_ >= 8 && load64(p_) == 0) p_ += 8;
      while (p_ < end_ && *p_ == 0) ++p_;
      if (p_ == end_) break;
      ++line_;
      TableUnit& unit = table.emplace_back();
      const int fields = readLine(unit);
      if (fields < 0) {
        error = "the unit table is not text: line " + std::to_string(line_) + " holds the byte " + hexByte(bad_);
        return false;
      }
      if (fields == 0) {  // a blank line
        table.pop_back();
        continue;
      }
      if (fields != FIELDS_PER_LINE) {
        error = "line " + std::to_string(line_) + " of the unit table has " + std::to_string(fields) +
                " fields; a unit's line has " + std::to_string(FIELDS_PER_LINE) +
                " (name, alternate name, spare, then each step's values)";
        return false;
      }
    }
    return true;
  }

 private:
  // How the byte ends a field: 0 not at all, 1 a delimiter, 2 a line break or the end.
  enum : int { NONE, DELIMITER, BREAK, BAD };
  static int ending(uint8_t c) {
    if (c >= 0x20) return c == ',' ? DELIMITER : NONE;
    if (c == '\t') return DELIMITER;
    if (c == '\r' || c == '\n') return BREAK;
    return c == 0 ? NONE : BAD;
  }

  // The fields of one line (0 for a blank line, -1 for a byte that is not text); the
  // line break is taken too.
  int readLine(TableUnit& unit) {
    int field = 0;
    bool blank = true;
    while (true) {
      const FieldPlace place = field < FIELDS_PER_LINE ? FIELD_PLACES[static_cast<size_t>(field)] : FieldPlace{FieldKind::Ignored, 0};
      const uint8_t* start = p_;
      int how = NONE;
      if (place.kind == FieldKind::Number) {
        how = number(reinterpret_cast<uint8_t*>(&unit) + place.offset);
      } else if (place.kind == FieldKind::Ignored) {
        how = skip();
      } else {
        how = name(place.kind == FieldKind::Name ? unit.name : unit.altName);
      }
      if (how == BAD) return -1;
      if (p_ != start) blank = false;
      ++field;
      if (how == DELIMITER) {
        blank = false;
        ++p_;
        continue;
      }
      // A line break (CR, LF or CR LF) or the end of the bytes.
      if (p_ < end_ && *p_ == '\r') ++p_;
      if (p_ < end_ && *p_ == '\n') ++p_;
      return blank ? 0 : field;
    }
  }

  // A digit's value; 10 or more for any other byte.
  static unsigned digit(uint8_t c) { return static_cast<unsigned>(c - '0'); }

  // To the field's end; returns how it ended.
  int skip() {
    // The table's own field: one character and a comma.
    if (end_ - p_ >= 2 && p_[1] == ',' && ending(p_[0]) == NONE) {
      ++p_;
      return DELIMITER;
    }
    for (; p_ < end_; ++p_) {
      const int how = ending(*p_);
      if (how == BAD) bad_ = *p_;
      if (how != NONE) return how;
    }
    return BREAK;
  }

  // NUL bytes skipped, the first 11 characters kept.
  int name(char (&field)[UNIT_NAME_LENGTH + 1]) {
    size_t length = 0;
    for (; p_ < end_; ++p_) {
      const uint8_t c = *p_;
      const int how = ending(c);
      if (how == BAD) bad_ = c;
      if (how != NONE) return how;
      if (c != 0 && length < UNIT_NAME_LENGTH) field[length++] = static_cast<char>(c);
    }
    return BREAK;
  }

  // Blanks, an optional sign, the leading digits, the rest of the field ignored; the low 8
  // bits of the value are kept, which the digits give one by one modulo 256.
  int number(uint8_t* out) {
    // The table's own field: one to three digits and a comma, tested without a bound a byte.
    if (end_ - p_ >= 4) {
      const unsigned d0 = digit(p_[0]), d1 = digit(p_[1]), d2 = digit(p_[2]);
      if (d0 < 10 && d1 < 10 && p_[2] == ',') {
        *out = static_cast<uint8_t>(d0 * 10 + d1);
        p_ += 2;
        return DELIMITER;
      }
      if (d0 < 10 && p_[1] == ',') {
        *out = static_cast<uint8_t>(d0);
        p_ += 1;
        return DELIMITER;
      }
      if (d0 < 10 && d1 < 10 && d2 < 10 && p_[3] == ',') {
        *out = static_cast<uint8_t>(d0 * 100 + d1 * 10 + d2);
        p_ += 3;
        return DELIMITER;
      }
    }
    unsigned value = 0;
    // The common field: digits and a comma.
    const uint8_t* q = p_;
    // Unsigned arithmetic wraps modulo 2^32, a multiple of 256: the low 8 bits come out
    // as the digits taken one by one modulo 256 would give them.
    while (q < end_ && static_cast<unsigned>(*q - '0') < 10) value = value * 10 + (*q++ - '0');
    if (q < end_ && *q == ',' && q != p_) {
      *out = static_cast<uint8_t>(value);
      p_ = q;
      return DELIMITER;
    }
    value = 0;
    while (p_ < end_ && (*p_ == ' ' || *p_ == 0)) ++p_;
    bool negative = false;
    if (p_ < end_ && (*p_ == '-' || *p_ == '+')) negative = *p_++ == '-';
    for (; p_ < end_ && static_cast<unsigned>(*p_ - '0') < 10; ++p_) value = value * 10 + (*p_ - '0');
    *out = static_cast<uint8_t>(negative ? 0u - value : value);
    return skip();
  }

  const uint8_t* p_;
  const uint8_t* const end_;
  int line_ = 0;
  uint8_t bad_ = 0;
};

}  // namespace

std::string unitTableLine(const UnitDefinition& unit) {
  std::string line;
  appendLine(line, unit);
  return line;
}

std::vector<uint8_t> encodeUnitTable(const ModuleContent& content) {
  const int count = std::min<int>(content.unitCount, static_cast<int>(content.units.size()) - 1);
  std::vector<uint8_t> out;
  out.reserve(static_cast<size_t>(std::max(count, 0)) * UNIT_TABLE_SLOT);
  std::string line;
  line.reserve(2 * UNIT_TABLE_SLOT);
  for (int n = 1; n <= count; ++n) {
    line.clear();
    appendLine(line, content.units[static_cast<size_t>(n)]);
    line.append("\r\n");
    out.insert(out.end(), line.begin(), line.end());
    if (line.size() < UNIT_TABLE_SLOT) out.resize(out.size() + (UNIT_TABLE_SLOT - line.size()), 0);
  }
  return out;
}

std::vector<int> unitsWithSplittingNames(const ModuleContent& content) {
  std::vector<int> found;
  const int count = std::min<int>(content.unitCount, static_cast<int>(content.units.size()) - 1);
  for (int n = 1; n <= count; ++n) {
    const UnitDefinition& u = content.units[static_cast<size_t>(n)];
    if (splits(storedName(u.name)) || splits(storedName(u.altName))) found.push_back(n);
  }
  return found;
}

std::string splittingNamesWarning(const ModuleContent& content, const std::vector<int>& units) {
  if (units.empty()) return {};
  constexpr size_t SHOWN = 10;
  std::string text = "These units have a comma or a tab in a name, which will split the name and move "
                     "every later field when the table is read back:";
  for (size_t i = 0; i < std::min(units.size(), SHOWN); ++i) {
    const UnitDefinition& u = content.units[static_cast<size_t>(units[i])];
    text += "\nUnit " + std::to_string(units[i]) + ": \"" + std::string(storedName(u.name)) + "\" / \"" +
            std::string(storedName(u.altName)) + "\"";
  }
  if (units.size() > SHOWN) text += "\nand " + std::to_string(units.size() - SHOWN) + " more.";
  return text;
}

UnitTableReadResult readUnitTable(std::span<const uint8_t> bytes, ModuleContent& content) {
  UnitTableReadResult result;
  const int count = std::max(0, std::min<int>(content.unitCount, static_cast<int>(content.units.size()) - 1));
  std::vector<TableUnit> table;
  table.reserve(std::min(static_cast<size_t>(count), bytes.size() / FIELDS_PER_LINE + 1));
  auto fail = [&](std::string text) {
    result.error = std::move(text);
    return result;
  };
  std::string error;
  if (!TableParser(bytes).read(static_cast<size_t>(count), table, error)) return fail(std::move(error));
  if (table.empty()) return fail(count == 0 ? "the module has no units to read" : "the unit table is empty");

  // Only a table read whole changes the units.
  for (size_t i = 0; i < table.size(); ++i) {
    UnitDefinition& unit = content.units[i + 1];
    std::memcpy(unit.name, table[i].name, sizeof unit.name);
    std::memcpy(unit.altName, table[i].altName, sizeof unit.altName);
    unit.spare = table[i].spare;
    std::memcpy(unit.stepValue, table[i].values, sizeof unit.stepValue);
  }
  result.unitsRead = static_cast<int>(table.size());
  result.endedEarly = result.unitsRead < count;
  return result;
}

std::string unitTableFileName(std::string name) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  if (name.size() < 4 || name[name.size() - 4] != '.') return name + ".txt";
  const size_t ext = name.size() - 3;
  if (lower(name[ext]) != 't' || lower(name[ext + 1]) != 'x' || lower(name[ext + 2]) != 't') name.replace(ext, 3, "txt");
  return name;
}

}  // namespace brx
