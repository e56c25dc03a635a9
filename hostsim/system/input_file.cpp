#include "hostsim/system/input_file.h"

#include <cstdio>

namespace hostsim {

std::string DescribeByteCount(std::uint64_t bytes) {
  constexpr std::uint64_t kMegabyte = 1024 * 1024;
  char text[64];
  if (bytes < kMegabyte) {
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  } else if (bytes % kMegabyte == 0) {
    std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>(bytes / kMegabyte));
  } else {
    std::snprintf(text, sizeof text, "%.1f MB", static_cast<double>(bytes) / static_cast<double>(kMegabyte));
  }
  return text;
}

}  // namespace hostsim
