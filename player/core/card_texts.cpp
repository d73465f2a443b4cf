/*
 * Reads a module's card section once into a list of texts and a deck-by-card table, then answers
 * lookups from the table until another path or offset is asked for.
 */
#include "player/core/card_texts.h"

#include "common/module_file.h"
#include "platform/file_io.h"
#include "platform/host.h"

namespace brx {

bool CardTexts::build(Host& host, const std::string& modulePath, uint32_t sectionOffset) {
  const WaitCursor wait(host);
  const std::optional<FileBytes> bytes = readFile(modulePath);
  // A failed read leaves before anything is cleared, so the index of the module read earlier still
  // answers for its own path.
  if (!bytes) return false;
  texts_.clear();
  for (auto& deck : index_) deck.fill(0);
  for (CardRecord& record : readCardRecords(*bytes, sectionOffset)) {
    if (record.deck < 1 || record.deck > DECK_COUNT || record.card < 1) continue;
    uint32_t& entry = index_[record.deck - 1u][record.card - 1u];
    if (entry != 0) continue;
    texts_.push_back(std::move(record.text));
    entry = static_cast<uint32_t>(texts_.size());
  }
  built_ = true;
  path_ = modulePath;
  offset_ = sectionOffset;
  return true;
}

CardTextLookup CardTexts::find(Host& host, const std::string& modulePath, uint32_t sectionOffset, int deck,
                               int card) {
  if ((!built_ || path_ != modulePath || offset_ != sectionOffset) && !build(host, modulePath, sectionOffset))
    return {CardTextStatus::Unreadable, {}};
  if (deck < 0 || deck >= DECK_COUNT || card < 0 || card >= MAX_CARDS_PER_DECK) return {};
  const uint32_t entry = index_[static_cast<size_t>(deck)][static_cast<size_t>(card)];
  if (entry == 0) return {};
  // Entry 1 stands for texts_[0]. The view points into texts_, so the next build() invalidates it.
  return {CardTextStatus::Found, texts_[entry - 1]};
}

}  // namespace brx
