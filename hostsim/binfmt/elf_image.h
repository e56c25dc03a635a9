// Reader of little-endian ELF files (32- and 64-bit), from their bytes alone: sections with
// their contents, the symbols that the file exports dynamically and the libraries it needs.
// The Linux build reads them through libelf; the Windows build, whose host meets Windows
// modules only, refuses them.
#ifndef HOSTSIM_BINFMT_ELF_IMAGE_H
#define HOSTSIM_BINFMT_ELF_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

const uint16_t kElfTypeSharedObject = 3;
const uint32_t kElfSectionNoBits = 8;  // SHT_NOBITS: takes no room in the file

struct ElfSection {
  std::string name;
  uint32_t type = 0;
  uint64_t flags = 0;
  uint64_t address = 0;
  uint64_t offset = 0;
  uint64_t size = 0;
  uint32_t link = 0;
  uint32_t info = 0;
  uint64_t entrySize = 0;
  std::vector<uint8_t> bytes;  // empty for SHT_NOBITS
};

struct ElfSymbol {
  std::string name;
  uint8_t binding = 0;     // STB_GLOBAL 1, STB_WEAK 2
  uint8_t type = 0;        // STT_OBJECT 1, STT_FUNC 2, ...
  uint8_t visibility = 0;  // STV_DEFAULT 0, STV_PROTECTED 3
  uint16_t sectionIndex = 0;
  uint64_t value = 0;
  uint64_t size = 0;
};

struct ElfImage {
  bool is64Bit = false;
  uint16_t type = 0;
  uint16_t machine = 0;
  std::vector<ElfSection> sections;
  // From .dynsym: defined, with global or weak binding and default or protected visibility.
  std::vector<ElfSymbol> exportedSymbols;
  std::vector<std::string> neededLibraries;  // DT_NEEDED, in order
};

// True when the bytes start with the ELF magic.
bool LooksLikeElfImage(const uint8_t* data, size_t size);

bool ParseElfImage(const uint8_t* data, size_t size, ElfImage* image, std::string* error);

// ParseElfImage on a file; errors start with the file's name.
bool ReadElfImage(const std::string& path, ElfImage* image, std::string* error);

// The first section of this name, or null.
const ElfSection* FindElfSection(const ElfImage& image, const std::string& name);

}  // namespace hostsim

#endif
