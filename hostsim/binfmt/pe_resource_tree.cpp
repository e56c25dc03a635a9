/*
 * Flattens the three-level resource tree into a list of resources with their bytes copied.
 * ReadPeResourceTree finds the section that holds the root and cuts the tree's span from it;
 * ReadDirectory recurses from type to name to language, filling one slot of a shared path per
 * level, and ReadDataEntry turns each leaf into a Resource. Offsets inside the tree count from the
 * root directory, but a leaf gives its data as an RVA, which goes through the section table.
 */
#include "hostsim/binfmt/pe_resource_tree.h"

#include <set>

namespace hostsim {

namespace {

const uint32_t kDirectoryHeaderSize = 16;
const uint32_t kDirectoryEntrySize = 8;
const uint32_t kDataEntrySize = 16;
const uint32_t kHighBit = 0x80000000u;

// The levels of the tree, from the root.
enum Level { kTypeLevel = 0, kNameLevel = 1, kLanguageLevel = 2 };

const char* const kLevelNames[] = {"type", "name", "language"};

struct TreeWalk {
  ByteSpan file;
  const std::vector<PeSection>* sections = nullptr;
  ByteSpan tree;  // from the root directory to the end of its section's data
  std::set<uint32_t> visitedDirectories;
  uint64_t dataBytes = 0;  // copied so far: never more than the file holds
  std::vector<Resource>* resources = nullptr;
};

// With the high bit clear, the low 16 bits are the number: 0x00000010 gives 16. With it set, the
// rest is an offset: 0x80000100 has its length at 0x100 and its text at 0x102. The cleared bit
// keeps offset + 2 from wrapping.
bool ReadEntryId(const TreeWalk& walk, uint32_t field, ResourceId* id, std::string* error) {
  if ((field & kHighBit) == 0) {
    *id = ResourceId(static_cast<uint16_t>(field & 0xFFFF));
    return true;
  }
  uint32_t offset = field & ~kHighBit;
  uint16_t length = 0;
  std::string name;
  if (!ReadLe16(walk.tree, offset, &length) || !ReadUtf16(walk.tree, offset + 2, length, &name)) {
    *error = "resource name at offset " + HexText(offset) + " lies outside the resource data";
    return false;
  }
  *id = ResourceId(name);
  return true;
}

bool ReadDataEntry(TreeWalk* walk, uint32_t offset, const ResourceId& type, const ResourceId& name,
                   const ResourceId& language, std::string* error) {
  std::string what = ResourceText(type, name, language.number);
  uint32_t dataRva = 0;
  uint32_t dataSize = 0;
  if (!InSpan(walk->tree, offset, kDataEntrySize)) {
    *error = what + ": data entry at offset " + HexText(offset) + " lies outside the resource data";
    return false;
  }
  // The span check above covers all 16 bytes of the entry, so these results need no test.
  ReadLe32(walk->tree, offset, &dataRva);
  ReadLe32(walk->tree, offset + 4, &dataSize);
  uint32_t fileOffset = 0;
  if (!PeRvaToFileOffset(*walk->sections, dataRva, dataSize, &fileOffset)) {
    *error = what + ": its " + std::to_string(dataSize) + " bytes at RVA " + HexText(dataRva) +
             " lie outside the sections";
    return false;
  }
  // Leaves may share the same bytes, so a small file could ask for endless copies. In a file of
  // 1000 bytes, two leaves of 600 reach 1200 and the second is refused before it is copied.
  walk->dataBytes += dataSize;
  if (walk->dataBytes > walk->file.size) {
    *error = what + ": resources overlap (more resource data than the file holds)";
    return false;
  }
  Resource resource;
  resource.type = type;
  resource.name = name;
  resource.language = language.number;
  resource.data = CopyBytes(SubSpan(walk->file, fileOffset, dataSize));
  walk->resources->push_back(resource);
  return true;
}

// Reads the directory at `offset` on `level`; `path` holds the ids of the levels above.
bool ReadDirectory(TreeWalk* walk, uint32_t offset, int level, ResourceId path[3],
                   std::string* error) {
  // Recorded before its entries are read, so a child that leads back to a directory above it is
  // caught.
  if (!walk->visitedDirectories.insert(offset).second) {
    *error = "resource directory at offset " + HexText(offset) +
             " is reached twice (a loop in the resource tree)";
    return false;
  }
  uint16_t namedCount = 0;
  uint16_t idCount = 0;
  if (!ReadLe16(walk->tree, uint64_t{offset} + 12, &namedCount) ||
      !ReadLe16(walk->tree, uint64_t{offset} + 14, &idCount)) {
    *error = std::string(kLevelNames[level]) + " directory at offset " + HexText(offset) +
             " lies outside the resource data";
    return false;
  }
  // Two 16-bit counts add up to 131070 at most. The whole table is checked at once, so the reads
  // in the loop cannot fail.
  uint32_t count = uint32_t{namedCount} + idCount;
  uint64_t entries = uint64_t{offset} + kDirectoryHeaderSize;
  if (!InSpan(walk->tree, entries, uint64_t{count} * kDirectoryEntrySize)) {
    *error = std::string(kLevelNames[level]) + " directory at offset " + HexText(offset) +
             ": its " + std::to_string(count) + " entries run past the resource data";
    return false;
  }
  for (uint32_t i = 0; i < count; ++i) {
    uint32_t idField = 0;
    uint32_t childField = 0;
    ReadLe32(walk->tree, entries + uint64_t{i} * kDirectoryEntrySize, &idField);
    ReadLe32(walk->tree, entries + uint64_t{i} * kDirectoryEntrySize + 4, &childField);
    if (!ReadEntryId(*walk, idField, &path[level], error)) return false;
    bool childIsDirectory = (childField & kHighBit) != 0;
    uint32_t child = childField & ~kHighBit;
    // This level never recurses, which limits the depth to three and keeps path[level] within its
    // array.
    if (level == kLanguageLevel) {
      if (childIsDirectory || path[level].named) {
        *error = "language entry of resource " + ResourceIdText(path[kTypeLevel]) + " " +
                 ResourceIdText(path[kNameLevel]) +
                 " is not a numbered data entry (resource tree deeper than three levels)";
        return false;
      }
      if (!ReadDataEntry(walk, child, path[kTypeLevel], path[kNameLevel], path[level], error)) {
        return false;
      }
    } else {
      if (!childIsDirectory) {
        *error = std::string(kLevelNames[level]) + " entry " + ResourceIdText(path[level]) +
                 " leads to data instead of a directory (resource tree shallower than three "
                 "levels)";
        return false;
      }
      if (!ReadDirectory(walk, child, level + 1, path, error)) return false;
    }
  }
  return true;
}

}  // namespace

bool ReadPeResourceTree(ByteSpan file, const std::vector<PeSection>& sections,
                        PeDataDirectory directory, std::vector<Resource>* resources,
                        std::string* error) {
  TreeWalk walk;
  walk.file = file;
  walk.sections = &sections;
  walk.resources = resources;
  bool found = false;
  for (const PeSection& section : sections) {
    if (directory.rva < section.virtualAddress) continue;
    // An RVA of 0x3010 in a section at 0x3000 with 0x200 raw bytes at 0x800 gives 0x10: the tree
    // starts at file offset 0x810 and has 0x1F0 bytes.
    uint32_t within = directory.rva - section.virtualAddress;
    if (within >= section.rawSize || section.rawSize - within < kDirectoryHeaderSize) continue;
    walk.tree = SubSpan(file, uint64_t{section.rawOffset} + within, section.rawSize - within);
    found = true;
    break;
  }
  if (!found) {
    *error = "resource directory at RVA " + HexText(directory.rva) + " lies outside the sections";
    return false;
  }
  ResourceId path[3];
  return ReadDirectory(&walk, 0, kTypeLevel, path, error);
}

}  // namespace hostsim
