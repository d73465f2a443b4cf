// Any run of values through the JSON writer: the output is always JSON that a reader
// takes, and texts and numbers come back as they went in. The bytes choose what is
// written: containers, keys, texts (raw bytes, or Windows-1252 converted as the tool
// does), integers, doubles, booleans and nulls.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/text_encoding.h"
#include "tools/brx/json_writer.h"

namespace {

using brx::tool::JsonWriter;
using nlohmann::json;

struct Input {
  const uint8_t* data;
  size_t size;
  size_t at = 0;
  bool more() const { return at < size; }
  uint8_t byte() { return at < size ? data[at++] : 0; }
  std::string text() {
    const size_t n = std::min<size_t>(byte() % 24, size - at);
    std::string t(reinterpret_cast<const char*>(data) + at, n);
    at += n;
    return t;
  }
  template <typename T>
  T number() {
    T v{};
    uint8_t raw[sizeof(T)] = {};
    for (uint8_t& b : raw) b = byte();
    std::memcpy(&v, raw, sizeof v);
    return v;
  }
};

// Writes what the input asks into the writer and, for the checked run, the same into
// `expected`; raw texts only have to give readable JSON.
struct Run {
  Input in;
  JsonWriter& writer;
  bool raw;
  int depth = 0;

  json value() {
    switch (in.byte() % 8) {
      case 0:
        if (depth < 16) return container(true);
        [[fallthrough]];
      case 1:
        if (depth < 16) return container(false);
        [[fallthrough]];
      case 2: {
        std::string t = in.text();
        if (!raw) t = brx::cp1252ToUtf8(t);
        writer.value(t);
        return t;
      }
      case 3: {
        const auto n = in.number<int64_t>();
        writer.value(n);
        return n;
      }
      case 4: {
        const auto n = in.number<uint16_t>();
        writer.value(n);
        return n;
      }
      case 5: {
        const auto d = in.number<double>();
        writer.value(d);
        return std::isfinite(d) ? json(d) : json(nullptr);
      }
      case 6: {
        const bool b = in.byte() & 1;
        writer.value(b);
        return b;
      }
      default:
        writer.null();
        return nullptr;
    }
  }

  json container(bool object) {
    ++depth;
    const auto layout = in.byte() & 1 ? JsonWriter::Layout::Inline : JsonWriter::Layout::Block;
    json out = object ? json::object() : json::array();
    object ? writer.beginObject(layout) : writer.beginArray(layout);
    for (int items = in.byte() % 6; items > 0 && in.more(); --items) {
      if (object) {
        std::string key = brx::cp1252ToUtf8(in.text());
        writer.key(key);
        out[key] = value();
      } else {
        out.push_back(value());
      }
    }
    object ? writer.endObject() : writer.endArray();
    --depth;
    return out;
  }
};

bool sameJson(const json& a, const json& b) {
  if (a.is_number_float() || b.is_number_float()) {
    if (!a.is_number() || !b.is_number()) return false;
    const double x = a.get<double>(), y = b.get<double>();
    return x == y || std::fabs(x - y) <= 1e-15 * std::fabs(x);
  }
  if (a.is_array() && b.is_array()) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
      if (!sameJson(a[i], b[i])) return false;
    return true;
  }
  if (a.is_object() && b.is_object()) {
    if (a.size() != b.size()) return false;
    for (auto it = a.begin(); it != a.end(); ++it)
      if (!b.contains(it.key()) || !sameJson(it.value(), b[it.key()])) return false;
    return true;
  }
  return a == b;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // Raw texts compact, converted ones pretty: each style meets both kinds across inputs.
  for (const bool raw : {true, false}) {
    std::ostringstream text;
    json expected;
    {
      JsonWriter writer(text, raw ? JsonWriter::Style::Compact : JsonWriter::Style::Pretty);
      Run run{{data, size}, writer, raw};
      expected = run.container(true);
      writer.finish();
    }
    const json parsed = json::parse(text.str(), nullptr, false);
    if (parsed.is_discarded()) std::abort();
    if (!raw && !sameJson(parsed, expected)) std::abort();
  }
  return 0;
}
