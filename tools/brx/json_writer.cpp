#include "tools/brx/json_writer.h"

#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <version>

namespace brx::tool {

namespace {

// The stream is handed the text in pieces of this size: one call per piece instead of one
// per token.
constexpr size_t FLUSH_SIZE = 64 * 1024;

constexpr char HEX_DIGITS[] = "0123456789abcdef";

}  // namespace

// For a standard library without floating-point to_chars (the web build's): the same text,
// the shortest digits that read back as the number, fixed or scientific, whichever is
// shorter (fixed on a tie).
std::string shortestNumberText(double number) {
  char buf[40];
  int precision = 0;
  for (; precision < 17; ++precision) {
    std::snprintf(buf, sizeof buf, "%.*e", precision, number);
    if (std::strtod(buf, nullptr) == number) break;
  }
  const std::string text(buf);
  const size_t e = text.find('e');
  const bool negative = text[0] == '-';
  std::string digits;
  for (size_t i = negative ? 1 : 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];
  const int exponent = std::atoi(text.c_str() + e + 1);
  const int count = static_cast<int>(digits.size());
  std::string scientific = digits.substr(0, 1);
  if (count > 1) scientific += "." + digits.substr(1);
  const int magnitude = exponent < 0 ? -exponent : exponent;
  scientific += std::string(exponent < 0 ? "e-" : "e+") + (magnitude < 10 ? "0" : "") + std::to_string(magnitude);
  std::string fixed;
  if (exponent >= count - 1)
    fixed = digits + std::string(static_cast<size_t>(exponent - count + 1), '0');
  else if (exponent >= 0)
    fixed = digits.substr(0, static_cast<size_t>(exponent + 1)) + "." + digits.substr(static_cast<size_t>(exponent + 1));
  else
    fixed = "0." + std::string(static_cast<size_t>(-exponent - 1), '0') + digits;
  return (negative ? "-" : "") + (fixed.size() <= scientific.size() ? fixed : scientific);
}

namespace {

}  // namespace

JsonWriter::JsonWriter(std::ostream& out, Style style) : out_(out), style_(style) {
  buffer_.reserve(FLUSH_SIZE + 1024);
}

JsonWriter::~JsonWriter() { flush(); }

void JsonWriter::flush() {
  if (!buffer_.empty()) out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
  buffer_.clear();
  out_.flush();
}

void JsonWriter::finish() {
  assert(stack_.empty());
  buffer_ += '\n';
  flush();
}

void JsonWriter::reserveFlush() {
  if (buffer_.size() >= FLUSH_SIZE) {
    out_.write(buffer_.data(), static_cast<std::streamsize>(buffer_.size()));
    buffer_.clear();
  }
}

void JsonWriter::newline(size_t depth) {
  buffer_ += '\n';
  buffer_.append(2 * depth, ' ');
}

// What goes before a new element of the current container: an array item or the key of
// a member. The value of a member follows its key directly.
void JsonWriter::separate(bool forKey) {
  if (stack_.empty()) return;
  Frame& top = stack_.back();
  if (top.object && keyPending_) {
    keyPending_ = false;
    return;
  }
  assert(top.object == forKey);  // a member needs its key first
  (void)forKey;
  if (!top.empty) buffer_ += ',';
  if (style_ == Style::Pretty) {
    if (!top.inlineLayout) newline(stack_.size());
    else if (!top.empty) buffer_ += ' ';
  }
  top.empty = false;
}

void JsonWriter::key(std::string_view name) {
  assert(!stack_.empty() && stack_.back().object && !keyPending_);
  separate(true);
  writeString(name);
  buffer_ += ':';
  if (style_ == Style::Pretty) buffer_ += ' ';
  keyPending_ = true;
}

void JsonWriter::begin(bool object, Layout layout, char bracket) {
  separate();
  const bool inside = !stack_.empty() && stack_.back().inlineLayout;
  stack_.push_back({object, inside || layout == Layout::Inline, true});
  buffer_ += bracket;
}

void JsonWriter::end(char bracket) {
  assert(!stack_.empty() && !keyPending_);
  const Frame top = stack_.back();
  stack_.pop_back();
  if (style_ == Style::Pretty && !top.inlineLayout && !top.empty) newline(stack_.size());
  buffer_ += bracket;
  reserveFlush();
}

void JsonWriter::beginObject(Layout layout) { begin(true, layout, '{'); }
void JsonWriter::endObject() { end('}'); }
void JsonWriter::beginArray(Layout layout) { begin(false, layout, '['); }
void JsonWriter::endArray() { end(']'); }

void JsonWriter::rawValue(std::string_view text) {
  separate();
  buffer_ += text;
  reserveFlush();
}

void JsonWriter::value(std::string_view text) {
  separate();
  writeString(text);
  reserveFlush();
}

void JsonWriter::value(bool b) { rawValue(b ? "true" : "false"); }

void JsonWriter::null() { rawValue("null"); }

void JsonWriter::value(double number) {
  if (!std::isfinite(number)) {
    null();
    return;
  }
#if __cpp_lib_to_chars >= 201611L
  char digits[32];
  const auto r = std::to_chars(digits, digits + sizeof digits, number);
  rawValue(std::string_view(digits, static_cast<size_t>(r.ptr - digits)));
#else
  rawValue(shortestNumberText(number));
#endif
}

namespace {

// The length of the well-formed UTF-8 sequence at text[i] (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0.
size_t utf8SequenceAt(std::string_view text, size_t i) {
  const auto byte = [&](size_t k) { return i + k < text.size() ? static_cast<unsigned char>(text[i + k]) : 0u; };
  const auto tail = [&](size_t k) { return (byte(k) & 0xC0) == 0x80; };
  const unsigned c = byte(0);
  if (c >= 0xC2 && c <= 0xDF) return tail(1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    const unsigned c1 = byte(1);
    if ((c == 0xE0 && c1 < 0xA0) || (c == 0xED && c1 > 0x9F)) return 0;
    return tail(1) && tail(2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned c1 = byte(1);
    if ((c == 0xF0 && c1 < 0x90) || (c == 0xF4 && c1 > 0x8F)) return 0;
    return tail(1) && tail(2) && tail(3) ? 4 : 0;
  }
  return 0;
}

}  // namespace

// Bytes that are not UTF-8 (a file name in another encoding) become U+FFFD, so that the
// output is always JSON a reader takes.
void JsonWriter::writeString(std::string_view text) {
  buffer_ += '"';
  size_t run = 0;  // start of the stretch that needs no escape
  for (size_t i = 0; i < text.size(); ++i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c >= 0x80) {
      if (const size_t length = utf8SequenceAt(text, i)) {
        i += length - 1;
        continue;
      }
      buffer_.append(text, run, i - run);
      run = i + 1;
      buffer_ += "\\ufffd";
      continue;
    }
    if (c >= 0x20 && c != '"' && c != '\\') continue;
    buffer_.append(text, run, i - run);
    run = i + 1;
    buffer_ += '\\';
    switch (c) {
      case '"': buffer_ += '"'; break;
      case '\\': buffer_ += '\\'; break;
      case '\b': buffer_ += 'b'; break;
      case '\f': buffer_ += 'f'; break;
      case '\n': buffer_ += 'n'; break;
      case '\r': buffer_ += 'r'; break;
      case '\t': buffer_ += 't'; break;
      default:
        buffer_ += "u00";
        buffer_ += HEX_DIGITS[c >> 4];
        buffer_ += HEX_DIGITS[c & 15];
    }
  }
  buffer_.append(text, run, text.size() - run);
  buffer_ += '"';
}

}  // namespace brx::tool
