/*
 * Finds the Windows resources of a module by its first bytes: a PE image gives them from its
 * parsed resource directory, an ELF file from a section that ParseResFile decodes.
 * ReadModuleResources adds the file reading and hands everything but PE images to
 * ParseModuleResources.
 */
#include "hostsim/binfmt/module_resources.h"

#include "hostsim/binfmt/elf_image.h"
#include "hostsim/binfmt/file_bytes.h"
#include "hostsim/binfmt/pe_image.h"
#include "common/res_file.h"

namespace hostsim {

// The extern declarations in the header give these constants external linkage; without them a
// const would be local to this file.
const char* const kWindowsResourcesSection = ".winres";
const char* const kPropertyListSection = ".pipl";

bool ParseModuleResources(const uint8_t* data, size_t size, std::vector<Resource>* resources,
                          std::string* error) {
  resources->clear();
  if (LooksLikePeImage(data, size)) {
    PeImage image;
    if (!ParsePeImage(data, size, &image, error)) return false;
    *resources = image.resources;
    return true;
  }
  if (LooksLikeElfImage(data, size)) {
    ElfImage image;
    if (!ParseElfImage(data, size, &image, error)) return false;
    const ElfSection* section = FindElfSection(image, kWindowsResourcesSection);
    // An ELF module without the section is an error, whereas a PE image without a resource
    // directory succeeds with an empty list.
    if (!section) {
      *error = std::string("no resources (no ") + kWindowsResourcesSection + " section)";
      return false;
    }
    return ParseResFile(section->bytes.data(), section->bytes.size(), resources, error);
  }
  *error = "neither a Windows image nor an ELF file";
  return false;
}

bool ReadModuleResources(const std::string& path, std::vector<Resource>* resources,
                         std::string* error) {
  std::vector<uint8_t> bytes;
  if (!ReadFileBytes(path, &bytes, error)) return false;
  bool read = false;
  resources->clear();
  if (LooksLikePeImage(bytes.data(), bytes.size())) {
    PeImage image;
    // LoadPeImage also gets the path, which ParseModuleResources does not have; that is why PE
    // images are handled here.
    read = LoadPeImage(path, bytes, &image, error);
    resources->swap(image.resources);
  } else {
    read = ParseModuleResources(bytes.data(), bytes.size(), resources, error);
  }
  if (!read) {
    *error = FileNameOf(path) + ": " + *error;
    return false;
  }
  return true;
}

}  // namespace hostsim
