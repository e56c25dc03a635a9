/*
 * Turns an error code into text: zero as success, four printable ASCII bytes as a quoted code,
 * anything else as a signed decimal, the last two with the hex value.
 */
#include "hostsim/core/host_errors.h"

#include <cstdio>

namespace hostsim {

std::string DescribeCode(Err code) {
  if (code == 0) return "0 (success)";
  const uint32_t value = static_cast<uint32_t>(code);
  char text[5];
  bool printable = true;
  for (int i = 0; i < 4; ++i) {
    // Highest byte first, so 0x21 in 0x21706C74 becomes the leading '!'.
    const unsigned char c = static_cast<unsigned char>(value >> (24 - 8 * i));
    printable = printable && c >= 0x20 && c < 0x7F;
    text[i] = static_cast<char>(c);
  }
  text[4] = '\0';
  char out[48];
  if (printable) {
    std::snprintf(out, sizeof out, "'%s' (0x%08X)", text, static_cast<unsigned>(value));
  } else {
    std::snprintf(out, sizeof out, "%d (0x%08X)", static_cast<int>(code), static_cast<unsigned>(value));
  }
  return out;
}

}  // namespace hostsim
