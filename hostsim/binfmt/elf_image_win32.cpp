// A Windows host meets Windows modules only: ELF files are read by the Linux build, with libelf.
#include "hostsim/binfmt/elf_image.h"

namespace hostsim {

bool ParseElfImage(const uint8_t*, size_t, ElfImage* image, std::string* error) {
  *image = ElfImage();
  *error = "ELF: a module for another system (ELF files are read by the Linux build)";
  return false;
}

}  // namespace hostsim
