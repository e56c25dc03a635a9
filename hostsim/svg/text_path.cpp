#include "hostsim/svg/text_path.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "hostsim/svg/path_data.h"

namespace hostsim {
namespace svg {

namespace {

// The path data's events as absolute steps: relative points made absolute, the smooth curves'
// reflected handles worked out, quadratics and arcs as cubics.
class AbsoluteSteps final : public PathDataEvents {
 public:
  explicit AbsoluteSteps(PathSteps* out) : out_(out) {}

  void MoveTo(double x, double y, bool relative) override {
    current_ = start_ = At(x, y, relative);
    out_->push_back(PathStep{PathStep::kMove, {current_, current_, current_}});
    Plain();
  }
  void LineTo(double x, double y, bool relative) override { Line(At(x, y, relative)); }
  void LineAlong(double coordinate, bool horizontal, bool relative) override {
    Point2 to = current_;
    (horizontal ? to.x : to.y) = coordinate + (relative ? (horizontal ? current_.x : current_.y) : 0.0);
    Line(to);
  }
  void CubicTo(double x1, double y1, double x2, double y2, double x, double y, bool relative) override {
    Cubic(At(x1, y1, relative), At(x2, y2, relative), At(x, y, relative));
  }
  void SmoothCubicTo(double x2, double y2, double x, double y, bool relative) override {
    const Point2 first = lastWasCubic_ ? Reflected(lastHandle_) : current_;
    Cubic(first, At(x2, y2, relative), At(x, y, relative));
  }
  void QuadraticTo(double x1, double y1, double x, double y, bool relative) override {
    Quadratic(At(x1, y1, relative), At(x, y, relative));
  }
  void SmoothQuadraticTo(double x, double y, bool relative) override {
    Quadratic(lastWasQuadratic_ ? Reflected(lastHandle_) : current_, At(x, y, relative));
  }
  void ArcTo(double rx, double ry, double rotation, bool largeArc, bool sweep, double x, double y,
             bool relative) override {
    const Point2 to = At(x, y, relative);
    for (const CubicPiece& piece : ArcToCubics(current_, rx, ry, rotation, largeArc, sweep, to)) {
      out_->push_back(PathStep{PathStep::kCurve, {piece.c1, piece.c2, piece.end}});
    }
    current_ = to;
    Plain();
  }
  void ClosePath() override {
    out_->push_back(PathStep{PathStep::kClose, {current_, current_, current_}});
    current_ = start_;
    Plain();
  }

 private:
  Point2 At(double x, double y, bool relative) const {
    return relative ? Point2{current_.x + x, current_.y + y} : Point2{x, y};
  }
  Point2 Reflected(Point2 handle) const { return Point2{2 * current_.x - handle.x, 2 * current_.y - handle.y}; }
  void Plain() { lastWasCubic_ = lastWasQuadratic_ = false; }
  void Line(Point2 to) {
    out_->push_back(PathStep{PathStep::kLine, {to, to, to}});
    current_ = to;
    Plain();
  }
  void Cubic(Point2 c1, Point2 c2, Point2 end) {
    out_->push_back(PathStep{PathStep::kCurve, {c1, c2, end}});
    current_ = end;
    Plain();
    lastWasCubic_ = true;
    lastHandle_ = c2;
  }
  void Quadratic(Point2 control, Point2 end) {
    const CubicPiece cubic = QuadraticToCubic(current_, control, end);
    out_->push_back(PathStep{PathStep::kCurve, {cubic.c1, cubic.c2, cubic.end}});
    current_ = end;
    Plain();
    lastWasQuadratic_ = true;
    lastHandle_ = control;
  }

  PathSteps* out_;
  Point2 current_{0, 0};
  Point2 start_{0, 0};
  Point2 lastHandle_{0, 0};
  bool lastWasCubic_ = false;
  bool lastWasQuadratic_ = false;
};

// A cubic is measured as this many straight runs: the glyphs' places along it are off by far
// less than a plotter unit at any size text is set at.
constexpr int kRunsPerCurve = 64;

Point2 CubicPoint(Point2 p0, Point2 p1, Point2 p2, Point2 p3, double t) {
  const double u = 1.0 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return Point2{a * p0.x + b * p1.x + c * p2.x + d * p3.x, a * p0.y + b * p1.y + c * p2.y + d * p3.y};
}

}  // namespace

bool PathStepsOfData(const std::string& data, PathSteps* out) {
  PathSteps steps;
  AbsoluteSteps events(&steps);
  if (!ParsePathData(std::string_view(data), events)) return false;
  *out = std::move(steps);
  return true;
}

PathMeasure::PathMeasure(const PathSteps& steps) {
  Point2 current{0, 0};
  Point2 start{0, 0};
  std::size_t subpath = 0;
  const auto add = [this, &subpath](Point2 from, Point2 to) {
    const double length = std::hypot(to.x - from.x, to.y - from.y);
    if (!(length > 0.0) || !std::isfinite(length)) return;
    runs_.push_back(Run{from, to, length_, length, subpath});
    length_ += length;
  };
  for (const PathStep& step : steps) {
    switch (step.op) {
      case PathStep::kMove:
        current = start = step.points[0];
        ++subpath;
        break;
      case PathStep::kLine:
        add(current, step.points[0]);
        current = step.points[0];
        break;
      case PathStep::kCurve: {
        Point2 last = current;
        for (int i = 1; i <= kRunsPerCurve; ++i) {
          const double t = static_cast<double>(i) / kRunsPerCurve;
          const Point2 next = CubicPoint(current, step.points[0], step.points[1], step.points[2], t);
          add(last, next);
          last = next;
        }
        current = step.points[2];
        break;
      }
      case PathStep::kClose:
        add(current, start);
        current = start;
        break;
    }
  }
}

const PathMeasure::Run* PathMeasure::RunAt(double distance, bool before) const {
  const auto after = before ? std::lower_bound(runs_.begin(), runs_.end(), distance,
                                               [](const Run& run, double d) { return run.start < d; })
                            : std::upper_bound(runs_.begin(), runs_.end(), distance,
                                               [](double d, const Run& run) { return d < run.start; });
  return &*(after == runs_.begin() ? after : after - 1);
}

Point2 PathMeasure::PointWithin(double distance, double begin, double end) const {
  if (runs_.empty()) return Point2{0, 0};
  const double at = std::clamp(distance, begin, end);
  const Run& run = *RunAt(at, at >= end);
  const double t = std::clamp((at - run.start) / run.length, 0.0, 1.0);
  return Point2{run.from.x + t * (run.to.x - run.from.x), run.from.y + t * (run.to.y - run.from.y)};
}

void PathMeasure::SubpathAround(double distance, double* begin, double* end) const {
  *begin = 0.0;
  *end = length_;
  if (runs_.empty()) return;
  const Run* run = RunAt(std::clamp(distance, 0.0, length_));
  const Run* first = run;
  while (first != runs_.data() && (first - 1)->subpath == run->subpath) --first;
  const Run* last = run;
  while (last != runs_.data() + runs_.size() - 1 && (last + 1)->subpath == run->subpath) ++last;
  *begin = first->start;
  *end = last->start + last->length;
}

bool PathMeasure::At(double distance, Point2* point, double* angle) const {
  if (runs_.empty() || !(distance >= 0.0) || distance > length_) return false;
  const Run& run = *RunAt(distance);
  const double t = std::clamp((distance - run.start) / run.length, 0.0, 1.0);
  *point = Point2{run.from.x + t * (run.to.x - run.from.x), run.from.y + t * (run.to.y - run.from.y)};
  *angle = std::atan2(run.to.y - run.from.y, run.to.x - run.from.x);
  return true;
}

}  // namespace svg
}  // namespace hostsim
