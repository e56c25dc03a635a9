/*
 * Parses a Windows .res file by walking its entries, each a header followed by data and padded to
 * four bytes. An entry's sizes are checked before ReadId moves a cursor over its type and name;
 * the language and a copy of the data follow. The first bad entry ends the parse with an error
 * giving its offset. Resources are appended to the caller's vector, and those read before an error
 * stay there.
 */
#include "common/res_file.h"

#include "common/byte_span.h"

namespace hostsim {

namespace {

// DataSize, HeaderSize, the two shortest ids (numbers), then DataVersion, MemoryFlags,
// LanguageId, Version and Characteristics.
const uint32_t kMinHeaderSize = 32;
// 4 + 2 + 2 + 4 + 4 bytes.
const uint32_t kFixedTailSize = 16;  // DataVersion .. Characteristics
const uint16_t kNumberMark = 0xFFFF;
// The ending zero is counted, so a name has at most 255 units.
const size_t kMaxNameUnits = 256;

// Reads a type or name field: 0xFFFF and a number, or a zero-ended UTF-16 string.
bool ReadId(ByteSpan header, uint64_t* at, ResourceId* id) {
  // Reads stay within the header span, so a name with no zero fails instead of running on into the
  // data. The cursor moves only on success.
  uint16_t first = 0;
  if (!ReadLe16(header, *at, &first)) return false;
  if (first == kNumberMark) {
    uint16_t number = 0;
    if (!ReadLe16(header, *at + 2, &number)) return false;
    *id = ResourceId(number);
    *at += 4;
    return true;
  }
  std::string name;
  uint64_t units = 0;
  if (!ReadZeroEndedUtf16(header, *at, kMaxNameUnits, &name, &units)) return false;
  *id = ResourceId(name);
  *at += 2 * units;
  return true;
}

// The marker entry that opens a 32-bit .res file has this form; it is parsed like the others but
// not kept.
bool IsEmptyEntry(const Resource& resource) {
  return !resource.type.named && resource.type.number == 0 && !resource.name.named &&
         resource.name.number == 0 && resource.data.empty();
}

}  // namespace

bool ParseResFile(const uint8_t* data, size_t size, std::vector<Resource>* resources,
                  std::string* error) {
  ByteSpan file = MakeByteSpan(data, size);
  uint64_t at = 0;
  while (at < file.size) {
    std::string where = ".res: entry at " + HexText(at);
    uint32_t dataSize = 0;
    uint32_t headerSize = 0;
    if (!ReadLe32(file, at, &dataSize) || !ReadLe32(file, at + 4, &headerSize)) {
      *error = where + ": " + std::to_string(file.size - at) +
               " bytes left, too few for a resource header";
      return false;
    }
    // The minimum is 8 for the sizes, 4 for each id and 16 for the tail. It also makes sure the
    // walk moves forward.
    if (headerSize < kMinHeaderSize || !InSpan(file, at, headerSize)) {
      *error = where + ": header size " + std::to_string(headerSize) +
               " is below the minimum of 32 or runs past the end of the file";
      return false;
    }
    ByteSpan header = SubSpan(file, at, headerSize);
    Resource resource;
    uint64_t field = 8;
    if (!ReadId(header, &field, &resource.type) || !ReadId(header, &field, &resource.name)) {
      *error = where + ": type or name runs past the end of its header";
      return false;
    }
    // A numeric type and the name "AB" end at 8 + 4 + 6 = 18, so the tail starts at 20.
    field = AlignUp4(field);
    if (!InSpan(header, field, kFixedTailSize)) {
      *error = where + ": header size " + std::to_string(headerSize) +
               " leaves no room for the language and flags";
      return false;
    }
    // The language follows the 4-byte DataVersion and 2-byte MemoryFlags; the check above already
    // covers this read.
    ReadLe16(header, field + 6, &resource.language);
    uint64_t dataStart = at + headerSize;
    if (!InSpan(file, dataStart, dataSize)) {
      *error = where + ": its " + std::to_string(dataSize) +
               " bytes of data run past the end of the file";
      return false;
    }
    resource.data = CopyBytes(SubSpan(file, dataStart, dataSize));
    if (!IsEmptyEntry(resource)) resources->push_back(resource);
    // Data ending at 45 puts the next entry at 48. If the last entry lacks its padding, this
    // passes the file size and the loop simply ends.
    at = AlignUp4(dataStart + dataSize);
  }
  return true;
}

}  // namespace hostsim
