#include "editor/units/unit_table.h"

#include <algorithm>
#include <cstring>
#include <string_view>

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

// Walks the bytes one field at a time, as the table's reader always has.
class FieldReader {
 public:
  explicit FieldReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
  bool atEnd() const { return at_ >= bytes_.size(); }

  // A name: up to a comma or a tab; CR, LF and NUL are skipped; 11 characters kept.
  // False when the file ended before anything was collected.
  bool name(std::string& out) {
    out.clear();
    bool collected = false;
    while (at_ < bytes_.size()) {
      const char c = static_cast<char>(bytes_[at_++]);
      if (c == ',' || c == '\t') return true;
      if (c == '\r' || c == '\n' || c == '\0') continue;
      collected = true;
      if (out.size() < UNIT_NAME_LENGTH) out.push_back(c);
    }
    return collected;
  }

  // A number up to a comma or a tab (and CR or LF when lineEnd): its leading digits with an
  // optional sign, the rest of the field skipped. The low 8 bits of the value are kept,
  // which the digits give one by one modulo 256. False when the file ended before anything
  // was collected.
  bool number(bool lineEnd, uint8_t& out) {
    bool collected = false, started = false, done = false, negative = false;
    unsigned value = 0;
    while (at_ < bytes_.size()) {
      const char c = static_cast<char>(bytes_[at_++]);
      if (c == ',' || c == '\t' || (lineEnd && (c == '\r' || c == '\n'))) {
        collected = true;
        break;
      }
      collected = true;
      if (done) continue;
      if (!started && (c == ' ' || c == '\r' || c == '\n')) continue;
      if (!started && (c == '-' || c == '+')) {
        started = true;
        negative = c == '-';
      } else if (c >= '0' && c <= '9') {
        started = true;
        value = (value * 10 + static_cast<unsigned>(c - '0')) & 0xFF;
      } else {
        done = true;
      }
    }
    if (!collected) return false;
    out = static_cast<uint8_t>(negative ? (256 - value) & 0xFF : value);
    return true;
  }

  // A field whose text does not matter (the Y/N of a step).
  bool skip() {
    bool collected = false;
    while (at_ < bytes_.size()) {
      const char c = static_cast<char>(bytes_[at_++]);
      collected = true;
      if (c == ',' || c == '\t') return true;
    }
    return collected;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
};

void storeName(char (&field)[UNIT_NAME_LENGTH + 1], const std::string& text) {
  std::memset(field, 0, sizeof field);
  std::memcpy(field, text.data(), std::min(text.size(), static_cast<size_t>(UNIT_NAME_LENGTH)));
}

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
  FieldReader reader(bytes);
  const int count = std::min<int>(content.unitCount, static_cast<int>(content.units.size()) - 1);
  std::string text;
  for (int n = 1; n <= count; ++n) {
    UnitDefinition& u = content.units[static_cast<size_t>(n)];
    // Each field is stored as soon as it is read: a file that ends midway keeps what it gave.
    bool more = reader.name(text);
    if (more) storeName(u.name, text);
    more = more && !reader.atEnd() && reader.name(text);
    if (more) storeName(u.altName, text);
    more = more && !reader.atEnd() && reader.number(false, u.spare);
    for (int s = 0; s < STEP_COUNT && more; ++s) {
      if (s > 0) more = !reader.atEnd() && reader.skip() && !reader.atEnd();
      for (int v = 0; v < VALUE_COUNT && more; ++v) {
        uint8_t value = 0;
        more = !reader.atEnd() && reader.number(v == VALUE_COUNT - 1, value);
        if (more) u.stepValue[v][s] = value;
      }
    }
    if (!more) {
      result.endedEarly = true;
      break;
    }
    ++result.unitsRead;
    if (reader.atEnd()) {
      result.endedEarly = n < count;
      break;
    }
  }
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
