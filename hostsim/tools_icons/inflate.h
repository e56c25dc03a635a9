// Inflating zlib streams (RFC 1950) of deflate data (RFC 1951): stored, fixed and dynamic
// Huffman blocks, with the stream's checksum. Enough for the image data of PNG files.
#ifndef HOSTSIM_TOOLS_ICONS_INFLATE_H
#define HOSTSIM_TOOLS_ICONS_INFLATE_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace hostsim {

// The inflated bytes; false with a message on any fault, and when the data inflates to more
// than `limit` bytes.
bool InflateZlib(const uint8_t* data, std::size_t size, std::size_t limit, std::vector<uint8_t>* out,
                 std::string* error);

}  // namespace hostsim

#endif
