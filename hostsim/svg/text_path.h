// The geometry under text set along a path: a path's data as absolute steps, and the point
// and direction at a distance along it. Free of any XML or font.
#ifndef HOSTSIM_SVG_TEXT_PATH_H
#define HOSTSIM_SVG_TEXT_PATH_H

#include <string>
#include <vector>

#include "hostsim/svg/svg_geometry.h"

namespace hostsim {
namespace svg {

// Path data ("M0 0 h10 a5 5 0 0 1 ...") as absolute steps, arcs and quadratics as cubics;
// false when the data does not parse.
bool PathStepsOfData(const std::string& data, PathSteps* out);

// A path measured along its length: its subpaths one after another, as SVG sets text on a
// path (a move to the next subpath takes no length).
class PathMeasure {
 public:
  explicit PathMeasure(const PathSteps& steps);
  double length() const { return length_; }
  // The point at `distance` from the start and the path's direction there, in radians; false
  // when the distance lies off the path (below 0 or past its length).
  bool At(double distance, Point2* point, double* angle) const;
  // Where the subpath that holds the distance begins and ends along the path.
  void SubpathAround(double distance, double* begin, double* end) const;
  // The point at the distance kept within [begin, end] (a subpath's ends): at `end`, the
  // subpath's last point, not the next subpath's first.
  Point2 PointWithin(double distance, double begin, double end) const;

 private:
  struct Run {
    Point2 from;
    Point2 to;
    double start;  // the distance along the path where it begins
    double length;
    std::size_t subpath;
  };
  // The last run that begins at or before the distance (before it, when `before`).
  const Run* RunAt(double distance, bool before = false) const;
  std::vector<Run> runs_;
  double length_ = 0.0;
};

}  // namespace svg
}  // namespace hostsim

#endif
