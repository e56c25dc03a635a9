/*
 * Encodes the picture in memory first and opens the file last, so a failed encoding leaves an
 * existing file at that path untouched.
 */
#include "tests/gui/png_file.h"

#include <fstream>

namespace hostsim {

bool SavePngFile(const std::string& path, const RgbaImage& image, std::string* error) {
  std::vector<uint8_t> png;
  if (!EncodePng(image, &png, error)) {
    *error = path + ": " + *error;
    return false;
  }
  std::ofstream file(path, std::ios::binary | std::ios::trunc);
  file.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  // Closing flushes buffered bytes, so the check below catches late write failures too.
  file.close();
  if (!file) {
    *error = path + ": cannot write the picture";
    return false;
  }
  return true;
}

}  // namespace hostsim
