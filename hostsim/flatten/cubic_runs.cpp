// A cubic is cut where the integral of sqrt(curvature) along its length passes even steps: a
// short run's distance from its curve is curvature * length^2 / 8, so runs that share the
// integral evenly all come out near the tolerance, and their number is close to the least
// possible. The integral is taken cell by cell over the curve's parameter and inverted within
// each cell. The planned runs are checked in batches by a quick bound; a run it does not clear
// is measured exactly (chord_deviation.h). Where the plan is no good (at a peak of the density
// near a cusp, which the cells cannot follow), and wherever a planned run misses, runs are placed
// by measuring instead: each reaches as far as it can, and the rest of the curve is planned anew
// from its end.
// A run longer than maxRun is cut short, and one that nothing else fits is split, until all fit.
#include "hostsim/flatten/cubic_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "hostsim/flatten/chord_deviation.h"
#include "hostsim/flatten/cubic_form.h"
#include "hostsim/flatten/run_plan.h"

namespace hostsim {
namespace {

using namespace flattening;

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kFlatnessFloor = 1e-12;
constexpr double kFlatnessFloatSteps = 4.0;
constexpr double kMaxRunFloatSteps = 4.0;
// Rounding a point to floats moves it by at most sqrt(2)/2 float steps, and a chord by no more
// than its ends move.
constexpr double kRoundingMarginSteps = 0.71;
// The quick check squares products of coordinates twice over; beyond this they could overflow.
constexpr double kQuickCheckLargestCoordinate = 1e30;
constexpr double kQuickCheckShortestChordSq = 1e-100;
// Nor does it take chords shorter than this share of the coordinates, whose direction the
// rounding of their ends could turn enough to matter; the exact measure does not mind.
constexpr double kQuickCheckShortestChordShare = 1e-9;
constexpr int kPendingCapacity = 128;
constexpr int kBatch = 32;
constexpr int kFirstBatchAfterMiss = 8;
constexpr int kMostLengthPieces = 8;
constexpr double kNarrowestPiece = 1e-9;
constexpr double kSplitNearest = 0.25;

// Spacing of floats in the binade of `magnitude` (rounded to a float), which no float of
// smaller magnitude exceeds.
double FloatStep(double magnitude) {
  const float rounded = static_cast<float>(magnitude);
  uint32_t bits = 0;
  std::memcpy(&bits, &rounded, sizeof bits);
  const uint32_t exponent = (bits >> 23) & 0xFFu;
  if (exponent < 24) return std::ldexp(1.0, -126);  // bounds the spacing of all smaller floats
  const uint32_t stepBits = (exponent - 23) << 23;
  float step = 0.0f;
  std::memcpy(&step, &stepBits, sizeof step);
  return step;
}

CurveLimits LimitsForMagnitude(double magnitude, double flatness, double maxRun) {
  const double step = FloatStep(magnitude);
  const double finest = std::max(kFlatnessFloatSteps * step, kFlatnessFloor);
  CurveLimits limits{};
  limits.tolerance = flatness > finest ? flatness : finest;  // also for a NaN flatness
  limits.maxRun = maxRun > 0.0 ? std::max(maxRun, kMaxRunFloatSteps * step)
                               : kInfinity;
  limits.roundingMargin = kRoundingMarginSteps * step;
  return limits;
}

struct RunWriter {
  Cubic cubic;
  double tolerance;  // for the exact points: the rounding margin is taken off
  double perTolerance;  // 1 / tolerance, for measures that multiply rather than divide
  double maxRun;     // likewise
  std::size_t maxPoints;
  std::vector<RealPoint>* points;
  std::vector<double>* parameters;
  CurvePoint current;
  // For the quick check (RunSurelyFits): negative toleranceSq turns it off.
  double toleranceSq, maxRunSq, shortestSq;
};

inline CurvePiece PieceBetween(const CurvePoint& from, const CurvePoint& to) {
  const double width = to.t - from.t;
  return CurvePiece{from.x, from.y, from.dx * width, from.dy * width,
                    to.x,   to.y,   to.dx * width,   to.dy * width};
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

inline RealPoint Rounded(const CurvePoint& point) {
  return RealPoint{static_cast<float>(point.x), static_cast<float>(point.y)};
}

// The quick check for the run from B(t0) to B(t1), without roots, square roots or division,
// from its chord h and the cubic's own coefficients. With w = t1 - t0 and tm the middle, the
// run's control points satisfy exactly
//   Q1 - Q0 = h/3 - w^2 B''(tm) / 6 + w^3 d / 6,   Q3 - Q2 = h/3 + w^2 B''(tm) / 6 + w^3 d / 6,
// so in the terms of chord_deviation.cpp d1 + d2 = -w^2 B''(tm) / 3, d2 - d1 = -w^3 d / 3, and
// with m, e their halves across the chord (times its length):
//   |p| <= 3/4 (|m| + e^2 / (4 |m|)),
// since e v <= e^2 / (4 |m|) + |m| v^2 and (1 - v^2) (1 + v^2) <= 1 where m + e v has the sign
// of m; where it has not (|e| > |m|), |m + e v| = |e v| - |m| <= e^2 / (4 |m|) - |m| (1 - v^2),
// which bounds it by less. For small e / m the largest deviation is
// 3/4 (|m| + e^2 / (4 |m|)) to second order, so near the tolerance, where it matters, the bound
// is close to exact. Q1 and Q2 project
// inside the chord, as the bound needs, when the parts of w^2 B''(tm) / 6 and w^3 d / 6 along
// it add up to at most a third of it. Squared twice over, the products stay finite for
// coordinates within kQuickCheckLargestCoordinate and chords longer than
// sqrt(kQuickCheckShortestChordSq); `shortestSq` keeps out chords too short for it.
// Gives 1 when the run surely fits, 0 when it has to be measured: a double, so that a batch of
// checks compiles to vector code like the arithmetic before it.
inline double RunSurelyFits(const Cubic& k, double t0, double x0, double y0, double t1, double x1, double y1,
                            double toleranceSq, double maxRunSq, double shortestSq) {
  // Scaled by 6 / w^2: along the chord, w^2 (|h . B''(tm)| + w |h . d|) <= 2 |h|^2; across it,
  // with m = w^2 (h x B''(tm)) / 6 and e = w^3 (h x d) / 6 and everything divided by w^4 / 36,
  // w^4 ((h x B'')^2 + w^2 (h x d)^2 / 4)^2 <= 64 tolerance^2 |h|^2 (h x B'')^2.
  const double chordX = x1 - x0;
  const double chordY = y1 - y0;
  const double lengthSq = chordX * chordX + chordY * chordY;
  const double w = t1 - t0;
  const double wSq = w * w;
  const double middle = 0.5 * (t0 + t1);
  const double bendX = 2.0 * k.cx + 6.0 * middle * k.dx;
  const double bendY = 2.0 * k.cy + 6.0 * middle * k.dy;
  const double bendAlong = chordX * bendX + chordY * bendY;
  const double bendAcross = chordX * bendY - chordY * bendX;
  const double twistAlong = chordX * k.dx + chordY * k.dy;
  const double twistAcross = chordX * k.dy - chordY * k.dx;
  const double bendAcrossSq = bendAcross * bendAcross;
  const double spread = wSq * (bendAcrossSq + 0.25 * wSq * twistAcross * twistAcross);
  const bool fits = (lengthSq <= maxRunSq) & (lengthSq >= shortestSq) &
                    (wSq * (std::fabs(bendAlong) + w * std::fabs(twistAlong)) <= 2.0 * lengthSq) &
                    (spread * spread <= 64.0 * toleranceSq * lengthSq * bendAcrossSq);
  return fits ? 1.0 : 0.0;
}


struct Measured {
  CurvePoint point;
  double deviation;  // over the tolerance; for a run longer than maxRun, its length over it, squared
  bool fits;
};

inline Measured MeasureRun(const RunWriter& writer, const CurvePoint& from, const CurvePoint& to) {
  const double chordX = to.x - from.x;
  const double chordY = to.y - from.y;
  const double lengthSq = chordX * chordX + chordY * chordY;
  const double maxRunSq = writer.maxRun * writer.maxRun;
  if (!(lengthSq <= maxRunSq)) return Measured{to, lengthSq / maxRunSq, false};
  const double deviation = MeasureChordDeviation(PieceBetween(from, to)).distance * writer.perTolerance;
  return Measured{to, deviation, deviation <= 1.0};
}

// Writes the runs from the writer's current point to `target`, measuring each exactly and
// splitting until each fits; `exactEnd`, when given, is written for the target itself. Room
// is kept for `reserved` points still to come.
FlattenStatus WriteMeasuredRunsTo(RunWriter* writer, const CurvePoint& target, const RealPoint* exactEnd,
                                  std::size_t reserved) {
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
    if (writer->points->size() + reserved >= writer->maxPoints) return FlattenStatus::TooManyPoints;
    writer->points->push_back((top == 0 && exactEnd != nullptr) ? *exactEnd : Rounded(next));
    if (writer->parameters != nullptr) writer->parameters->push_back(next.t);
    writer->current = next;
    --top;
  }
  return FlattenStatus::Ok;
}

// The farthest end a run from `from` can have while it fits, found from a first guess of its
// width in the curve's parameter: each end tried is measured exactly and the next one moved as
// the deviation's growth with the width says, until a run strays at least kReachAccept of the
// tolerance, or reaches the curve's end, or the tries run out. A short run strays as the square
// of its width (as the cube across an inflection), so the square root of the deviation is
// close to linear in the width: with only a fit or only a miss seen, the next width is scaled
// by the root of what the deviation lacks; between a fit and a miss, it is interpolated on the
// roots of the two, which is exact for square growth and, with the pair closing in, good enough
// for the rest, without the logarithms a fitted power would need. `missed`, when given, is the
// run of that first width, measured already and found to miss. Gives the farthest end that
// fitted; none (t not above from.t) when nothing did.
constexpr double kReachAccept = 0.97;
constexpr double kReachAim = 0.985;
constexpr int kReachTries = 8;
constexpr double kMostGrowth = 16.0;
constexpr double kFarBelowAimRoot = 0.5;  // a deviation below a quarter of the tolerance

CurvePoint FarthestReach(const RunWriter& writer, const CurvePoint& from, double width, const CurvePoint& end,
                         const Measured* missed) {
  const double aimRoot = std::sqrt(kReachAim);
  CurvePoint best = from;
  double fitWidth = 0.0;
  double fitRoot = 0.0;  // square root of the deviation of the widest run that fitted
  double missWidth = kInfinity;
  double missRoot = 0.0;
  width = std::min(width, 1.0 - from.t);
  for (int tries = 0; tries < kReachTries; ++tries) {
    const double at = from.t + width;
    const Measured measured = tries == 0 && missed != nullptr
                                  ? *missed
                                  : MeasureRun(writer, from, at >= 1.0 ? end : Evaluate(writer.cubic, at));
    const double root = std::sqrt(measured.deviation);
    if (measured.fits) {
      best = measured.point;
      fitWidth = width;
      fitRoot = root;
      if (at >= 1.0 || measured.deviation >= kReachAccept) break;
    } else {
      missWidth = width;
      missRoot = root;
    }
    double next = 0.0;
    if (fitWidth > 0.0 && missWidth < kInfinity && missRoot > fitRoot) {
      next = fitWidth + (missWidth - fitWidth) * (aimRoot - fitRoot) / (missRoot - fitRoot);
      // A fit far below the aim and a miss far above it (a fold, where the deviation leaps):
      // the interpolation would creep up from the fit, so the next width goes at least as far as
      // square growth from the fit says, up to the middle of the two.
      if (fitRoot < kFarBelowAimRoot) {
        const double grown = fitRoot > 0.0 ? fitWidth * std::min(kMostGrowth, aimRoot / fitRoot) : kInfinity;
        next = std::max(next, std::min(grown, 0.5 * (fitWidth + missWidth)));
      }
    } else if (fitWidth > 0.0) {
      next = fitRoot > 0.0 ? fitWidth * std::min(kMostGrowth, aimRoot / fitRoot) : fitWidth * kMostGrowth;
    } else {
      next = missWidth * std::max(1.0 / kMostGrowth, aimRoot / missRoot);
    }
    if (!(next > fitWidth && next < missWidth)) next = 0.5 * (fitWidth + missWidth);
    next = std::min(next, 1.0 - from.t);
    if (!(next > fitWidth)) break;
    width = next;
  }
  return best;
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

// Whether `runs` even cuts of the chord, rounded to floats, all keep within maxRun.
bool EvenCutsFit(double startX, double startY, double chordX, double chordY, const RealPoint& end, int runs,
                 double maxRun) {
  float lastX = static_cast<float>(startX);
  float lastY = static_cast<float>(startY);
  for (int run = 1; run <= runs; ++run) {
    const double fraction = static_cast<double>(run) / runs;
    const float x = run == runs ? end.x : static_cast<float>(startX + fraction * chordX);
    const float y = run == runs ? end.y : static_cast<float>(startY + fraction * chordY);
    if (std::hypot(double{x} - lastX, double{y} - lastY) > maxRun) return false;
    lastX = x;
    lastY = y;
  }
  return true;
}

// A straight curve: its end point, after even cuts when it is longer than maxRun. As few cuts
// as keep every rounded run within maxRun; should rounding stretch them, one more, a few times
// over, and then as many as leave room for rounding.
FlattenStatus AppendStraightRuns(const Cubic& cubic, const RealPoint& end, double endX, double endY,
                                 const CurveLimits& limits, std::size_t maxPoints, std::vector<RealPoint>* points,
                                 std::vector<double>* parameters) {
  const double chordX = endX - cubic.ax;
  const double chordY = endY - cubic.ay;
  const double length = std::sqrt(chordX * chordX + chordY * chordY);
  const double room = static_cast<double>(maxPoints - points->size());
  double wanted = std::max(1.0, std::ceil(length / limits.maxRun));
  if (!(wanted <= room)) return FlattenStatus::TooManyPoints;
  constexpr int kMoreCutsTried = 3;
  for (int tried = 0; !EvenCutsFit(cubic.ax, cubic.ay, chordX, chordY, end, static_cast<int>(wanted), limits.maxRun);
       ++tried) {
    wanted = tried < kMoreCutsTried ? wanted + 1.0
                                    : std::ceil(length / (limits.maxRun - 2.0 * limits.roundingMargin));
    if (!(wanted <= room)) return FlattenStatus::TooManyPoints;
    if (tried >= kMoreCutsTried) break;
  }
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
  return LimitsForMagnitude(magnitude, flatness, maxRun);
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
  const CurveLimits limits = LimitsForMagnitude(magnitude, flatness, maxRun);
  const Cubic cubic = PowerForm(x, y);
  if (points->size() >= maxPoints) return FlattenStatus::TooManyPoints;
  if (IsPoint(x, y)) {
    points->push_back(control[3]);
    if (parameters != nullptr) parameters->push_back(1.0);
    return FlattenStatus::Ok;
  }
  const double workMaxRun = limits.maxRun - 2.0 * limits.roundingMargin;
  // The curve is no shorter than its chord: refuse at once what maxRun alone makes too many.
  const double chordLength = std::sqrt((x[3] - x[0]) * (x[3] - x[0]) + (y[3] - y[0]) * (y[3] - y[0]));
  if (!(chordLength / workMaxRun <= static_cast<double>(maxPoints - points->size()))) {
    return FlattenStatus::TooManyPoints;
  }
  if (IsStraight(x, y)) {
    return AppendStraightRuns(cubic, control[3], x[3], y[3], limits, maxPoints, points, parameters);
  }

  const CurvePoint start{0.0, x[0], y[0], cubic.bx, cubic.by};
  const double workTolerance = limits.tolerance - limits.roundingMargin;
  RunWriter writer{cubic,      workTolerance, 1.0 / workTolerance, workMaxRun, maxPoints, points,
                   parameters, start,         0.0,                 0.0,        0.0};
  DensityTable table;
  const DensityPolynomials polynomials = DensityPolynomialsOf(cubic);
  const double wanted = FillDensityTable(polynomials, writer.tolerance, &table);
  const double total = table.integral[table.cells];
  if (!(wanted <= static_cast<double>(maxPoints - points->size()))) return FlattenStatus::TooManyPoints;
  const int runs = static_cast<int>(wanted);
  const std::size_t needed = points->size() + static_cast<std::size_t>(runs);
  if (points->capacity() < needed) points->reserve(std::max(needed, 2 * points->capacity()));
  const bool quickCheck = magnitude <= kQuickCheckLargestCoordinate;
  const double toleranceSq = quickCheck ? writer.tolerance * writer.tolerance : -1.0;
  const double maxRunSq = writer.maxRun * writer.maxRun;
  const double shortest = kQuickCheckShortestChordShare * magnitude;
  const double shortestSq = std::max(kQuickCheckShortestChordSq, shortest * shortest);

  const CurvePoint end{1.0, x[3], y[3], 3.0 * (x[3] - x[2]), 3.0 * (y[3] - y[2])};
  RunPlanner planner{&table, total / runs, total / runs, total - 0.5 * total / runs, 0, 0.0, 0.0, 0.0,
                     0.0, 0.0, 0.0, 0.0};
  EnterCell(&planner, 0);
  const double runsPerIntegral = static_cast<double>(runs) / std::max(total, 1e-300);
  writer.toleranceSq = toleranceSq;
  writer.maxRunSq = maxRunSq;
  writer.shortestSq = shortestSq;
  const MeasuredSpans spans = SpansToMeasure(table);
  // A batch of run ends at a time: parameters, then points, then checks, each loop free of the
  // others' dependencies; then the runs that the quick check cleared go out, up to the first it
  // did not. That run reaches as far as it can, measured exactly (FarthestReach), and the rest
  // of the curve is planned anew from where it ended. Slot 0 holds the last point written.
  double plan[kBatch + 1];
  double xs[kBatch + 1];
  double ys[kBatch + 1];
  double fits[kBatch + 1];
  plan[0] = 0.0;
  xs[0] = x[0];
  ys[0] = y[0];
  // After a run the quick check did not clear, the next batches start smaller: where one run
  // misses, the next ones may too, and the rest of a batch would be planned for nothing; a
  // batch of 8 costs little even then, and a batch of 2 would be mostly overhead.
  int batch = kBatch;
  // Slots 1 .. count of the batch are still to go out; `last` when its final slot is the end.
  int count = 0;
  bool last = false;
  for (;;) {
    if (count == 0) {
      while (count < batch && HasMoreRuns(planner)) {
        // Rounding may repeat an end; a run must go forward, and only the last one reaches 1.
        const double t = NextRunEnd(&planner);
        if (t > plan[count] && t < 1.0) plan[++count] = t;
      }
      for (int i = 1; i <= count; ++i) {
        const double t = plan[i];
        xs[i] = cubic.ax + t * (cubic.bx + t * (cubic.cx + t * cubic.dx));
        ys[i] = cubic.ay + t * (cubic.by + t * (cubic.cy + t * cubic.dy));
      }
      // The curve's end, exactly, closes the last batch.
      last = count < batch;
      if (last) {
        ++count;
        plan[count] = 1.0;
        xs[count] = x[3];
        ys[count] = y[3];
      }
      for (int i = 1; i <= count; ++i) {
        fits[i] = RunSurelyFits(cubic, plan[i - 1], xs[i - 1], ys[i - 1], plan[i], xs[i], ys[i], toleranceSq,
                                maxRunSq, shortestSq);
      }
      if (spans.count > 0) {
        for (int i = 1; i <= count; ++i) {
          if (spans.Covers(plan[i - 1], plan[i])) fits[i] = 0.0;
        }
      }
    }
    int cleared = 0;
    while (cleared < count && fits[cleared + 1] != 0.0) ++cleared;
    if (points->size() + static_cast<std::size_t>(cleared) > maxPoints) return FlattenStatus::TooManyPoints;
    RealPoint out[kBatch];
    for (int i = 0; i < cleared; ++i) out[i] = RealPoint{static_cast<float>(xs[i + 1]), static_cast<float>(ys[i + 1])};
    if (last && cleared == count) out[count - 1] = control[3];
    points->insert(points->end(), out, out + cleared);
    if (parameters != nullptr) parameters->insert(parameters->end(), plan + 1, plan + 1 + cleared);
    if (cleared == count) {
      if (last) break;
      batch = std::min(kBatch, 2 * batch);
      plan[0] = plan[count];
      xs[0] = xs[count];
      ys[0] = ys[count];
      count = 0;
      continue;
    }
    // The first run the quick check did not clear: outside the spans to be measured, measured
    // as planned and, when it fits, written as it is, the batch going on after it.
    writer.current = cleared == 0 && plan[0] == 0.0 ? start : Evaluate(cubic, plan[cleared]);
    // A planned run that misses is where the search for the farthest reach starts.
    Measured planned{writer.current, 0.0, false};
    const Measured* missed = nullptr;
    if (!spans.Covers(plan[cleared], plan[cleared + 1])) {
      const bool atEnd = last && cleared + 1 == count;
      planned = MeasureRun(writer, writer.current, atEnd ? end : Evaluate(cubic, plan[cleared + 1]));
      missed = &planned;
      if (planned.fits) {
        if (points->size() >= maxPoints) return FlattenStatus::TooManyPoints;
        points->push_back(atEnd ? control[3] : Rounded(planned.point));
        if (parameters != nullptr) parameters->push_back(plan[cleared + 1]);
        if (atEnd) break;
        const int shift = cleared + 1;
        for (int i = 0; i + shift <= count; ++i) {
          plan[i] = plan[i + shift];
          xs[i] = xs[i + shift];
          ys[i] = ys[i + shift];
          fits[i] = fits[i + shift];
        }
        count -= shift;
        continue;
      }
    }
    // Otherwise, and while the runs are in a span to be measured, each run reaches as far as it
    // can, from the width of the one before; then the rest of the curve is planned anew.
    double width = plan[cleared + 1] - plan[cleared];
    do {
      const CurvePoint from = writer.current;
      const CurvePoint reach = FarthestReach(writer, from, width, end, missed);
      missed = nullptr;
      if (reach.t > from.t) {
        if (points->size() >= maxPoints) return FlattenStatus::TooManyPoints;
        const bool atEnd = reach.t >= 1.0;
        points->push_back(atEnd ? control[3] : Rounded(reach));
        if (parameters != nullptr) parameters->push_back(atEnd ? 1.0 : reach.t);
        writer.current = reach;
      } else {
        // Nothing fitted: split the run until its pieces do.
        const double to = std::min(1.0, from.t + width);
        const bool atEnd = to >= 1.0;
        const CurvePoint target = atEnd ? end : Evaluate(cubic, to);
        const FlattenStatus status = WriteMeasuredRunsTo(&writer, target, atEnd ? &control[3] : nullptr, 0);
        if (status != FlattenStatus::Ok) return status;
      }
      width = writer.current.t - from.t;
    } while (writer.current.t < 1.0 && spans.Covers(writer.current.t, writer.current.t));
    if (writer.current.t >= 1.0) break;
    batch = kFirstBatchAfterMiss;
    count = 0;
    PlanFrom(&planner, writer.current.t, runsPerIntegral);
    plan[0] = writer.current.t;
    xs[0] = writer.current.x;
    ys[0] = writer.current.y;
  }
  return FlattenStatus::Ok;
}

}  // namespace hostsim
