// One cubic curve flattened into straight runs.
#ifndef HOSTSIM_FLATTEN_CUBIC_RUNS_H
#define HOSTSIM_FLATTEN_CUBIC_RUNS_H

#include <cstddef>
#include <vector>

#include "host/records.h"
#include "hostsim/flatten/flatten.h"

namespace hostsim {

// The tolerance and run limit a curve is flattened with, after the raising that flatten.h
// describes, and the margin kept back for rounding the points to floats.
struct CurveLimits {
  double tolerance;  // what the 32-bit points must meet
  double maxRun;     // infinity for no limit
  double roundingMargin;
};
CurveLimits LimitsForCurve(const RealPoint (&control)[4], double flatness, double maxRun);

// Appends the points of the curve after its start, the last one bitwise equal to control[3].
// Fails with TooManyPoints when `points` would pass `maxPoints`, having appended part of the
// curve at most; a count that is plainly too many is refused before any work. When
// `parameters` is not null, it receives the curve parameter of every appended point.
FlattenStatus AppendCubicRuns(const RealPoint (&control)[4], double flatness, double maxRun,
                              std::size_t maxPoints, std::vector<RealPoint>* points,
                              std::vector<double>* parameters);

}  // namespace hostsim

#endif
