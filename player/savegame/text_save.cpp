#include "player/savegame/text_save.h"

#include <array>
#include <cstring>

namespace brx {

namespace {

constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view CRLF = "\r\n";
// The reader looks for all of the start marker but its last character.
constexpr size_t MARKER_SEARCHED = 18;

// The two characters of every byte.
constexpr std::array<std::array<char, 2>, 256> makePairs() {
  std::array<std::array<char, 2>, 256> pairs{};
  for (int b = 0; b < 256; ++b) {
    pairs[static_cast<size_t>(b)][0] = LETTERS[static_cast<size_t>(b % 52)];
    pairs[static_cast<size_t>(b)][1] = static_cast<char>('1' + b / 52);
  }
  return pairs;
}
constexpr auto PAIRS = makePairs();

// Letter index 0..51, or -1.
constexpr std::array<int8_t, 256> makeLetterIndex() {
  std::array<int8_t, 256> index{};
  for (auto& i : index) i = -1;
  for (size_t i = 0; i < LETTERS.size(); ++i) index[static_cast<uint8_t>(LETTERS[i])] = static_cast<int8_t>(i);
  return index;
}
constexpr auto LETTER_INDEX = makeLetterIndex();

}  // namespace

std::string encodeTextSave(std::span<const uint8_t> bytes) {
  const size_t lines = bytes.size() / TEXT_SAVE_BYTES_PER_LINE;
  std::string out;
  out.resize(TEXT_SAVE_START.size() + 2 + 2 * bytes.size() + 2 * lines + 4 + TEXT_SAVE_END.size());
  char* p = out.data();
  auto put = [&p](std::string_view s) {
    std::memcpy(p, s.data(), s.size());
    p += s.size();
  };
  put(TEXT_SAVE_START);
  put(CRLF);
  size_t inLine = 0;
  for (uint8_t b : bytes) {
    *p++ = PAIRS[b][0];
    *p++ = PAIRS[b][1];
    if (++inLine == TEXT_SAVE_BYTES_PER_LINE) {
      inLine = 0;
      *p++ = '\r';
      *p++ = '\n';
    }
  }
  put("\\^");
  put(CRLF);
  put(TEXT_SAVE_END);
  return out;
}

size_t findTextSave(std::span<const uint8_t> text) {
  const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
  const size_t at = all.find(TEXT_SAVE_START.substr(0, MARKER_SEARCHED));
  return at == std::string_view::npos ? TEXT_SAVE_ABSENT : at;
}

TextSaveDecode decodeTextSave(std::span<const uint8_t> text) {
  TextSaveDecode result;
  const size_t at = findTextSave(text);
  if (at == TEXT_SAVE_ABSENT) return result;
  result.found = true;
  result.decoded.reserve((text.size() - at) / 2);
  int pending = -1;
  for (size_t i = at + MARKER_SEARCHED; i < text.size(); ++i) {
    const uint8_t c = text[i];
    if (pending >= 0) {
      if (c >= '1' && c <= '5') {
        const int value = pending + 52 * (c - '1');
        result.decoded.push_back(value > 255 ? 0 : static_cast<uint8_t>(value));
        pending = -1;
      }
      continue;
    }
    const int letter = LETTER_INDEX[c];
    if (letter >= 0)
      pending = letter;
    else if (c == '\\' && i + 1 < text.size() && text[i + 1] == '^')
      break;
  }
  return result;
}

std::string decodeFilePath(const std::string& chosen) { return chosen + ".ikz"; }

}  // namespace brx
