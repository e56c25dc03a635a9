// The path: its input checked, then each curve flattened in turn onto one polyline.
#include "hostsim/flatten/flatten.h"

#include <algorithm>
#include <cmath>

#include "hostsim/flatten/cubic_runs.h"

namespace hostsim {
namespace {

// Room taken up front per curve; a vector grows past it as it must, never past the cap.
constexpr std::size_t kReservedPointsPerCurve = 8;

bool IsFinite(const RealPoint& point) { return std::isfinite(point.x) && std::isfinite(point.y); }

// Only the points that some curve uses: the first `in` and the last `out` belong to none.
bool AllUsedPointsFinite(const SegmentRecord* segments, int32_t count) {
  for (int32_t i = 0; i < count; ++i) {
    if (!IsFinite(segments[i].anchor)) return false;
    if (i > 0 && !IsFinite(segments[i].in)) return false;
    if (i + 1 < count && !IsFinite(segments[i].out)) return false;
  }
  return true;
}

}  // namespace

FlattenStatus FlattenSegments(const SegmentRecord* segments, int32_t count, double maxRun,
                              double flatness, std::vector<RealPoint>* points) {
  points->clear();
  if (count < 0 || (count > 0 && segments == nullptr)) return FlattenStatus::InvalidArgument;
  if (count == 0) return FlattenStatus::Ok;
  if (!AllUsedPointsFinite(segments, count)) return FlattenStatus::NonFinite;

  points->reserve(std::min(kMaxFlattenPoints, 1 + kReservedPointsPerCurve * static_cast<std::size_t>(count - 1)));
  points->push_back(segments[0].anchor);
  for (int32_t i = 0; i + 1 < count; ++i) {
    const RealPoint control[4] = {segments[i].anchor, segments[i].out, segments[i + 1].in,
                                  segments[i + 1].anchor};
    const FlattenStatus status =
        AppendCubicRuns(control, flatness, maxRun, kMaxFlattenPoints, points, nullptr);
    if (status != FlattenStatus::Ok) {
      points->clear();
      return status;
    }
  }
  return FlattenStatus::Ok;
}

}  // namespace hostsim
