// A cubic is cut where the integral of sqrt(curvature) along its length passes even steps: a
// short run's distance from its curve is curvature * length^2 / 8, so runs that share the
// integral evenly all come out near the tolerance, and their number is close to the least
// possible. The integral is taken cell by cell over the curve's parameter and inverted within
// each cell. Every run is then checked exactly (chord_deviation.h); a run that still misses is
// split at its farthest point, and a run longer than maxRun into even pieces, until all fit.
#include "hostsim/flatten/cubic_runs.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "hostsim/flatten/chord_deviation.h"

namespace hostsim {
namespace {

constexpr double kFlatnessFloor = 1e-12;
constexpr double kFlatnessFloatSteps = 16.0;
constexpr double kMaxRunFloatSteps = 4.0;
// Rounding a point to floats moves it by at most sqrt(2)/2 float steps, and a chord by no more
// than its ends move.
constexpr double kRoundingMarginSteps = 0.75;
constexpr int kDensityCells = 16;
// Runs planned per unit of the integral; above 1 it buys room for the short-run estimate.
constexpr double kRunsPerUnitIntegral = 1.0;
// The quick check squares products of coordinates twice over; beyond this they could overflow.
constexpr double kQuickCheckLargestCoordinate = 1e30;
constexpr double kQuickCheckShortestChordSq = 1e-100;
constexpr int kPendingCapacity = 128;
constexpr int kMostLengthPieces = 8;
constexpr double kNarrowestPiece = 1e-9;
constexpr double kSplitNearest = 0.25;

// B(t) = a + b t + c t^2 + d t^3.
struct Cubic {
  double ax, ay, bx, by, cx, cy, dx, dy;
};

// A point of the curve with its derivative there.
struct CurvePoint {
  double t, x, y, dx, dy;
};

Cubic PowerForm(const double (&x)[4], const double (&y)[4]) {
  return Cubic{x[0],
               y[0],
               3.0 * (x[1] - x[0]),
               3.0 * (y[1] - y[0]),
               3.0 * (x[2] - 2.0 * x[1] + x[0]),
               3.0 * (y[2] - 2.0 * y[1] + y[0]),
               x[3] - 3.0 * x[2] + 3.0 * x[1] - x[0],
               y[3] - 3.0 * y[2] + 3.0 * y[1] - y[0]};
}

inline CurvePoint Evaluate(const Cubic& k, double t) {
  return CurvePoint{t,
                    k.ax + t * (k.bx + t * (k.cx + t * k.dx)),
                    k.ay + t * (k.by + t * (k.cy + t * k.dy)),
                    k.bx + t * (2.0 * k.cx + 3.0 * t * k.dx),
                    k.by + t * (2.0 * k.cy + 3.0 * t * k.dy)};
}

// Spacing of floats in the binade of `magnitude`, which no float of smaller magnitude exceeds.
double FloatStep(double magnitude) {
  const double smallest = std::ldexp(1.0, -149);
  if (!(magnitude > 0.0)) return smallest;
  int exponent = 0;
  std::frexp(magnitude, &exponent);
  return std::max(std::ldexp(1.0, exponent - 24), smallest);
}

// sqrt(curvature) ds = sqrt(|B' x B''| / |B'|) dt =: density dt, with its derivative, at the
// cell edges, and the integral of the density up to each edge. Within a cell the integral is
// that of the cubic through the density and its slope at both edges (the trapezoid rule plus
// h^2 (slope0 - slope1) / 12), or the plain trapezoid rule where the density vanishes at an edge
// (inflections, cusps), where its slope has no bound.
struct DensityTable {
  double density[kDensityCells + 1];
  double integral[kDensityCells + 1];
};

void FillDensityTable(const Cubic& k, DensityTable* table) {
  // B' x B'' = 2 (b x c) + 6 t (b x d) + 6 t^2 (c x d).
  const double crossBC = k.bx * k.cy - k.by * k.cx;
  const double crossBD = k.bx * k.dy - k.by * k.dx;
  const double crossCD = k.cx * k.dy - k.cy * k.dx;
  double slope[kDensityCells + 1];
  for (int edge = 0; edge <= kDensityCells; ++edge) {
    const double t = static_cast<double>(edge) / kDensityCells;
    const double dx = k.bx + t * (2.0 * k.cx + 3.0 * t * k.dx);
    const double dy = k.by + t * (2.0 * k.cy + 3.0 * t * k.dy);
    const double ddx = 2.0 * k.cx + 6.0 * t * k.dx;
    const double ddy = 2.0 * k.cy + 6.0 * t * k.dy;
    const double turn = 2.0 * crossBC + t * (6.0 * crossBD + 6.0 * t * crossCD);
    const double turnSlope = 6.0 * crossBD + 12.0 * t * crossCD;
    const double speedSq = dx * dx + dy * dy;
    const double speed = std::sqrt(speedSq);
    const double density = speed > 0.0 ? std::sqrt(std::fabs(turn) / speed) : 0.0;
    table->density[edge] = density;
    // d/dt sqrt(|q| / s) = (sign(q) q' s^2 - |q| (B' . B'')) / (2 density s^3).
    slope[edge] = density > 0.0 ? (std::copysign(turnSlope, turn) * speedSq -
                                   std::fabs(turn) * (dx * ddx + dy * ddy)) /
                                      (2.0 * density * speedSq * speed)
                                : 0.0;
  }
  constexpr double width = 1.0 / kDensityCells;
  table->integral[0] = 0.0;
  for (int cell = 0; cell < kDensityCells; ++cell) {
    const double start = table->density[cell];
    const double end = table->density[cell + 1];
    double area = 0.5 * width * (start + end);
    if (start > 0.0 && end > 0.0) area += width * width * (slope[cell] - slope[cell + 1]) / 12.0;
    table->integral[cell + 1] = table->integral[cell] + std::max(area, 0.0);
  }
}

struct RunWriter {
  Cubic cubic;
  double tolerance;  // for the exact points: the rounding margin is taken off
  double maxRun;     // likewise
  bool quickCheck;   // coordinates small enough for PieceSurelyWithin's products
  std::size_t maxPoints;
  std::vector<RealPoint>* points;
  std::vector<double>* parameters;
  CurvePoint current;
};

inline CurvePiece PieceBetween(const CurvePoint& from, const CurvePoint& to) {
  const double width = to.t - from.t;
  return CurvePiece{from.x, from.y, from.dx * width, from.dy * width,
                    to.x,   to.y,   to.dx * width,   to.dy * width};
}

// The common case, decided without roots: the run is short enough and surely flat enough.
inline bool RunSurelyFits(const RunWriter& writer, const CurvePoint& to) {
  const double chordX = to.x - writer.current.x;
  const double chordY = to.y - writer.current.y;
  const double lengthSq = chordX * chordX + chordY * chordY;
  return writer.quickCheck && lengthSq <= writer.maxRun * writer.maxRun &&
         lengthSq >= kQuickCheckShortestChordSq &&
         PieceSurelyWithin(PieceBetween(writer.current, to), writer.tolerance);
}

// Whether the run from the current point to `to` meets the limits; if not, how to split it.
bool RunFits(const RunWriter& writer, const CurvePoint& to, double* splitAt, int* pieces) {
  const double chordX = to.x - writer.current.x;
  const double chordY = to.y - writer.current.y;
  const double lengthSq = chordX * chordX + chordY * chordY;
  if (lengthSq > writer.maxRun * writer.maxRun) {
    const double wanted = std::ceil(std::sqrt(lengthSq) / writer.maxRun);
    *pieces = static_cast<int>(std::min(std::max(wanted, 2.0), double{kMostLengthPieces}));
    *splitAt = 0.5;
    return false;
  }
  const ChordDeviation deviation = MeasureChordDeviation(PieceBetween(writer.current, to));
  if (deviation.distance <= writer.tolerance) return true;
  *pieces = 2;
  *splitAt = std::min(std::max(deviation.farthestAt, kSplitNearest), 1.0 - kSplitNearest);
  return false;
}

inline FlattenStatus AppendPoint(RunWriter* writer, RealPoint point, const CurvePoint& at) {
  if (writer->points->size() >= writer->maxPoints) return FlattenStatus::TooManyPoints;
  writer->points->push_back(point);
  if (writer->parameters != nullptr) writer->parameters->push_back(at.t);
  writer->current = at;
  return FlattenStatus::Ok;
}

inline RealPoint Rounded(const CurvePoint& point) {
  return RealPoint{static_cast<float>(point.x), static_cast<float>(point.y)};
}

// Writes the runs from the writer's current point to `target`, splitting until each fits.
// `exactEnd`, when given, is written for the target itself.
FlattenStatus WriteSplitRunsTo(RunWriter* writer, const CurvePoint& target, const RealPoint* exactEnd) {
  CurvePoint pending[kPendingCapacity];
  int top = 0;
  pending[0] = target;
  while (top >= 0) {
    const CurvePoint next = pending[top];
    const double from = writer->current.t;
    const double width = next.t - from;
    double splitAt = 0.5;
    int pieces = 2;
    // A piece narrower than kNarrowestPiece is within float resolution of its chord whatever
    // the curve, given the tolerance floor, so it cannot miss; the guard only bounds the work.
    if (!RunFits(*writer, next, &splitAt, &pieces) && width > kNarrowestPiece &&
        top + kMostLengthPieces < kPendingCapacity) {
      if (pieces == 2) {
        pending[++top] = Evaluate(writer->cubic, from + splitAt * width);
      } else {
        for (int piece = pieces - 1; piece >= 1; --piece) {
          pending[++top] = Evaluate(writer->cubic, from + width * piece / pieces);
        }
      }
      continue;
    }
    const RealPoint point = (top == 0 && exactEnd != nullptr) ? *exactEnd : Rounded(next);
    const FlattenStatus status = AppendPoint(writer, point, next);
    if (status != FlattenStatus::Ok) return status;
    --top;
  }
  return FlattenStatus::Ok;
}

inline FlattenStatus WriteRunTo(RunWriter* writer, const CurvePoint& target, const RealPoint* exactEnd) {
  if (!RunSurelyFits(*writer, target)) return WriteSplitRunsTo(writer, target, exactEnd);
  return AppendPoint(writer, exactEnd != nullptr ? *exactEnd : Rounded(target), target);
}

bool IsPoint(const double (&x)[4], const double (&y)[4]) {
  return x[1] == x[0] && x[2] == x[0] && x[3] == x[0] && y[1] == y[0] && y[2] == y[0] && y[3] == y[0];
}

// Both handles on the chord and within it: the curve runs along its chord once, end to end.
bool IsStraight(const double (&x)[4], const double (&y)[4]) {
  const double chordX = x[3] - x[0];
  const double chordY = y[3] - y[0];
  const double lengthSq = chordX * chordX + chordY * chordY;
  if (lengthSq == 0.0) return false;
  for (int handle = 1; handle <= 2; ++handle) {
    const double hx = x[handle] - x[0];
    const double hy = y[handle] - y[0];
    if (chordX * hy - chordY * hx != 0.0) return false;
    const double along = chordX * hx + chordY * hy;
    if (along < 0.0 || along > lengthSq) return false;
  }
  return true;
}

// The parameter where a straight curve has covered `fraction` of its chord; its progress along
// the chord never falls back, so halving the interval finds it.
double StraightParameterAt(const Cubic& cubic, double chordX, double chordY, double fraction) {
  const double lengthSq = chordX * chordX + chordY * chordY;
  double low = 0.0;
  double high = 1.0;
  for (int step = 0; step < 64; ++step) {
    const double mid = 0.5 * (low + high);
    const CurvePoint point = Evaluate(cubic, mid);
    const double covered = ((point.x - cubic.ax) * chordX + (point.y - cubic.ay) * chordY) / lengthSq;
    (covered < fraction ? low : high) = mid;
  }
  return 0.5 * (low + high);
}

// A straight curve: its end point, after even cuts when it is longer than maxRun.
FlattenStatus AppendStraightRuns(const Cubic& cubic, const RealPoint& end, double endX, double endY,
                                 double maxRun, std::size_t maxPoints, std::vector<RealPoint>* points,
                                 std::vector<double>* parameters) {
  const double chordX = endX - cubic.ax;
  const double chordY = endY - cubic.ay;
  const double length = std::sqrt(chordX * chordX + chordY * chordY);
  const double wanted = std::max(1.0, std::ceil(length / maxRun));
  if (wanted > static_cast<double>(maxPoints - points->size())) return FlattenStatus::TooManyPoints;
  const int runs = static_cast<int>(wanted);
  for (int run = 1; run < runs; ++run) {
    const double fraction = static_cast<double>(run) / runs;
    points->push_back(RealPoint{static_cast<float>(cubic.ax + fraction * chordX),
                                static_cast<float>(cubic.ay + fraction * chordY)});
    if (parameters != nullptr) parameters->push_back(StraightParameterAt(cubic, chordX, chordY, fraction));
  }
  points->push_back(end);
  if (parameters != nullptr) parameters->push_back(1.0);
  return FlattenStatus::Ok;
}

}  // namespace

CurveLimits LimitsForCurve(const RealPoint (&control)[4], double flatness, double maxRun) {
  double magnitude = 0.0;
  for (const RealPoint& point : control) {
    magnitude = std::max(magnitude, std::max(std::fabs(double{point.x}), std::fabs(double{point.y})));
  }
  const double step = FloatStep(magnitude);
  CurveLimits limits{};
  limits.tolerance = std::max({flatness > 0.0 ? flatness : 0.0, kFlatnessFloatSteps * step, kFlatnessFloor});
  limits.maxRun = maxRun > 0.0 ? std::max(maxRun, kMaxRunFloatSteps * step)
                               : std::numeric_limits<double>::infinity();
  limits.roundingMargin = kRoundingMarginSteps * step;
  return limits;
}

FlattenStatus AppendCubicRuns(const RealPoint (&control)[4], double flatness, double maxRun,
                              std::size_t maxPoints, std::vector<RealPoint>* points,
                              std::vector<double>* parameters) {
  double x[4];
  double y[4];
  double magnitude = 0.0;
  for (int i = 0; i < 4; ++i) {
    x[i] = control[i].x;
    y[i] = control[i].y;
    magnitude = std::max(magnitude, std::max(std::fabs(x[i]), std::fabs(y[i])));
  }
  const CurveLimits limits = LimitsForCurve(control, flatness, maxRun);
  const Cubic cubic = PowerForm(x, y);
  if (points->size() >= maxPoints) return FlattenStatus::TooManyPoints;
  if (IsPoint(x, y)) {
    points->push_back(control[3]);
    if (parameters != nullptr) parameters->push_back(1.0);
    return FlattenStatus::Ok;
  }
  const double workMaxRun = limits.maxRun - 2.0 * limits.roundingMargin;
  if (IsStraight(x, y)) {
    return AppendStraightRuns(cubic, control[3], x[3], y[3], workMaxRun, maxPoints, points, parameters);
  }

  DensityTable table;
  FillDensityTable(cubic, &table);
  RunWriter writer{cubic,
                   limits.tolerance - limits.roundingMargin,
                   workMaxRun,
                   magnitude <= kQuickCheckLargestCoordinate,
                   maxPoints,
                   points,
                   parameters,
                   CurvePoint{0.0, x[0], y[0], cubic.bx, cubic.by}};
  const double total = table.integral[kDensityCells];
  const double wanted =
      std::max(1.0, std::ceil(kRunsPerUnitIntegral * total / std::sqrt(8.0 * writer.tolerance)));
  if (!(wanted <= static_cast<double>(maxPoints - points->size()))) return FlattenStatus::TooManyPoints;
  const int runs = static_cast<int>(wanted);
  const std::size_t needed = points->size() + static_cast<std::size_t>(runs);
  if (points->capacity() < needed) points->reserve(std::max(needed, 2 * points->capacity()));

  // Within a cell, t as a function of the integral is taken as the cubic with the right values
  // and slopes (1 / density) at both edges; slopes are held to at most three times the cell's
  // mean so that it cannot turn back.
  constexpr double width = 1.0 / kDensityCells;
  const double perRun = total / runs;
  int run = 1;
  double goal = perRun;
  for (int cell = 0; cell < kDensityCells && run < runs; ++cell) {
    const double low = table.integral[cell];
    const double high = table.integral[cell + 1];
    if (!(goal < high)) continue;
    const double mean = (high - low) / width;
    const double startSlope = 3.0 * table.density[cell] > mean ? mean / table.density[cell] : 3.0;
    const double endSlope = 3.0 * table.density[cell + 1] > mean ? mean / table.density[cell + 1] : 3.0;
    const double toFraction = 1.0 / (high - low);
    while (run < runs && goal < high) {
      const double s = (goal - low) * toFraction;
      const double shaped = s + s * (1.0 - s) * ((startSlope - 1.0) * (1.0 - s) - (endSlope - 1.0) * s);
      const double t = (cell + shaped) * width;
      ++run;
      goal = perRun * run;
      if (!(t > writer.current.t && t < 1.0)) continue;
      const FlattenStatus status = WriteRunTo(&writer, Evaluate(cubic, t), nullptr);
      if (status != FlattenStatus::Ok) return status;
    }
  }
  const CurvePoint end{1.0, x[3], y[3], 3.0 * (x[3] - x[2]), 3.0 * (y[3] - y[2])};
  return WriteRunTo(&writer, end, &control[3]);
}

}  // namespace hostsim
