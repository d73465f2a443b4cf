/*
 * Checks the exact text JsonWriter produces in its pretty and compact styles by writing to a
 * string stream and comparing the whole result. The stream is compared only after finish() or the
 * writer's destructor has run, because the writer buffers its output. One test leaves the writer
 * aside and compares shortestNumberText with std::to_chars.
 */
#include "tools/brx/json_writer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <sstream>
#include <string>

namespace brx::tool {
namespace {

using Layout = JsonWriter::Layout;
using Style = JsonWriter::Style;

// {"a": 1, "b": [1, "x"], "c": [], "d": {"e": true}, "f": [{"g": null}]} with b and f inline.
std::string sample(Style style) {
  std::ostringstream s;
  JsonWriter j(s, style);
  j.beginObject();
  j.member("a", 1);
  j.key("b");
  j.beginArray(Layout::Inline);
  j.value(1);
  j.value("x");
  j.endArray();
  j.key("c");
  // Opened and closed with nothing inside: the pretty text must show [] and no line break between
  // the brackets.
  j.beginArray();
  j.endArray();
  j.key("d");
  j.beginObject();
  j.member("e", true);
  j.endObject();
  j.key("f");
  j.beginArray(Layout::Inline);
  j.beginObject(Layout::Block);  // inside an inline container everything stays on the line
  j.key("g");
  j.null();
  j.endObject();
  j.endArray();
  j.endObject();
  j.finish();
  return s.str();
}

TEST(JsonWriter, PrettyIndentsBlocksAndKeepsInlineContainersOnOneLine) {
  EXPECT_EQ(sample(Style::Pretty),
            "{\n"
            "  \"a\": 1,\n"
            "  \"b\": [1, \"x\"],\n"
            "  \"c\": [],\n"
            "  \"d\": {\n"
            "    \"e\": true\n"
            "  },\n"
            "  \"f\": [{\"g\": null}]\n"
            "}\n");
}

// The line break at the end is expected in compact style too.
TEST(JsonWriter, CompactHasNoSpaces) {
  EXPECT_EQ(sample(Style::Compact), "{\"a\":1,\"b\":[1,\"x\"],\"c\":[],\"d\":{\"e\":true},\"f\":[{\"g\":null}]}\n");
}

TEST(JsonWriter, EscapesQuotesBackslashesAndControlCharactersAndPassesUtf8Through) {
  std::ostringstream s;
  JsonWriter j(s, Style::Compact);
  j.beginArray();
  // The slash and the byte 0x7F are expected back unescaped.
  j.value(std::string_view("q\"b\\s/\x01\x1f\n\r\t\b\f\x7f", 14));
  // The length is given because a view made from the pointer alone would stop at the NUL and lose
  // "end".
  j.value(std::string_view("nul\0end", 7));
  j.value("Caf\xC3\xA9 d\xE2\x80\x99Or");
  j.endArray();
  j.finish();
  EXPECT_EQ(s.str(),
            "[\"q\\\"b\\\\s/\\u0001\\u001f\\n\\r\\t\\b\\f\x7f\",\"nul\\u0000end\",\"Caf\xC3\xA9 d\xE2\x80\x99Or\"]\n");
}

// A file name in Latin-1 would otherwise make the whole output unreadable as JSON.
TEST(JsonWriter, BytesThatAreNotUtf8BecomeTheReplacementCharacter) {
  const struct {
    std::string_view in;
    std::string_view out;
  } cases[] = {
      {"Caf\xE9", "Caf\\ufffd"},                                // Latin-1
      {"\xC3", "\\ufffd"},                                      // cut short
      {"\xC0\xAF", "\\ufffd\\ufffd"},                           // overlong
      {"\xED\xA0\x80", "\\ufffd\\ufffd\\ufffd"},                 // a surrogate
      {"\xF4\x90\x80\x80", "\\ufffd\\ufffd\\ufffd\\ufffd"},         // past U+10FFFF
      {"\xF0\x9F\x8E\xB2 \xE2\x82\xAC", "\xF0\x9F\x8E\xB2 \xE2\x82\xAC"},  // kept
  };
  for (const auto& c : cases) {
    std::ostringstream s;
    JsonWriter j(s, Style::Compact);
    j.value(c.in);
    j.finish();
    EXPECT_EQ(s.str(), "\"" + std::string(c.out) + "\"\n");
  }
}

TEST(JsonWriter, NumbersKeepTheirRangeAndNonFiniteBecomesNull) {
  std::ostringstream s;
  JsonWriter j(s, Style::Compact);
  j.beginArray();
  j.value(std::numeric_limits<int64_t>::min());
  j.value(std::numeric_limits<uint64_t>::max());
  // The one-byte types must come out as numbers, not as characters.
  j.value(int8_t{-5});
  j.value(uint8_t{255});
  j.value(0.5);
  // JSON has no spelling for NaN, hence the null.
  j.value(std::nan(""));
  j.value(false);
  j.endArray();
  j.finish();
  EXPECT_EQ(s.str(), "[-9223372036854775808,18446744073709551615,-5,255,0.5,null,false]\n");
}

TEST(JsonWriter, NumberTextWithoutToCharsIsToCharsText) {
  const double values[] = {0.0, -0.0, 1.0, -2.5, 0.1, 1.0 / 3, 100, 1e5, 123456, 1e21, 1.5e-7, 0.0001, 0.001,
                           1e-5, 5e-324, 1.7976931348623157e308, 9007199254740993.0, 2e22, 123.456, -1e-300};
  for (const double v : values) {
    char digits[32];
    // to_chars writes no NUL, so r.ptr marks the end of the text.
    const auto r = std::to_chars(digits, digits + sizeof digits, v);
    EXPECT_EQ(shortestNumberText(v), std::string(digits, r.ptr)) << v;
  }
}

TEST(JsonWriter, OutputLongerThanTheBufferArrivesWhole) {
  std::ostringstream s;
  std::string expected = "[";
  {
    JsonWriter j(s, Style::Compact);
    j.beginArray();
    // The numbers 0 to 39999 with commas and brackets make 228891 characters.
    for (int i = 0; i < 40000; ++i) {
      j.value(i);
      expected += (i ? "," : "") + std::to_string(i);
    }
    j.endArray();
    // No finish: the destructor still hands over what is buffered.
  }
  // No line break is expected here, unlike in the tests that call finish().
  expected += "]";
  EXPECT_EQ(s.str(), expected);
}

}  // namespace
}  // namespace brx::tool
