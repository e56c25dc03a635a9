// Compressing bytes into a zlib stream (RFC 1950) of one deflate block (RFC 1951) with the
// fixed Huffman codes and back-references found by a hash of three bytes. Not the smallest
// output there is, but screenshots of windows (long runs of one colour, repeated rows) shrink
// to a few per cent of their size.
#ifndef HOSTSIM_GUI_DEFLATE_H
#define HOSTSIM_GUI_DEFLATE_H

#include <cstddef>
#include <cstdint>
#include <vector>

namespace hostsim {

std::vector<uint8_t> DeflateZlib(const uint8_t* data, std::size_t size);

}  // namespace hostsim

#endif
