// "AI PathConstruction Suite": curves flattened into straight runs, handed out in memory that
// the caller's procs provide and take back.
#include <cstring>
#include <limits>
#include <vector>

#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/flatten/flatten.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

Err HOST_API CurvesToPoints(int32_t segmentCount, const SegmentRecord* segments, int32_t* pointCount,
                            FlatPoint** points, Real maxRun, Real flatness, const FlattenMemoryProcs* memory) {
  EntryCall call(SERVED_ENTRY(PathConstructionSuite, curvesToPoints),
                 Args(segmentCount, segments, pointCount, points, maxRun, flatness, memory));
  if (call.failed()) return call.Return(call.fault_code());
  if (segmentCount < 0 || (segmentCount > 0 && segments == nullptr) || pointCount == nullptr ||
      points == nullptr || memory == nullptr || memory->allocate == nullptr) {
    return call.Return(kHostBadParameterErr);
  }
  // One list for every call, so that a path's flattening takes no memory of its own but the
  // caller's block; one that grew for a huge path is let go again.
  thread_local std::vector<RealPoint> flat;
  constexpr std::size_t kPointsKept = std::size_t{1} << 16;
  struct LetGoOfHugeList {
    ~LetGoOfHugeList() {
      if (flat.capacity() > kPointsKept) std::vector<RealPoint>().swap(flat);
    }
  } letGo;
  const FlattenStatus status = FlattenSegments(segments, segmentCount, maxRun, flatness, &flat);
  if (status == FlattenStatus::TooManyPoints) return call.Return(kHostNoMemoryErr);
  if (status != FlattenStatus::Ok) return call.Return(kHostBadParameterErr);
  if (flat.size() > static_cast<std::size_t>(std::numeric_limits<int32_t>::max() / sizeof(FlatPoint))) {
    return call.Return(kHostNoMemoryErr);
  }
  FlatPoint* out = nullptr;
  if (!flat.empty()) {
    out = static_cast<FlatPoint*>(memory->allocate(static_cast<int32_t>(flat.size() * sizeof(FlatPoint))));
    if (out == nullptr) return call.Return(kHostNoMemoryErr);
    for (std::size_t i = 0; i < flat.size(); ++i) out[i] = FlatPoint{flat[i].x, flat[i].y, 0};
  }
  *points = out;
  *pointCount = static_cast<int32_t>(flat.size());
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr PathConstructionSuite ServedTable() {
  PathConstructionSuite table{};
  table.curvesToPoints = CodeEntry<CurvesToPoints>;
  return table;
}

}  // namespace

const PathConstructionSuite kPathConstructionSuite = ServedTable();

}  // namespace hostsim
