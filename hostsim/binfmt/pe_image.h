// Reader of 32-bit Windows images (PE32: EXE and DLL files), from their bytes alone: headers,
// sections, the export directory, the names of the imported DLLs and the resources.
#ifndef HOSTSIM_BINFMT_PE_IMAGE_H
#define HOSTSIM_BINFMT_PE_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/resource.h"

namespace hostsim {

const uint16_t kPeMachineI386 = 0x014C;
const uint16_t kPeFileIsDll = 0x2000;  // in the COFF header's characteristics

// Indexes into the optional header's data directories.
const size_t kPeDirectoryExport = 0;
const size_t kPeDirectoryImport = 1;
const size_t kPeDirectoryResource = 2;

struct PeDataDirectory {
  uint32_t rva = 0;
  uint32_t size = 0;
};

struct PeSection {
  std::string name;
  uint32_t virtualAddress = 0;
  uint32_t virtualSize = 0;
  uint32_t rawOffset = 0;  // where the section's data starts in the file
  uint32_t rawSize = 0;
  uint32_t characteristics = 0;
};

struct PeExport {
  std::string name;
  uint32_t ordinal = 0;  // ordinal base plus the index into the function table
  uint32_t rva = 0;
};

struct PeExportDirectory {
  bool present = false;
  std::string moduleName;
  uint32_t ordinalBase = 0;
  uint32_t functionCount = 0;
  std::vector<PeExport> namedExports;
};

struct PeImage {
  uint16_t machine = 0;
  uint16_t characteristics = 0;
  bool isDll = false;
  uint32_t imageBase = 0;
  uint16_t subsystem = 0;
  std::vector<PeDataDirectory> dataDirectories;
  std::vector<PeSection> sections;
  PeExportDirectory exports;
  std::vector<std::string> importedDlls;
  std::vector<Resource> resources;
};

// True when the bytes start like a Windows image ("MZ").
bool LooksLikePeImage(const uint8_t* data, size_t size);

// Parses a PE32 image from its bytes; PE32+ (64-bit) images are refused. This is the Linux
// host's reader of Windows modules, and the fuzzers'. Debian's LIEF (0.9, of 2018) would read
// the same, but it is an old release of a 15 MB library that reports malformed input by
// throwing, and its own fuzzing has found memory faults in releases since; the host needs the
// headers, the export and import directories and the resource tree only, which this reader
// gives in a few hundred bounds-checked lines that run under the fuzzers.
bool ParsePeImage(const uint8_t* data, size_t size, PeImage* image, std::string* error);

// The Windows image at `path`, whose bytes (read whole, within the module file limit) are
// `bytes`, as the host sees it. Linux: ParsePeImage over the bytes. Windows: the system's own
// view, as a host there really sees a module: headers, sections, exports and imports through
// the image helper (MapAndLoad), resources through the loader (the module loaded as a data
// file and image resource, its resources enumerated and found with FindResourceEx), once
// ParsePeImage has accepted the bytes: the system's functions are never handed headers or
// directories that reach outside the file, and both builds refuse a damaged image alike.
// Errors start with "PE: ".
bool LoadPeImage(const std::string& path, const std::vector<uint8_t>& bytes, PeImage* image, std::string* error);

// LoadPeImage on a file; errors start with the file's name.
bool ReadPeImage(const std::string& path, PeImage* image, std::string* error);

// Where the `length` bytes at `rva` start in the file, when they lie in one section's data.
bool PeRvaToFileOffset(const std::vector<PeSection>& sections, uint32_t rva, uint32_t length,
                       uint32_t* fileOffset);

}  // namespace hostsim

#endif
