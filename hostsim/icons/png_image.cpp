/*
 * Judges a PNG by its first 24 bytes, so that DecodePng can refuse a wrong or oversized image
 * before decoding it.
 */
#include "hostsim/icons/png_image.h"

#include <cstring>
#include <string>

namespace hostsim {

bool LooksLikePng(const uint8_t* data, std::size_t size) {
  static const uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  return size >= sizeof kSignature && std::memcmp(data, kSignature, sizeof kSignature) == 0;
}

bool CheckPngSize(const uint8_t* data, std::size_t size, std::string* error) {
  // The signature, then the IHDR chunk: its length (13), its type, then width and height.
  static const uint8_t kHeaderStart[8] = {0, 0, 0, 13, 'I', 'H', 'D', 'R'};
  if (!LooksLikePng(data, size)) {
    *error = "not a PNG image (no PNG signature)";
    return false;
  }
  // 24 bytes cover the signature (8), the chunk's length and type (8), and width and height (4
  // each), so the reads below stay inside the data.
  if (size < 24 || std::memcmp(data + 8, kHeaderStart, sizeof kHeaderStart) != 0) {
    *error = "not a PNG image that decodes: it does not start with its IHDR chunk";
    return false;
  }
  const auto bigEndian = [](const uint8_t* bytes) {
    return (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) | (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
  };
  const uint32_t width = bigEndian(data + 16);
  const uint32_t height = bigEndian(data + 20);
  // Widened before multiplying, since a 32-bit product can wrap: 65536 x 65536 would come out as 0
  // and pass.
  if (static_cast<uint64_t>(width) * height > kLargestDecodedPixels) {
    *error = "the image of " + std::to_string(width) + " x " + std::to_string(height) +
             " pixels is too large for an icon";
    return false;
  }
  return true;
}

}  // namespace hostsim
