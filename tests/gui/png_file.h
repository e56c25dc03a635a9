// Pictures of windows as PNG files: 8 bits per channel, RGBA, each row with the filter that
// suits it best, compressed by the host's own deflate (deflate.h).
#ifndef HOSTSIM_GUI_PNG_FILE_H
#define HOSTSIM_GUI_PNG_FILE_H

#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

struct RgbaImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top
};

std::vector<uint8_t> EncodePng(const RgbaImage& image);

// False with a message naming the file when it cannot be written.
bool SavePngFile(const std::string& path, const RgbaImage& image, std::string* error);

}  // namespace hostsim

#endif
