// One path's commands: its curves flattened by the host, a pen-up to the first point and
// pen-downs to the rest, and for a closed path one more flattened run back to its start.
#include <cstdlib>

#include "export/plot_file.h"
#include "shell/host_boundary.h"
#include "shell/plugin.h"

namespace {

constexpr Real kMaxRun = 10000.0f;
constexpr Real kFlatness = 0.01f;

// A point array handed out by one flattening call, given back once its commands are written.
struct FlatRun {
  FlatPoint* points = nullptr;
  int32_t count = 0;

  FlatRun() = default;
  FlatRun(const FlatRun&) = delete;
  FlatRun& operator=(const FlatRun&) = delete;
  ~FlatRun() {
    if (points != nullptr) FlattenFree(points);
  }
};

// The segment buffer, from the run-time heap, freed on every way out.
struct SegmentBuffer {
  SegmentRecord* segments;
  explicit SegmentBuffer(int count)
      : segments(static_cast<SegmentRecord*>(std::malloc(static_cast<std::size_t>(count) * sizeof(SegmentRecord)))) {}
  SegmentBuffer(const SegmentBuffer&) = delete;
  SegmentBuffer& operator=(const SegmentBuffer&) = delete;
  ~SegmentBuffer() { std::free(segments); }
};

Err Flatten(int32_t count, const SegmentRecord* segments, const FlattenMemoryProcs& procs, FlatRun* run) {
  return pathConstructionSuite->curvesToPoints(count, segments, &run->count, &run->points, kMaxRun,
                                               kFlatness, &procs);
}

// True when every point from index first on has a plotter value.
bool AllPlottable(const FlatRun& run, int32_t first) {
  for (int32_t i = first; i < run.count; ++i) {
    if (!HasPlotterUnits(run.points[i].x) || !HasPlotterUnits(run.points[i].y)) return false;
  }
  return true;
}

}  // namespace

Err WritePathCommands(ArtRef path, FILE* file) {
  const FlattenMemoryProcs procs = {FlattenAllocate, FlattenFree};

  int16_t count = 0;
  Err result = pathSuite->getPathSegmentCount(path, &count);
  if (result != kNoErr) return result;
  Bool32 closed = 0;
  pathSuite->getPathClosed(path, &closed);  // a failed query leaves the path open
  // A count below zero reads no segments: the path is missing from the file, and said so.
  if (count < 0) return kPlotFileErr;

  SegmentBuffer buffer(count + 1);
  if (buffer.segments == nullptr) return kOutOfMemoryErr;
  result = pathSuite->getPathSegments(path, 0, count, buffer.segments);
  if (result != kNoErr) return result;

  FlatRun run;
  result = Flatten(count, buffer.segments, procs, &run);
  if (result != kNoErr) return result;

  // The closing run goes from the last anchor back to the first; only after a run of the
  // path's own, or its pen-down would cut from wherever the previous path ended.
  FlatRun closing;
  Err closingResult = kNoErr;
  if (closed != 0 && count >= 1 && run.count >= 1) {
    const SegmentRecord ends[2] = {buffer.segments[count - 1], buffer.segments[0]};
    closingResult = Flatten(2, ends, procs, &closing);
  }

  // A point without a plotter value would be written as a wrong number: the whole path stays
  // out of the file instead.
  if (!AllPlottable(run, 0) || (closingResult == kNoErr && !AllPlottable(closing, 1))) {
    return closingResult != kNoErr ? closingResult : kPlotFileErr;
  }

  for (int32_t i = 0; i < run.count; ++i) {
    WritePlotCommand(file, i == 0 ? 'U' : 'D', run.points[i].x, run.points[i].y);
  }
  if (closingResult == kNoErr) {
    for (int32_t i = 1; i < closing.count; ++i) WritePlotCommand(file, 'D', closing.points[i].x, closing.points[i].y);
  }
  if (closingResult != kNoErr) return closingResult;
  return std::ferror(file) != 0 ? kPlotFileErr : kNoErr;
}

// The flattener's two memory procedures, over the host's blocks. Whatever goes wrong in them
// is no memory for the one and the caught exception's code for the other.
void* HOST_API FlattenAllocate(int32_t size) noexcept {
  try {
    void* block = nullptr;
    if (size < 0 || blocksSuite->allocateBlock(static_cast<uint32_t>(size), nullptr, &block) != kNoErr) return nullptr;
    return block;
  } catch (...) {
    return nullptr;
  }
}

Err HOST_API FlattenFree(void* block) noexcept {
  try {
    return blocksSuite->freeBlock(block);
  } catch (...) {
    return CodeOfCaughtException();
  }
}
