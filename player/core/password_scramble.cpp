#include "player/core/password_scramble.h"

namespace brx {

// Stored in saved games through what they scramble: do not change.
const std::array<uint8_t, SCRAMBLE_TABLE_SIZE> PASSWORD_SCRAMBLE_TABLE = {
    78,  238, 75,  249, 218, 234, 81,  39,  246, 122,  //
    134, 131, 253, 214, 93,  157, 195, 188, 54,  245,  //
    213, 226, 90,  227, 96,  142, 1,   224, 222, 178,  //
    85,  228, 224, 38,  23,  90,  226, 227, 57,  47,   //
    49,  234, 52,  115, 21,  220, 114, 137, 1,   68,   //
    222, 104, 85,  204, 57,  4,   135, 215, 75,  31,   //
    61,  27,  137, 239, 207, 104, 198, 230, 51,  194,  //
    66,  186, 37,  79,  117, 184, 27,  204, 37,  156,  //
    194, 20,  144, 146, 111, 109, 90,  223, 168, 166,  //
    65,  118, 205, 249, 247, 161, 139, 199, 195, 147,  //
};

namespace {

int entry(int k) {
  const int index = ((k % SCRAMBLE_TABLE_SIZE) + SCRAMBLE_TABLE_SIZE) % SCRAMBLE_TABLE_SIZE;
  return PASSWORD_SCRAMBLE_TABLE[static_cast<size_t>(index)];
}

}  // namespace

uint8_t scrambleByte(uint8_t c, int k) {
  // Characters 1..127 follow the classic rule exactly; the bytes above it are taken as
  // unsigned so that every byte but 255 reads back as itself.
  if (c >= SCRAMBLE_WRAP) return 0;
  int v = c + entry(k);
  if (v > SCRAMBLE_WRAP) v -= SCRAMBLE_WRAP;
  return static_cast<uint8_t>(v);
}

uint8_t unscrambleByte(uint8_t b, int k) {
  if (b == 0) return static_cast<uint8_t>(SCRAMBLE_WRAP);
  int c = b - entry(k);
  if (c < 0) c += SCRAMBLE_WRAP;
  // A byte above W comes only from a damaged file; whatever it gives is simply not the
  // password.
  return static_cast<uint8_t>(c);
}

ScrambledPassword scramble(std::string_view text, int startIndex) {
  ScrambledPassword out{};
  int k = startIndex;
  for (size_t i = 0; i < out.size(); ++i) {
    const uint8_t c = i < text.size() ? static_cast<uint8_t>(text[i]) : 0;
    out[i] = scrambleByte(c, k);
    k = nextScrambleIndex(k);
  }
  return out;
}

ScrambledPassword unscramble(const ScrambledPassword& bytes, int startIndex) {
  ScrambledPassword out{};
  int k = startIndex;
  for (size_t i = 0; i < out.size(); ++i) {
    out[i] = unscrambleByte(bytes[i], k);
    k = nextScrambleIndex(k);
  }
  return out;
}

}  // namespace brx
