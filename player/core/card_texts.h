#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/module_model.h"

namespace brx {

class Host;

inline constexpr int MAX_CARDS_PER_DECK = 255;

enum class CardTextStatus {
  Found,
  NotFound,    // the card section holds no record of that card (or ends before it)
  Unreadable,  // the module file could not be read: message 34
};

struct CardTextLookup {
  CardTextStatus status = CardTextStatus::NotFound;
  std::string_view text;  // Windows-1252 bytes; empty unless Found
};

// The card texts of the module file, indexed once on first use: every later lookup is one
// table access, however many cards a hand view, a report or a replay shows. A record of
// impossible length ends the section there (the cards after it are not found); of two
// records for one card the first counts, as a reader from the start would find it.
class CardTexts {
 public:
  // Card `card` (0..254) of deck `deck` (0..19), both 0-based, of the module file at
  // `modulePath` whose card section starts at `sectionOffset`. A failed read is not kept,
  // so the next lookup tries the file again.
  CardTextLookup find(Host& host, const std::string& modulePath, uint32_t sectionOffset, int deck, int card);
  CardTextLookup find(Host& host, const Module& module, int deck, int card) {
    return find(host, module.modulePath, module.cardSectionOffset, deck, card);
  }

 private:
  bool build(Host& host, const std::string& modulePath, uint32_t sectionOffset);

  bool built_ = false;
  std::string path_;
  uint32_t offset_ = 0;
  std::vector<std::string> texts_;
  // Per deck and card: 1 + the index into texts_, 0 for none.
  std::array<std::array<uint32_t, MAX_CARDS_PER_DECK>, DECK_COUNT> index_{};
};

}  // namespace brx
