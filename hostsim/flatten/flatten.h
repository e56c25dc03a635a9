// Flattening of a path's cubic curves into straight runs, as the host's path construction
// entry hands them out.
//
// The curve from segment i to segment i + 1 is the cubic through anchor[i], out[i], in[i + 1]
// and anchor[i + 1]; n segments give n - 1 curves (closing a closed path is the caller's
// business). The output polyline starts at anchor[0] and ends at anchor[n - 1], bitwise equal
// to them, and holds every interior anchor exactly once. Between anchors, every run lies within
// `flatness` of the piece of curve it stands for and is no longer than `maxRun`, both measured on
// the 32-bit points that come out. A straight curve (both handles on its chord, within it) gives
// just its ends, or even cuts when it is longer than maxRun.
//
// Settings and absurd input:
// - NaN or infinite coordinates in any point a curve uses: NonFinite, no points. (The first
//   segment's `in` and the last segment's `out` belong to no curve and are not looked at.)
// - A negative count, or a null array with a positive count: InvalidArgument, no points.
// - Every curve's tolerance is at least 4 float steps of its largest coordinate (finer runs
//   cannot be told apart once rounded to floats) and at least 1e-12 points: a flatness below
//   that, zero, negative or NaN gets that finest tolerance. An infinite flatness leaves only the
//   anchors (and the maxRun cuts).
// - maxRun that is NaN, zero or negative sets no limit on run length. A positive maxRun is
//   raised to at least 4 float steps of the curve's largest coordinate.
// - No path yields more than kMaxFlattenPoints points; a path that would is refused with
//   TooManyPoints, and the points are never let grow past that while trying.
#ifndef HOSTSIM_FLATTEN_FLATTEN_H
#define HOSTSIM_FLATTEN_FLATTEN_H

#include <cstddef>
#include <cstdint>
#include <vector>

#include "host/records.h"

namespace hostsim {

enum class FlattenStatus { Ok, NonFinite, TooManyPoints, InvalidArgument };

// 4 Mi points: 48 MiB of the host's 12-byte points, far beyond any drawing a plotter cuts.
constexpr std::size_t kMaxFlattenPoints = std::size_t{1} << 22;

// Clears `points`, then fills it with the flattened path. On any status but Ok `points` is
// left empty.
FlattenStatus FlattenSegments(const SegmentRecord* segments, int32_t count, double maxRun,
                              double flatness, std::vector<RealPoint>* points);

}  // namespace hostsim

#endif
