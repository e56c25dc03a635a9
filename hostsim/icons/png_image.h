// PNG images as the host reads icon resources: the header, and the pixels of the kind of image
// that icons are (8 bits per channel, RGBA, not interlaced). Every chunk's CRC is checked; the
// image data is inflated by the host's own inflate (inflate.h), with no library.
#ifndef HOSTSIM_TOOLS_ICONS_PNG_IMAGE_H
#define HOSTSIM_TOOLS_ICONS_PNG_IMAGE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

constexpr uint8_t kPngColourTypeRgba = 6;

struct PngHeader {
  uint32_t width = 0;
  uint32_t height = 0;
  uint8_t bitDepth = 0;
  uint8_t colourType = 0;
  uint8_t compression = 0;
  uint8_t filter = 0;
  uint8_t interlace = 0;
};

struct PngImage {
  PngHeader header;
  std::vector<std::string> chunkTypes;  // in file order, "IHDR" first
  std::vector<uint8_t> rgba;            // width * height * 4 bytes, rows from the top
};

// The bytes start with the PNG signature.
bool LooksLikePng(const uint8_t* data, std::size_t size);

// Signature and header chunk only (its CRC checked).
bool ReadPngHeader(const uint8_t* data, std::size_t size, PngHeader* header, std::string* error);

// The whole image: every chunk and CRC, the zlib stream with its checksum, the row filters.
// Only 8-bit RGBA without interlacing is decoded; other kinds are refused with a message.
bool DecodePng(const uint8_t* data, std::size_t size, PngImage* image, std::string* error);

}  // namespace hostsim

#endif
