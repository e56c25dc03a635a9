#include "hostsim/svg/clip.h"

#include <2geom/bezier-curve.h>
#include <2geom/exception.h>
#include <2geom/intersection-graph.h>
#include <2geom/path.h>
#include <2geom/path-intersection.h>
#include <2geom/pathvector.h>

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>
#include <cmath>
#include <memory>
#include <new>
#include <stdexcept>

namespace hostsim {
namespace svg {

namespace {

// Pieces of a line shorter than this (in path time) are crossings met twice.
constexpr double kShortestPiece = 1e-9;

Geom::Point ToGeom(Point2 point) { return Geom::Point(point.x, point.y); }
Point2 FromGeom(const Geom::Point& point) { return Point2{point[Geom::X], point[Geom::Y]}; }

// Closed and open subpaths of the steps, as SVG draws them: after a close, a drawing step
// without a move starts again at the closed subpath's start.
struct Subpaths {
  Geom::PathVector closed;
  Geom::PathVector open;
};

Subpaths ToGeom(const PathSteps& steps) {
  Subpaths out;
  Geom::Path current;
  bool started = false;
  Point2 start{0, 0};
  const auto finish = [&](bool closing) {
    if (started && !current.empty()) {
      current.close(closing);
      (closing ? out.closed : out.open).push_back(current);
    }
    started = false;
  };
  const auto startIfNeeded = [&]() {
    if (!started) {
      current = Geom::Path(ToGeom(start));
      started = true;
    }
  };
  for (const PathStep& step : steps) {
    switch (step.op) {
      case PathStep::kMove:
        finish(false);
        start = step.points[0];
        startIfNeeded();
        break;
      case PathStep::kLine:
        startIfNeeded();
        current.appendNew<Geom::LineSegment>(ToGeom(step.points[0]));
        break;
      case PathStep::kCurve:
        startIfNeeded();
        current.appendNew<Geom::CubicBezier>(ToGeom(step.points[0]), ToGeom(step.points[1]), ToGeom(step.points[2]));
        break;
      case PathStep::kClose:
        finish(true);
        break;
    }
  }
  finish(false);
  return out;
}

void AppendSteps(const Geom::Path& path, PathSteps* out) {
  const Point2 start = FromGeom(path.initialPoint());
  out->push_back(PathStep{PathStep::kMove, {start, start, start}});
  for (auto curve = path.begin(); curve != path.end_open(); ++curve) {
    const Point2 end = FromGeom(curve->finalPoint());
    const auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&*curve);
    if (bezier != nullptr && bezier->order() == 3) {
      out->push_back(PathStep{PathStep::kCurve, {FromGeom((*bezier)[1]), FromGeom((*bezier)[2]), end}});
    } else if (bezier != nullptr && bezier->order() == 2) {
      const Point2 from = FromGeom((*bezier)[0]);
      const CubicPiece cubic = QuadraticToCubic(from, FromGeom((*bezier)[1]), end);
      out->push_back(PathStep{PathStep::kCurve, {cubic.c1, cubic.c2, cubic.end}});
    } else {
      out->push_back(PathStep{PathStep::kLine, {end, end, end}});
    }
  }
  if (path.closed()) out->push_back(PathStep{PathStep::kClose, {start, start, start}});
}

// A region's edge as straight runs, within kFlatness of its curves, for the inside and edge
// tests: lib2geom's own nearest-point and winding searches on curves can recurse without end
// on ordinary cubics (its Bernstein root finder).
constexpr double kFlatness = 0.005;
constexpr int kMostRunsPerCurve = 256;

// Thrown when a clip would take more tests of points against edges than its budget.
struct TooCostly {};

class FlatRegion {
 public:
  explicit FlatRegion(const Geom::PathVector& area) {
    for (const Geom::Path& path : area) {
      for (auto curve = path.begin(); curve != path.end_closed(); ++curve) Add(*curve);
    }
  }

  // By the even-odd rule, as the booleans take areas.
  bool Inside(const Geom::Point& point, std::size_t* budget) const {
    Spend(budget);
    bool inside = false;
    for (std::size_t i = 0; i < from_.size(); ++i) {
      const Geom::Point& a = from_[i];
      const Geom::Point& b = to_[i];
      if ((a[Geom::Y] > point[Geom::Y]) != (b[Geom::Y] > point[Geom::Y])) {
        const double x = a[Geom::X] + (point[Geom::Y] - a[Geom::Y]) * (b[Geom::X] - a[Geom::X]) / (b[Geom::Y] - a[Geom::Y]);
        if (x > point[Geom::X]) inside = !inside;
      }
    }
    return inside;
  }

  // How many times the edge winds about the point, each turn counted by its direction.
  int Winding(const Geom::Point& point, std::size_t* budget) const {
    Spend(budget);
    int winding = 0;
    for (std::size_t i = 0; i < from_.size(); ++i) {
      const Geom::Point& a = from_[i];
      const Geom::Point& b = to_[i];
      if ((a[Geom::Y] > point[Geom::Y]) != (b[Geom::Y] > point[Geom::Y])) {
        const double x = a[Geom::X] + (point[Geom::Y] - a[Geom::Y]) * (b[Geom::X] - a[Geom::X]) / (b[Geom::Y] - a[Geom::Y]);
        if (x > point[Geom::X]) winding += b[Geom::Y] > a[Geom::Y] ? 1 : -1;
      }
    }
    return winding;
  }

  bool OnEdge(const Geom::Point& point, double within, std::size_t* budget) const {
    Spend(budget);
    for (std::size_t i = 0; i < from_.size(); ++i) {
      const Geom::Point along = to_[i] - from_[i];
      const double length2 = Geom::dot(along, along);
      double t = length2 > 0.0 ? Geom::dot(point - from_[i], along) / length2 : 0.0;
      t = std::clamp(t, 0.0, 1.0);
      if (Geom::distance(point, from_[i] + along * t) <= within) return true;
    }
    return false;
  }

 private:
  void Spend(std::size_t* budget) const {
    if (*budget < from_.size()) throw TooCostly{};
    *budget -= from_.size();
  }

  void Add(const Geom::Curve& curve) {
    int runs = 16;
    if (const auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&curve)) {
      // Wang's bound for the runs of a curve within the flatness.
      double bend = 0.0;
      for (unsigned i = 0; i + 2 <= bezier->order(); ++i) {
        bend = std::max(bend, Geom::L2((*bezier)[i] - 2 * (*bezier)[i + 1] + (*bezier)[i + 2]));
      }
      runs = bezier->order() <= 1 ? 1 : static_cast<int>(std::ceil(std::sqrt(0.75 * bend / kFlatness)));
      runs = std::clamp(runs, 1, kMostRunsPerCurve);
    }
    Geom::Point last = curve.initialPoint();
    for (int i = 1; i <= runs; ++i) {
      const Geom::Point next = i == runs ? curve.finalPoint() : curve.pointAt(static_cast<double>(i) / runs);
      from_.push_back(last);
      to_.push_back(next);
      last = next;
    }
  }

  std::vector<Geom::Point> from_;
  std::vector<Geom::Point> to_;
};

// Points this close to the region's edge (in points, below a plotter unit of 0.07 pt) are on
// it: outlines drawn twice, once as arcs and once as curves, stay this close.
constexpr double kOnTheEdge = 0.05;
// Points tried on each curve to tell where a subpath lies.
constexpr int kSamplesPerCurve = 8;

enum class Where { kInside, kOutside, kAcross };

// Whether the subpath lies inside the region (on its edge counts as inside: a shape clipped
// by its own outline, which icons often are, keeps its curves), outside, or across its edge.
// Booleans over outlines that run along each other are unreliable, and most clips cut
// nothing: only subpaths across the edge go to them.
Where Locate(const Geom::Path& path, const FlatRegion& region, std::size_t* budget) {
  bool inside = false;
  bool outside = false;
  for (auto curve = path.begin(); curve != path.end_default(); ++curve) {
    for (int k = 0; k < kSamplesPerCurve; ++k) {
      const Geom::Point point = curve->pointAt((k + 0.5) / kSamplesPerCurve);
      if (region.OnEdge(point, kOnTheEdge, budget)) continue;
      (region.Inside(point, budget) ? inside : outside) = true;
      if (inside && outside) return Where::kAcross;
    }
  }
  return outside ? Where::kOutside : Where::kInside;
}

// The same for all the paths together.
Where LocateAll(const Geom::PathVector& paths, const FlatRegion& region, std::size_t* budget) {
  bool inside = false;
  bool outside = false;
  for (const Geom::Path& path : paths) {
    const Where where = Locate(path, region, budget);
    if (where == Where::kAcross) return where;
    (where == Where::kInside ? inside : outside) = true;
  }
  return inside && outside ? Where::kAcross : (outside ? Where::kOutside : Where::kInside);
}

// The pieces of the path that lie inside the region.
void ClipLine(const Geom::Path& path, const Geom::PathVector& region, const FlatRegion& flat, std::size_t* budget,
              Geom::PathVector* out) {
  std::vector<double> times{0.0, static_cast<double>(path.size_default())};
  for (const Geom::PVIntersection& crossing : Geom::PathVector(path).intersect(region)) {
    times.push_back(static_cast<double>(crossing.first.curve_index) + crossing.first.t);
  }
  std::sort(times.begin(), times.end());
  Geom::PathVector pieces;
  bool lastKept = false;
  for (std::size_t i = 0; i + 1 < times.size(); ++i) {
    const double from = times[i];
    const double to = times[i + 1];
    if (to - from < kShortestPiece) continue;
    const bool kept = flat.Inside(path.pointAt((from + to) / 2.0), budget);
    if (kept) {
      const Geom::Path piece = path.portion(from, to);
      if (lastKept && !pieces.empty()) {
        pieces.back().append(piece);  // a touch, not a crossing: one piece goes on
      } else {
        pieces.push_back(piece);
      }
    }
    lastKept = kept;
  }
  // A closed line kept all round, or kept across its start.
  if (path.closed() && pieces.size() == 1 && times.size() == 2 && lastKept) {
    out->push_back(path);
    return;
  }
  if (path.closed() && pieces.size() >= 2 && lastKept && flat.Inside(path.initialPoint(), budget) &&
      Geom::are_near(pieces.back().finalPoint(), pieces.front().initialPoint())) {
    pieces.back().append(pieces.front());
    pieces.erase(pieces.begin());
  }
  for (const Geom::Path& piece : pieces) out->push_back(piece);
}


std::size_t CurveCount(const Geom::PathVector& paths) {
  std::size_t count = 0;
  for (const Geom::Path& path : paths) count += path.size_closed();
  return count;
}

void ChargePairs(const Geom::PathVector& subject, const Geom::PathVector& region, std::size_t* budget) {
  const std::size_t pairs = CurveCount(subject) * CurveCount(region);
  if (*budget < pairs) throw TooCostly{};
  *budget -= pairs;
}

}  // namespace

namespace {

// The pairs of the area's curves whose bounds meet (where crossings can be), by the same sweep
// as MeetingPairs; each pair of bounds looked at is a test taken from the budget.
std::size_t SelfMeetingPairs(const Geom::PathVector& area, std::size_t* budget) {
  std::vector<Geom::Rect> boxes;
  for (const Geom::Path& path : area) {
    for (auto curve = path.begin(); curve != path.end_closed(); ++curve) boxes.push_back(curve->boundsFast());
  }
  std::sort(boxes.begin(), boxes.end(), [](const Geom::Rect& p, const Geom::Rect& q) { return p.left() < q.left(); });
  std::vector<const Geom::Rect*> active;
  std::size_t pairs = 0;
  for (const Geom::Rect& box : boxes) {
    if (*budget < active.size()) throw TooCostly{};
    *budget -= active.size();
    std::size_t kept = 0;
    for (const Geom::Rect* other : active) {
      if (other->right() < box.left()) continue;  // behind the sweep: dropped
      active[kept++] = other;
      if (other->top() <= box.bottom() && box.top() <= other->bottom()) ++pairs;
    }
    active.resize(kept);
    active.push_back(&box);
  }
  return pairs;
}

// The area's outlines cut where they cross themselves or one another. lib2geom looks for
// crossings within the pairs of curves whose bounds meet: each such pair is charged as a
// hundred tests (finding where two cubics cross takes a few microseconds).
std::vector<Geom::Path> CutAtCrossings(const Geom::PathVector& area, std::size_t* budget) {
  constexpr std::size_t kTestsPerPair = 100;
  const std::size_t pairs = SelfMeetingPairs(area, budget);
  if (*budget / kTestsPerPair < pairs) throw TooCostly{};
  *budget -= pairs * kTestsPerPair;
  const Geom::CrossingSet crossings = Geom::crossings_among(area);
  std::vector<Geom::Path> pieces;
  for (std::size_t i = 0; i < area.size(); ++i) {
    const Geom::Path& path = area[i];
    std::vector<double> times{0.0, static_cast<double>(path.size_closed())};
    for (const Geom::Crossing& crossing : crossings[i]) {
      if (crossing.a == i) times.push_back(crossing.ta);
      if (crossing.b == i) times.push_back(crossing.tb);
    }
    std::sort(times.begin(), times.end());
    for (std::size_t k = 0; k + 1 < times.size(); ++k) {
      if (times[k + 1] - times[k] > kShortestPiece) pieces.push_back(path.portion(times[k], times[k + 1]));
    }
  }
  return pieces;
}

// The pieces joined end to start into closed outlines; false when one does not close.
bool JoinPieces(std::vector<Geom::Path> pieces, double within, std::size_t* budget, Geom::PathVector* out) {
  if (*budget < pieces.size() * pieces.size()) throw TooCostly{};
  *budget -= pieces.size() * pieces.size();
  std::vector<bool> used(pieces.size(), false);
  for (std::size_t first = 0; first < pieces.size(); ++first) {
    if (used[first]) continue;
    used[first] = true;
    Geom::Path outline = pieces[first];
    while (!Geom::are_near(outline.finalPoint(), outline.initialPoint(), within)) {
      std::size_t next = pieces.size();
      for (std::size_t k = 0; k < pieces.size() && next == pieces.size(); ++k) {
        if (!used[k] && Geom::are_near(pieces[k].initialPoint(), outline.finalPoint(), within)) next = k;
      }
      if (next == pieces.size()) return false;
      used[next] = true;
      outline.setFinal(pieces[next].initialPoint());
      outline.append(pieces[next]);
    }
    outline.setFinal(outline.initialPoint());
    outline.close(true);
    out->push_back(outline);
  }
  return true;
}


// Whether the closed path's anchors and handles, in order, make a convex polygon that goes
// round once: then the path itself is convex (a curve keeps within its handles and bends no
// more than they do), and cannot cross itself. Rects, circles and ellipses are such paths.
bool IsConvexOutline(const Geom::Path& path) {
  std::vector<Geom::Point> points;
  const auto add = [&](const Geom::Point& point) {
    if (points.empty() || !Geom::are_near(points.back(), point, 1e-12)) points.push_back(point);
  };
  add(path.initialPoint());
  for (auto curve = path.begin(); curve != path.end_closed(); ++curve) {
    if (const auto* bezier = dynamic_cast<const Geom::BezierCurve*>(&*curve)) {
      for (unsigned i = 1; i <= bezier->order(); ++i) add((*bezier)[i]);
    } else {
      return false;
    }
  }
  if (points.size() > 1 && Geom::are_near(points.back(), points.front(), 1e-12)) points.pop_back();
  if (points.size() < 3) return true;  // no area: nothing to overlap
  double turning = 0.0;
  int sign = 0;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Geom::Point in = points[(i + 1) % points.size()] - points[i];
    const Geom::Point out = points[(i + 2) % points.size()] - points[(i + 1) % points.size()];
    const double cross = Geom::cross(in, out);
    const int turn = cross > 0 ? 1 : (cross < 0 ? -1 : 0);
    if (turn != 0 && sign != 0 && turn != sign) return false;
    if (turn != 0) sign = turn;
    turning += std::atan2(cross, Geom::dot(in, out));
  }
  return std::fabs(std::fabs(turning) - 2.0 * M_PI) < 1e-6;
}

// Whether the nonzero and even-odd areas are plainly the same: every outline convex, and no
// two of them with bounds that meet.
bool PlainlyOneRule(const Geom::PathVector& area, std::size_t* budget) {
  if (*budget < area.size() * area.size()) throw TooCostly{};
  *budget -= area.size() * area.size();
  std::vector<Geom::OptRect> bounds;
  for (const Geom::Path& path : area) {
    if (!IsConvexOutline(path)) return false;
    bounds.push_back(path.boundsFast());
  }
  for (std::size_t i = 0; i < bounds.size(); ++i) {
    for (std::size_t j = i + 1; j < bounds.size(); ++j) {
      if (bounds[i] && bounds[j] && bounds[i]->intersects(*bounds[j])) return false;
    }
  }
  return true;
}

// The area by the nonzero rule as outlines whose even-odd area is the same.
Geom::PathVector NonzeroOutlines(const Geom::PathVector& area, std::size_t* budget) {
  // Points this far to either side of an outline tell which side its area lies on; an area
  // smaller than a point across (less than a plotter unit or two) is taken as it is.
  constexpr double kBeside = 0.02;
  const Geom::OptRect bounds = area.boundsFast();
  if (area.empty() || !bounds || bounds->minExtent() < 1.0 || PlainlyOneRule(area, budget)) return area;
  const FlatRegion flat(area);
  std::vector<Geom::Path> kept;
  for (Geom::Path& piece : CutAtCrossings(area, budget)) {
    if (piece.size_default() == 0) continue;
    // The middle of its longest curve: away from its ends (crossings) and from its corners.
    std::size_t index = 0;
    for (std::size_t k = 1; k < piece.size_default(); ++k) {
      if (Geom::distance(piece[k].initialPoint(), piece[k].finalPoint()) >
          Geom::distance(piece[index].initialPoint(), piece[index].finalPoint())) {
        index = k;
      }
    }
    const Geom::Point at = piece[index].pointAt(0.5);
    const Geom::Point left = Geom::rot90(piece[index].unitTangentAt(0.5)) * kBeside;
    const bool filledLeft = flat.Winding(at + left, budget) != 0;
    const bool filledRight = flat.Winding(at - left, budget) != 0;
    if (filledLeft == filledRight) continue;  // inside the area or outside it: no outline
    kept.push_back(filledLeft ? piece : piece.reversed());
  }
  Geom::PathVector outlines;
  if (kept.empty() || !JoinPieces(std::move(kept), 1e-6 * std::max(1.0, bounds->maxExtent()), budget, &outlines)) {
    return area;  // crossings the pieces cannot be joined at: taken by the even-odd rule
  }
  return outlines;
}

}  // namespace

bool ToNonzeroOutlines(const PathSteps& steps, bool closeOpen, std::size_t* budget, PathSteps* outlines) {
  Subpaths subpaths = ToGeom(steps);
  Geom::PathVector area = subpaths.closed;
  Geom::PathVector lines;
  for (Geom::Path& open : subpaths.open) {
    open.close(closeOpen);
    (closeOpen ? area : lines).push_back(open);
  }
  Geom::PathVector converted;
  try {
    converted = NonzeroOutlines(area, budget);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const TooCostly&) {
    return false;
  } catch (...) {
    converted = area;  // lib2geom throws its exceptions, and bare error codes too
  }
  outlines->clear();
  for (const Geom::PathVector* group : {&converted, &lines}) {
    for (const Geom::Path& path : *group) {
      if (!path.empty()) AppendSteps(path, outlines);
    }
  }
  return true;
}


struct ClipRegion::Shape {
  Geom::PathVector area;
  std::unique_ptr<FlatRegion> flat;
};

namespace {

// Bounds of one side or the other, for the sweep below.
struct SideBox {
  Geom::Rect bounds;
  bool ofA;
  const Geom::Path* path = nullptr;  // whose bounds they are, for a path's
  bool meets = false;                // the bounds of something of the other side meet these
};

// Sweeps across x over the boxes, marking those that meet a box of the other side: the pairs
// of them, where crossings can be, are counted. Each pair of boxes looked at is a test taken
// from the budget.
std::size_t SweepMeetings(std::vector<SideBox>* boxes, std::size_t* budget) {
  std::sort(boxes->begin(), boxes->end(),
            [](const SideBox& p, const SideBox& q) { return p.bounds.left() < q.bounds.left(); });
  std::vector<SideBox*> active[2];
  std::size_t pairs = 0;
  for (SideBox& box : *boxes) {
    std::vector<SideBox*>& others = active[box.ofA ? 1 : 0];
    if (*budget < others.size()) throw TooCostly{};
    *budget -= others.size();
    std::size_t kept = 0;
    for (SideBox* other : others) {
      if (other->bounds.right() < box.bounds.left()) continue;  // behind the sweep: dropped
      others[kept++] = other;
      if (other->bounds.top() <= box.bounds.bottom() && box.bounds.top() <= other->bounds.bottom()) {
        ++pairs;
        other->meets = box.meets = true;
      }
    }
    others.resize(kept);
    active[box.ofA ? 0 : 1].push_back(&box);
  }
  return pairs;
}

// The pairs of a curve of one side and a curve of the other whose bounds meet.
std::size_t MeetingPairs(const Geom::PathVector& a, const Geom::PathVector& b, std::size_t* budget) {
  std::vector<SideBox> boxes;
  for (const auto& [side, ofA] : {std::make_pair(&a, true), std::make_pair(&b, false)}) {
    for (const Geom::Path& path : *side) {
      for (auto curve = path.begin(); curve != path.end_closed(); ++curve) {
        boxes.push_back(SideBox{curve->boundsFast(), ofA});
      }
    }
  }
  return SweepMeetings(&boxes, budget);
}

// What a union costs: lib2geom cuts the outlines at their crossings (a curve crosses a cubic
// at most nine times: within the pairs whose bounds meet) and tells each piece inside or
// outside the other area by its winding about all of the other's curves. So about a test for
// each piece of one side and curve of the other, charged before the union is begun: a union of
// thousands of crossing strips is refused in a moment.
void ChargeUnion(const Geom::PathVector& a, const Geom::PathVector& b, std::size_t* budget) {
  const std::size_t curvesA = CurveCount(a);
  const std::size_t curvesB = CurveCount(b);
  const double pieces = static_cast<double>(MeetingPairs(a, b, budget));
  const double tests = (static_cast<double>(curvesA) + pieces) * static_cast<double>(curvesB) +
                       (static_cast<double>(curvesB) + pieces) * static_cast<double>(curvesA);
  if (static_cast<double>(*budget) < tests) throw TooCostly{};
  *budget -= static_cast<std::size_t>(tests);
}

// The union of two areas. Outlines of either whose bounds meet no outline's of the other take
// no part in it: they are kept as they are. Areas that defeat the booleans (lib2geom throws
// its exceptions, and bare error codes too) are taken side by side.
Geom::PathVector Unite(const Geom::PathVector& a, const Geom::PathVector& b, std::size_t* budget) {
  std::vector<SideBox> boxes;
  Geom::PathVector united;
  for (const auto& [side, ofA] : {std::make_pair(&a, true), std::make_pair(&b, false)}) {
    for (const Geom::Path& path : *side) {
      const Geom::OptRect bounds = path.boundsFast();
      if (bounds) {
        boxes.push_back(SideBox{*bounds, ofA, &path});
      } else {
        united.push_back(path);
      }
    }
  }
  SweepMeetings(&boxes, budget);
  Geom::PathVector nearA;
  Geom::PathVector nearB;
  for (const SideBox& box : boxes) (box.meets ? (box.ofA ? nearA : nearB) : united).push_back(*box.path);
  if (nearA.empty() || nearB.empty()) {
    for (const Geom::PathVector* near : {&nearA, &nearB}) {
      for (const Geom::Path& path : *near) united.push_back(path);
    }
    return united;
  }
  ChargeUnion(nearA, nearB, budget);
  try {
    Geom::PathIntersectionGraph graph(nearA, nearB);
    for (const Geom::Path& path : graph.getUnion()) united.push_back(path);
  } catch (const std::bad_alloc&) {
    throw;
  } catch (...) {
    for (const Geom::PathVector* near : {&nearA, &nearB}) {
      for (const Geom::Path& path : *near) united.push_back(path);
    }
  }
  return united;
}

// The centre of the area's bounds; the origin for an area without any.
Geom::Point CentreOf(const Geom::PathVector& area) {
  const Geom::OptRect bounds = area.boundsFast();
  return bounds ? bounds->midpoint() : Geom::Point(0, 0);
}

// Where the point lies along a curve through the plane that keeps neighbours close: the bits
// of its two coordinates, within the low corner and extent of all the points, interleaved.
std::uint64_t SpatialKey(const Geom::Point& point, const Geom::Point& low, const Geom::Point& extent) {
  const auto cell = [&](Geom::Dim2 axis) {
    const double unit = extent[axis] > 0.0 ? (point[axis] - low[axis]) / extent[axis] : 0.0;
    return static_cast<std::uint32_t>(std::clamp(unit, 0.0, 1.0) * 65535.0);
  };
  const std::uint32_t x = cell(Geom::X);
  const std::uint32_t y = cell(Geom::Y);
  std::uint64_t key = 0;
  for (int bit = 15; bit >= 0; --bit) key = (key << 2) | (((x >> bit) & 1u) << 1) | ((y >> bit) & 1u);
  return key;
}

// The union of all the areas, neighbours first: in pairs along the curve, the pairs' unions in
// pairs again, and so on, so that each union meets areas of about the same size that lie near
// each other (one by one, every union went over all that was united before it: 16,000 circles
// took 22 s so).
Geom::PathVector UniteAll(std::vector<Geom::PathVector> areas, std::size_t* budget) {
  if (areas.empty()) return Geom::PathVector();
  std::vector<Geom::Point> centres;
  centres.reserve(areas.size());
  for (const Geom::PathVector& area : areas) centres.push_back(CentreOf(area));
  Geom::Point low = centres.front();
  Geom::Point high = centres.front();
  for (const Geom::Point& centre : centres) {
    low = Geom::Point(std::min(low[Geom::X], centre[Geom::X]), std::min(low[Geom::Y], centre[Geom::Y]));
    high = Geom::Point(std::max(high[Geom::X], centre[Geom::X]), std::max(high[Geom::Y], centre[Geom::Y]));
  }
  std::vector<std::pair<std::uint64_t, std::size_t>> order;
  order.reserve(areas.size());
  for (std::size_t i = 0; i < areas.size(); ++i) order.emplace_back(SpatialKey(centres[i], low, high - low), i);
  std::sort(order.begin(), order.end());
  std::vector<Geom::PathVector> sorted;
  sorted.reserve(areas.size());
  for (const auto& entry : order) sorted.push_back(std::move(areas[entry.second]));
  areas.swap(sorted);
  while (areas.size() > 1) {
    std::vector<Geom::PathVector> united;
    united.reserve(areas.size() / 2 + 1);
    for (std::size_t i = 0; i + 1 < areas.size(); i += 2) united.push_back(Unite(areas[i], areas[i + 1], budget));
    if (areas.size() % 2 == 1) united.push_back(std::move(areas.back()));
    areas.swap(united);
  }
  return std::move(areas.front());
}

}  // namespace

ClipRegion::ClipRegion(const std::vector<PathSteps>& shapes, std::size_t* budget) : shape_(new Shape) {
  std::vector<Geom::PathVector> areas;
  areas.reserve(shapes.size());
  for (const PathSteps& steps : shapes) {
    Subpaths subpaths = ToGeom(steps);
    // A clip shape's area is its fill: open subpaths close.
    Geom::PathVector area = subpaths.closed;
    for (Geom::Path& open : subpaths.open) {
      open.close(true);
      area.push_back(open);
    }
    if (!area.empty()) areas.push_back(std::move(area));
  }
  try {
    shape_->area = UniteAll(std::move(areas), budget);
  } catch (const TooCostly&) {
    tooCostly_ = true;
    shape_->area.clear();
  }
  shape_->flat = std::make_unique<FlatRegion>(shape_->area);
}

ClipRegion::~ClipRegion() = default;


ClipRegion::Outcome ClipRegion::Clip(const PathSteps& subject, bool asLines, std::size_t* budget,
                                     PathSteps* inside) const {
  inside->clear();
  const Geom::PathVector& region = shape_->area;
  const FlatRegion& flat = *shape_->flat;
  if (region.empty()) return Outcome::kClipped;  // an empty clip path shows nothing
  try {
    Subpaths subpaths = ToGeom(subject);
    Geom::PathVector kept;
    Geom::PathVector lines;
    Geom::PathVector areas;
    for (const Geom::PathVector* group : {&subpaths.open, &subpaths.closed}) {
      const bool asArea = !asLines && group == &subpaths.closed;
      for (const Geom::Path& path : *group) {
        const Where where = Locate(path, flat, budget);
        if (where == Where::kInside) {
          kept.push_back(path);
        } else if (where == Where::kAcross) {
          (asArea ? areas : lines).push_back(path);
        } else if (asArea) {
          // An outline outside the region may still hold it: then what shows is the region.
          const Where held = LocateAll(region, FlatRegion(Geom::PathVector(path)), budget);
          if (held == Where::kInside) {
            for (const Geom::Path& edge : region) kept.push_back(edge);
          } else if (held == Where::kAcross) {
            areas.push_back(path);
          }
        }
      }
    }
    // The booleans and the crossings of lines cost about a test for each pair of curves.
    ChargePairs(areas, region, budget);
    ChargePairs(lines, region, budget);
    if (!areas.empty()) {
      Geom::PathIntersectionGraph graph(areas, region);
      if (graph.valid()) {
        for (const Geom::Path& path : graph.getIntersection()) kept.push_back(path);
      } else {
        // Crossings the booleans cannot order: the outline's pieces inside, without the
        // clip's own edge.
        for (const Geom::Path& path : areas) lines.push_back(path);
      }
    }
    for (const Geom::Path& line : lines) ClipLine(line, region, flat, budget, &kept);
    for (const Geom::Path& path : kept) {
      if (!path.empty()) AppendSteps(path, inside);
    }
    return Outcome::kClipped;
  } catch (const std::bad_alloc&) {
    throw;
  } catch (const TooCostly&) {
    inside->clear();
    return Outcome::kTooCostly;
  } catch (...) {
    // lib2geom throws its exceptions, and bare error codes too.
    inside->clear();
    return Outcome::kDefeated;
  }
}


}  // namespace svg
}  // namespace hostsim
