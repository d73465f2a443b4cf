/*
 * Reads the bytes of a module file into a ModuleContent, writes them back, and copies the content
 * into a Module. A file is a run of 560-byte blocks holding the header, the deck sizes and
 * forcepool names, the hexes and the units, followed by deck names and card records that keep to
 * no block. readModule picks the layout from the first bytes and hands over to readCurrent or
 * readLegacy; encodeModule writes the current layout. Nothing in the stream marks where an item
 * moves to a new block: readCurrent and encodeModule must test the same thresholds at the same
 * steps, or what follows is read from the wrong place. Header and unit fields are described once
 * and visited by both directions.
 */
#include "common/module_file.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <type_traits>
#include <utility>

#include "common/byte_codec.h"
#include "common/module_file_reading.h"
#include "common/module_pair.h"
#include "platform/file_io.h"

namespace brx {

namespace module_reading {

namespace {

// An empty text has no character other than a space either, so it counts as no name too.
bool hasName(const char* name, size_t width) {
  const std::string_view text = fixedText(name, width);
  return text.find_first_not_of(' ') != std::string_view::npos;
}

// The limits are spelled out in the text, so a change to MAX_COLUMNS or MAX_ROWS must be made here
// as well.
std::string refusalForSize(int columns, int rows) {
  return "This module's map is " + std::to_string(columns) + " x " + std::to_string(rows) +
         " hexes. A map must have 1 to 250 hexes in a row and 1 to 250 rows, so this module cannot be played.";
}

std::string refusalForUnits(int units) {
  return "This module has " + std::to_string(units) +
         " units. A module can have at most 32767 units, so this one cannot be played.";
}

}  // namespace

// Pads with spaces to the full width and then adds the NUL: a 4-letter name becomes 4 letters, 7
// spaces and the NUL. The input needs no NUL of its own.
void readUnitName(char (&field)[UNIT_NAME_LENGTH + 1], const uint8_t* in) {
  const size_t len = fixedText(in, UNIT_NAME_LENGTH).size();
  std::memcpy(field, in, len);
  std::memset(field + len, ' ', UNIT_NAME_LENGTH - len);
  field[UNIT_NAME_LENGTH] = '\0';
}

// The lower bound of 1 keeps entry 0 out, since units are numbered from 1. m.units must already be
// allocated for unitCount.
void blankUnitsFrom(ModuleContent& m, int first) {
  static constexpr uint8_t NONE[UNIT_NAME_LENGTH] = {};
  for (int n = std::max(first, 1); n <= m.unitCount; ++n) {
    readUnitName(m.units[static_cast<size_t>(n)].name, NONE);
    readUnitName(m.units[static_cast<size_t>(n)].altName, NONE);
  }
}

// `names` must hold at least `stated` entries, and m.columns must be set. The map's columns less
// two limit the count: with 12 columns at most 10 are kept, and with 1 column the -1 is clamped to
// 0.
void fitForcepools(ModuleContent& m, int stated, const std::vector<std::array<char, FORCEPOOL_NAME_LENGTH + 1>>& names,
                   ModuleReadResult& result) {
  const int fits = std::clamp(std::min(MAX_FORCEPOOLS, m.columns - 2), 0, MAX_FORCEPOOLS);
  m.forcepoolCount = std::min(stated, fits);
  for (int k = 0; k < m.forcepoolCount; ++k)
    std::memcpy(m.ForcepoolNames[k], names[static_cast<size_t>(k)].data(), FORCEPOOL_NAME_LENGTH + 1);
  // Dropped entries without a name are passed over in silence; the first one that has a name gives
  // the note for them all.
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

// The same read error can be found twice, by readModule in the first 120 bytes and again by the
// block reader, but is reported once.
void noteOnce(std::vector<int>& messages, int number) {
  if (std::find(messages.begin(), messages.end(), number) == messages.end()) messages.push_back(number);
}

// Must run before allocate(), so that no storage is made for sizes that are refused. Columns and
// rows must already be in `m`; the unit count is set here.
bool acceptSizes(ModuleContent& m, int statedUnits, bool shortRead, ModuleReadResult& result) {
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
  // Raised only after the upper limit is tested. From here on m.unitCount can be larger than the
  // number of records in the file, so a reader has to keep the stated count for itself.
  m.unitCount = std::max(m.unitCount, MIN_UNITS);
  return true;
}

}  // namespace module_reading

namespace {

using namespace module_reading;

// Block sizes and thresholds of the current layout. They are what files were written with:
// changing any of them makes existing modules unreadable.
constexpr size_t BLOCK = 560;
constexpr size_t FIRST_READ = 120;
// The thresholds are compared with the position after an item, and only a position past them opens
// a new block. An item that ends exactly on its threshold is followed by another in the same
// block.
constexpr size_t AFTER_FORCEPOOL_NAME = 546;
constexpr size_t AFTER_FORCEPOOL_LIST = 541;
constexpr size_t AFTER_HEX_NAME = 541;
constexpr size_t AFTER_HEXES = 490;
// With 71-byte records from the start of a block, the seventh ends at 497 and the next goes to a
// new block. With 70-byte records the seventh ends at 490, which is not past the threshold, so an
// eighth follows and ends at 560.
constexpr size_t AFTER_UNIT = 490;
constexpr size_t DECK_NAMES_SIZE = DECK_COUNT * DECK_NAME_LENGTH;  // 400

// Header offsets of the current layout.
namespace hdr {
constexpr size_t ID = 0, COLUMNS = 3, ROWS = 4, FORCEPOOLS = 5, VERSION = 6, INFO = 7;
constexpr size_t UNITS = 510, VALUE_NAMES = 512, MAP_TOP = 536, IMAGE_ROWS = 538, IMAGE_COLS = 539;
constexpr size_t OVERVIEW_W = 540, OVERVIEW_H = 541, VALUE_MODES = 542, PADDING = 546;
}  // namespace hdr

// The unit record of the current layout, described once: UnitDefinition's fields in file
// order, 11 bytes for each name, a pair for each step image, a byte for each value of each
// step (step by step) and the spare byte, which version 120 does not store. Stored in
// files: do not change.
template <typename Unit, typename Visit>
constexpr void forEachUnitField(Unit& u, Visit&& visit) {
  visit(u.name);
  visit(u.altName);
  // Unrolled when compiled: every field's place in the record is a constant.
  [&]<size_t... S>(std::index_sequence<S...>) { (visit(u.stepImage[S]), ...); }(std::make_index_sequence<STEP_COUNT>{});
  // stepValue is indexed by value and then by step, while the file runs through the values of one
  // step before the next. The remainder gives the value and the quotient the step, so I =
  // VALUE_COUNT reaches stepValue[0][1].
  [&]<size_t... I>(std::index_sequence<I...>) {
    (visit(u.stepValue[I % VALUE_COUNT][I / VALUE_COUNT]), ...);
  }(std::make_index_sequence<STEP_COUNT * VALUE_COUNT>{});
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

// Walks a blank unit just for the types of its fields, so the size follows from the same
// description that reading and writing use.
constexpr size_t unitRecordBytes() {
  UnitDefinition u;
  size_t bytes = 0;
  forEachUnitField(u, [&](auto& field) { bytes += fieldBytes<std::remove_reference_t<decltype(field)>>(); });
  return bytes;
}
constexpr size_t UNIT_SIZE_121 = unitRecordBytes();
constexpr size_t UNIT_SIZE_120 = UNIT_SIZE_121 - 1;  // without the spare byte
// Two names take 22 bytes and the spare byte one, which leaves 48 for the step images and values.
// A change to UnitDefinition that alters the stored size stops the build here.
static_assert(UNIT_SIZE_121 == 71);

// The fields of a record of `recordBytes` bytes; the fields it does not hold stay blank. The
// size is fixed when compiled, so that no field's bound is tested while reading.
template <size_t recordBytes>
void readUnitRecord(const uint8_t* b, UnitDefinition& u) {
  size_t at = 0;
  forEachUnitField(u, [&](auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    constexpr size_t width = fieldBytes<Field>();
    // The return leaves this visit only, not the walk. In a 70-byte record the spare byte would
    // start at 70, and 70 + 1 is past the end, so it keeps its blank value.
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

// Writes the full 71 bytes, spare byte included, so `b` must have room for UNIT_SIZE_121.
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

// The header block of the current layout as stored, its fields described once by
// forEachHeaderField (offset and field, in file order): a pair for each int, a byte for each
// uint8_t, the identity's three bytes as they are and each text without its NUL. Stored in
// files: do not change.
struct StoredHeader {
  uint8_t id[3] = {};
  uint8_t columns = 0, rows = 0, forcepools = 0, version = 0;
  char info[MODULE_INFO_LENGTH + 1] = {};
  int units = 0;
  char valueNames[VALUE_COUNT][VALUE_NAME_LENGTH + 1] = {};
  int mapTop = 0;
  uint8_t imageRows = 0, imageCols = 0, overviewWidth = 0, overviewHeight = 0;
  int valueModes = 0;
};

template <typename Header, typename Visit>
constexpr void forEachHeaderField(Header& h, Visit&& visit) {
  visit(hdr::ID, h.id);
  visit(hdr::COLUMNS, h.columns);
  visit(hdr::ROWS, h.rows);
  visit(hdr::FORCEPOOLS, h.forcepools);
  visit(hdr::VERSION, h.version);
  visit(hdr::INFO, h.info);
  visit(hdr::UNITS, h.units);
  // The names lie side by side without their NULs, so the step is the name length and not the size
  // of the array in memory.
  for (size_t v = 0; v < static_cast<size_t>(VALUE_COUNT); ++v)
    visit(hdr::VALUE_NAMES + static_cast<size_t>(VALUE_NAME_LENGTH) * v, h.valueNames[v]);
  visit(hdr::MAP_TOP, h.mapTop);
  visit(hdr::IMAGE_ROWS, h.imageRows);
  visit(hdr::IMAGE_COLS, h.imageCols);
  visit(hdr::OVERVIEW_W, h.overviewWidth);
  visit(hdr::OVERVIEW_H, h.overviewHeight);
  visit(hdr::VALUE_MODES, h.valueModes);
}

// Reads up to offset 543, so `b` must point at a whole header block even when the file is shorter.
StoredHeader readHeader(const uint8_t* b) {
  StoredHeader h;
  forEachHeaderField(h, [&](size_t at, auto& field) {
    using Field = std::remove_reference_t<decltype(field)>;
    // The identity has to be tested before the other arrays: it has no NUL, and the text branch
    // would take two of its three bytes.
    if constexpr (std::is_same_v<Field, uint8_t[3]>)
      std::memcpy(field, b + at, sizeof field);
    else if constexpr (std::is_array_v<Field>)
      readText(field, b + at, std::extent_v<Field> - 1);
    else if constexpr (std::is_same_v<Field, int>)
      field = decode255(b + at);
    else
      field = b[at];
  });
  return h;
}

// Bytes that belong to no field are left as they were, so the caller prepares the block first.
void writeHeader(const StoredHeader& h, uint8_t* b) {
  forEachHeaderField(h, [&](size_t at, const auto& field) {
    using Field = std::remove_cv_t<std::remove_reference_t<decltype(field)>>;
    if constexpr (std::is_same_v<Field, uint8_t[3]>)
      std::memcpy(b + at, field, sizeof field);
    else if constexpr (std::is_array_v<Field>)
      putFixedText(b + at, std::extent_v<Field> - 1, fixedText(field, std::extent_v<Field> - 1));
    else if constexpr (std::is_same_v<Field, int>)
      encode255(field, b + at);
    else
      b[at] = field;
  });
}

// Expects readModule to have set the identity, columns, rows and version; the header's own copies
// of them are not used. Only refused sizes make it fail. A file that ends early still returns
// true, with the read error among the messages.
bool readCurrent(std::span<const uint8_t> bytes, ModuleReadResult& result) {
  ModuleContent& m = result.content;
  BlockReader in(bytes, BLOCK);
  bool shortRead = !in.load(0);
  const StoredHeader h = readHeader(in.take(BLOCK));

  // Kept apart because acceptSizes may raise m.unitCount. For a file that states 5 units, 5
  // records are read and the others are blanked.
  const int statedUnits = h.units;
  if (!acceptSizes(m, statedUnits, shortRead, result)) return false;
  std::memcpy(m.ModuleInfo, h.info, sizeof m.ModuleInfo);
  std::memcpy(m.ValueNames, h.valueNames, sizeof m.ValueNames);
  m.mapTop = h.mapTop;
  m.imageRows = h.imageRows;
  m.imageCols = h.imageCols;
  m.overviewWidth = h.overviewWidth;
  m.overviewHeight = h.overviewHeight;
  m.ValueTotalModes = static_cast<uint16_t>(h.valueModes);
  const int statedForcepools = h.forcepools;
  // The loop over the hexes below runs over what is allocated here, so this has to come after the
  // sizes are accepted and before the first hex.
  m.allocate();

  if (!in.next()) shortRead = true;
  std::memcpy(m.DeckSizes, in.take(DECK_COUNT), DECK_COUNT);

  // Sized by the stated count and not by what fits the map: even names that will be dropped must
  // be taken from the stream, or the hexes would be read from the wrong position.
  std::vector<std::array<char, FORCEPOOL_NAME_LENGTH + 1>> names(static_cast<size_t>(statedForcepools));
  for (auto& name : names) {
    const std::string_view text = fixedText(in.take(FORCEPOOL_NAME_LENGTH), FORCEPOOL_NAME_LENGTH);
    std::memcpy(name.data(), text.data(), text.size());
    // The array is one longer than the name, so this also sets the closing NUL.
    std::memset(name.data() + text.size(), 0, name.size() - text.size());
    in.nextIf(in.p() > AFTER_FORCEPOOL_NAME, &shortRead);
  }
  in.nextIf(in.p() > AFTER_FORCEPOOL_LIST, &shortRead);
  fitForcepools(m, statedForcepools, names, result);

  for (HexDefinition& hex : m.hexes) {
    hex.terrain = static_cast<uint32_t>(decode255(in.take(2)));
    readText(hex.hexName, in.take(HEX_NAME_LENGTH), HEX_NAME_LENGTH);
    // Tested after each of the two names, so a hex can have its first name at the end of one block
    // and its second at the start of the next.
    in.nextIf(in.p() > AFTER_HEX_NAME, &shortRead);
    readText(hex.altHexName, in.take(HEX_NAME_LENGTH), HEX_NAME_LENGTH);
    in.nextIf(in.p() > AFTER_HEX_NAME, &shortRead);
  }
  in.nextIf(in.p() > AFTER_HEXES, &shortRead);

  // The first version of this layout has 70-byte unit records and later ones 71. A wrong choice
  // would shift every unit after the first.
  const bool withSpare = m.version > MODULE_VERSION_FIRST_CURRENT_LAYOUT;
  const size_t unitSize = withSpare ? UNIT_SIZE_121 : UNIT_SIZE_120;
  // A file that states fewer than 33 units holds only those; the others stay blank.
  const int storedUnits = std::min(statedUnits, m.unitCount);
  for (int n = 1; n <= storedUnits; ++n) {
    UnitDefinition& u = m.units[static_cast<size_t>(n)];
    const uint8_t* record = in.take(unitSize);
    if (withSpare)
      readUnitRecord<UNIT_SIZE_121>(record, u);
    else
      readUnitRecord<UNIT_SIZE_120>(record, u);
    // No move after the last unit, because the deck names are found from the start of the current
    // block. Seven 71-byte units end at 497, past the threshold; moving on there would look for
    // the names 560 bytes too far.
    if (n < storedUnits) in.nextIf(in.p() > AFTER_UNIT, &shortRead);
  }
  blankUnitsFrom(m, storedUnits + 1);

  // The deck names follow the last stream block; their read was never checked.
  const size_t deckNames = in.blockStart() + BLOCK;
  if (deckNames < bytes.size()) {
    std::array<uint8_t, DECK_NAMES_SIZE> buffer{};
    // When the file ends inside the deck names, what is there is copied and the rest of the buffer
    // stays zero.
    std::memcpy(buffer.data(), bytes.data() + deckNames, std::min(DECK_NAMES_SIZE, bytes.size() - deckNames));
    for (int d = 0; d < DECK_COUNT; ++d)
      readText(m.DeckNames[d], buffer.data() + DECK_NAME_LENGTH * static_cast<size_t>(d), DECK_NAME_LENGTH);
  }
  // Set even when the file ends before this offset; readCardRecords then finds no cards and
  // reports no damage.
  m.cardSectionOffset = static_cast<uint32_t>(deckNames + DECK_NAMES_SIZE);
  m.cards = readCardRecords(bytes, m.cardSectionOffset, &result.cardsDamaged);
  if (shortRead) noteOnce(result.messages, MSG_READ_ERROR);
  return true;
}

// Builds the stream of 560-byte blocks: each new block starts filled with 0xFF, so the
// tail after its last item is the fill.
class BlockWriter {
 public:
  // Opens the first block at the current end of `out`, so the header must already be there. `out`
  // must outlive the writer, and nothing else may append to it while blocks are being written.
  explicit BlockWriter(std::vector<uint8_t>& out) : out_(out) { startBlock(); }
  size_t p() const { return p_; }
  // Bytes past the block's end are not stored.
  void put(const uint8_t* data, size_t n) {
    // The position moves on by the full `n` even when bytes are cut off, so the thresholds are
    // tested against the length of the items and not against what was stored.
    const size_t fits = p_ < BLOCK ? std::min(n, BLOCK - p_) : 0;
    std::memcpy(out_.data() + base_ + p_, data, fits);
    p_ += n;
  }
  // Room for `n` bytes, zeroed, stored by commit(): in the block itself when they fit.
  uint8_t* reserve(size_t n) {
    // A 71-byte record begun at 490 would end at 561, one past the block. It is then built in
    // scratch_, and commit() passes it to put(), which cuts it. The pointer is good until the next
    // reserve() or the next block.
    pending_ = n;
    direct_ = p_ + n <= BLOCK;
    uint8_t* room = direct_ ? out_.data() + base_ + p_ : (scratch_.assign(n, 0), scratch_.data());
    // The block is filled with 0xFF when it starts, so room inside it has to be cleared first.
    if (direct_) std::memset(room, 0, n);
    return room;
  }
  // Call once for each reserve(): a second call would move the position on again.
  void commit() {
    if (direct_)
      p_ += pending_;
    else
      put(scratch_.data(), pending_);
  }
  void nextIf(bool test) {
    if (test) startBlock();
  }
  size_t blocks() const { return blocks_; }

 private:
  void startBlock() {
    // An offset and not a pointer, because growing the vector can move its bytes.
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
  bool direct_ = false;
  std::vector<uint8_t> scratch_;
};

}  // namespace

// Takes its sizes from columns, rows and unitCount, and discards what was held before. The extra
// unit is entry 0, which lets units be indexed by their number from 1.
void ModuleContent::allocate() {
  hexes.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), HexDefinition{});
  units.assign(static_cast<size_t>(unitCount) + 1, UnitDefinition{});
}

// A record is the card byte, the deck byte, a two-byte length and the text with its NUL. The
// length counts the whole record: a text of 3 letters gives 4 + 3 + 1 = 8. Reading stops at the
// first record that does not hold together, and the cards before it are kept. `damaged` may be
// null.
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
    // The length was found to be at least 5, so the loop moves forward each time.
    at += static_cast<size_t>(length);
  }
  return cards;
}

ModuleReadResult readModule(std::span<const uint8_t> bytes) {
  ModuleReadResult result;
  ModuleContent& m = result.content;
  // The first read takes 120 bytes; its fields decide the layout.
  std::array<uint8_t, FIRST_READ> first{};
  // An empty span may have a null pointer, which memcpy must not be given even for zero bytes.
  if (!bytes.empty()) std::memcpy(first.data(), bytes.data(), std::min(bytes.size(), FIRST_READ));
  if (bytes.size() < FIRST_READ) noteOnce(result.messages, MSG_READ_ERROR);
  std::memcpy(m.ModuleId, first.data() + hdr::ID, 3);
  m.columns = first[hdr::COLUMNS];
  m.rows = first[hdr::ROWS];
  m.version = first[hdr::VERSION];

  // Tested before anything else is read, since the layout of a later version is unknown. The
  // result has ok unset and only the identity, sizes and version filled in.
  if (m.version > MODULE_VERSION_CURRENT) {
    result.messages.push_back(MSG_MODULE_TOO_NEW);
    return result;
  }
  // This message does not stop the reading.
  if (m.version < MODULE_VERSION_OLDEST_NATIVE) result.messages.push_back(MSG_FOREIGN_MODULE);
  result.ok = m.version >= MODULE_VERSION_FIRST_CURRENT_LAYOUT ? readCurrent(bytes, result)
                                                               : readLegacy(bytes, result);
  return result;
}

ModuleReadResult readModuleFile(const std::string& path) {
  // A save of the pair cut off by a crash is set right before either file is read.
  std::string recovered = recoverPair(path);
  // A file that cannot be opened still goes on to the notes below, so that a recovery is reported
  // even then.
  auto bytes = readFile(path);
  ModuleReadResult result;
  if (bytes) result = readModule(*bytes);
  else result.messages.push_back(MSG_COULD_NOT_OPEN);
  if (!recovered.empty()) {
    // The recovery note goes in front of what the reader had to say.
    std::vector<std::string> notes{std::move(recovered)};
    for (std::string& note : result.notes) notes.push_back(std::move(note));
    result.notes = std::move(notes);
  }
  return result;
}

// Writes the current version whatever m.version says, so a module read from an older layout is
// converted when saved. Columns and rows must fit a byte; the limits of acceptSizes see to that
// for content that was read.
std::vector<uint8_t> encodeModule(const ModuleContent& m) {
  const int unitCount = std::max(m.unitCount, MIN_UNITS);
  const size_t hexCount = static_cast<size_t>(m.columns) * static_cast<size_t>(m.rows);
  // Reserved once from what the layout puts in a block (at least 30 forcepool names, 14 hexes,
  // 7 units), so that the growth copies no block.
  size_t cardBytes = 0;
  for (const CardRecord& card : m.cards) cardBytes += 5 + std::min(card.text.size(), static_cast<size_t>(CARD_TEXT_MAX));
  // For 400 hexes, 33 units and 18 forcepools this gives 6 + 0 + 28 + 4 = 38 blocks. It is only an
  // estimate for the reservation: if it fell short, the vector would grow and the bytes would be
  // the same.
  const size_t blocks = 6 + static_cast<size_t>(std::clamp(m.forcepoolCount, 0, MAX_FORCEPOOLS)) / 30 + hexCount / 14 +
                        static_cast<size_t>(unitCount) / 7;
  std::vector<uint8_t> out;
  out.reserve(blocks * BLOCK + DECK_NAMES_SIZE + cardBytes);
  // Zeroed because no field covers bytes 544 and 545.
  out.resize(BLOCK, 0);
  StoredHeader h;
  std::memcpy(h.id, m.ModuleId, sizeof h.id);
  h.columns = static_cast<uint8_t>(m.columns);
  h.rows = static_cast<uint8_t>(m.rows);
  h.forcepools = static_cast<uint8_t>(m.forcepoolCount);
  h.version = MODULE_VERSION_CURRENT;
  std::memcpy(h.info, m.ModuleInfo, sizeof h.info);
  h.units = unitCount;
  std::memcpy(h.valueNames, m.ValueNames, sizeof h.valueNames);
  h.mapTop = m.mapTop;
  // One byte each: a wider grid would read back as its width modulo 256.
  h.imageRows = static_cast<uint8_t>(std::clamp(m.imageRows, 0, 255));
  h.imageCols = static_cast<uint8_t>(std::clamp(m.imageCols, 0, 255));
  h.overviewWidth = static_cast<uint8_t>(m.overviewWidth);
  h.overviewHeight = static_cast<uint8_t>(m.overviewHeight);
  h.valueModes = m.ValueTotalModes;
  writeHeader(h, out.data());
  std::memset(out.data() + hdr::PADDING, 0xFF, BLOCK - hdr::PADDING);

  BlockWriter w(out);
  w.put(m.DeckSizes, DECK_COUNT);
  for (int k = 0; k < std::clamp(m.forcepoolCount, 0, MAX_FORCEPOOLS); ++k) {
    uint8_t* name = w.reserve(FORCEPOOL_NAME_LENGTH);
    putFixedText(name, FORCEPOOL_NAME_LENGTH, fixedText(m.ForcepoolNames[k], FORCEPOOL_NAME_LENGTH));
    w.commit();
    w.nextIf(w.p() > AFTER_FORCEPOOL_NAME);
  }
  // Uses a lower threshold than the test after each name: a list that ends at 542 to 546 stays in
  // its block above and leaves it here. readCurrent makes both tests in the same order.
  w.nextIf(w.p() > AFTER_FORCEPOOL_LIST);
  for (size_t i = 0; i < hexCount; ++i) {
    const HexDefinition blank;
    // Hexes missing from the vector are written as blank ones, so the number of records agrees
    // with the columns and rows in the header.
    const HexDefinition& hex = i < m.hexes.size() ? m.hexes[i] : blank;
    uint8_t terrain[2];
    // Capped at the largest value the two bytes can carry; a higher terrain value is stored as
    // that maximum.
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
    // Leaves out the move after the last unit, as readCurrent does.
    if (n < unitCount) w.nextIf(w.p() > AFTER_UNIT);
  }

  // The stream has ended on a block boundary, whatever the last block holds, so this is the offset
  // readCurrent gets by adding a block to the last block's start.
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
    // The zeros added here supply the text's closing NUL.
    out.resize(at + length, 0);
    out[at] = card.card;
    out[at + 1] = card.deck;
    encode256(static_cast<int>(length), out.data() + at + 2);
    std::memcpy(out.data() + at + 4, card.text.data(), textLength);
  }
  return out;
}

// Returns 0 or the number of the message to show. The whole module is encoded in memory before the
// file is written.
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

// `c` must have its hexes allocated. The header is copied first because m.allocate() has to find
// the new sizes.
void buildModel(const ModuleContent& c, Module& m) {
  static_cast<ModuleHeader&>(m) = c;
  m.allocate();

  for (int r = 1; r <= c.rows; ++r) {
    for (int col = 1; col <= c.columns; ++col) {
      const HexDefinition& from = c.hex(col, r);
      HexRecord& to = m.hexes.cell(col, r);
      // Only the low byte is kept in the model: a terrain value of 300 becomes 44.
      to.terrain = static_cast<uint8_t>(from.terrain & 0xFF);
      std::memcpy(to.hexName, from.hexName, sizeof to.hexName);
      std::memcpy(to.altHexName, from.altHexName, sizeof to.altHexName);
    }
  }
  for (int k = 0; k < m.forcepoolCount; ++k) setFixedText(m.hexes.forcepool(k).hexName, fixedText(m.ForcepoolNames[k], FORCEPOOL_NAME_LENGTH));
  // The second test stops at the end of c.units when it holds fewer entries than unitCount. Only
  // the UnitDefinition part of a record is assigned; its other fields stay as allocate() left
  // them.
  for (int n = 1; n <= m.unitCount && static_cast<size_t>(n) < c.units.size(); ++n)
    static_cast<UnitDefinition&>(m.units[static_cast<size_t>(n)]) = c.units[static_cast<size_t>(n)];
  m.units[0] = UnitRecord{};
}

// Numbers below 10 get a leading zero and larger ones are written in full: column 7, row 12 gives
// "0712" and column 105, row 3 gives "10503". Spaces fill the rest of the field.
std::string defaultHexName(int column, int row) {
  std::string name;
  for (int v : {column, row}) {
    if (v < 10) name += '0';
    name += std::to_string(v);
  }
  name.resize(HEX_NAME_LENGTH, ' ');
  return name;
}

// Cuts a longer text and pads a shorter one, which is the form readUnitName gives the names it
// stores.
std::string paddedUnitName(std::string_view text) {
  std::string padded(text.substr(0, UNIT_NAME_LENGTH));
  padded.resize(UNIT_NAME_LENGTH, ' ');
  return padded;
}

}  // namespace brx
