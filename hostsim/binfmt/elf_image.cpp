#include "hostsim/binfmt/elf_image.h"

#include "common/byte_span.h"
#include "hostsim/binfmt/file_bytes.h"

namespace hostsim {

namespace {

const uint8_t kClass32 = 1;
const uint8_t kClass64 = 2;
const uint8_t kDataLittleEndian = 1;
const uint32_t kSectionNull = 0;
const uint32_t kSectionStringTable = 3;
const uint32_t kSectionDynamic = 6;
const uint32_t kSectionDynamicSymbols = 11;
const uint16_t kSectionIndexUndefined = 0;
const uint16_t kSectionIndexExtended = 0xFFFF;  // SHN_XINDEX: the real index is elsewhere
const uint8_t kBindGlobal = 1;
const uint8_t kBindWeak = 2;
const uint8_t kVisibilityDefault = 0;
const uint8_t kVisibilityProtected = 3;
const uint64_t kDynamicNeeded = 1;
const size_t kMaxNameLength = 4096;

// Sizes and field offsets that differ between the two classes.
struct ElfLayout {
  uint32_t headerSize;
  uint32_t sectionHeaderSize;
  uint32_t symbolSize;
  uint32_t dynamicEntrySize;
};

const ElfLayout kLayout32 = {52, 40, 16, 8};
const ElfLayout kLayout64 = {64, 64, 24, 16};

// Reads a 32-bit field on ELF32, a 64-bit one on ELF64.
bool ReadWord(ByteSpan span, bool is64Bit, uint64_t offset, uint64_t* value) {
  if (is64Bit) return ReadLe64(span, offset, value);
  uint32_t narrow = 0;
  if (!ReadLe32(span, offset, &narrow)) return false;
  *value = narrow;
  return true;
}

void ReadSectionHeader(ByteSpan file, bool is64Bit, uint64_t at, ElfSection* section,
                       uint32_t* nameOffset) {
  ReadLe32(file, at, nameOffset);
  ReadLe32(file, at + 4, &section->type);
  if (is64Bit) {
    ReadLe64(file, at + 8, &section->flags);
    ReadLe64(file, at + 16, &section->address);
    ReadLe64(file, at + 24, &section->offset);
    ReadLe64(file, at + 32, &section->size);
    ReadLe32(file, at + 40, &section->link);
    ReadLe32(file, at + 44, &section->info);
    ReadLe64(file, at + 56, &section->entrySize);
  } else {
    uint32_t value = 0;
    ReadLe32(file, at + 8, &value);
    section->flags = value;
    ReadLe32(file, at + 12, &value);
    section->address = value;
    ReadLe32(file, at + 16, &value);
    section->offset = value;
    ReadLe32(file, at + 20, &value);
    section->size = value;
    ReadLe32(file, at + 24, &section->link);
    ReadLe32(file, at + 28, &section->info);
    ReadLe32(file, at + 36, &value);
    section->entrySize = value;
  }
}

bool ReadSections(ByteSpan file, bool is64Bit, const ElfLayout& layout, ElfImage* image,
                  std::string* error) {
  uint64_t tableOffset = 0;
  uint16_t entrySize = 0;
  uint16_t count16 = 0;
  uint16_t namesIndex16 = 0;
  ReadWord(file, is64Bit, is64Bit ? 40 : 32, &tableOffset);
  ReadLe16(file, is64Bit ? 58 : 46, &entrySize);
  ReadLe16(file, is64Bit ? 60 : 48, &count16);
  ReadLe16(file, is64Bit ? 62 : 50, &namesIndex16);
  if (tableOffset == 0) return true;  // no sections at all
  if (entrySize < layout.sectionHeaderSize) {
    *error = "section header size " + std::to_string(entrySize) + " is too small";
    return false;
  }
  if (!InSpan(file, tableOffset, entrySize)) {
    *error = "section headers at " + HexText(tableOffset) + " lie outside the file";
    return false;
  }
  // With very many sections the count and the name table's index live in section 0.
  ElfSection first;
  uint32_t unusedName = 0;
  ReadSectionHeader(file, is64Bit, tableOffset, &first, &unusedName);
  uint64_t count = count16 != 0 ? count16 : first.size;
  uint64_t namesIndex = namesIndex16 != kSectionIndexExtended ? namesIndex16 : first.link;
  if (count > file.size / entrySize || !InSpan(file, tableOffset, count * entrySize)) {
    *error = "section headers (" + std::to_string(count) + " at " + HexText(tableOffset) +
             ") run past the end of the file";
    return false;
  }
  std::vector<uint32_t> nameOffsets;
  uint64_t copiedBytes = 0;
  for (uint64_t i = 0; i < count; ++i) {
    ElfSection section;
    uint32_t nameOffset = 0;
    ReadSectionHeader(file, is64Bit, tableOffset + i * entrySize, &section, &nameOffset);
    // Section 0 (SHT_NULL) has no data; its size field may hold the section count.
    if (section.type != kSectionNull && section.type != kElfSectionNoBits) {
      if (!InSpan(file, section.offset, section.size)) {
        *error = "section " + std::to_string(i) + ": its " + std::to_string(section.size) +
                 " bytes at " + HexText(section.offset) + " run past the end of the file";
        return false;
      }
      copiedBytes += section.size;
      if (copiedBytes > file.size) {
        *error = "section " + std::to_string(i) +
                 ": sections overlap (more section data than the file holds)";
        return false;
      }
      section.bytes = CopyBytes(SubSpan(file, section.offset, section.size));
    }
    image->sections.push_back(section);
    nameOffsets.push_back(nameOffset);
  }
  if (count == 0) return true;
  if (namesIndex >= count ||
      image->sections[static_cast<size_t>(namesIndex)].type != kSectionStringTable) {
    *error =
        "section name table index " + std::to_string(namesIndex) + " does not name a string table";
    return false;
  }
  ByteSpan names = MakeByteSpan(image->sections[static_cast<size_t>(namesIndex)].bytes);
  for (size_t i = 0; i < image->sections.size(); ++i) {
    if (!ReadZeroEndedString(names, nameOffsets[i], kMaxNameLength, &image->sections[i].name)) {
      *error = "section " + std::to_string(i) + ": name at " + HexText(nameOffsets[i]) +
               " lies outside the section name table";
      return false;
    }
  }
  return true;
}

// The string table that section `owner` links to.
bool LinkedStrings(const ElfImage& image, const ElfSection& owner, ByteSpan* strings,
                   std::string* error) {
  if (owner.link >= image.sections.size() ||
      image.sections[owner.link].type != kSectionStringTable) {
    *error = "section " + owner.name + " links to section " + std::to_string(owner.link) +
             ", which is not a string table";
    return false;
  }
  *strings = MakeByteSpan(image.sections[owner.link].bytes);
  return true;
}

bool ReadDynamicSymbols(const ElfImage& image, const ElfSection& table, const ElfLayout& layout,
                        std::vector<ElfSymbol>* exported, std::string* error) {
  ByteSpan strings;
  if (!LinkedStrings(image, table, &strings, error)) return false;
  uint64_t entrySize = table.entrySize != 0 ? table.entrySize : layout.symbolSize;
  if (entrySize < layout.symbolSize) {
    *error =
        "section " + table.name + ": symbol size " + std::to_string(entrySize) + " is too small";
    return false;
  }
  ByteSpan symbols = MakeByteSpan(table.bytes);
  uint64_t count = symbols.size / entrySize;
  for (uint64_t i = 1; i < count; ++i) {  // symbol 0 is the null symbol
    uint64_t at = i * entrySize;
    ElfSymbol symbol;
    uint32_t nameOffset = 0;
    uint8_t info = 0;
    uint8_t other = 0;
    ReadLe32(symbols, at, &nameOffset);
    if (image.is64Bit) {
      ReadU8(symbols, at + 4, &info);
      ReadU8(symbols, at + 5, &other);
      ReadLe16(symbols, at + 6, &symbol.sectionIndex);
      ReadLe64(symbols, at + 8, &symbol.value);
      ReadLe64(symbols, at + 16, &symbol.size);
    } else {
      uint32_t value = 0;
      ReadLe32(symbols, at + 4, &value);
      symbol.value = value;
      ReadLe32(symbols, at + 8, &value);
      symbol.size = value;
      ReadU8(symbols, at + 12, &info);
      ReadU8(symbols, at + 13, &other);
      ReadLe16(symbols, at + 14, &symbol.sectionIndex);
    }
    symbol.binding = static_cast<uint8_t>(info >> 4);
    symbol.type = static_cast<uint8_t>(info & 0x0F);
    symbol.visibility = static_cast<uint8_t>(other & 0x03);
    bool defined = symbol.sectionIndex != kSectionIndexUndefined;
    bool visibleBinding = symbol.binding == kBindGlobal || symbol.binding == kBindWeak;
    bool visible =
        symbol.visibility == kVisibilityDefault || symbol.visibility == kVisibilityProtected;
    if (!defined || !visibleBinding || !visible) continue;
    if (!ReadZeroEndedString(strings, nameOffset, kMaxNameLength, &symbol.name)) {
      *error = "section " + table.name + ": name of symbol " + std::to_string(i) + " at " +
               HexText(nameOffset) + " lies outside its string table";
      return false;
    }
    exported->push_back(symbol);
  }
  return true;
}

bool ReadNeededLibraries(const ElfImage& image, const ElfSection& dynamic, const ElfLayout& layout,
                         std::vector<std::string>* needed, std::string* error) {
  ByteSpan strings;
  if (!LinkedStrings(image, dynamic, &strings, error)) return false;
  ByteSpan entries = MakeByteSpan(dynamic.bytes);
  for (uint64_t at = 0; at + layout.dynamicEntrySize <= entries.size;
       at += layout.dynamicEntrySize) {
    uint64_t tag = 0;
    uint64_t value = 0;
    ReadWord(entries, image.is64Bit, at, &tag);
    ReadWord(entries, image.is64Bit, at + layout.dynamicEntrySize / 2, &value);
    if (tag == 0) break;  // DT_NULL ends the table
    if (tag != kDynamicNeeded) continue;
    std::string library;
    if (!ReadZeroEndedString(strings, value, kMaxNameLength, &library)) {
      *error = "section " + dynamic.name + ": needed library name at " + HexText(value) +
               " lies outside its string table";
      return false;
    }
    needed->push_back(library);
  }
  return true;
}

bool ParseElf(ByteSpan file, ElfImage* image, std::string* error) {
  if (!LooksLikeElfImage(file.data, file.size) || file.size < 16) {
    *error = "not an ELF file (no ELF magic)";
    return false;
  }
  uint8_t elfClass = file.data[4];
  uint8_t dataEncoding = file.data[5];
  if (elfClass != kClass32 && elfClass != kClass64) {
    *error = "unknown ELF class " + std::to_string(elfClass);
    return false;
  }
  if (dataEncoding != kDataLittleEndian) {
    *error = "not a little-endian ELF file (data encoding " + std::to_string(dataEncoding) + ")";
    return false;
  }
  image->is64Bit = elfClass == kClass64;
  const ElfLayout& layout = image->is64Bit ? kLayout64 : kLayout32;
  if (!InSpan(file, 0, layout.headerSize)) {
    *error = "ELF header is cut short";
    return false;
  }
  ReadLe16(file, 16, &image->type);
  ReadLe16(file, 18, &image->machine);
  if (!ReadSections(file, image->is64Bit, layout, image, error)) return false;
  for (const ElfSection& section : image->sections) {
    if (section.type == kSectionDynamicSymbols &&
        !ReadDynamicSymbols(*image, section, layout, &image->exportedSymbols, error)) {
      return false;
    }
    if (section.type == kSectionDynamic &&
        !ReadNeededLibraries(*image, section, layout, &image->neededLibraries, error)) {
      return false;
    }
  }
  return true;
}

}  // namespace

bool LooksLikeElfImage(const uint8_t* data, size_t size) {
  return data && size >= 4 && data[0] == 0x7F && data[1] == 'E' && data[2] == 'L' && data[3] == 'F';
}

bool ParseElfImage(const uint8_t* data, size_t size, ElfImage* image, std::string* error) {
  *image = ElfImage();
  std::string reason;
  if (!ParseElf(MakeByteSpan(data, size), image, &reason)) {
    *error = "ELF: " + reason;
    return false;
  }
  return true;
}

bool ReadElfImage(const std::string& path, ElfImage* image, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes, error)) return false;
  if (!ParseElfImage(bytes.data(), bytes.size(), image, error)) {
    *error = FileNameOf(path) + ": " + *error;
    return false;
  }
  return true;
}

const ElfSection* FindElfSection(const ElfImage& image, const std::string& name) {
  for (const ElfSection& section : image.sections) {
    if (section.name == name) return &section;
  }
  return nullptr;
}

}  // namespace hostsim
