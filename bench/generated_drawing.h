// The benchmarks' generated drawings: paths of mixed curves around random centres on a
// 2000 x 2000 pt canvas, the same for a seed on every machine.
#ifndef BENCH_GENERATED_DRAWING_H
#define BENCH_GENERATED_DRAWING_H

#include <cstdint>
#include <string>
#include <vector>

#include "host/records.h"
#include "hostsim/document/document.h"

namespace bench {

constexpr double kCanvasPoints = 2000.0;
constexpr uint64_t kDrawingSeed = 20240917;
constexpr int kPathsPerGroup = 100;

struct GeneratedPath {
  std::vector<SegmentRecord> segments;
  bool closed;
};

// A small deterministic generator (splitmix64), the same on every machine.
struct Random {
  uint64_t state;
  uint64_t Next();
  double Uniform(double low, double high);
  int Between(int low, int high);
};

// The size of the generated paths: their radius in points and their number of segments.
struct PathShape {
  double smallestRadius, largestRadius;
  int fewestSegments, mostSegments;
};
// The benchmarks' usual drawing: about 110 plot commands a path.
constexpr PathShape kMixedPaths{8.0, 50.0, 4, 12};
// Short paths, about 29 plot commands a path, about 230 bytes of SVG each.
constexpr PathShape kShortPaths{1.5, 7.0, 3, 5};

// Paths around a random centre: two in three segments are curves whose handles swing out of the
// chord, the rest corners; half of the paths are closed.
std::vector<GeneratedPath> GeneratePaths(int count, uint64_t seed = kDrawingSeed, const PathShape& shape = kMixedPaths);

// The drawing in the host's document: paths in groups of a hundred.
void FillDocument(const std::vector<GeneratedPath>& paths, hostsim::Document* document);

// The same drawing as SVG: pixels, y down; a path element per path, a g per hundred.
std::string SvgText(const std::vector<GeneratedPath>& paths);

// The cubic curves the export hands to the flattener for these paths, closing runs included,
// less those that are straight lines (corner to corner) unless `withLines`.
struct CubicCurve {
  RealPoint control[4];
};
std::vector<CubicCurve> CurvesOfPaths(const std::vector<GeneratedPath>& paths, bool withLines = false);

// The host's flattener on every path and closing run, as the export hands them over, with the
// export's values; gives the number of points.
std::size_t FlattenPaths(const std::vector<GeneratedPath>& paths, std::vector<RealPoint>* points);

}  // namespace bench

#endif
