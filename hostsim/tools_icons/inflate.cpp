/*
 * Inflates a zlib stream held in memory: the two header bytes are checked first, then the deflate
 * blocks are decoded, then the Adler-32 of the output is compared with the stored one. The block
 * decoders share one bit cursor and one output vector, and that vector is also the history that
 * back-references copy from. Before output grows, its new size is checked against the caller's
 * limit. A failure sets the error text where it is found and travels up as false.
 */
#include "hostsim/tools_icons/inflate.h"

#include <array>
#include <utility>

namespace hostsim {

namespace {

uint32_t BigEndian32(const uint8_t* bytes) {
  return (static_cast<uint32_t>(bytes[0]) << 24) | (static_cast<uint32_t>(bytes[1]) << 16) |
         (static_cast<uint32_t>(bytes[2]) << 8) | static_cast<uint32_t>(bytes[3]);
}

uint32_t Adler32(const std::vector<uint8_t>& data) {
  // Both sums are reduced after every byte, so they stay below 65521 and cannot overflow. For the
  // single byte 97, a and b both become 98 and the result is 0x00620062.
  uint32_t a = 1;
  uint32_t b = 0;
  for (uint8_t byte : data) {
    a = (a + byte) % 65521u;
    b = (b + a) % 65521u;
  }
  return (b << 16) | a;
}

// Bits of the deflate data, least significant first within each byte.
class BitReader {
 public:
  BitReader(const uint8_t* data, std::size_t size) : data_(data), size_(size) {}

  // `count` bits, least significant first; false past the end.
  bool Bits(int count, uint32_t* value) {
    uint32_t result = 0;
    // A count of 0 succeeds with value 0 even at the end of the data, which codes without extra
    // bits rely on. When the data runs out midway, *value is left alone but the bits read so far
    // stay consumed.
    for (int i = 0; i < count; ++i) {
      if (position_ >= size_) return false;
      const uint32_t bit = (data_[position_] >> bit_) & 1u;
      result |= bit << i;
      if (++bit_ == 8) {
        bit_ = 0;
        ++position_;
      }
    }
    *value = result;
    return true;
  }
  void SkipToByte() {
    if (bit_ != 0) {
      bit_ = 0;
      ++position_;
    }
  }
  bool Bytes(std::size_t count, const uint8_t** bytes) {
    // Whole bytes can be taken only at a byte boundary, so SkipToByte comes first. The position is
    // tested before the subtraction to keep the unsigned difference from wrapping. The caller gets
    // a pointer into the input, not a copy.
    if (bit_ != 0 || position_ > size_ || size_ - position_ < count) return false;
    *bytes = data_ + position_;
    position_ += count;
    return true;
  }
  std::size_t position() const { return position_; }

 private:
  const uint8_t* data_;
  std::size_t size_;
  std::size_t position_ = 0;
  int bit_ = 0;
};

constexpr int kLongestCode = 15;

// A canonical code needs no stored bit patterns: the number of codes of each length, plus the
// symbols sorted by length and then by value, is enough to decode.
struct Huffman {
  std::array<uint16_t, kLongestCode + 1> counts{};
  std::vector<uint16_t> symbols;
};

// False when the lengths ask for more codes than there are.
bool BuildHuffman(const uint8_t* lengths, int symbolCount, Huffman* code) {
  code->counts.fill(0);
  // Lengths index a 16-entry array, so they must not exceed 15. Entry 0 counts the symbols that
  // have no code.
  for (int symbol = 0; symbol < symbolCount; ++symbol) ++code->counts[lengths[symbol]];
  int left = 1;
  for (int length = 1; length <= kLongestCode; ++length) {
    // `left` is the number of codes still free at this length, doubling with each added bit. Three
    // codes of length 1 give 2 - 3 = -1 and are refused. Codes left over at the end are accepted,
    // and DecodeSymbol fails if the data uses one.
    left = left * 2 - code->counts[length];
    if (left < 0) return false;
  }
  // offsets[n] is where the symbols of length n start. Length 15 still writes entry 16, hence the
  // extra slot.
  std::array<uint16_t, kLongestCode + 2> offsets{};
  for (int length = 1; length <= kLongestCode; ++length) {
    offsets[length + 1] = static_cast<uint16_t>(offsets[length] + code->counts[length]);
  }
  code->symbols.assign(static_cast<std::size_t>(symbolCount), 0);
  for (int symbol = 0; symbol < symbolCount; ++symbol) {
    if (lengths[symbol] != 0) code->symbols[offsets[lengths[symbol]]++] = static_cast<uint16_t>(symbol);
  }
  return true;
}

bool DecodeSymbol(BitReader& in, const Huffman& code, int* symbol) {
  int value = 0;
  int first = 0;
  int index = 0;
  // Code bits arrive most significant first, so the value is built one bit at a time. `first` is
  // the first code of the current length and `index` the position of its symbol. With code lengths
  // 1, 2, 2 for A, B, C, the bits 1, 1 give value 3 at length 2, where first is 2 and index is 1,
  // so symbols[2], C, is found.
  for (int length = 1; length <= kLongestCode; ++length) {
    uint32_t bit = 0;
    if (!in.Bits(1, &bit)) return false;
    value |= static_cast<int>(bit);
    const int count = code.counts[length];
    if (value - count < first) {
      *symbol = code.symbols[static_cast<std::size_t>(index + (value - first))];
      return true;
    }
    index += count;
    first = (first + count) << 1;
    value <<= 1;
  }
  return false;
}

// A length or distance is its base plus the value of its extra bits. Length symbol 265 becomes
// index 8, with base 11 and one extra bit, so it means 11 or 12.
const uint16_t kLengthBase[29] = {3,  4,  5,  6,  7,  8,  9,  10, 11,  13,  15,  17,  19,  23, 27,
                                  31, 35, 43, 51, 59, 67, 83, 99, 115, 131, 163, 195, 227, 258};
const uint8_t kLengthExtra[29] = {0, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 2, 2, 2,
                                  2, 3, 3, 3, 3, 4, 4, 4, 4, 5, 5, 5, 5, 0};
const uint16_t kDistanceBase[30] = {1,    2,    3,    4,    5,    7,     9,     13,    17,  25,
                                    33,   49,   65,   97,   129,  193,   257,   385,   513, 769,
                                    1025, 1537, 2049, 3073, 4097, 6145,  8193,  12289, 16385, 24577};
const uint8_t kDistanceExtra[30] = {0, 0, 0, 0, 1, 1, 2, 2,  3,  3,  4,  4,  5,  5,  6,
                                    6, 7, 7, 8, 8, 9, 9, 10, 10, 11, 11, 12, 12, 13, 13};

struct Inflater {
  BitReader in;
  std::size_t limit;
  std::vector<uint8_t>* out;
  std::string* error;

  bool Fail(const char* what) {
    *error = what;
    return false;
  }

  bool Stored() {
    in.SkipToByte();
    const uint8_t* header = nullptr;
    if (!in.Bytes(4, &header)) return Fail("a stored block is cut short");
    const unsigned length = header[0] | (header[1] << 8);
    const unsigned complement = header[2] | (header[3] << 8);
    // The length is stored twice, the second time inverted: 5 must be followed by 0xfffa.
    if ((length ^ 0xffffu) != complement) return Fail("a stored block's length does not match its complement");
    const uint8_t* bytes = nullptr;
    if (!in.Bytes(length, &bytes)) return Fail("a stored block is cut short");
    if (out->size() + length > limit) return Fail("the data inflates to more than expected");
    out->insert(out->end(), bytes, bytes + length);
    return true;
  }

  bool Codes(const Huffman& literals, const Huffman& distances) {
    for (;;) {
      int symbol = 0;
      if (!DecodeSymbol(in, literals, &symbol)) return Fail("a literal or length code is invalid or cut short");
      if (symbol < 256) {
        if (out->size() >= limit) return Fail("the data inflates to more than expected");
        out->push_back(static_cast<uint8_t>(symbol));
        continue;
      }
      if (symbol == 256) return true;
      // Symbols 257 to 285 map to table entries 0 to 28. The fixed code also has symbols 286 and
      // 287, which the next test refuses before the tables are indexed.
      symbol -= 257;
      if (symbol >= 29) return Fail("a length code is out of range");
      uint32_t extra = 0;
      if (!in.Bits(kLengthExtra[symbol], &extra)) return Fail("the data is cut short");
      const std::size_t length = kLengthBase[symbol] + extra;
      int distanceSymbol = 0;
      if (!DecodeSymbol(in, distances, &distanceSymbol) || distanceSymbol >= 30) {
        return Fail("a distance code is invalid or cut short");
      }
      if (!in.Bits(kDistanceExtra[distanceSymbol], &extra)) return Fail("the data is cut short");
      const std::size_t distance = kDistanceBase[distanceSymbol] + extra;
      // Without this test the subtraction in the copy loop would wrap and read outside the output.
      if (distance > out->size()) return Fail("a distance reaches before the start of the data");
      if (out->size() + length > limit) return Fail("the data inflates to more than expected");
      // The copy goes byte by byte because source and destination may overlap: distance 1 with
      // length 5 repeats the last byte five times. The size grows with each push, which moves the
      // source along too.
      for (std::size_t i = 0; i < length; ++i) out->push_back((*out)[out->size() - distance]);
    }
  }

  bool Fixed() {
    static const std::pair<Huffman, Huffman> fixed = [] {
      uint8_t lengths[288];
      for (int i = 0; i < 144; ++i) lengths[i] = 8;
      for (int i = 144; i < 256; ++i) lengths[i] = 9;
      for (int i = 256; i < 280; ++i) lengths[i] = 7;
      for (int i = 280; i < 288; ++i) lengths[i] = 8;
      std::pair<Huffman, Huffman> made;
      BuildHuffman(lengths, 288, &made.first);
      // The array is reused for 30 distance codes of 5 bits. That leaves two of the 32 patterns
      // unassigned, which BuildHuffman accepts and DecodeSymbol rejects.
      for (int i = 0; i < 30; ++i) lengths[i] = 5;
      BuildHuffman(lengths, 30, &made.second);
      return made;
    }();
    return Codes(fixed.first, fixed.second);
  }

  bool Dynamic() {
    static const uint8_t kOrder[19] = {16, 17, 18, 0, 8, 7, 9, 6, 10, 5, 11, 4, 12, 3, 13, 2, 14, 1, 15};
    uint32_t literalCount = 0;
    uint32_t distanceCount = 0;
    uint32_t lengthCodeCount = 0;
    if (!in.Bits(5, &literalCount) || !in.Bits(5, &distanceCount) || !in.Bits(4, &lengthCodeCount)) {
      return Fail("a block header is cut short");
    }
    literalCount += 257;
    distanceCount += 1;
    lengthCodeCount += 4;
    // This bound also keeps the lengths read below inside the 286 + 30 array.
    if (literalCount > 286 || distanceCount > 30) return Fail("a block has too many codes");

    uint8_t lengths[286 + 30] = {};
    for (uint32_t i = 0; i < lengthCodeCount; ++i) {
      uint32_t length = 0;
      if (!in.Bits(3, &length)) return Fail("a block header is cut short");
      // Lengths that are not sent stay 0 from the initialisation, meaning no code.
      lengths[kOrder[i]] = static_cast<uint8_t>(length);
    }
    Huffman lengthCode;
    // This code must be built before the loop below overwrites the same array with the block's own
    // lengths.
    if (!BuildHuffman(lengths, 19, &lengthCode)) return Fail("the code length code is over-subscribed");

    // Literal and distance lengths form one sequence, so a repeat may run across the border
    // between them.
    const uint32_t total = literalCount + distanceCount;
    uint32_t index = 0;
    while (index < total) {
      int symbol = 0;
      if (!DecodeSymbol(in, lengthCode, &symbol)) return Fail("a code length is invalid or cut short");
      if (symbol < 16) {
        lengths[index++] = static_cast<uint8_t>(symbol);
        continue;
      }
      uint8_t repeated = 0;
      uint32_t times = 0;
      bool read = false;
      if (symbol == 16) {
        if (index == 0) return Fail("a code length repeats nothing");
        repeated = lengths[index - 1];
        read = in.Bits(2, &times);
        times += 3;
      } else if (symbol == 17) {
        read = in.Bits(3, &times);
        times += 3;
      } else {
        read = in.Bits(7, &times);
        times += 11;
      }
      if (!read) return Fail("a block header is cut short");
      if (index + times > total) return Fail("code lengths run past their count");
      while (times-- > 0) lengths[index++] = repeated;
    }
    // Symbol 256 is the way out of the decoding loop, so a block without it could end only in an
    // error.
    if (lengths[256] == 0) return Fail("a block has no end code");
    Huffman literals;
    Huffman distances;
    if (!BuildHuffman(lengths, static_cast<int>(literalCount), &literals) ||
        !BuildHuffman(lengths + literalCount, static_cast<int>(distanceCount), &distances)) {
      return Fail("a block's code is over-subscribed");
    }
    return Codes(literals, distances);
  }

  bool Run() {
    uint32_t last = 0;
    do {
      uint32_t type = 0;
      if (!in.Bits(1, &last) || !in.Bits(2, &type)) return Fail("the data is cut short");
      bool ok = false;
      switch (type) {
        case 0: ok = Stored(); break;
        case 1: ok = Fixed(); break;
        case 2: ok = Dynamic(); break;
        default: return Fail("a block has the reserved type 3");
      }
      if (!ok) return false;
    } while (last == 0);
    // The checksum starts at a byte boundary, so the rest of a partly used byte is dropped and the
    // position then points at it.
    in.SkipToByte();
    return true;
  }
};

}  // namespace

bool InflateZlib(const uint8_t* data, std::size_t size, std::size_t limit, std::vector<uint8_t>* out,
                 std::string* error) {
  out->clear();
  if (size < 6) {
    *error = "the zlib stream is cut short";
    return false;
  }
  const unsigned method = data[0];
  const unsigned flags = data[1];
  // The header must name deflate with a window code of at most 7, form a multiple of 31 as a
  // 16-bit number, and ask for no preset dictionary. For example, 0x789c is 30876, or 31 * 996.
  if ((method & 0x0fu) != 8 || (method >> 4) > 7 || ((method << 8) | flags) % 31 != 0 || (flags & 0x20u) != 0) {
    *error = "not a zlib stream of deflate data";
    return false;
  }
  // The reader also covers the checksum bytes. Blocks that run into them leave fewer than 4 bytes,
  // which the test after the run catches. On failure `out` may hold the part inflated so far.
  Inflater inflater{BitReader(data + 2, size - 2), limit, out, error};
  if (!inflater.Run()) {
    *error = "the image data does not inflate: " + *error;
    return false;
  }
  const std::size_t end = 2 + inflater.in.position();
  if (size - end < 4 || BigEndian32(data + end) != Adler32(*out)) {
    *error = "the zlib stream's checksum is missing or wrong";
    return false;
  }
  return true;
}

}  // namespace hostsim
