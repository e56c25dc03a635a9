// A fixed pseudo-random mix of drawing-like cubic curves, chained into one path: what the
// flattener is tuned and measured on.
#ifndef TESTS_FLATTEN_REFERENCE_SAMPLE_CURVES_H
#define TESTS_FLATTEN_REFERENCE_SAMPLE_CURVES_H

#include <cstdint>
#include <vector>

#include "host/records.h"

namespace hostsim {

enum class SampleShape { Gentle, Tight, SCurve };

// `curveCount` curves, so curveCount + 1 segments; `shapes`, when given, receives the shape of
// each curve. Chord lengths spread evenly on a log scale from 1 to 500 points; four in ten
// curves are gentle arcs, three in ten tight bends (some of them loops), three in ten S-curves.
// The path stays within about 0..2000 points. The same seed gives the same path, up to the last
// bit of the math library's exp, sin and cos.
std::vector<SegmentRecord> SampleCurvePath(int curveCount, uint64_t seed,
                                           std::vector<SampleShape>* shapes = nullptr);

}  // namespace hostsim

#endif
