#include "common/module_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>

#include "common/byte_codec.h"
#include "common/module_pair.h"
#include "platform/file_io.h"

namespace brx {

namespace {

// Block sizes and thresholds of the two layouts. They are what files were written with:
// changing any of them makes existing modules unreadable.
constexpr size_t BLOCK = 560;
constexpr size_t FIRST_READ = 120;
constexpr size_t AFTER_FORCEPOOL_NAME = 546;
constexpr size_t AFTER_FORCEPOOL_LIST = 541;
constexpr size_t AFTER_HEX_NAME = 541;
constexpr size_t AFTER_HEXES = 490;
constexpr size_t AFTER_UNIT = 490;
constexpr size_t DECK_NAMES_SIZE = DECK_COUNT * DECK_NAME_LENGTH;  // 400

constexpr size_t LEGACY_BLOCK = 120;
constexpr size_t LEGACY_STREAM_START = 57;
constexpr int LEGACY_FORCEPOOLS = 18;
constexpr size_t LEGACY_AFTER_FORCEPOOL_NAME = 106;
constexpr size_t LEGACY_AFTER_TERRAIN = 118;
constexpr size_t LEGACY_BEFORE_NAMES = 103;
constexpr size_t LEGACY_AFTER_HEX_NAME = 102;
constexpr size_t LEGACY_BEFORE_UNITS = 99;
constexpr size_t LEGACY_AFTER_UNIT = 100;
constexpr size_t LEGACY_UNIT_SIZE = 20;
constexpr int LEGACY_IMAGE_SHIFT_BELOW = 41;

// Header offsets of the current layout.
namespace hdr {
constexpr size_t ID = 0, COLUMNS = 3, ROWS = 4, FORCEPOOLS = 5, VERSION = 6, INFO = 7;
constexpr size_t UNITS = 510, VALUE_NAMES = 512, MAP_TOP = 536, IMAGE_ROWS = 538, IMAGE_COLS = 539;
constexpr size_t OVERVIEW_W = 540, OVERVIEW_H = 541, VALUE_MODES = 542, PADDING = 546;
}  // namespace hdr

// Header offsets of the legacy layout.
namespace legacy {
constexpr size_t MODES = 5, UNITS = 11, VALUE_NAMES = 13, MAP_TOP = 37, IMAGE_ROWS = 39;
constexpr size_t IMAGE_COLS = 40, OVERVIEW_W = 41, OVERVIEW_H = 42;
}  // namespace legacy

// Walks a file as a run of fixed-size blocks, P counting within the current one. A block
// the file does not hold whole reads as zeros past its end. An item that runs past the
// block's end reads zeros there: those bytes were never stored.
class BlockReader {
 public:
  BlockReader(std::span<const uint8_t> bytes, size_t blockSize) : bytes_(bytes), size_(blockSize) {}

  // Makes the block at `offset` current, P = 0. Returns false when it is short.
  bool load(size_t offset) {
    start_ = offset;
    p_ = 0;
    if (offset <= bytes_.size() && bytes_.size() - offset >= size_) {
      block_ = bytes_.data() + offset;
      return true;
    }
    padded_.assign(size_, 0);
    if (offset < bytes_.size()) std::memcpy(padded_.data(), bytes_.data() + offset, bytes_.size() - offset);
    block_ = padded_.data();
    return false;
  }
  bool next() {
    ++blocks_;
    return load(start_ + size_);
  }
  void nextIf(bool test, bool* shortRead) {
    if (test && !next() && shortRead) *shortRead = true;
  }

  size_t p() const { return p_; }
  size_t blockStart() const { return start_; }
  size_t blocksAdvanced() const { return blocks_; }

  // n bytes at P; P moves on by n.
  const uint8_t* take(size_t n) {
    const uint8_t* at;
    if (p_ + n <= size_) {
      at = block_ + p_;
    } else {
      item_.assign(n, 0);
      if (p_ < size_) std::memcpy(item_.data(), block_ + p_, size_ - p_);
      at = item_.data();
    }
    p_ += n;
    return at;
  }

 private:
  std::span<const uint8_t> bytes_;
  size_t size_;
  size_t start_ = 0;
  size_t p_ = 0;
  size_t blocks_ = 0;
  const uint8_t* block_ = nullptr;
  std::vector<uint8_t> padded_;
  std::vector<uint8_t> item_;
};

// `width` bytes into a field of width + 1; the text ends at the first NUL.
template <size_t N>
void readText(char (&field)[N], const uint8_t* in, size_t width) {
  setFixedText(field, fixedText(in, std::min(width, N - 1)));
}

// Unit names are kept as 11 characters: the NUL and everything after it become blanks.
void readUnitName(char (&field)[UNIT_NAME_LENGTH + 1], const uint8_t* in) {
  const size_t len = fixedText(in, UNIT_NAME_LENGTH).size();
  std::memcpy(field, in, len);
  std::memset(field + len, ' ', UNIT_NAME_LENGTH - len);
  field[UNIT_NAME_LENGTH] = '\0';
}

// Units the file does not hold (it states fewer than 33) get the names of a blank stored
// unit, so that a module written back reads as the same module.
void blankUnitsFrom(ModuleContent& m, int first) {
  static constexpr uint8_t NONE[UNIT_NAME_LENGTH] = {};
  for (int n = std::max(first, 1); n <= m.unitCount; ++n) {
    readUnitName(m.units[static_cast<size_t>(n)].name, NONE);
    readUnitName(m.units[static_cast<size_t>(n)].altName, NONE);
  }
}

// The unit record of the current layout, described once: UnitDefinition's fields in file
// order, 11 bytes for each name, a pair for each step image, a byte for each value of each
// step (step by step) and the spare byte, which version 120 does not store. Stored in
// files: do not change.
template <typename Unit, typename Visit>
constexpr void forEachUnitField(Unit& u, Visit&& visit) {
  visit(u.name);
  visit(u.altName);
  for (auto& image : u.stepImage) visit(image);
  for (int s = 0; s < STEP_COUNT; ++s)
    for (int v = 0; v < VALUE_COUNT; ++v) visit(u.stepValue[v][s]);
  visit(u.spare);
}

// The file bytes of one field: a name is stored without its NUL.
template <typename Field>
constexpr size_t fieldBytes() {
  if constexpr (std::is_array_v<Field>)
    return std::extent_v<Field> - 1;
  else
    return sizeof(Field);
}

constexpr size_t unitRecordBytes() {
  UnitDefinition u;
  size_t bytes = 0;
  forEachUnitField(u, [&](auto& field) { bytes += fieldBytes<std::remove_reference_t<decltype(field)>>(); });
  return bytes;
}
constexpr size_t UNIT_SIZE_121 = unitRecordBytes();
constexpr size_t UNIT_SIZE_120 = UNIT_SIZE_121 - 1;  // without the spare byte
static_assert(UNIT_SIZE_121 == 71);

// The fields of a record of `recordBytes` bytes; the fields it does not hold stay blank.
void readUnitRecord(const uint8_t* b, size_t recordBytes, UnitDefinition& u) {
  size_t at = 0;
  forEachUnitField(u, [&](auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    constexpr size_t width = fieldBytes<Field>();
    if (at + width > recordBytes) return;
    if constexpr (std::is_array_v<Field>)
      readUnitName(field, b + at);
    else if constexpr (sizeof(Field) == 2)
      field = static_cast<Field>(decode255(b + at));
    else
      field = b[at];
    at += width;
  });
}

void writeUnitRecord(const UnitDefinition& u, uint8_t* b) {
  size_t at = 0;
  forEachUnitField(u, [&](const auto& field) {
    using Field = std::remove_cv_t<std::remove_reference_t<decltype(field)>>;
    constexpr size_t width = fieldBytes<Field>();
    if constexpr (std::is_array_v<Field>)
      putFixedText(b + at, width, fixedText(field, width));
    else if constexpr (sizeof(Field) == 2)
      encode255(field, b + at);
    else
      b[at] = field;
    at += width;
  });
}

bool hasName(const char* name, size_t width) {
  const std::string_view text = fixedText(name, width);
  return text.find_first_not_of(' ') != std::string_view::npos;
}

std::string refusalForSize(int columns, int rows) {
  return "This module's map is " + std::to_string(columns) + " x " + std::to_string(rows) +
         " hexes. A map must have 1 to 250 hexes in a row and 1 to 250 rows, so this module cannot be played.";
}

std::string refusalForUnits(int units) {
  return "This module has " + std::to_string(units) +
         " units. A module can have at most 32767 units, so this one cannot be played.";
}

// Keeps the forcepools that fit the holding row (at most 18, and at most columns - 2) and
// says so once when one that has a name is left out.
void fitForcepools(ModuleContent& m, int stated, const std::vector<std::array<char, FORCEPOOL_NAME_LENGTH + 1>>& names,
                   ModuleReadResult& result) {
  const int fits = std::clamp(std::min(MAX_FORCEPOOLS, m.columns - 2), 0, MAX_FORCEPOOLS);
  m.forcepoolCount = std::min(stated, fits);
  for (int k = 0; k < m.forcepoolCount; ++k)
    std::memcpy(m.ForcepoolNames[k], names[static_cast<size_t>(k)].data(), FORCEPOOL_NAME_LENGTH + 1);
  for (int k = m.forcepoolCount; k < stated; ++k) {
    if (hasName(names[static_cast<size_t>(k)].data(), FORCEPOOL_NAME_LENGTH)) {
      result.notes.push_back("This module has " + std::to_string(stated) + " forcepools, but a map of " +
                             std::to_string(m.columns) + " columns has room for only " +
                             std::to_string(m.forcepoolCount) + ". The forcepools after the first " +
                             std::to_string(m.forcepoolCount) + " were left out.");
      break;
    }
  }
}

void noteOnce(std::vector<int>& messages, int number) {
  if (std::find(messages.begin(), messages.end(), number) == messages.end()) messages.push_back(number);
}

bool readCurrent(std::span<const uint8_t> bytes, ModuleReadResult& result) {
  ModuleContent& m = result.content;
  BlockReader in(bytes, BLOCK);
  bool shortRead = !in.load(0);
  const uint8_t* h = in.take(BLOCK);

  const int statedUnits = decode255(h + hdr::UNITS);
  m.unitCount = statedUnits;
  if (m.columns < 1 || m.columns > MAX_COLUMNS || m.rows < 1 || m.rows > MAX_ROWS) {
    if (shortRead) noteOnce(result.messages, MSG_READ_ERROR);
    result.notes.push_back(refusalForSize(m.columns, m.rows));
    return false;
  }
  if (m.unitCount > MAX_UNITS) {
    if (shortRead) noteOnce(result.messages, MSG_READ_ERROR);
    result.notes.push_back(refusalForUnits(m.unitCount));
    return false;
  }
  m.unitCount = std::max(m.unitCount, MIN_UNITS);
  readText(m.ModuleInfo, h + hdr::INFO, MODULE_INFO_LENGTH);
  for (int v = 0; v < VALUE_COUNT; ++v)
    readText(m.ValueNames[v], h + hdr::VALUE_NAMES + VALUE_NAME_LENGTH * static_cast<size_t>(v), VALUE_NAME_LENGTH);
  m.mapTop = decode255(h + hdr::MAP_TOP);
  m.imageRows = h[hdr::IMAGE_ROWS];
  m.imageCols = h[hdr::IMAGE_COLS];
  m.overviewWidth = h[hdr::OVERVIEW_W];
  m.overviewHeight = h[hdr::OVERVIEW_H];
  m.ValueTotalModes = static_cast<uint16_t>(decode255(h + hdr::VALUE_MODES));
  const int statedForcepools = h[hdr::FORCEPOOLS];
  m.allocate();

  if (!in.next()) shortRead = true;
  std::memcpy(m.DeckSizes, in.take(DECK_COUNT), DECK_COUNT);

  std::vector<std::array<char, FORCEPOOL_NAME_LENGTH + 1>> names(static_cast<size_t>(statedForcepools));
  for (auto& name : names) {
    const std::string_view text = fixedText(in.take(FORCEPOOL_NAME_LENGTH), FORCEPOOL_NAME_LENGTH);
    std::memcpy(name.data(), text.data(), text.size());
    std::memset(name.data() + text.size(), 0, name.size() - text.size());
    in.nextIf(in.p() > AFTER_FORCEPOOL_NAME, &shortRead);
  }
  in.nextIf(in.p() > AFTER_FORCEPOOL_LIST, &shortRead);
  fitForcepools(m, statedForcepools, names, result);

  for (HexDefinition& hex : m.hexes) {
    hex.terrain = static_cast<uint32_t>(decode255(in.take(2)));
    readText(hex.hexName, in.take(HEX_NAME_LENGTH), HEX_NAME_LENGTH);
    in.nextIf(in.p() > AFTER_HEX_NAME, &shortRead);
    readText(hex.altHexName, in.take(HEX_NAME_LENGTH), HEX_NAME_LENGTH);
    in.nextIf(in.p() > AFTER_HEX_NAME, &shortRead);
  }
  in.nextIf(in.p() > AFTER_HEXES, &shortRead);

  const bool withSpare = m.version > MODULE_VERSION_FIRST_CURRENT_LAYOUT;
  const size_t unitSize = withSpare ? UNIT_SIZE_121 : UNIT_SIZE_120;
  // A file that states fewer than 33 units holds only those; the others stay blank.
  const int storedUnits = std::min(statedUnits, m.unitCount);
  for (int n = 1; n <= storedUnits; ++n) {
    UnitDefinition& u = m.units[static_cast<size_t>(n)];
    readUnitRecord(in.take(unitSize), unitSize, u);
    if (n < storedUnits) in.nextIf(in.p() > AFTER_UNIT, &shortRead);
  }
  blankUnitsFrom(m, storedUnits + 1);

  // The deck names follow the last stream block; their read was never checked.
  const size_t deckNames = in.blockStart() + BLOCK;
  if (deckNames < bytes.size()) {
    std::array<uint8_t, DECK_NAMES_SIZE> buffer{};
    std::memcpy(buffer.data(), bytes.data() + deckNames, std::min(DECK_NAMES_SIZE, bytes.size() - deckNames));
    for (int d = 0; d < DECK_COUNT; ++d)
      readText(m.DeckNames[d], buffer.data() + DECK_NAME_LENGTH * static_cast<size_t>(d), DECK_NAME_LENGTH);
  }
  m.cardSectionOffset = static_cast<uint32_t>(deckNames + DECK_NAMES_SIZE);
  m.cards = readCardRecords(bytes, m.cardSectionOffset, &result.cardsDamaged);
  if (shortRead) noteOnce(result.messages, MSG_READ_ERROR);
  return true;
}

bool readLegacy(std::span<const uint8_t> bytes, ModuleReadResult& result) {
  ModuleContent& m = result.content;
  BlockReader in(bytes, LEGACY_BLOCK);
  bool shortRead = !in.load(0);
  const uint8_t* h = in.take(LEGACY_STREAM_START);

  const int statedUnits = decode255(h + legacy::UNITS);
  m.unitCount = statedUnits;
  if (m.columns < 1 || m.columns > MAX_COLUMNS || m.rows < 1 || m.rows > MAX_ROWS) {
    if (shortRead) noteOnce(result.messages, MSG_READ_ERROR);
    result.notes.push_back(refusalForSize(m.columns, m.rows));
    return false;
  }
  if (m.unitCount > MAX_UNITS) {
    if (shortRead) noteOnce(result.messages, MSG_READ_ERROR);
    result.notes.push_back(refusalForUnits(m.unitCount));
    return false;
  }
  m.unitCount = std::max(m.unitCount, MIN_UNITS);
  for (int v = 0; v < VALUE_COUNT; ++v)
    readText(m.ValueNames[v], h + legacy::VALUE_NAMES + VALUE_NAME_LENGTH * static_cast<size_t>(v), VALUE_NAME_LENGTH);
  m.mapTop = decode255(h + legacy::MAP_TOP);
  m.imageRows = h[legacy::IMAGE_ROWS];
  m.imageCols = h[legacy::IMAGE_COLS];
  m.overviewWidth = h[legacy::OVERVIEW_W];
  m.overviewHeight = h[legacy::OVERVIEW_H];
  // Bit k (1..6) set: value k totals as "lowest" (01), else as "total" (11).
  uint16_t modes = 0;
  for (int v = 0; v < VALUE_COUNT; ++v)
    modes |= static_cast<uint16_t>(((h[legacy::MODES] >> (v + 1)) & 1 ? 1 : 3) << (2 * v));
  m.ValueTotalModes = modes;
  m.allocate();

  std::vector<std::array<char, FORCEPOOL_NAME_LENGTH + 1>> names(LEGACY_FORCEPOOLS);
  for (int k = 0; k < LEGACY_FORCEPOOLS; ++k) {
    const std::string_view text = fixedText(in.take(FORCEPOOL_NAME_LENGTH), FORCEPOOL_NAME_LENGTH);
    auto& name = names[static_cast<size_t>(k)];
    std::memcpy(name.data(), text.data(), text.size());
    std::memset(name.data() + text.size(), 0, name.size() - text.size());
    if (k < LEGACY_FORCEPOOLS - 1) in.nextIf(in.p() > LEGACY_AFTER_FORCEPOOL_NAME, &shortRead);
  }
  fitForcepools(m, LEGACY_FORCEPOOLS, names, result);

  for (size_t i = 0; i < m.hexes.size(); ++i) {
    in.take(2);  // terrain: not kept by this layout
    in.nextIf(in.p() > LEGACY_AFTER_TERRAIN, &shortRead);
  }
  in.nextIf(in.p() > LEGACY_BEFORE_NAMES, &shortRead);
  for (HexDefinition& hex : m.hexes) {
    readText(hex.hexName, in.take(HEX_NAME_LENGTH), HEX_NAME_LENGTH);
    in.nextIf(in.p() > LEGACY_AFTER_HEX_NAME, &shortRead);
  }
  in.nextIf(in.p() > LEGACY_BEFORE_UNITS, &shortRead);

  // Unit blocks were read without the short-read check.
  for (int n = 1; n <= std::min(statedUnits, m.unitCount); ++n) {
    UnitDefinition& u = m.units[static_cast<size_t>(n)];
    const uint8_t* b = in.take(LEGACY_UNIT_SIZE);
    readUnitName(u.name, b);
    std::memset(u.altName, ' ', UNIT_NAME_LENGTH);
    u.altName[UNIT_NAME_LENGTH] = '\0';
    const uint8_t flags = b[19];
    int front = b[11] + ((flags & 2) ? 510 : (flags & 1) ? 255 : 0);
    int back = b[18] + ((flags & 8) ? 510 : (flags & 4) ? 255 : 0);
    if (m.version < LEGACY_IMAGE_SHIFT_BELOW) {
      // Image numbers of these files counted from 10; below that there was no picture.
      front = std::max(front - 10, 0);
      back = std::max(back - 10, 0);
    }
    u.stepImage[0] = static_cast<uint16_t>(front);
    u.stepImage[1] = static_cast<uint16_t>(back);
    for (int v = 0; v < VALUE_COUNT; ++v) u.stepValue[v][0] = u.stepValue[v][1] = b[12 + v];
    in.nextIf(in.p() > LEGACY_AFTER_UNIT, nullptr);
  }
  blankUnitsFrom(m, std::min(statedUnits, m.unitCount) + 1);
  m.cardSectionOffset = static_cast<uint32_t>(std::min(in.blockStart() + LEGACY_BLOCK, bytes.size()));
  if (shortRead) noteOnce(result.messages, MSG_READ_ERROR);
  return true;
}

// Builds the stream of 560-byte blocks: each new block starts filled with 0xFF, so the
// tail after its last item is the fill.
class BlockWriter {
 public:
  explicit BlockWriter(std::vector<uint8_t>& out) : out_(out) { startBlock(); }
  size_t p() const { return p_; }
  // Bytes past the block's end are not stored.
  void put(const uint8_t* data, size_t n) {
    const size_t fits = p_ < BLOCK ? std::min(n, BLOCK - p_) : 0;
    std::memcpy(out_.data() + base_ + p_, data, fits);
    p_ += n;
  }
  uint8_t* reserve(size_t n) {
    scratch_.assign(n, 0);
    pending_ = n;
    return scratch_.data();
  }
  void commit() { put(scratch_.data(), pending_); }
  void nextIf(bool test) {
    if (test) startBlock();
  }
  size_t blocks() const { return blocks_; }

 private:
  void startBlock() {
    base_ = out_.size();
    out_.resize(base_ + BLOCK, 0xFF);
    p_ = 0;
    ++blocks_;
  }
  std::vector<uint8_t>& out_;
  size_t base_ = 0;
  size_t p_ = 0;
  size_t blocks_ = 0;
  size_t pending_ = 0;
  std::vector<uint8_t> scratch_;
};

}  // namespace

void ModuleContent::allocate() {
  hexes.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), HexDefinition{});
  units.assign(static_cast<size_t>(unitCount) + 1, UnitDefinition{});
}

std::vector<CardRecord> readCardRecords(std::span<const uint8_t> bytes, size_t offset, bool* damaged) {
  std::vector<CardRecord> cards;
  if (damaged) *damaged = false;
  size_t at = offset;
  while (at < bytes.size()) {
    if (bytes.size() - at < 4) {
      if (damaged) *damaged = true;
      break;
    }
    const int length = decode256(bytes[at + 2], bytes[at + 3]);
    // 4 header bytes, at least the NUL, at most the longest text the cards can hold.
    if (length < 5 || length > 4 + CARD_TEXT_MAX + 1 || bytes.size() - at < static_cast<size_t>(length)) {
      if (damaged) *damaged = true;
      break;
    }
    CardRecord card;
    card.card = bytes[at];
    card.deck = bytes[at + 1];
    card.text = std::string(fixedText(bytes.data() + at + 4, static_cast<size_t>(length) - 4));
    cards.push_back(std::move(card));
    at += static_cast<size_t>(length);
  }
  return cards;
}

ModuleReadResult readModule(std::span<const uint8_t> bytes) {
  ModuleReadResult result;
  ModuleContent& m = result.content;
  // The first read takes 120 bytes; its fields decide the layout.
  std::array<uint8_t, FIRST_READ> first{};
  if (!bytes.empty()) std::memcpy(first.data(), bytes.data(), std::min(bytes.size(), FIRST_READ));
  if (bytes.size() < FIRST_READ) noteOnce(result.messages, MSG_READ_ERROR);
  std::memcpy(m.ModuleId, first.data() + hdr::ID, 3);
  m.columns = first[hdr::COLUMNS];
  m.rows = first[hdr::ROWS];
  m.version = first[hdr::VERSION];

  if (m.version > MODULE_VERSION_CURRENT) {
    result.messages.push_back(MSG_MODULE_TOO_NEW);
    return result;
  }
  if (m.version < MODULE_VERSION_OLDEST_NATIVE) result.messages.push_back(MSG_FOREIGN_MODULE);
  result.ok = m.version >= MODULE_VERSION_FIRST_CURRENT_LAYOUT ? readCurrent(bytes, result)
                                                               : readLegacy(bytes, result);
  return result;
}

ModuleReadResult readModuleFile(const std::string& path) {
  // A save of the pair cut off by a crash is set right before either file is read.
  std::string recovered = recoverPair(path);
  auto bytes = readFile(path);
  ModuleReadResult result;
  if (bytes) result = readModule(*bytes);
  else result.messages.push_back(MSG_COULD_NOT_OPEN);
  if (!recovered.empty()) {
    std::vector<std::string> notes{std::move(recovered)};
    for (std::string& note : result.notes) notes.push_back(std::move(note));
    result.notes = std::move(notes);
  }
  return result;
}

std::vector<uint8_t> encodeModule(const ModuleContent& m) {
  const int unitCount = std::max(m.unitCount, MIN_UNITS);
  std::vector<uint8_t> out(BLOCK, 0);
  uint8_t* h = out.data();
  std::memcpy(h + hdr::ID, m.ModuleId, 3);
  h[hdr::COLUMNS] = static_cast<uint8_t>(m.columns);
  h[hdr::ROWS] = static_cast<uint8_t>(m.rows);
  h[hdr::FORCEPOOLS] = static_cast<uint8_t>(m.forcepoolCount);
  h[hdr::VERSION] = MODULE_VERSION_CURRENT;
  putFixedText(h + hdr::INFO, MODULE_INFO_LENGTH, fixedText(m.ModuleInfo, MODULE_INFO_LENGTH));
  encode255(unitCount, h + hdr::UNITS);
  for (int v = 0; v < VALUE_COUNT; ++v)
    putFixedText(h + hdr::VALUE_NAMES + VALUE_NAME_LENGTH * static_cast<size_t>(v), VALUE_NAME_LENGTH,
                 fixedText(m.ValueNames[v], VALUE_NAME_LENGTH));
  encode255(m.mapTop, h + hdr::MAP_TOP);
  // One byte each: a wider grid would read back as its width modulo 256.
  h[hdr::IMAGE_ROWS] = static_cast<uint8_t>(std::clamp(m.imageRows, 0, 255));
  h[hdr::IMAGE_COLS] = static_cast<uint8_t>(std::clamp(m.imageCols, 0, 255));
  h[hdr::OVERVIEW_W] = static_cast<uint8_t>(m.overviewWidth);
  h[hdr::OVERVIEW_H] = static_cast<uint8_t>(m.overviewHeight);
  encode255(m.ValueTotalModes, h + hdr::VALUE_MODES);
  std::memset(h + hdr::PADDING, 0xFF, BLOCK - hdr::PADDING);

  BlockWriter w(out);
  w.put(m.DeckSizes, DECK_COUNT);
  for (int k = 0; k < std::clamp(m.forcepoolCount, 0, MAX_FORCEPOOLS); ++k) {
    uint8_t* name = w.reserve(FORCEPOOL_NAME_LENGTH);
    putFixedText(name, FORCEPOOL_NAME_LENGTH, fixedText(m.ForcepoolNames[k], FORCEPOOL_NAME_LENGTH));
    w.commit();
    w.nextIf(w.p() > AFTER_FORCEPOOL_NAME);
  }
  w.nextIf(w.p() > AFTER_FORCEPOOL_LIST);
  const size_t hexCount = static_cast<size_t>(m.columns) * static_cast<size_t>(m.rows);
  for (size_t i = 0; i < hexCount; ++i) {
    const HexDefinition blank;
    const HexDefinition& hex = i < m.hexes.size() ? m.hexes[i] : blank;
    uint8_t terrain[2];
    encode255(static_cast<int>(std::min<uint32_t>(hex.terrain, MAX_CODED_VALUE)), terrain);
    w.put(terrain, 2);
    uint8_t* name = w.reserve(HEX_NAME_LENGTH);
    putFixedText(name, HEX_NAME_LENGTH, fixedText(hex.hexName, HEX_NAME_LENGTH));
    w.commit();
    w.nextIf(w.p() > AFTER_HEX_NAME);
    name = w.reserve(HEX_NAME_LENGTH);
    putFixedText(name, HEX_NAME_LENGTH, fixedText(hex.altHexName, HEX_NAME_LENGTH));
    w.commit();
    w.nextIf(w.p() > AFTER_HEX_NAME);
  }
  w.nextIf(w.p() > AFTER_HEXES);
  for (int n = 1; n <= unitCount; ++n) {
    const UnitDefinition blank;
    const UnitDefinition& u = static_cast<size_t>(n) < m.units.size() ? m.units[static_cast<size_t>(n)] : blank;
    writeUnitRecord(u, w.reserve(UNIT_SIZE_121));
    w.commit();
    if (n < unitCount) w.nextIf(w.p() > AFTER_UNIT);
  }

  const size_t deckNames = out.size();
  out.resize(deckNames + DECK_NAMES_SIZE, 0);
  for (int d = 0; d < DECK_COUNT; ++d)
    putFixedText(out.data() + deckNames + DECK_NAME_LENGTH * static_cast<size_t>(d), DECK_NAME_LENGTH,
                 fixedText(m.DeckNames[d], DECK_NAME_LENGTH));
  for (const CardRecord& card : m.cards) {
    const size_t textLength = std::min(fixedText(card.text.data(), card.text.size()).size(),
                                       static_cast<size_t>(CARD_TEXT_MAX));
    const size_t length = 4 + textLength + 1;
    const size_t at = out.size();
    out.resize(at + length, 0);
    out[at] = card.card;
    out[at + 1] = card.deck;
    encode256(static_cast<int>(length), out.data() + at + 2);
    std::memcpy(out.data() + at + 4, card.text.data(), textLength);
  }
  return out;
}

int writeModuleFile(const std::string& path, const ModuleContent& content) {
  switch (writeFileReplacing(path, encodeModule(content))) {
    case WriteResult::Ok:
      return 0;
    case WriteResult::OpenFailed:
      return MSG_COULD_NOT_OPEN;
    case WriteResult::WriteFailed:
      break;
  }
  return MSG_WRITE_ERROR;
}

void buildModel(const ModuleContent& c, Module& m) {
  static_cast<ModuleHeader&>(m) = c;
  m.allocate();

  for (int r = 1; r <= c.rows; ++r) {
    for (int col = 1; col <= c.columns; ++col) {
      const HexDefinition& from = c.hex(col, r);
      HexRecord& to = m.hexes.cell(col, r);
      to.terrain = static_cast<uint8_t>(from.terrain & 0xFF);
      std::memcpy(to.hexName, from.hexName, sizeof to.hexName);
      std::memcpy(to.altHexName, from.altHexName, sizeof to.altHexName);
    }
  }
  for (int k = 0; k < m.forcepoolCount; ++k) setFixedText(m.hexes.forcepool(k).hexName, fixedText(m.ForcepoolNames[k], FORCEPOOL_NAME_LENGTH));
  for (int n = 1; n <= m.unitCount && static_cast<size_t>(n) < c.units.size(); ++n)
    static_cast<UnitDefinition&>(m.units[static_cast<size_t>(n)]) = c.units[static_cast<size_t>(n)];
  m.units[0] = UnitRecord{};
}

std::string defaultHexName(int column, int row) {
  std::string name;
  for (int v : {column, row}) {
    if (v < 10) name += '0';
    name += std::to_string(v);
  }
  name.resize(HEX_NAME_LENGTH, ' ');
  return name;
}

std::string paddedUnitName(std::string_view text) {
  std::string padded(text.substr(0, UNIT_NAME_LENGTH));
  padded.resize(UNIT_NAME_LENGTH, ' ');
  return padded;
}

std::string graphicsPathFor(const std::string& modulePath) {
  if (modulePath.size() < 3) return modulePath + "KZG";
  return modulePath.substr(0, modulePath.size() - 3) + "KZG";
}

}  // namespace brx
