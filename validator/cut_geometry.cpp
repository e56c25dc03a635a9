/*
 * Turns a path's segments into cubic curves and the curves into a fine polyline, and measures
 * distances from points to pieces of it. PathCurves pairs neighbouring segments, FinePolyline
 * takes the curves in order, and AddCurve halves each until FlatEnough accepts it or the depth
 * limit is reached. The float coordinates are widened to double before any arithmetic, and no
 * state outlives a call.
 */
#include "validator/cut_geometry.h"

#include <algorithm>
#include <cmath>

namespace validator {

namespace {

// Deep enough for any curve that fits in 32-bit floats; the limit only guards the recursion.
constexpr int kDeepestSplit = 40;

Vec Mid(Vec a, Vec b) { return Vec{(a.x + b.x) / 2, (a.y + b.y) / 2}; }

// De Casteljau's construction at the middle: for x values 0, 0, 8, 8 the midpoints are 0, 4, 8,
// then 2, 6, then 4, where both halves meet.
void Split(const Cubic& c, Cubic* left, Cubic* right) {
  const Vec a = Mid(c.p0, c.p1), b = Mid(c.p1, c.p2), d = Mid(c.p2, c.p3);
  const Vec e = Mid(a, b), f = Mid(b, d);
  const Vec m = Mid(e, f);
  *left = Cubic{c.p0, a, e, m};
  *right = Cubic{m, f, d, c.p3};
}

// The curve lies in the hull of its points: both handles within the tolerance of the chord
// keep the whole curve that close to it.
bool FlatEnough(const Cubic& c, double tolerance) {
  return DistanceToSegment(c.p1, c.p0, c.p3) <= tolerance && DistanceToSegment(c.p2, c.p0, c.p3) <= tolerance;
}

void AddCurve(const Cubic& c, std::size_t curve, double tolerance, int depth, std::vector<FineVertex>* out) {
  if (depth >= kDeepestSplit || FlatEnough(c, tolerance)) {
    // Only the end is added: the start is already there, from FinePolyline or the piece before.
    out->push_back(FineVertex{c.p3, curve});
    return;
  }
  Cubic left, right;
  Split(c, &left, &right);
  AddCurve(left, curve, tolerance, depth + 1, out);
  AddCurve(right, curve, tolerance, depth + 1, out);
}

}  // namespace

Vec PointOf(const RealPoint& point) { return Vec{static_cast<double>(point.x), static_cast<double>(point.y)}; }

std::vector<Cubic> PathCurves(const std::vector<SegmentRecord>& segments, bool closed) {
  std::vector<Cubic> curves;
  const std::size_t count = segments.size();
  auto curve = [&](const SegmentRecord& from, const SegmentRecord& to) {
    curves.push_back(Cubic{PointOf(from.anchor), PointOf(from.out), PointOf(to.in), PointOf(to.anchor)});
  };
  for (std::size_t i = 0; i + 1 < count; ++i) curve(segments[i], segments[i + 1]);
  // A closed path of one segment gives one curve, from its anchor back to itself.
  if (closed && count >= 1) curve(segments[count - 1], segments[0]);
  return curves;
}

double Distance(Vec a, Vec b) { return std::hypot(a.x - b.x, a.y - b.y); }

double DistanceToSegment(Vec q, Vec a, Vec b, double* along) {
  const double dx = b.x - a.x, dy = b.y - a.y;
  const double length2 = dx * dx + dy * dy;
  double t = 0;
  // For a segment of no length t stays 0: the distance is to a, and nothing is divided by zero.
  if (length2 > 0) t = std::clamp(((q.x - a.x) * dx + (q.y - a.y) * dy) / length2, 0.0, 1.0);
  if (along != nullptr) *along = t;
  return Distance(q, Vec{a.x + t * dx, a.y + t * dy});
}

std::vector<FineVertex> FinePolyline(const std::vector<Cubic>& curves, double tolerance) {
  std::vector<FineVertex> vertices;
  if (curves.empty()) return vertices;
  vertices.push_back(FineVertex{curves.front().p0, 0});
  for (std::size_t i = 0; i < curves.size(); ++i) AddCurve(curves[i], i, tolerance, 0, &vertices);
  return vertices;
}

double LargestCoordinate(const std::vector<Cubic>& curves) {
  double largest = 0;
  for (const Cubic& c : curves) {
    // Handles count too, so the result can exceed the curve's own reach.
    for (const Vec& p : {c.p0, c.p1, c.p2, c.p3}) largest = std::max({largest, std::fabs(p.x), std::fabs(p.y)});
  }
  return largest;
}

}  // namespace validator
