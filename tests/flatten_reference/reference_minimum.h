// Yardsticks for the flattener, independent of its own arithmetic: how far runs stray from their
// curve, measured by dense sampling, and the fewest runs a curve can be flattened into.
#ifndef TESTS_FLATTEN_REFERENCE_REFERENCE_MINIMUM_H
#define TESTS_FLATTEN_REFERENCE_REFERENCE_MINIMUM_H

#include "host/records.h"

namespace hostsim {

// The cubic through four control points, in double.
struct ReferenceCubic {
  double x[4];
  double y[4];
};

struct ReferencePoint {
  double x, y;
};

ReferenceCubic ReferenceCubicOf(const RealPoint (&control)[4]);
ReferencePoint ReferenceCurvePoint(const ReferenceCubic& cubic, double t);

// Largest distance from the chord segment from `start` to `end` of the curve's points
// at `samples` + 1 evenly spaced parameters from t0 to t1, refined around the highest samples
// of each hump of the distance.
double SampledRunDeviation(const ReferenceCubic& cubic, double t0, double t1, ReferencePoint start,
                           ReferencePoint end, int samples);

// The integral of sqrt(curvature / (8 tolerance)) along the curve: the number of runs an ideal
// flattening needs as the tolerance shrinks.
double AsymptoticRunCount(const ReferenceCubic& cubic, double tolerance);

// The fewest runs, each with its ends on the curve and within `tolerance` of the piece between,
// found by making every run reach as far along the curve as it can.
int GreedyFewestRuns(const ReferenceCubic& cubic, double tolerance);

}  // namespace hostsim

#endif
