#include "hostsim/svg/svg_geometry.h"

#include <algorithm>
#include <cmath>

namespace hostsim {
namespace svg {

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kQuarterTurn = kPi / 2.0;

RealPoint ToReal(Point2 point) { return RealPoint{static_cast<Real>(point.x), static_cast<Real>(point.y)}; }

double Distance(RealPoint a, RealPoint b) { return std::hypot(double{a.x} - b.x, double{a.y} - b.y); }

}  // namespace

Affine Multiply(const Affine& outer, const Affine& inner) {
  Affine out;
  out.a = outer.a * inner.a + outer.c * inner.b;
  out.b = outer.b * inner.a + outer.d * inner.b;
  out.c = outer.a * inner.c + outer.c * inner.d;
  out.d = outer.b * inner.c + outer.d * inner.d;
  out.e = outer.a * inner.e + outer.c * inner.f + outer.e;
  out.f = outer.b * inner.e + outer.d * inner.f + outer.f;
  return out;
}

Affine Translation(double x, double y) {
  Affine out;
  out.e = x;
  out.f = y;
  return out;
}

Affine Scaling(double x, double y) {
  Affine out;
  out.a = x;
  out.d = y;
  return out;
}

Point2 Apply(const Affine& m, Point2 p) { return Point2{m.a * p.x + m.c * p.y + m.e, m.b * p.x + m.d * p.y + m.f}; }

std::vector<CubicPiece> ArcToCubics(Point2 from, double rx, double ry, double rotationDegrees, bool largeArc,
                                    bool sweep, Point2 to) {
  if (from.x == to.x && from.y == to.y) return {};
  rx = std::fabs(rx);
  ry = std::fabs(ry);
  // Radii of zero, or so far apart that the ellipse is a line, draw the straight line.
  const double ratio = rx / ry;
  if (rx == 0.0 || ry == 0.0 || !std::isfinite(ratio) || ratio == 0.0) return {CubicPiece{from, to, to}};

  // The centre form of the arc, computed in units of the radii so that neither tiny nor huge
  // radii under- or overflow: (X, Y) is half the chord in the ellipse's own axes, divided by
  // the radii, and L its length in those units (above 1 when the radii are too small).
  const double phi = std::fmod(rotationDegrees, 360.0) * kPi / 180.0;
  const double cosPhi = std::cos(phi);
  const double sinPhi = std::sin(phi);
  const double dx2 = (from.x - to.x) / 2.0;
  const double dy2 = (from.y - to.y) / 2.0;
  const double x1 = cosPhi * dx2 + sinPhi * dy2;
  const double y1 = -sinPhi * dx2 + cosPhi * dy2;
  double unitX = x1 / rx;
  double unitY = y1 / ry;
  double length = std::hypot(unitX, unitY);
  if (!std::isfinite(length)) {
    // Radii too small for even their ratio to the chord: scale them up as SVG asks, to the
    // ellipse of their proportions through both ends.
    rx = std::hypot(x1, y1 / ratio);
    ry = rx / ratio;
    unitX = x1 / rx;
    unitY = y1 / ry;
    length = std::hypot(unitX, unitY);
  }
  // Radii a billion times the chord: the small arc is the chord within a billionth of it
  // (and its centre too far away to compute it from).
  if (!std::isfinite(length) || length == 0.0 || (length < 1e-9 && !largeArc)) return {CubicPiece{from, to, to}};
  if (length > 1.0) {
    // Radii too small for the end points grow until the arc fits: the chord is a diameter.
    rx *= length;
    ry *= length;
    unitX /= length;
    unitY /= length;
    length = 1.0;
  }
  double coefficient = std::sqrt(std::max(0.0, (1.0 - length) * (1.0 + length))) / length;
  if (largeArc == sweep) coefficient = -coefficient;
  // The centre, in the same units, and in user space.
  const double centreX = coefficient * unitY;
  const double centreY = -coefficient * unitX;
  const double cxPrime = centreX * rx;
  const double cyPrime = centreY * ry;
  const double cx = cosPhi * cxPrime - sinPhi * cyPrime + (from.x + to.x) / 2.0;
  const double cy = sinPhi * cxPrime + cosPhi * cyPrime + (from.y + to.y) / 2.0;

  const double ux = unitX - centreX;
  const double uy = unitY - centreY;
  const double vx = -unitX - centreX;
  const double vy = -unitY - centreY;
  const double startAngle = std::atan2(uy, ux);
  double sweepAngle = std::atan2(ux * vy - uy * vx, ux * vx + uy * vy);
  if (!sweep && sweepAngle > 0.0) sweepAngle -= 2.0 * kPi;
  if (sweep && sweepAngle < 0.0) sweepAngle += 2.0 * kPi;
  // Numbers past what the arc can be computed from (an infinite radius or rotation): the line.
  const double values[] = {cx, cy, rx, ry, startAngle, sweepAngle, cosPhi, sinPhi};
  for (double value : values) {
    if (!std::isfinite(value)) return {CubicPiece{from, to, to}};
  }

  // Pieces of at most a quarter turn; the small slack keeps an exact quarter in one piece.
  const int pieces = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepAngle) / kQuarterTurn - 1e-9)));
  const double step = sweepAngle / pieces;
  const double handle = 4.0 / 3.0 * std::tan(step / 4.0);
  auto onEllipse = [&](double ex, double ey) {
    return Point2{cx + cosPhi * rx * ex - sinPhi * ry * ey, cy + sinPhi * rx * ex + cosPhi * ry * ey};
  };

  std::vector<CubicPiece> out;
  out.reserve(static_cast<std::size_t>(pieces));
  for (int i = 0; i < pieces; ++i) {
    const double a1 = startAngle + step * i;
    const double a2 = a1 + step;
    const double cos1 = std::cos(a1), sin1 = std::sin(a1);
    const double cos2 = std::cos(a2), sin2 = std::sin(a2);
    CubicPiece piece;
    piece.c1 = onEllipse(cos1 - handle * sin1, sin1 + handle * cos1);
    piece.c2 = onEllipse(cos2 + handle * sin2, sin2 - handle * cos2);
    piece.end = i + 1 == pieces ? to : onEllipse(cos2, sin2);
    out.push_back(piece);
  }
  return out;
}

CubicPiece QuadraticToCubic(Point2 from, Point2 control, Point2 to) {
  return CubicPiece{{from.x + 2.0 / 3.0 * (control.x - from.x), from.y + 2.0 / 3.0 * (control.y - from.y)},
                    {to.x + 2.0 / 3.0 * (control.x - to.x), to.y + 2.0 / 3.0 * (control.y - to.y)},
                    to};
}


void SubpathBuilder::MoveTo(Point2 point) {
  EndSubpath();
  const RealPoint anchor = ToReal(point);
  current_ = Subpath{};
  current_.segments.push_back(SegmentRecord{anchor, anchor, anchor, 1});
  open_ = true;
  has_current_ = true;
  start_ = point;
  last_ = point;
}

void SubpathBuilder::StartIfNeeded() {
  // After "z" the next drawing command starts a new subpath at the closed one's start.
  if (!open_) MoveTo(has_current_ ? last_ : Point2{0, 0});
}

void SubpathBuilder::LineTo(Point2 point) {
  StartIfNeeded();
  const RealPoint anchor = ToReal(point);
  current_.segments.push_back(SegmentRecord{anchor, anchor, anchor, 1});
  last_ = point;
}

void SubpathBuilder::CurveTo(Point2 c1, Point2 c2, Point2 end) {
  StartIfNeeded();
  current_.segments.back().out = ToReal(c1);
  const RealPoint anchor = ToReal(end);
  current_.segments.push_back(SegmentRecord{anchor, ToReal(c2), anchor, 1});
  last_ = end;
}

void SubpathBuilder::Close() {
  if (!open_) return;
  std::vector<SegmentRecord>& segments = current_.segments;
  if (segments.size() >= 2 && Distance(segments.back().anchor, segments.front().anchor) <= kSamePointTolerance) {
    segments.front().in = segments.back().in;
    // One segment may be left: a curve that loops back onto its own start.
    segments.pop_back();
    current_.closed = true;
    done_.push_back(std::move(current_));
    current_ = Subpath{};
    open_ = false;
  } else {
    current_.closed = true;
    EndSubpath();
  }
  last_ = start_;
}

void SubpathBuilder::EndSubpath() {
  if (!open_) return;
  if (current_.segments.size() >= 2) done_.push_back(std::move(current_));
  current_ = Subpath{};
  open_ = false;
}

std::vector<Subpath> SubpathBuilder::Finish() {
  EndSubpath();
  for (Subpath& subpath : done_) SetCornerFlags(&subpath.segments, subpath.closed);
  std::vector<Subpath> out = std::move(done_);
  done_.clear();
  has_current_ = false;
  return out;
}

bool CoversNoArea(const Subpath& subpath) {
  std::vector<RealPoint> points;
  points.reserve(subpath.segments.size() * 3);
  for (const SegmentRecord& segment : subpath.segments) {
    points.push_back(segment.anchor);
    points.push_back(segment.in);
    points.push_back(segment.out);
  }
  const RealPoint first = points.front();
  // The line runs from the first point to the one farthest from it.
  double farX = 0, farY = 0, farSquared = 0, largest = 0;
  for (const RealPoint& point : points) {
    const double dx = double{point.x} - first.x, dy = double{point.y} - first.y;
    if (dx * dx + dy * dy > farSquared) {
      farSquared = dx * dx + dy * dy;
      farX = dx;
      farY = dy;
    }
    largest = std::max({largest, std::fabs(double{point.x}), std::fabs(double{point.y})});
  }
  if (farSquared == 0.0) return true;
  const double tolerance = 1e-6 * largest;
  const double farLength = std::sqrt(farSquared);
  for (const RealPoint& point : points) {
    const double dx = double{point.x} - first.x, dy = double{point.y} - first.y;
    if (std::fabs(dx * farY - dy * farX) / farLength > tolerance) return false;
  }
  return true;
}

void SetCornerFlags(std::vector<SegmentRecord>* segments, bool closed) {
  const std::size_t count = segments->size();
  for (std::size_t i = 0; i < count; ++i) {
    SegmentRecord& segment = (*segments)[i];
    const bool hasBoth = (closed || (i > 0 && i + 1 < count));
    const double inX = double{segment.anchor.x} - segment.in.x;
    const double inY = double{segment.anchor.y} - segment.in.y;
    const double outX = double{segment.out.x} - segment.anchor.x;
    const double outY = double{segment.out.y} - segment.anchor.y;
    const double inLength = std::hypot(inX, inY);
    const double outLength = std::hypot(outX, outY);
    bool smooth = false;
    if (hasBoth && inLength > 0.0 && outLength > 0.0) {
      const double sine = (inX * outY - inY * outX) / (inLength * outLength);
      const double cosine = (inX * outX + inY * outY) / (inLength * outLength);
      smooth = cosine > 0.0 && std::fabs(sine) < 1e-3;
    }
    segment.corner = smooth ? 0 : 1;
  }
}

}  // namespace svg
}  // namespace hostsim
