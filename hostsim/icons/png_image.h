// PNG images as the host reads icon resources: decoded by the system's image library (libpng
// on Linux, the Windows Imaging Component on Windows), whatever their bit depth, colour type or
// interlacing, into 8-bit RGBA pixels. Damaged files (wrong CRCs, image data cut short or with
// a wrong checksum) are refused with the library's reason.
#ifndef HOSTSIM_ICONS_PNG_IMAGE_H
#define HOSTSIM_ICONS_PNG_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

struct RgbaImage {
  uint32_t width = 0;
  uint32_t height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes, rows from the top, alpha not premultiplied
};

// Icons are small; the bound keeps a damaged header from asking for gigabytes.
constexpr uint64_t kLargestDecodedPixels = 4096u * 4096u;

// The bytes start with the PNG signature.
bool LooksLikePng(const uint8_t* data, std::size_t size);

// Whether the bytes are a PNG image small enough to decode, from its header alone: checked
// before the bytes reach the library, so that no decoder is handed more than the bound.
bool CheckPngSize(const uint8_t* data, std::size_t size, std::string* error);

// The whole image as 8-bit RGBA. False with a message, and `image` empty, when the bytes are
// not a PNG image that decodes, or when it has more than kLargestDecodedPixels pixels.
bool DecodePng(const uint8_t* data, std::size_t size, RgbaImage* image, std::string* error);

}  // namespace hostsim

#endif
