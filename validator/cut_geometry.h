// The drawing's own geometry in double precision, for checking a cut against it: a path's
// cubic curves as the interface reads its segments, and a fine polyline of them made here
// (never by the host's flattener), close enough to the curves to measure runs against.
#ifndef VALIDATOR_CUT_GEOMETRY_H
#define VALIDATOR_CUT_GEOMETRY_H

#include <cstddef>
#include <vector>

#include "host/records.h"

namespace validator {

struct Vec {
  double x = 0;
  double y = 0;
};

struct Cubic {
  Vec p0, p1, p2, p3;
};

Vec PointOf(const RealPoint& point);

// The curves a path stands for: from segment i to segment i + 1 the cubic through anchor i,
// the handle out of it, the handle into segment i + 1 and anchor i + 1; for a closed path one
// more, from the last anchor back to the first.
std::vector<Cubic> PathCurves(const std::vector<SegmentRecord>& segments, bool closed);

double Distance(Vec a, Vec b);
// The distance from q to the segment ab, and where on it (0 at a, 1 at b) the nearest point is.
double DistanceToSegment(Vec q, Vec a, Vec b, double* along = nullptr);

// The curves one after the other as a polyline whose every piece lies within `tolerance` of
// its curve (subdivision until both handles lie that close to the chord). Each vertex keeps
// the curve it belongs to.
struct FineVertex {
  Vec point;
  std::size_t curve;
};
std::vector<FineVertex> FinePolyline(const std::vector<Cubic>& curves, double tolerance);

// The largest coordinate of the curves, in magnitude.
double LargestCoordinate(const std::vector<Cubic>& curves);

}  // namespace validator

#endif
