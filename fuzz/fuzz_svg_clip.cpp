// Clip regions over lib2geom's path booleans: any two shapes, of small whole coordinates so
// that outlines meet, run along each other and fold back, give an answer or a refusal.
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "hostsim/svg/clip.h"

namespace {

using hostsim::svg::PathStep;
using hostsim::svg::PathSteps;

// Each step takes four bytes: what it is and three coordinates (each both x and y in turn).
PathSteps Shape(const uint8_t* data, size_t size) {
  PathSteps steps;
  for (size_t i = 0; i + 4 <= size; i += 4) {
    PathStep step;
    step.op = static_cast<PathStep::Op>(data[i] % 4);
    for (int p = 0; p < 3; ++p) {
      const int8_t value = static_cast<int8_t>(data[i + 1 + p]);
      step.points[p] = {static_cast<double>(value % 16), static_cast<double>(value / 16)};
    }
    if (steps.empty()) step.op = PathStep::kMove;
    steps.push_back(step);
  }
  return steps;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 1 || size > 4096) return 0;
  const size_t half = (size - 1) / 2;
  std::size_t budget = 10'000'000;
  const hostsim::svg::ClipRegion region({Shape(data + 1, half)}, &budget);
  PathSteps inside;
  region.Clip(Shape(data + 1 + half, size - 1 - half), (data[0] & 1) != 0, &budget, &inside);
  for (const PathStep& step : inside) {
    for (const auto& point : step.points) {
      if (!(point.x >= -200 && point.x <= 200 && point.y >= -200 && point.y <= 200)) std::abort();
    }
  }
  return 0;
}
