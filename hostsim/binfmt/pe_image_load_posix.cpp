/*
 * Loads an image from its bytes alone through ParsePeImage, ignoring the path.
 */
#include "hostsim/binfmt/pe_image.h"

namespace hostsim {

bool LoadPeImage(const std::string&, const std::vector<uint8_t>& bytes, PeImage* image, std::string* error) {
  return ParsePeImage(bytes.data(), bytes.size(), image, error);
}

}  // namespace hostsim
