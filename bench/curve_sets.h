// The flattener's three curve sets and their yardsticks: the sample mix it was tuned on,
// random cubics, and the cubics of generated drawings.
#ifndef BENCH_CURVE_SETS_H
#define BENCH_CURVE_SETS_H

#include <cstdint>
#include <string>
#include <vector>

#include "bench/generated_drawing.h"

namespace bench {

constexpr double kModuleTolerance = 0.01;
constexpr double kModuleMaxRun = 10000.0;

struct CurveSet {
  std::string name;
  std::vector<CubicCurve> curves;
  // For a set of whole paths: the paths, handed over one by one as the export hands them (each
  // path, then its closing run); `curves` are then every cubic of them in that order.
  std::vector<GeneratedPath> paths;
  // Per curve: the fewest runs that meet the tolerance (hostsim::GreedyFewestRuns), and
  // whether it has an inflection inside (the sign of its curvature, of B' x B'', changes).
  std::vector<int> fewest;
  std::vector<bool> inflected;
};

// The 1000 cubics of hostsim::SampleCurvePath(1000, 20240611).
CurveSet SampleSet();
// `count` cubics, each in a square of side 10^u points (u uniform in 0..3, so 1 to 1000 pt)
// placed uniformly on a 4000 x 4000 pt page, its four control points uniform in the square.
CurveSet RandomSet(int count = 100000, uint64_t seed = 20261218);
// The curved cubics of GeneratePaths(paths, seed), closing runs included (CurvesOfPaths).
CurveSet MixedDrawingSet(int paths = 10000, uint64_t seed = kDrawingSeed);
// The same drawing's paths whole: curves and the lines between corners, closing runs included.
CurveSet DrawingPathsSet(int paths = 10000, uint64_t seed = kDrawingSeed);

// Fills set->fewest and set->inflected, on up to `threads` threads.
void FindYardsticks(CurveSet* set, unsigned threads);

// What the flattener makes of a set.
struct SetQuality {
  double runsPerCurve = 0.0;
  double runsToFewest = 0.0;           // all runs over all fewest
  double inflectedRunsToFewest = 0.0;  // the same over the curves with an inflection
  double otherRunsToFewest = 0.0;      // and over the rest
  std::size_t inflectedCount = 0;
  // The curve furthest above the bound of twice its fewest plus two, as runs / (2 fewest + 2).
  std::size_t worstIndex = 0;
  int worstRuns = 0;
  int worstFewest = 0;
  double worstShare = 0.0;
  // The curve with the most runs over its fewest.
  std::size_t mostIndex = 0;
  int mostRuns = 0;
  int mostFewest = 0;
  // The largest distance of any run from its piece of curve, by dense sampling, over the
  // tolerance, and how many runs were measured.
  double worstDeviation = 0.0;
  std::size_t runsMeasured = 0;
};

SetQuality MeasureQuality(const CurveSet& set, unsigned threads);

std::string DescribeCurve(const CubicCurve& curve);

}  // namespace bench

#endif
