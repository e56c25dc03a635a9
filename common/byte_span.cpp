/*
 * Reads integers, strings and sub-ranges from a byte buffer, checking each range against the
 * buffer's end. The fixed-width readers rest on InSpan and leave their output untouched when they
 * return false. UTF-16 text is first gathered as whole units, then converted to UTF-8 in one go,
 * so that surrogate pairs can be joined. A span does not own its bytes: the buffer must outlive
 * it, and CopyBytes is the way to keep them longer.
 */
#include "common/byte_span.h"

#include <cstdio>

namespace hostsim {

namespace {

// The lead byte's high bits give the sequence length, and each later byte carries six bits: U+20AC
// becomes E2 82 AC.
void AppendUtf8(uint32_t codePoint, std::string* text) {
  if (codePoint < 0x80) {
    text->push_back(static_cast<char>(codePoint));
  } else if (codePoint < 0x800) {
    text->push_back(static_cast<char>(0xC0 | (codePoint >> 6)));
    text->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else if (codePoint < 0x10000) {
    text->push_back(static_cast<char>(0xE0 | (codePoint >> 12)));
    text->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    text->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  } else {
    text->push_back(static_cast<char>(0xF0 | (codePoint >> 18)));
    text->push_back(static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F)));
    text->push_back(static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F)));
    text->push_back(static_cast<char>(0x80 | (codePoint & 0x3F)));
  }
}

const uint32_t kReplacementCharacter = 0xFFFD;

bool IsHighSurrogate(uint16_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
bool IsLowSurrogate(uint16_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }

// UTF-8 of the given UTF-16 units.
std::string Utf16ToUtf8(const std::vector<uint16_t>& units) {
  std::string text;
  for (size_t i = 0; i < units.size(); ++i) {
    uint16_t unit = units[i];
    // The length test comes before units[i + 1] is read, so a high surrogate at the very end falls
    // through to the replacement branch.
    if (IsHighSurrogate(unit) && i + 1 < units.size() && IsLowSurrogate(units[i + 1])) {
      uint32_t high = unit - 0xD800u;
      uint32_t low = units[i + 1] - 0xDC00u;
      // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
      AppendUtf8(0x10000u + (high << 10) + low, &text);
      // Steps over the low half, which would otherwise be replaced as unpaired.
      ++i;
    } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
      // Only this unit is replaced; the next one is judged afresh.
      AppendUtf8(kReplacementCharacter, &text);
    } else {
      AppendUtf8(unit, &text);
    }
  }
  return text;
}

}  // namespace

ByteSpan MakeByteSpan(const uint8_t* data, size_t size) {
  ByteSpan span;
  span.data = data;
  // A null pointer gets size 0 whatever the caller passed, so the bounds checks refuse to read
  // through it.
  span.size = data ? size : 0;
  return span;
}

ByteSpan MakeByteSpan(const std::vector<uint8_t>& bytes) {
  return MakeByteSpan(bytes.data(), bytes.size());
}

bool InSpan(ByteSpan span, uint64_t offset, uint64_t length) {
  // Subtracting avoids the wrap that offset + length could suffer. With size 10, offset 8 and
  // length 3, the test is 3 <= 2 and fails. Offset 10 with length 0 passes.
  return offset <= span.size && length <= span.size - offset;
}

ByteSpan SubSpan(ByteSpan span, uint64_t offset, uint64_t length) {
  // A range that does not fit gives the same empty span as a zero length, so the result alone
  // cannot tell them apart.
  if (!InSpan(span, offset, length)) return ByteSpan();
  return MakeByteSpan(span.data + static_cast<size_t>(offset), static_cast<size_t>(length));
}

std::vector<uint8_t> CopyBytes(ByteSpan span) {
  if (span.size == 0) return std::vector<uint8_t>();
  return std::vector<uint8_t>(span.data, span.data + span.size);
}

bool ReadU8(ByteSpan span, uint64_t offset, uint8_t* value) {
  if (!InSpan(span, offset, 1)) return false;
  *value = span.data[static_cast<size_t>(offset)];
  return true;
}

bool ReadLe16(ByteSpan span, uint64_t offset, uint16_t* value) {
  if (!InSpan(span, offset, 2)) return false;
  const uint8_t* p = span.data + static_cast<size_t>(offset);
  *value = static_cast<uint16_t>(p[0] | (p[1] << 8));
  return true;
}

bool ReadLe32(ByteSpan span, uint64_t offset, uint32_t* value) {
  if (!InSpan(span, offset, 4)) return false;
  const uint8_t* p = span.data + static_cast<size_t>(offset);
  *value = static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
  return true;
}

bool ReadLe64(ByteSpan span, uint64_t offset, uint64_t* value) {
  uint32_t low = 0;
  uint32_t high = 0;
  // Checking all eight bytes first means neither half can fail below, so their results need no
  // test.
  if (!InSpan(span, offset, 8)) return false;
  ReadLe32(span, offset, &low);
  ReadLe32(span, offset + 4, &high);
  *value = (static_cast<uint64_t>(high) << 32) | low;
  return true;
}

// The zero must be among the first maxLength bytes: with 4, "abc" and its zero pass but "abcd"
// fails. After a failed search, text holds the bytes gathered so far.
bool ReadZeroEndedString(ByteSpan span, uint64_t offset, size_t maxLength, std::string* text) {
  if (offset > span.size) return false;
  text->clear();
  size_t start = static_cast<size_t>(offset);
  for (size_t i = start; i < span.size && i - start < maxLength; ++i) {
    if (span.data[i] == 0) return true;
    text->push_back(static_cast<char>(span.data[i]));
  }
  return false;
}

bool ReadUtf16(ByteSpan span, uint64_t offset, uint64_t units, std::string* text) {
  // The first test bounds units before it is doubled, so units * 2 cannot wrap.
  if (units > span.size / 2 || !InSpan(span, offset, units * 2)) return false;
  std::vector<uint16_t> buffer(static_cast<size_t>(units));
  for (size_t i = 0; i < buffer.size(); ++i) ReadLe16(span, offset + 2 * i, &buffer[i]);
  *text = Utf16ToUtf8(buffer);
  return true;
}

bool ReadZeroEndedUtf16(ByteSpan span, uint64_t offset, size_t maxUnits, std::string* text,
                        uint64_t* unitsRead) {
  std::vector<uint16_t> buffer;
  // The zero counts towards maxUnits. Units collect in a local buffer, so text and unitsRead
  // change only on success.
  for (uint64_t i = 0; i < maxUnits; ++i) {
    uint16_t unit = 0;
    if (!ReadLe16(span, offset + 2 * i, &unit)) return false;
    if (unit == 0) {
      *text = Utf16ToUtf8(buffer);
      *unitsRead = i + 1;
      return true;
    }
    buffer.push_back(unit);
  }
  return false;
}

// Rounds up to a multiple of four: 13 becomes 16, and 16 stays 16.
uint64_t AlignUp4(uint64_t value) { return (value + 3) & ~static_cast<uint64_t>(3); }

std::string HexText(uint64_t value) {
  // Room for "0x", sixteen digits and the ending zero, 19 characters at most.
  char text[24];
  std::snprintf(text, sizeof text, "0x%llX", static_cast<unsigned long long>(value));
  return text;
}

}  // namespace hostsim
