// Clip paths applied to the geometry itself, so that what is cut is what a renderer shows:
// the clip region is the united area of a clipPath's shapes, a filled subpath keeps the
// outline of its area inside the region, and a line (an open subpath, or any subpath of an
// unfilled element) keeps its pieces inside. Curves stay curves wherever the clip leaves
// them. Path booleans come from lib2geom (Linux build only: clip_posix.cpp).
//
// Areas are taken by the even-odd rule on both sides; a nonzero area is given to them as its
// outlines (ToNonzeroOutlines).
#ifndef HOSTSIM_SVG_CLIP_H
#define HOSTSIM_SVG_CLIP_H

#include <cstddef>
#include <memory>
#include <vector>

#include "hostsim/svg/svg_geometry.h"

namespace hostsim {
namespace svg {

class ClipRegion {
 public:
  // The union of the shapes' areas (each given as the steps of its closed subpaths, in the
  // same coordinates as what it will clip). Uniting them takes its tests from the budget; a
  // region whose union would pass it is too costly, and empty.
  ClipRegion(const std::vector<PathSteps>& shapes, std::size_t* budget);
  ~ClipRegion();
  ClipRegion(const ClipRegion&) = delete;
  ClipRegion& operator=(const ClipRegion&) = delete;

  enum class Outcome { kClipped, kDefeated, kTooCostly };

  bool tooCostly() const { return tooCostly_; }

  // What of the subject lies inside: closed subpaths as areas unless `asLines`, open ones as
  // lines. kDefeated when the geometry defeats the path booleans, kTooCostly when the tests of
  // points against edges, and of curves against curves, would pass the budget (each one is
  // taken from it); `inside` is empty then.
  Outcome Clip(const PathSteps& subject, bool asLines, std::size_t* budget, PathSteps* inside) const;

 private:
  struct Shape;
  std::unique_ptr<Shape> shape_;
  bool tooCostly_ = false;
};

// The steps' area by the nonzero rule, SVG's default, as outlines whose area by the even-odd
// rule (which the booleans take) is the same: where subpaths overlap in one direction, or a
// subpath crosses itself (a five-pointed star drawn in one stroke), one outline goes around
// the whole. Open subpaths close when `closeOpen` (a clip shape's area is its fill), or else
// stay as they are (lines). Steps whose crossings cannot be joined into outlines, or smaller
// than a point, are taken as they are. False when it would take more tests than the budget
// holds.
bool ToNonzeroOutlines(const PathSteps& steps, bool closeOpen, std::size_t* budget, PathSteps* outlines);

}  // namespace svg
}  // namespace hostsim

#endif
