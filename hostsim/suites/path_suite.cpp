// "AI Path Suite": a path's segments and closed flag.
#include <algorithm>
#include <limits>

#include "hostsim/core/entry_call.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/document/document.h"
#include "hostsim/suites/guarded_entry.h"
#include "hostsim/suites/served_suites.h"

namespace hostsim {
namespace {

// Reads and writes the segments and closed flag of path art in the current document. Each entry
// resolves its reference through PathOf, which gives null both when the document does not resolve
// it and when the art is of another type, so the two cases get the same bad-parameter answer.
// Segments are copied between the caller's array and the art's own storage, so neither side keeps
// a pointer into the other's.
Art* PathOf(ArtRef reference) {
  Art* art = Host::Current().document().Resolve(reference);
  return art != nullptr && art->type == kPathArt ? art : nullptr;
}

Err HOST_API GetPathSegmentCount(ArtRef path, int16_t* count) {
  EntryCall call(SERVED_ENTRY(PathSuite, getPathSegmentCount), Args(path, count));
  // This comes before the failed test and before the path is resolved, so a given count is
  // answered with no error even for a bad reference. With a null count the call falls through to
  // the ordinary checks.
  if (call.gives_count() && count != nullptr) {
    *count = static_cast<int16_t>(call.given_count());
    return call.Return(kNoErr);
  }
  if (call.failed()) return call.Return(call.fault_code());
  Art* art = PathOf(path);
  if (art == nullptr || count == nullptr) return call.Return(kHostBadParameterErr);
  // The count is 16 bits wide; documents refuse longer paths when they are made.
  if (art->segments.size() > static_cast<std::size_t>(std::numeric_limits<int16_t>::max())) {
    return call.Return(kHostBadParameterErr);
  }
  *count = static_cast<int16_t>(art->segments.size());
  return call.Return(kNoErr);
}

Err HOST_API GetPathSegments(ArtRef path, int16_t first, int16_t count, SegmentRecord* segments) {
  EntryCall call(SERVED_ENTRY(PathSuite, getPathSegments), Args(path, first, count, segments));
  if (call.failed()) return call.Return(call.fault_code());
  Art* art = PathOf(path);
  // The negative tests must precede the casts to size_t, which would turn -1 into a huge number.
  // With 5 segments, first 3 and count 2 end at 5 and pass; count 3 ends at 6 and is refused.
  if (art == nullptr || first < 0 || count < 0 || (count > 0 && segments == nullptr) ||
      static_cast<std::size_t>(first) + static_cast<std::size_t>(count) > art->segments.size()) {
    return call.Return(kHostBadParameterErr);
  }
  // A count of 0 copies nothing, which is why null segments are allowed then.
  std::copy_n(art->segments.begin() + first, count, segments);
  return call.Return(kNoErr);
}

Err HOST_API SetPathSegments(ArtRef path, int16_t first, int16_t count, const SegmentRecord* segments) {
  EntryCall call(SERVED_ENTRY(PathSuite, setPathSegments), Args(path, first, count, segments));
  if (call.failed()) return call.Return(call.fault_code());
  Art* art = PathOf(path);
  // Segments are set in place; a first index equal to the present count appends.
  if (art == nullptr || first < 0 || count < 0 || (count > 0 && segments == nullptr) ||
      static_cast<std::size_t>(first) > art->segments.size()) {
    return call.Return(kHostBadParameterErr);
  }
  const std::size_t end = static_cast<std::size_t>(first) + static_cast<std::size_t>(count);
  // Checked before the resize, so a refused call leaves the path as it was. First 32767 with count
  // 1 gives 32768, more than the 16-bit count can report.
  if (end > static_cast<std::size_t>(std::numeric_limits<int16_t>::max())) return call.Return(kHostBadParameterErr);
  // The path only grows here: with 4 segments, first 3 and count 3 give end 6, so segment 3 is
  // overwritten and 4 and 5 are added. A write that ends earlier keeps the segments after it.
  if (end > art->segments.size()) art->segments.resize(end);
  for (int16_t i = 0; i < count; ++i) art->segments[static_cast<std::size_t>(first + i)] = segments[i];
  return call.Return(kNoErr);
}

Err HOST_API GetPathClosed(ArtRef path, Bool32* closed) {
  EntryCall call(SERVED_ENTRY(PathSuite, getPathClosed), Args(path, closed));
  if (call.failed()) return call.Return(call.fault_code());
  Art* art = PathOf(path);
  if (art == nullptr || closed == nullptr) return call.Return(kHostBadParameterErr);
  *closed = art->closed ? 1 : 0;
  return call.Return(kNoErr);
}

Err HOST_API SetPathClosed(ArtRef path, Bool32 closed) {
  EntryCall call(SERVED_ENTRY(PathSuite, setPathClosed), Args(path, closed));
  if (call.failed()) return call.Return(call.fault_code());
  Art* art = PathOf(path);
  if (art == nullptr) return call.Return(kHostBadParameterErr);
  // Any nonzero value closes the path, and GetPathClosed then reports it as 1.
  art->closed = closed != 0;
  return call.Return(kNoErr);
}

// The table by entry name: the index of each is its place in the declaration, and the
// entries this host does not serve stay null.
constexpr PathSuite ServedTable() {
  PathSuite table{};
  table.getPathSegmentCount = CodeEntry<GetPathSegmentCount>;
  table.getPathSegments = CodeEntry<GetPathSegments>;
  table.setPathSegments = CodeEntry<SetPathSegments>;
  table.getPathClosed = CodeEntry<GetPathClosed>;
  table.setPathClosed = CodeEntry<SetPathClosed>;
  return table;
}

}  // namespace

const PathSuite kPathSuite = ServedTable();

}  // namespace hostsim
