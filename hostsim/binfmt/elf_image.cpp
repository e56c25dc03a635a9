/*
 * Recognises ELF bytes, reads an ELF file through ParseElfImage and looks up sections by name.
 */
#include "hostsim/binfmt/elf_image.h"

#include "hostsim/binfmt/file_bytes.h"

namespace hostsim {

bool LooksLikeElfImage(const uint8_t* data, size_t size) {
  return data && size >= 4 && data[0] == 0x7F && data[1] == 'E' && data[2] == 'L' && data[3] == 'F';
}

bool ReadElfImage(const std::string& path, ElfImage* image, std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes, error)) return false;
  // ReadFileBytes names the file in its own errors; only parse errors need the prefix.
  if (!ParseElfImage(bytes.data(), bytes.size(), image, error)) {
    *error = FileNameOf(path) + ": " + *error;
    return false;
  }
  return true;
}

const ElfSection* FindElfSection(const ElfImage& image, const std::string& name) {
  for (const ElfSection& section : image.sections) {
    // Points into image.sections, so it lasts only as long as that vector.
    if (section.name == name) return &section;
  }
  return nullptr;
}

}  // namespace hostsim
