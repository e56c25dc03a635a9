// "AI Filter"/"AI Go": draws one closed path of straight sides whose corners lie at random in
// the square of side `size` around the centre of the view, then records the run.
#include <limits>

#include "filter/filter.h"
#include "shell/suite_frame.h"

namespace {

constexpr int16_t kNewArtPlacement = kPlaceAboveAll;
constexpr double kHalf = 0.5;

// The segment index is 16 bits wide, so a path holds at most this many corners.
constexpr int32_t kMostCorners = std::numeric_limits<int16_t>::max();

// One coordinate: the centre's, moved by (u - 0.5) * size for the host's next random u.
Real RandomCoordinate(Real centre, Real size) {
  const Real offset = static_cast<Real>(randomSuite->nextFloat() - kHalf);
  return realMathSuite->multiply(offset, size) + centre;
}

// Sets one corner segment after the other while every call succeeds; the path stays open.
Err SetRandomCorners(ArtRef path, RealPoint centre, const FilterParameters& parameters) {
  const Real size = static_cast<Real>(parameters.size);
  SegmentRecord segment = {};
  segment.corner = 1;
  for (int16_t index = 0; static_cast<int32_t>(index) < parameters.corners; ++index) {
    segment.anchor.x = RandomCoordinate(centre.x, size);
    segment.anchor.y = RandomCoordinate(centre.y, size);
    segment.in = segment.anchor;
    segment.out = segment.anchor;
    const Err result = pathSuite->setPathSegments(path, index, 1, &segment);
    if (result != kNoErr) return result;
  }
  return kNoErr;
}

}  // namespace

Err HandleFilterGo(FilterMessage* message) {
  const Handle handle = message->parametersHandle;
  SuiteFrame frame(message->head.basicSuite);
  Err result = frame.result();
  if (result != kNoErr) return result;

  // The record is read once, before anything is drawn: no record, or more corners than a
  // path can hold, draws nothing.
  const FilterParameters* record = RecordIn(handle);
  if (record == nullptr) return kNoParametersErr;
  const FilterParameters parameters = *record;
  if (parameters.corners > kMostCorners) return kNoParametersErr;

  ArtRef path = nullptr;
  result = artSuite->newArt(kPathArt, kNewArtPlacement, nullptr, &path);
  RealPoint centre = {};
  if (result == kNoErr) result = documentViewSuite->getViewCenter(nullptr, &centre);
  if (result == kNoErr) result = SetRandomCorners(path, centre, parameters);
  if (result == kNoErr) result = pathSuite->setPathClosed(path, 1);
  if (result == kNoErr) result = RecordFilterAction(RecordIn(handle));
  return result;
}
