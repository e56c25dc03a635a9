// The one random-number engine of the host and of its tests: PCG32 on a single stream
// (pcg32_oneseq of the PCG library, Debian's libpcg-cpp-dev). Small and fast, and the same
// numbers from a seed on every platform and compiler, so the filter's polygons (the host's
// "AI Random Suite" draws from it), the validator's drawings and the tests' random damage
// repeat from their seeds on both builds.
#ifndef HOSTSIM_SYSTEM_RANDOM_ENGINE_H
#define HOSTSIM_SYSTEM_RANDOM_ENGINE_H

#include <pcg_random.hpp>

#include <cstdint>

namespace hostsim {

using RandomEngine = pcg32_oneseq;

// 64 random bits: two draws, the first in the high half.
inline uint64_t NextBits64(RandomEngine& engine) {
  const uint64_t high = engine();
  return (high << 32) | engine();
}

// A double in [0, 1) with all 53 bits of its fraction random.
inline double NextUnit(RandomEngine& engine) {
  return static_cast<double>(NextBits64(engine) >> 11) * (1.0 / 9007199254740992.0);
}

}  // namespace hostsim

#endif
