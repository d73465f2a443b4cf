/*
 * Turns bytes into letters and digits and back, through two lookup tables worked out at compile
 * time. A byte becomes a letter and then a digit; the two sets share no character, so the decoder
 * can tell the halves apart and pass over what stands between them. Both directions depend on the
 * order of LETTERS and on the factor 52.
 */
#include "player/savegame/text_save.h"

#include <array>
#include <cstring>

namespace brx {

namespace {

constexpr std::string_view LETTERS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
constexpr std::string_view CRLF = "\r\n";

// The two characters of every byte.
constexpr std::array<std::array<char, 2>, 256> makePairs() {
  std::array<std::array<char, 2>, 256> pairs{};
  for (int b = 0; b < 256; ++b) {
    // Byte 200 gives 200 % 52 = 44, the letter s, and 200 / 52 = 3, the digit 4, so "s4"; the
    // highest byte, 255, gives "v5".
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
  // The size must be exact, since everything below writes through a bare pointer. The 4 is the end
  // mark with its line end; 61 bytes make 2 whole lines, and the last pair shares its line with
  // the end mark.
  out.resize(TEXT_SAVE_START.size() + 2 + 2 * bytes.size() + 2 * lines + 4 + TEXT_SAVE_END.size());
  char* p = out.data();
  auto put = [&p](std::string_view s) {
    std::memcpy(p, s.data(), s.size());
    p += s.size();
  };
  put(TEXT_SAVE_START);
  put(CRLF);
  // Whole lines first, each without a test per byte, then the rest.
  const uint8_t* in = bytes.data();
  for (size_t line = 0; line < lines; ++line) {
    for (size_t k = 0; k < TEXT_SAVE_BYTES_PER_LINE; ++k, p += 2) std::memcpy(p, PAIRS[*in++].data(), 2);
    *p++ = '\r';
    *p++ = '\n';
  }
  for (const uint8_t* end = bytes.data() + bytes.size(); in < end; p += 2) std::memcpy(p, PAIRS[*in++].data(), 2);
  put("\\^");
  put(CRLF);
  put(TEXT_SAVE_END);
  return out;
}

size_t findTextSave(std::span<const uint8_t> text) {
  const std::string_view all(reinterpret_cast<const char*>(text.data()), text.size());
  const size_t at = all.find(TEXT_SAVE_START.substr(0, TEXT_SAVE_MARKER_SEARCHED));
  return at == std::string_view::npos ? TEXT_SAVE_ABSENT : at;
}

TextSaveDecode decodeTextSave(std::span<const uint8_t> text) {
  TextSaveDecode result;
  const size_t at = findTextSave(text);
  if (at == TEXT_SAVE_ABSENT) return result;
  result.found = true;
  // At most one byte for every two characters; written through a pointer, then cut.
  result.decoded.resize((text.size() - at) / 2 + 1);
  uint8_t* out = result.decoded.data();
  const uint8_t* const end = text.data() + text.size();
  int pending = -1;
  // The marker's last character is still ahead here and is passed over as no letter.
  for (const uint8_t* p = text.data() + at + TEXT_SAVE_MARKER_SEARCHED; p < end; ++p) {
    const uint8_t c = *p;
    // A letter waits across line ends and quoting for a digit 1 to 5; until then other letters and
    // the end mark are skipped too.
    if (pending >= 0) {
      if (c >= '1' && c <= '5') {
        const int value = pending + 52 * (c - '1');
        *out++ = value > 255 ? 0 : static_cast<uint8_t>(value);
        pending = -1;
      }
      continue;
    }
    const int letter = LETTER_INDEX[c];
    if (letter >= 0) {
      // The common case, a letter and its digit side by side, in one step.
      if (p + 1 < end && p[1] >= '1' && p[1] <= '5') {
        // Letter index 51 with digit 5 makes 51 + 208 = 259, more than a byte holds, and is stored
        // as 0.
        const int value = letter + 52 * (p[1] - '1');
        *out++ = value > 255 ? 0 : static_cast<uint8_t>(value);
        ++p;
      } else {
        pending = letter;
      }
    } else if (c == '\\' && p + 1 < end && p[1] == '^') {
      break;
    }
  }
  result.decoded.resize(static_cast<size_t>(out - result.decoded.data()));
  return result;
}

std::string decodeFilePath(const std::string& chosen) { return chosen + ".ikz"; }

}  // namespace brx
