// Geometry of the drawing import, free of any XML: affine matrices, elliptical arcs as cubic
// curves, and the builder that turns subpaths into the host's segments.
#ifndef HOSTSIM_SVG_SVG_GEOMETRY_H
#define HOSTSIM_SVG_SVG_GEOMETRY_H

#include <cstddef>
#include <string>
#include <vector>

#include "host/records.h"
#include "hostsim/document/plot_range.h"

namespace hostsim {
namespace svg {

// A CSS pixel is 0.75 points (96 px and 72 pt to the inch).
constexpr double kPointsPerPixel = 0.75;
// A point coordinate whose plotter value leaves 32 bits has no command (hostsim/document/plot_range.h).
constexpr double kLargestPlotCoordinate = hostsim::kLargestPlotCoordinate;
// The host counts a path's segments in 16 bits.
constexpr std::size_t kMostSegmentsPerPath = 32767;
// Two anchors this close (in points) are one point: far below a plotter unit (0.0709 pt).
constexpr double kSamePointTolerance = 1e-3;

struct Point2 {
  double x;
  double y;
};

// x' = a x + c y + e, y' = b x + d y + f: the order of an SVG matrix(a b c d e f).
struct Affine {
  double a = 1, b = 0, c = 0, d = 1, e = 0, f = 0;
};

Affine Multiply(const Affine& outer, const Affine& inner);
Affine Translation(double x, double y);
Affine Scaling(double x, double y);
Point2 Apply(const Affine& matrix, Point2 point);

// One step of a path: a move, a straight line, a cubic curve (two handles and its end) or the
// close of the subpath.
struct PathStep {
  enum Op { kMove, kLine, kCurve, kClose } op;
  Point2 points[3];
};
using PathSteps = std::vector<PathStep>;

// One cubic curve from the current point: two handles and the end point.
struct CubicPiece {
  Point2 c1;
  Point2 c2;
  Point2 end;
};

// An elliptical arc in SVG's endpoint form as cubic curves of at most a quarter turn each
// (radial error below 0.03% of the radius). Radii too small for the end points grow as SVG
// asks; a zero radius gives one straight piece (handles on the end points); no pieces when
// the arc ends where it starts.
std::vector<CubicPiece> ArcToCubics(Point2 from, double rx, double ry, double rotationDegrees, bool largeArc,
                                    bool sweep, Point2 to);

// A quadratic curve as the cubic that draws it.
CubicPiece QuadraticToCubic(Point2 from, Point2 control, Point2 to);

// Whether a host coordinate in points has a plotter command.
inline bool InPlotRange(double points) { return hostsim::InPlotRange(points); }

// Subpaths, in host points, into host segments. A subpath that is closed by "z" and ends on
// its start point loses that last segment: the path's closed flag draws the way back, and
// the first segment takes over the incoming handle of the curve that closed it.
struct Subpath {
  std::vector<SegmentRecord> segments;
  bool closed = false;
};

class SubpathBuilder {
 public:
  void MoveTo(Point2 point);
  void LineTo(Point2 point);
  void CurveTo(Point2 c1, Point2 c2, Point2 end);
  void Close();

  bool has_current_point() const { return has_current_; }
  // Every subpath that draws something, in order; the builder is empty afterwards.
  std::vector<Subpath> Finish();

 private:
  void StartIfNeeded();
  void EndSubpath();

  std::vector<Subpath> done_;
  Subpath current_;
  bool open_ = false;
  bool has_current_ = false;
  Point2 start_{0, 0};
  Point2 last_{0, 0};
};

// Whether a fill of the subpath covers nothing: its anchors and handles, which hold its
// curves, all lie on one straight line ("M0 0 L4 0", a rect of no height) or at one point
// ("m 324.5,789.1 0,0"). "On the line" allows for the rounding of host points: within a
// millionth of the largest coordinate.
bool CoversNoArea(const Subpath& subpath);

// Marks each segment smooth (corner 0) when its two handles lie on one line through the
// anchor on opposite sides, a corner (1) otherwise.
void SetCornerFlags(std::vector<SegmentRecord>* segments, bool closed);

}  // namespace svg
}  // namespace hostsim

#endif
