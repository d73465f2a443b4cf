#pragma once

#include <charconv>
#include <concepts>
#include <cstdint>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace brx::tool {

// Writes one JSON value to a stream as the calls come, without building a document, so
// that a module of 62,500 hexes goes out in a single pass. Strings are taken as UTF-8 and
// passed through; only the quote, the backslash and control characters are escaped.
//
// The caller keeps the calls balanced: a key before every member of an object, one end
// for every begin, one top-level value.
class JsonWriter {
 public:
  enum class Style { Pretty, Compact };
  // In the pretty style a Block container puts each element on a line of its own,
  // indented by two spaces a level; an Inline container (and all inside it) stays on one
  // line, which keeps long lists of small records readable.
  enum class Layout { Block, Inline };

  explicit JsonWriter(std::ostream& out, Style style = Style::Pretty);
  ~JsonWriter();
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  void beginObject(Layout layout = Layout::Block);
  void endObject();
  void beginArray(Layout layout = Layout::Block);
  void endArray();

  // The name of the next member of the current object.
  void key(std::string_view name);

  void value(std::string_view text);
  void value(const char* text) { value(std::string_view(text)); }
  void value(const std::string& text) { value(std::string_view(text)); }
  void value(bool b);
  template <std::integral T>
    requires(!std::same_as<T, bool> && !std::same_as<T, char>)
  void value(T number) {
    char digits[24];
    const auto r = std::to_chars(digits, digits + sizeof digits, number);
    rawValue(std::string_view(digits, static_cast<size_t>(r.ptr - digits)));
  }
  // Infinity and NaN have no JSON form and are written as null.
  void value(double number);
  void null();

  template <typename T>
  void member(std::string_view name, const T& v) {
    key(name);
    value(v);
  }

  // Ends the output with a newline and hands everything to the stream.
  void finish();
  // Hands what is buffered to the stream.
  void flush();

 private:
  struct Frame {
    bool object = false;
    bool inlineLayout = false;
    bool empty = true;
  };

  void separate(bool forKey = false);
  void begin(bool object, Layout layout, char bracket);
  void end(char bracket);
  void rawValue(std::string_view text);
  void writeString(std::string_view text);
  void newline(size_t depth);
  void reserveFlush();

  std::ostream& out_;
  Style style_;
  std::vector<Frame> stack_;
  bool keyPending_ = false;
  std::string buffer_;
};

// What std::to_chars writes for a finite double; the web build's standard library has none.
std::string shortestNumberText(double number);

}  // namespace brx::tool
