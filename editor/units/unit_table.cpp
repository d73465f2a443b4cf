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

  // A name: up to a comma or a tab; CR, LF and NUL are skipped; 11 characters kept and
  // stored in `field`. Nothing is stored when the file ended before anything was
  // collected, and then false is returned.
  bool name(char (&field)[UNIT_NAME_LENGTH + 1]) {
    const uint8_t* b = bytes_.data();
    const size_t n = bytes_.size();
    char kept[UNIT_NAME_LENGTH];
    size_t length = 0, i = at_;
    bool delimited = false;
    for (; i < n; ++i) {
      const uint8_t c = b[i];
      if (c == ',' || c == '\t') {
        delimited = true;
        break;
      }
      if (c == '\r' || c == '\n' || c == '\0') continue;
      if (length < UNIT_NAME_LENGTH) kept[length] = static_cast<char>(c);
      ++length;
    }
    if (!delimited && length == 0) {
      at_ = n;
      return false;
    }
    at_ = delimited ? i + 1 : n;
    std::memset(field, 0, sizeof field);
    std::memcpy(field, kept, std::min(length, static_cast<size_t>(UNIT_NAME_LENGTH)));
    return true;
  }

  // A number up to a comma or a tab (and CR or LF when lineEnd): its leading digits with an
  // optional sign, the rest of the field skipped. The low 8 bits of the value are kept,
  // which the digits give one by one modulo 256. False when the file ended before anything
  // was collected.
  bool number(bool lineEnd, uint8_t& out) {
    const uint8_t* b = bytes_.data();
    const size_t n = bytes_.size();
    auto delimiter = [lineEnd](uint8_t c) { return c == ',' || c == '\t' || (lineEnd && (c == '\r' || c == '\n')); };
    size_t i = at_;
    while (i < n && (b[i] == ' ' || (!lineEnd && (b[i] == '\r' || b[i] == '\n')))) ++i;
    bool negative = false;
    if (i < n && (b[i] == '-' || b[i] == '+')) negative = b[i++] == '-';
    unsigned value = 0;
    for (; i < n && b[i] >= '0' && b[i] <= '9'; ++i) value = (value * 10 + (b[i] - '0')) & 0xFF;
    while (i < n && !delimiter(b[i])) ++i;
    if (i == at_ && i == n) return false;
    at_ = i < n ? i + 1 : n;
    out = static_cast<uint8_t>(negative ? (256 - value) & 0xFF : value);
    return true;
  }

  // A field whose text does not matter (the Y/N of a step).
  bool skip() {
    const uint8_t* b = bytes_.data();
    const size_t n = bytes_.size();
    size_t i = at_;
    while (i < n && b[i] != ',' && b[i] != '\t') ++i;
    if (i == at_ && i == n) return false;
    at_ = i < n ? i + 1 : n;
    return true;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t at_ = 0;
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
  FieldReader reader(bytes);
  const int count = std::min<int>(content.unitCount, static_cast<int>(content.units.size()) - 1);
  for (int n = 1; n <= count; ++n) {
    UnitDefinition& u = content.units[static_cast<size_t>(n)];
    // Each field is stored as soon as it is read: a file that ends midway keeps what it gave.
    bool more = reader.name(u.name);
    more = more && !reader.atEnd() && reader.name(u.altName);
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
