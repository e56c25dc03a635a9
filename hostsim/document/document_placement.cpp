#include "hostsim/document/document_placement.h"

#include "hostsim/document/art_box.h"

namespace hostsim {

namespace {

// One affine map of x and y alone: x' = xScale x + xShift, y' = yScale y + yShift.
struct AxisMap {
  double xScale = 1.0;
  double xShift = 0.0;
  double yScale = 1.0;
  double yShift = 0.0;
};

void MapPoint(const AxisMap& map, RealPoint* point) {
  point->x = static_cast<Real>(map.xScale * point->x + map.xShift);
  point->y = static_cast<Real>(map.yScale * point->y + map.yShift);
}

void MapDocument(const AxisMap& map, Document* document) {
  for (Art* art : document->AllArt()) {
    for (SegmentRecord& segment : art->segments) {
      MapPoint(map, &segment.anchor);
      MapPoint(map, &segment.in);
      MapPoint(map, &segment.out);
    }
  }
}

}  // namespace

void PlaceDocument(const Placement& placement, Document* document) {
  // The box is taken once, from the original art, and mapped along: each step's box follows
  // from the one before, so the three steps compose into one map and the points are rounded
  // to the document's precision once.
  const ArtBox box = ArtBoxOf(*document);
  if (box.empty) return;
  AxisMap map;
  map.xScale = placement.scale;
  map.yScale = placement.scale;
  const double minX = placement.scale * box.minX;
  const double maxX = placement.scale * box.maxX;
  const double minY = placement.scale * box.minY;
  if (placement.mirror) {
    // x -> minX + maxX - x, after the scale
    map.xShift = minX + maxX;
    map.xScale = -map.xScale;
  }
  if (placement.toOrigin) {
    map.xShift -= minX;
    map.yShift -= minY;
  }
  MapDocument(map, document);
}

}  // namespace hostsim
