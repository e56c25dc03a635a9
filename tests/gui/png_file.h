// Pictures of windows as PNG files, 8 bits per channel with alpha, encoded by the system's
// image library (libpng on Linux, the Windows Imaging Component on Windows).
#ifndef TESTS_GUI_PNG_FILE_H
#define TESTS_GUI_PNG_FILE_H

#include <cstdint>
#include <string>
#include <vector>

#include "hostsim/icons/png_image.h"

namespace hostsim {

// False with a message when the library cannot encode the picture.
bool EncodePng(const RgbaImage& image, std::vector<uint8_t>* png, std::string* error);

// False with a message naming the file when it cannot be written.
bool SavePngFile(const std::string& path, const RgbaImage& image, std::string* error);

}  // namespace hostsim

#endif
