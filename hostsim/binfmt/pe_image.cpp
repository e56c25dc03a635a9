/*
 * Reads 32-bit Windows images from their bytes. ParseHeaders follows the MZ header to the PE
 * signature, the COFF and optional headers, the data directories and the section table.
 * ParsePeImage then reads exports, imports and resources, whose addresses are RVAs that need the
 * section list, so the headers must come first. ReadSections checks that section data lies in the
 * file and PeRvaToFileOffset accepts only ranges inside that data, which is why many later reads
 * do not test their result.
 */
#include "hostsim/binfmt/pe_image.h"

#include "common/byte_span.h"
#include "hostsim/binfmt/file_bytes.h"
#include "hostsim/binfmt/pe_resource_tree.h"

namespace hostsim {

namespace {

const uint16_t kOptionalMagicPe32 = 0x010B;
const uint16_t kOptionalMagicPe32Plus = 0x020B;
const uint32_t kDosHeaderSize = 64;
const uint32_t kDosNewHeaderField = 0x3C;  // file offset of the "PE\0\0" signature
const uint32_t kCoffHeaderSize = 20;
const uint32_t kPe32DataDirectoriesOffset = 96;  // within the optional header
const uint32_t kMaxDataDirectories = 16;
const uint32_t kSectionHeaderSize = 40;
const uint32_t kCoffSymbolSize = 18;
const uint32_t kExportDirectorySize = 40;
const uint32_t kImportDescriptorSize = 20;
const size_t kMaxNameLength = 4096;

// Reads a zero-ended string at an RVA.
bool ReadStringAtRva(ByteSpan file, const std::vector<PeSection>& sections, uint32_t rva,
                     std::string* text) {
  uint32_t offset = 0;
  // Only the first byte is asked for, since the length is not known yet; kMaxNameLength limits the
  // rest.
  if (!PeRvaToFileOffset(sections, rva, 1, &offset)) return false;
  return ReadZeroEndedString(file, offset, kMaxNameLength, text);
}

bool ReadLe32AtRva(ByteSpan file, const std::vector<PeSection>& sections, uint32_t rva,
                   uint32_t* value) {
  uint32_t offset = 0;
  return PeRvaToFileOffset(sections, rva, 4, &offset) && ReadLe32(file, offset, value);
}

bool ReadLe16AtRva(ByteSpan file, const std::vector<PeSection>& sections, uint32_t rva,
                   uint16_t* value) {
  uint32_t offset = 0;
  return PeRvaToFileOffset(sections, rva, 2, &offset) && ReadLe16(file, offset, value);
}

// True when a table of `count` entries of `entrySize` bytes at `rva` lies in one section.
bool TableInSections(const std::vector<PeSection>& sections, uint32_t rva, uint32_t count,
                     uint32_t entrySize) {
  // Multiplied in 64 bits: 0x40000000 entries of 4 bytes would wrap to 0 in 32 bits and pass as an
  // empty table, but here the length exceeds 0xFFFFFFFF and is refused.
  uint64_t length = static_cast<uint64_t>(count) * entrySize;
  uint32_t offset = 0;
  return length <= 0xFFFFFFFFu &&
         PeRvaToFileOffset(sections, rva, static_cast<uint32_t>(length), &offset);
}

// Names longer than 8 characters stand in the COFF string table, the section header holding
// "/" and the decimal offset; such a name stays as it is when the table cannot be read.
std::string LongSectionName(ByteSpan file, uint64_t stringTable, const std::string& name) {
  // A stringTable of 0 means that the image has no COFF symbol table, and so no string table to
  // look in.
  if (stringTable == 0 || name.size() < 2 || name[0] != '/') return name;
  // The header field leaves at most seven digits after the slash, so the sum cannot overflow.
  uint64_t offset = 0;
  for (size_t i = 1; i < name.size(); ++i) {
    if (name[i] < '0' || name[i] > '9') return name;
    offset = offset * 10 + static_cast<uint64_t>(name[i] - '0');
  }
  std::string longName;
  // Offsets count from the start of the string table, including its 4-byte size field. With the
  // table at 4276, "/4" reads the name at 4280.
  if (!ReadZeroEndedString(file, stringTable + offset, kMaxNameLength, &longName)) return name;
  return longName;
}

bool ReadSections(ByteSpan file, uint64_t tableOffset, uint16_t count, uint64_t stringTable,
                  std::vector<PeSection>* sections, std::string* error) {
  // Checking the whole table at once covers the direct byte accesses and the untested reads in the
  // loop.
  if (!InSpan(file, tableOffset, static_cast<uint64_t>(count) * kSectionHeaderSize)) {
    *error = "section table (" + std::to_string(count) + " sections at " + HexText(tableOffset) +
             ") runs past the end of the file";
    return false;
  }
  for (uint16_t i = 0; i < count; ++i) {
    size_t header = static_cast<size_t>(tableOffset + uint64_t{i} * kSectionHeaderSize);
    PeSection section;
    // A name of exactly 8 characters has no closing zero, so the loop stops at either limit.
    for (size_t c = 0; c < 8 && file.data[header + c] != 0; ++c) {
      section.name.push_back(static_cast<char>(file.data[header + c]));
    }
    section.name = LongSectionName(file, stringTable, section.name);
    ReadLe32(file, header + 8, &section.virtualSize);
    ReadLe32(file, header + 12, &section.virtualAddress);
    ReadLe32(file, header + 16, &section.rawSize);
    ReadLe32(file, header + 20, &section.rawOffset);
    ReadLe32(file, header + 36, &section.characteristics);
    // A section without raw data, such as one for uninitialised data, takes no room in the file,
    // so its offset is not checked. The other sections must fit, because PeRvaToFileOffset relies
    // on it.
    if (section.rawSize != 0 && !InSpan(file, section.rawOffset, section.rawSize)) {
      *error = "section " + section.name + ": its data (" + std::to_string(section.rawSize) +
               " bytes at " + HexText(section.rawOffset) + ") runs past the end of the file (" +
               std::to_string(file.size) + " bytes)";
      return false;
    }
    sections->push_back(section);
  }
  return true;
}

// Three tables work together: the name table and the ordinal table run in parallel, and each
// ordinal entry is an index into the function table. Functions exported by ordinal alone count in
// functionCount but get no entry in namedExports.
bool ReadExports(ByteSpan file, const std::vector<PeSection>& sections, PeDataDirectory directory,
                 PeExportDirectory* exports, std::string* error) {
  uint32_t offset = 0;
  // The full 40 bytes must lie in one section, which covers the fixed-offset reads that follow.
  if (!PeRvaToFileOffset(sections, directory.rva, kExportDirectorySize, &offset)) {
    *error = "export directory at RVA " + HexText(directory.rva) + " lies outside the sections";
    return false;
  }
  uint32_t nameRva = 0;
  uint32_t nameCount = 0;
  uint32_t functionTableRva = 0;
  uint32_t nameTableRva = 0;
  uint32_t ordinalTableRva = 0;
  ReadLe32(file, offset + 12, &nameRva);
  ReadLe32(file, offset + 16, &exports->ordinalBase);
  ReadLe32(file, offset + 20, &exports->functionCount);
  ReadLe32(file, offset + 24, &nameCount);
  ReadLe32(file, offset + 28, &functionTableRva);
  ReadLe32(file, offset + 32, &nameTableRva);
  ReadLe32(file, offset + 36, &ordinalTableRva);
  if (!ReadStringAtRva(file, sections, nameRva, &exports->moduleName)) {
    *error = "export directory: module name at RVA " + HexText(nameRva) + " is not readable";
    return false;
  }
  // Tested before the loop, so that an index below functionCount is enough to make the function
  // table read valid.
  if (!TableInSections(sections, functionTableRva, exports->functionCount, 4)) {
    *error = "export directory: function table (" + std::to_string(exports->functionCount) +
             " entries at RVA " + HexText(functionTableRva) + ") lies outside the sections";
    return false;
  }
  if (!TableInSections(sections, nameTableRva, nameCount, 4) ||
      !TableInSections(sections, ordinalTableRva, nameCount, 2)) {
    *error = "export directory: name tables (" + std::to_string(nameCount) +
             " entries) lie outside the sections";
    return false;
  }
  for (uint32_t i = 0; i < nameCount; ++i) {
    PeExport named;
    uint32_t exportNameRva = 0;
    uint16_t index = 0;
    ReadLe32AtRva(file, sections, nameTableRva + 4 * i, &exportNameRva);
    ReadLe16AtRva(file, sections, ordinalTableRva + 2 * i, &index);
    if (!ReadStringAtRva(file, sections, exportNameRva, &named.name)) {
      *error = "export directory: name " + std::to_string(i) + " at RVA " + HexText(exportNameRva) +
               " is not readable";
      return false;
    }
    // The index comes from the file, and the function table may be read only below functionCount.
    if (index >= exports->functionCount) {
      *error = "export directory: " + named.name + " has function index " + std::to_string(index) +
               ", but there are " + std::to_string(exports->functionCount) + " functions";
      return false;
    }
    // The ordinal table holds indexes without the base. With base 1, index 2 is ordinal 3, and its
    // address stands 8 bytes into the function table.
    named.ordinal = exports->ordinalBase + index;
    ReadLe32AtRva(file, sections, functionTableRva + 4u * index, &named.rva);
    exports->namedExports.push_back(named);
  }
  // Set last, so it is true only when the whole directory was read.
  exports->present = true;
  return true;
}

bool ReadImports(ByteSpan file, const std::vector<PeSection>& sections, PeDataDirectory directory,
                 std::vector<std::string>* dlls, std::string* error) {
  // The list ends at an empty descriptor; the directory's size field is not consulted. Each step
  // moves one 20-byte descriptor on.
  for (uint32_t rva = directory.rva;; rva += kImportDescriptorSize) {
    uint32_t offset = 0;
    // An RVA below the start means that the 32-bit addition wrapped around; without this test the
    // walk could begin again at low addresses.
    if (rva < directory.rva || !PeRvaToFileOffset(sections, rva, kImportDescriptorSize, &offset)) {
      *error = "import directory: descriptor at RVA " + HexText(rva) +
               " lies outside the sections (no closing empty descriptor)";
      return false;
    }
    uint32_t lookupTable = 0;
    uint32_t nameRva = 0;
    uint32_t addressTable = 0;
    ReadLe32(file, offset, &lookupTable);
    ReadLe32(file, offset + 12, &nameRva);
    ReadLe32(file, offset + 16, &addressTable);
    // The time stamp and forwarder fields are left out of the test for the closing descriptor.
    if (lookupTable == 0 && nameRva == 0 && addressTable == 0) return true;
    std::string name;
    if (!ReadStringAtRva(file, sections, nameRva, &name)) {
      *error = "import directory: DLL name at RVA " + HexText(nameRva) + " is not readable";
      return false;
    }
    dlls->push_back(name);
  }
}

bool ParseHeaders(ByteSpan file, PeImage* image, std::string* error) {
  // With 64 bytes present, the 4-byte field at 0x3C ends exactly at the header's end, so its read
  // needs no test.
  if (!LooksLikePeImage(file.data, file.size) || file.size < kDosHeaderSize) {
    *error = "not a Windows image (no MZ header)";
    return false;
  }
  uint32_t peOffset = 0;
  ReadLe32(file, kDosNewHeaderField, &peOffset);
  uint32_t signature = 0;
  // The bytes 'P', 'E', 0, 0 read as a little-endian number. peOffset comes from the file, so this
  // read is tested.
  if (!ReadLe32(file, peOffset, &signature) || signature != 0x00004550) {
    *error = "no PE signature at " + HexText(peOffset);
    return false;
  }
  // Kept in 64 bits so that a peOffset near the 32-bit limit does not wrap to the start of the
  // file.
  uint64_t coff = static_cast<uint64_t>(peOffset) + 4;
  if (!InSpan(file, coff, kCoffHeaderSize)) {
    *error = "COFF header runs past the end of the file";
    return false;
  }
  uint16_t sectionCount = 0;
  uint16_t optionalSize = 0;
  uint32_t symbolTable = 0;
  uint32_t symbolCount = 0;
  ReadLe16(file, coff, &image->machine);
  ReadLe16(file, coff + 2, &sectionCount);
  ReadLe32(file, coff + 8, &symbolTable);
  ReadLe32(file, coff + 12, &symbolCount);
  ReadLe16(file, coff + 16, &optionalSize);
  ReadLe16(file, coff + 18, &image->characteristics);
  image->isDll = (image->characteristics & kPeFileIsDll) != 0;

  uint64_t optional = coff + kCoffHeaderSize;
  uint16_t magic = 0;
  if (!ReadLe16(file, optional, &magic) || optionalSize < 2) {
    *error = "no optional header";
    return false;
  }
  // The magic decides the layout: PE32+ has its image base, directory count and directories at
  // other offsets, so it is refused before the PE32 offsets below are used.
  if (magic == kOptionalMagicPe32Plus) {
    *error = "a PE32+ (64-bit) image; only PE32 (32-bit) images are read";
    return false;
  }
  if (magic != kOptionalMagicPe32) {
    *error = "unknown optional header magic " + HexText(magic);
    return false;
  }
  uint32_t directoryCount = 0;
  // The directory count is the last field before the directories, at bytes 92 to 95 of the
  // optional header.
  if (optionalSize < kPe32DataDirectoriesOffset || !InSpan(file, optional, optionalSize) ||
      !ReadLe32(file, optional + 92, &directoryCount)) {
    *error = "optional header is cut short (" + std::to_string(optionalSize) + " bytes)";
    return false;
  }
  ReadLe32(file, optional + 28, &image->imageBase);
  ReadLe16(file, optional + 68, &image->subsystem);
  // The count in the header may be larger, but the format defines 16 directories. Capping it also
  // keeps the next sum small: at most 96 + 8 * 16 = 224 bytes.
  if (directoryCount > kMaxDataDirectories) directoryCount = kMaxDataDirectories;
  if (kPe32DataDirectoriesOffset + 8 * directoryCount > optionalSize) {
    *error = "optional header (" + std::to_string(optionalSize) + " bytes) is too short for its " +
             std::to_string(directoryCount) + " data directories";
    return false;
  }
  for (uint32_t i = 0; i < directoryCount; ++i) {
    PeDataDirectory directory;
    ReadLe32(file, optional + kPe32DataDirectoriesOffset + 8 * i, &directory.rva);
    ReadLe32(file, optional + kPe32DataDirectoriesOffset + 8 * i + 4, &directory.size);
    image->dataDirectories.push_back(directory);
  }
  // The string table follows the 18-byte symbol records directly. A symbol table at 4096 with 10
  // symbols puts it at 4096 + 180 = 4276.
  uint64_t stringTable =
      symbolTable == 0 ? 0 : symbolTable + uint64_t{symbolCount} * kCoffSymbolSize;
  // The section table starts where the optional header ends by its declared size, which may be
  // beyond the last directory read.
  return ReadSections(file, optional + optionalSize, sectionCount, stringTable, &image->sections,
                      error);
}

// The data directory at `index`, or an empty one when the image has fewer.
PeDataDirectory DirectoryAt(const PeImage& image, size_t index) {
  return index < image.dataDirectories.size() ? image.dataDirectories[index] : PeDataDirectory();
}

}  // namespace

bool LooksLikePeImage(const uint8_t* data, size_t size) {
  return data && size >= 2 && data[0] == 'M' && data[1] == 'Z';
}

// Gives the file offset of `length` bytes at an RVA, from the first section whose file data holds
// them all. For a section at RVA 0x2000 with 0x400 raw bytes at file offset 0x600, RVA 0x2010
// gives 0x610. Four bytes at 0x23FE fail, as only two are left.
bool PeRvaToFileOffset(const std::vector<PeSection>& sections, uint32_t rva, uint32_t length,
                       uint32_t* fileOffset) {
  for (const PeSection& section : sections) {
    if (rva < section.virtualAddress) continue;
    uint32_t within = rva - section.virtualAddress;
    // Compared with the raw size, because memory beyond it is zero-filled by the loader and has no
    // bytes in the file. Subtracting `within` rather than adding `length` keeps the test from
    // overflowing.
    if (within >= section.rawSize || length > section.rawSize - within) continue;
    *fileOffset = section.rawOffset + within;
    return true;
  }
  return false;
}

bool ParsePeImage(const uint8_t* data, size_t size, PeImage* image, std::string* error) {
  *image = PeImage();
  ByteSpan file = MakeByteSpan(data, size);
  std::string reason;
  if (!ParseHeaders(file, image, &reason)) {
    *error = "PE: " + reason;
    return false;
  }
  PeDataDirectory exports = DirectoryAt(*image, kPeDirectoryExport);
  // An RVA of 0 means that the image has no such directory, which is not an error; the same test
  // guards imports and resources.
  if (exports.rva != 0 && !ReadExports(file, image->sections, exports, &image->exports, &reason)) {
    *error = "PE: " + reason;
    return false;
  }
  PeDataDirectory imports = DirectoryAt(*image, kPeDirectoryImport);
  if (imports.rva != 0 &&
      !ReadImports(file, image->sections, imports, &image->importedDlls, &reason)) {
    *error = "PE: " + reason;
    return false;
  }
  PeDataDirectory resources = DirectoryAt(*image, kPeDirectoryResource);
  if (resources.rva != 0 &&
      !ReadPeResourceTree(file, image->sections, resources, &image->resources, &reason)) {
    *error = "PE: " + reason;
    return false;
  }
  return true;
}

bool ReadPeImage(const std::string& path, PeImage* image, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes, error)) return false;
  // ReadFileBytes puts the file into its own message, so the name is added only to errors from
  // loading.
  if (!LoadPeImage(path, bytes, image, error)) {
    *error = FileNameOf(path) + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace hostsim
