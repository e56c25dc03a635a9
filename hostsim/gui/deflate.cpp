/*
 * Compresses a byte buffer into a zlib stream in one greedy pass. DeflateZlib looks up earlier
 * places through hash chains and sends either a literal or a length and distance pair through
 * BitWriter. The writer appends to the same vector that takes the header and the checksum, so the
 * header goes in before the first bits and the checksum only after Flush.
 */
#include "hostsim/gui/deflate.h"

#include <algorithm>
#include <array>

namespace hostsim {

namespace {

constexpr std::size_t kWindow = 32768;
constexpr std::size_t kShortestMatch = 3;
constexpr std::size_t kLongestMatch = 258;
// How many earlier places with the same three bytes are tried for each match.
constexpr int kChainTries = 48;
// Has to agree with the shift in HashAt: 32 - 17 leaves 15 bits, an index below 32768.
constexpr std::size_t kHashSize = 1u << 15;

struct CodeRange {
  uint16_t base;
  uint8_t extraBits;
};

// Length codes 257 to 285 and distance codes 0 to 29: the first value of each and the number
// of extra bits that follow it.
constexpr std::array<CodeRange, 29> kLengthCodes = {{
    {3, 0},   {4, 0},   {5, 0},   {6, 0},   {7, 0},   {8, 0},   {9, 0},   {10, 0},  {11, 1},  {13, 1},
    {15, 1},  {17, 1},  {19, 2},  {23, 2},  {27, 2},  {31, 2},  {35, 3},  {43, 3},  {51, 3},  {59, 3},
    {67, 4},  {83, 4},  {99, 4},  {115, 4}, {131, 5}, {163, 5}, {195, 5}, {227, 5}, {258, 0}}};
constexpr std::array<CodeRange, 30> kDistanceCodes = {{
    {1, 0},     {2, 0},     {3, 0},     {4, 0},     {5, 1},     {7, 1},     {9, 2},     {13, 2},
    {17, 3},    {25, 3},    {33, 4},    {49, 4},    {65, 5},    {97, 5},    {129, 6},   {193, 6},
    {257, 7},   {385, 7},   {513, 8},   {769, 8},   {1025, 9},  {1537, 9},  {2049, 10}, {3073, 10},
    {4097, 11}, {6145, 11}, {8193, 12}, {12289, 12}, {16385, 13}, {24577, 13}}};

// Bits into bytes, least significant bit first, as deflate packs them.
class BitWriter {
 public:
  explicit BitWriter(std::vector<uint8_t>* out) : out_(out) {}

  // The value must fit in count bits, since higher ones would be ORed into whatever follows. At
  // most 7 bits stay behind between calls, so the 64-bit buffer has room for a full 32-bit value.
  void Bits(uint32_t value, int count) {
    buffer_ |= static_cast<uint64_t>(value) << filled_;
    filled_ += count;
    while (filled_ >= 8) {
      out_->push_back(static_cast<uint8_t>(buffer_ & 0xffu));
      buffer_ >>= 8;
      filled_ -= 8;
    }
  }
  // A Huffman code goes out most significant bit first.
  void Code(uint32_t code, int length) {
    // Bits sends the lowest bit first, so the code is turned round: 0x30 in 8 bits goes in as
    // 0x0c.
    uint32_t reversed = 0;
    for (int i = 0; i < length; ++i) reversed |= ((code >> i) & 1u) << (length - 1 - i);
    Bits(reversed, length);
  }
  // Fills the last byte with zero bits, so that whole bytes can follow it.
  void Flush() {
    if (filled_ > 0) Bits(0, 8 - filled_);
  }

 private:
  std::vector<uint8_t>* out_;
  uint64_t buffer_ = 0;
  int filled_ = 0;
};

// The fixed literal/length code of a symbol from 0 to 287.
void WriteSymbol(BitWriter& bits, uint32_t symbol) {
  if (symbol < 144) {
    bits.Code(0x30 + symbol, 8);
  } else if (symbol < 256) {
    // Byte 200 becomes 0x190 + 56 = 0x1c8 in 9 bits.
    bits.Code(0x190 + (symbol - 144), 9);
  } else if (symbol < 280) {
    bits.Code(symbol - 256, 7);
  } else {
    bits.Code(0xc0 + (symbol - 280), 8);
  }
}

// Finds the last entry whose base is not above the value. Length 258 thus gets its own entry
// without extra bits, not 227 plus 31. The value must be at least the first base, or the
// subtraction in WriteMatch would wrap.
template <std::size_t N>
std::size_t RangeOf(const std::array<CodeRange, N>& codes, std::size_t value) {
  std::size_t index = 0;
  while (index + 1 < N && codes[index + 1].base <= value) ++index;
  return index;
}

// Length 20 at distance 100: the length falls in {19, 2}, index 12, so symbol 269 and then 1 in 2
// bits; the distance falls in {97, 5}, so code 13 and then 3 in 5 bits.
void WriteMatch(BitWriter& bits, std::size_t length, std::size_t distance) {
  const std::size_t lengthIndex = RangeOf(kLengthCodes, length);
  WriteSymbol(bits, static_cast<uint32_t>(257 + lengthIndex));
  bits.Bits(static_cast<uint32_t>(length - kLengthCodes[lengthIndex].base), kLengthCodes[lengthIndex].extraBits);
  const std::size_t distanceIndex = RangeOf(kDistanceCodes, distance);
  bits.Code(static_cast<uint32_t>(distanceIndex), 5);
  bits.Bits(static_cast<uint32_t>(distance - kDistanceCodes[distanceIndex].base),
            kDistanceCodes[distanceIndex].extraBits);
}

// Reads three bytes, so the caller makes sure that many are left.
std::size_t HashAt(const uint8_t* data) {
  const uint32_t three = (static_cast<uint32_t>(data[0]) << 16) | (static_cast<uint32_t>(data[1]) << 8) | data[2];
  return (three * 2654435761u) >> 17;
}

// The remainder at each step keeps both sums below 65521, so each fits its 16 bits. Empty input
// gives 1; the single byte 97 gives 0x00620062.
uint32_t Adler32(const uint8_t* data, std::size_t size) {
  uint32_t a = 1;
  uint32_t b = 0;
  for (std::size_t i = 0; i < size; ++i) {
    a = (a + data[i]) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

}  // namespace

std::vector<uint8_t> DeflateZlib(const uint8_t* data, std::size_t size) {
  std::vector<uint8_t> out = {0x78, 0x01};  // deflate with a 32 KiB window, no dictionary
  BitWriter bits(&out);
  bits.Bits(1, 1);  // the last block
  bits.Bits(1, 2);  // compressed with the fixed codes

  // Where each hash was last seen, and before that (by position modulo the window).
  constexpr std::size_t kNone = static_cast<std::size_t>(-1);
  std::vector<std::size_t> head(kHashSize, kNone);
  std::vector<std::size_t> previous(kWindow, kNone);
  auto remember = [&](std::size_t at) {
    if (size - at < kShortestMatch) return;
    const std::size_t hash = HashAt(data + at);
    // The old head is linked before it is overwritten; the other way round the chain would point
    // at itself.
    previous[at % kWindow] = head[hash];
    head[hash] = at;
  };

  std::size_t at = 0;
  while (at < size) {
    std::size_t bestLength = 0;
    std::size_t bestDistance = 0;
    if (size - at >= kShortestMatch) {
      // Bounds the comparison to the input; the candidate lies before this position, so its reads
      // stay inside too.
      const std::size_t longest = std::min(kLongestMatch, size - at);
      std::size_t candidate = head[HashAt(data + at)];
      for (int tries = 0; tries < kChainTries && candidate != kNone && at - candidate <= kWindow; ++tries) {
        std::size_t length = 0;
        while (length < longest && data[candidate + length] == data[at + length]) ++length;
        // Only a longer match replaces the best, so among equals the nearest one wins, with the
        // smallest distance.
        if (length > bestLength) {
          bestLength = length;
          bestDistance = at - candidate;
          if (length == longest) break;
        }
        // Links must lead strictly backwards, which guarantees that the walk ends.
        const std::size_t earlier = previous[candidate % kWindow];
        if (earlier == kNone || earlier >= candidate) break;
        candidate = earlier;
      }
    }
    // A match may overlap its own source: six equal bytes become one literal, then length 5 at
    // distance 1.
    if (bestLength >= kShortestMatch) {
      WriteMatch(bits, bestLength, bestDistance);
      // Positions inside the match are recorded as well, so that later matches can start there.
      for (std::size_t i = 0; i < bestLength; ++i) remember(at + i);
      at += bestLength;
    } else {
      WriteSymbol(bits, data[at]);
      remember(at);
      ++at;
    }
  }
  WriteSymbol(bits, 256);  // end of the block
  bits.Flush();
  const uint32_t checksum = Adler32(data, size);
  // zlib wants the checksum with its highest byte first, unlike the bit packing above.
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<uint8_t>(checksum >> shift));
  return out;
}

}  // namespace hostsim
