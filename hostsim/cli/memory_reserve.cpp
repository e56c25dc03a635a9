#include "hostsim/cli/memory_reserve.h"

#include <cstdlib>
#include <new>

namespace hostsim {

namespace {

// Enough for the unwinding of the largest tree a 64 MB document can make: its longest list
// is some four million entries of 16 bytes. Where the system gives less, as much as it gives,
// down to a megabyte.
constexpr std::size_t kReserveBytes = 64u * 1024 * 1024;
constexpr std::size_t kSmallestReserveBytes = 1024 * 1024;

void* gReserve = nullptr;

void GiveBackTheReserve() {
  std::free(gReserve);
  gReserve = nullptr;
  std::set_new_handler(nullptr);
  throw std::bad_alloc();
}

}  // namespace

void KeepMemoryReserve() {
  // Never written to: on most systems it costs address space, not memory.
  for (std::size_t bytes = kReserveBytes; gReserve == nullptr && bytes >= kSmallestReserveBytes; bytes /= 2) {
    gReserve = std::malloc(bytes);
  }
  if (gReserve != nullptr) std::set_new_handler(GiveBackTheReserve);
}

}  // namespace hostsim
