#pragma once

// What the readers of the two module layouts share: the block walk, the text and name
// fields, the forcepools that fit, and the size checks both make first.

#include <array>
#include <cstring>
#include <span>
#include <vector>

#include "common/byte_codec.h"
#include "common/module_file.h"

namespace brx::module_reading {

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
void readUnitName(char (&field)[UNIT_NAME_LENGTH + 1], const uint8_t* in);

// Units the file does not hold (it states fewer than 33) get the names of a blank stored
// unit, so that a module written back reads as the same module.
void blankUnitsFrom(ModuleContent& m, int first);

// Keeps the forcepools that fit the holding row (at most 18, and at most columns - 2) and
// says so once when one that has a name is left out.
void fitForcepools(ModuleContent& m, int stated, const std::vector<std::array<char, FORCEPOOL_NAME_LENGTH + 1>>& names,
                   ModuleReadResult& result);

void noteOnce(std::vector<int>& messages, int number);

// Sets the unit count from the stated one when the map (1..250 x 1..250) and the units (at
// most 32767) can be played; else notes why not (and a short read) and returns false.
bool acceptSizes(ModuleContent& m, int statedUnits, bool shortRead, ModuleReadResult& result);

// The layout of versions before the current one.
bool readLegacy(std::span<const uint8_t> bytes, ModuleReadResult& result);

}  // namespace brx::module_reading
