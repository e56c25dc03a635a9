// Bounds-checked reading of little-endian binary files. Every read says whether the bytes it
// needs lie inside the span; offsets and lengths are 64-bit so that values taken from a file
// can be checked without overflow on 32-bit systems too.
#ifndef COMMON_BYTE_SPAN_H
#define COMMON_BYTE_SPAN_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

struct ByteSpan {
  const uint8_t* data = nullptr;
  size_t size = 0;
};

ByteSpan MakeByteSpan(const uint8_t* data, size_t size);
ByteSpan MakeByteSpan(const std::vector<uint8_t>& bytes);

// True when the `length` bytes at `offset` lie inside the span.
bool InSpan(ByteSpan span, uint64_t offset, uint64_t length);

// The `length` bytes at `offset`; the caller has checked them with InSpan.
ByteSpan SubSpan(ByteSpan span, uint64_t offset, uint64_t length);
std::vector<uint8_t> CopyBytes(ByteSpan span);

bool ReadU8(ByteSpan span, uint64_t offset, uint8_t* value);
bool ReadLe16(ByteSpan span, uint64_t offset, uint16_t* value);
bool ReadLe32(ByteSpan span, uint64_t offset, uint32_t* value);
bool ReadLe64(ByteSpan span, uint64_t offset, uint64_t* value);

// An 8-bit string ended by a zero byte within the span and within `maxLength` bytes.
bool ReadZeroEndedString(ByteSpan span, uint64_t offset, size_t maxLength, std::string* text);

// `units` UTF-16LE code units at `offset`, as UTF-8 (unpaired surrogates become U+FFFD).
bool ReadUtf16(ByteSpan span, uint64_t offset, uint64_t units, std::string* text);

// A UTF-16LE string ended by a zero unit within the span and within `maxUnits` units;
// `unitsRead` counts the zero as well.
bool ReadZeroEndedUtf16(ByteSpan span, uint64_t offset, size_t maxUnits, std::string* text,
                        uint64_t* unitsRead);

uint64_t AlignUp4(uint64_t value);

// "0x1A2B" for error texts.
std::string HexText(uint64_t value);

}  // namespace hostsim

#endif
