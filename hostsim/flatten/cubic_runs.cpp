// A cubic is cut where the integral of sqrt(curvature) along its length passes even steps: a
// short run's distance from its curve is curvature * length^2 / 8, so runs that share the
// integral evenly all come out near the tolerance, and their number is close to the least
// possible. The integral is taken cell by cell over the curve's parameter and inverted within
// each cell. The planned runs are checked in batches by a quick bound; a run it does not clear
// is measured exactly (chord_deviation.h). Where the plan is no good (next to an inflection, where
// curvature changes too fast for the estimate, and at a peak of the density near a cusp, which
// the cells cannot follow), and wherever a planned run misses, runs are placed by measuring
// instead: each reaches as far as it can, and the rest of the curve is planned anew from its end.
// A run longer than maxRun is cut short, and one that nothing else fits is split, until all fit.
#include "hostsim/flatten/cubic_runs.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

#include "hostsim/flatten/chord_deviation.h"

namespace hostsim {
namespace {

constexpr double kInfinity = std::numeric_limits<double>::infinity();
constexpr double kFlatnessFloor = 1e-12;
constexpr double kFlatnessFloatSteps = 4.0;
constexpr double kMaxRunFloatSteps = 4.0;
// Rounding a point to floats moves it by at most sqrt(2)/2 float steps, and a chord by no more
// than its ends move.
constexpr double kRoundingMarginSteps = 0.71;
constexpr int kFirstCells = 8;
constexpr int kMostCells = 64;
constexpr double kRunsPerCell = 4.0;
// Runs planned per unit of the integral; above 1 it buys room for the short-run estimate.
constexpr double kRunsPerUnitIntegral = 1.005;
// The quick check squares products of coordinates twice over; beyond this they could overflow.
constexpr double kQuickCheckLargestCoordinate = 1e30;
constexpr double kQuickCheckShortestChordSq = 1e-100;
// Nor does it take chords shorter than this share of the coordinates, whose direction the
// rounding of their ends could turn enough to matter; the exact measure does not mind.
constexpr double kQuickCheckShortestChordShare = 1e-9;
constexpr int kPendingCapacity = 128;
constexpr int kBatch = 32;
constexpr int kFirstBatchAfterMiss = 2;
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

// sqrt(curvature) ds = sqrt(|B' x B''| / |B'|) dt =: density dt, with its derivative, at the
// cell edges, and the integral of the density up to each edge. Within a cell the integral is
// that of the cubic through the density and its slope at both edges (the trapezoid rule plus
// h^2 (slope0 - slope1) / 12), or the plain trapezoid rule where the density vanishes at an edge
// (inflections, cusps), where its slope has no bound. A curve gets kFirstCells cells, twice as
// many while it would need more than kRunsPerCell runs per cell, up to kMostCells: the more
// runs share a cell, the finer the placement within it has to be.
struct DensityTable {
  int cells;
  double width;  // of a cell, in t
  double density[kMostCells + 1];
  double perDensity[kMostCells + 1];  // 1 / density, 0 where it vanishes
  double slope[kMostCells + 1];
  double integral[kMostCells + 1];
};

// |B'|^2, B' . B'' (half its derivative), B' x B'' and its derivative, as polynomials in t.
struct DensityPolynomials {
  double speedSq0, speedSq1, speedSq2, speedSq3, speedSq4;
  double dot0, dot1, dot2, dot3;
  double turn0, turn1, turn2;
  double turnSlope0, turnSlope1;
};

DensityPolynomials DensityPolynomialsOf(const Cubic& k) {
  const double bc = k.bx * k.cx + k.by * k.cy;
  const double bd = k.bx * k.dx + k.by * k.dy;
  const double cc = k.cx * k.cx + k.cy * k.cy;
  const double cd = k.cx * k.dx + k.cy * k.dy;
  const double dd = k.dx * k.dx + k.dy * k.dy;
  const double crossBC = k.bx * k.cy - k.by * k.cx;
  const double crossBD = k.bx * k.dy - k.by * k.dx;
  const double crossCD = k.cx * k.dy - k.cy * k.dx;
  return DensityPolynomials{k.bx * k.bx + k.by * k.by, 4.0 * bc, 4.0 * cc + 6.0 * bd, 12.0 * cd, 9.0 * dd,
                            2.0 * bc, 4.0 * cc + 6.0 * bd, 18.0 * cd, 18.0 * dd,
                            2.0 * crossBC, 6.0 * crossBD, 6.0 * crossCD,
                            6.0 * crossBD, 12.0 * crossCD};
}

// Density, its inverse and its slope at t = first + i step, i = 0 .. count - 1, into every
// `stride`-th slot.
void SampleDensity(const DensityPolynomials& p, double first, double step, int count, int stride,
                   double* density, double* perDensity, double* slope) {
  // The polynomials first, in a loop of plain arithmetic that compiles to vector code.
  double speedSqs[kMostCells + 1];
  double dots[kMostCells + 1];
  double turns[kMostCells + 1];
  double turnSlopes[kMostCells + 1];
  for (int i = 0; i < count; ++i) {
    const double t = first + i * step;
    speedSqs[i] = p.speedSq0 + t * (p.speedSq1 + t * (p.speedSq2 + t * (p.speedSq3 + t * p.speedSq4)));
    dots[i] = p.dot0 + t * (p.dot1 + t * (p.dot2 + t * p.dot3));
    turns[i] = p.turn0 + t * (p.turn1 + t * p.turn2);
    turnSlopes[i] = p.turnSlope0 + t * p.turnSlope1;
  }
  for (int i = 0; i < count; ++i) {
    const double turn = turns[i];
    // density = sqrt(|turn| / s) with s = |B'|, and
    // d/dt density = (sign(turn) turn' s^2 - |turn| (B' . B'')) / (2 density s^3),
    // and 1 / density = s^4 / (g s^3), all from g = sqrt(|turn| s) and one division.
    const double s2 = std::max(speedSqs[i], 0.0);
    const double speed = std::sqrt(s2);
    const double size = std::fabs(turn);
    const double g = std::sqrt(size * speed);
    const double inverse = 1.0 / (g * s2 * speed);
    const bool turning = g > 0.0;
    density[i * stride] = turning ? size * speed * s2 * inverse : 0.0;
    perDensity[i * stride] = turning ? s2 * s2 * inverse : 0.0;
    const double slopeNumerator = std::copysign(turnSlopes[i], turn) * s2 - size * dots[i];
    slope[i * stride] = turning ? 0.5 * slopeNumerator * speed * inverse : 0.0;
  }
}

void IntegrateDensity(DensityTable* table) {
  const double h = 1.0 / table->cells;
  table->width = h;
  const double correctionScale = h * h / 12.0;
  table->integral[0] = 0.0;
  for (int cell = 0; cell < table->cells; ++cell) {
    const double start = table->density[cell];
    const double end = table->density[cell + 1];
    double area = 0.5 * h * (start + end);
    // The correction is held within half the trapezoid's area: beyond it the density is no
    // cubic within the cell (a peak next to a cusp), and the correction only makes it worse.
    if (start > 0.0 && end > 0.0) {
      const double correction = correctionScale * (table->slope[cell] - table->slope[cell + 1]);
      area += std::min(0.5 * area, std::max(-0.5 * area, correction));
    }
    table->integral[cell + 1] = table->integral[cell] + std::max(area, 0.0);
  }
}

// Fills the density table and gives the number of runs it plans for the tolerance, at least 1.
double FillDensityTable(const Cubic& k, double tolerance, DensityTable* table) {
  const DensityPolynomials polynomials = DensityPolynomialsOf(k);
  const double runsPerIntegral = kRunsPerUnitIntegral / std::sqrt(8.0 * tolerance);
  table->cells = kFirstCells;
  SampleDensity(polynomials, 0.0, 1.0 / kFirstCells, kFirstCells + 1, 1, table->density, table->perDensity,
                table->slope);
  while (table->cells < kMostCells) {
    // The trapezoid rule alone decides whether the table will do.
    const int cells = table->cells;
    double sum = 0.5 * (table->density[0] + table->density[cells]);
    for (int edge = 1; edge < cells; ++edge) sum += table->density[edge];
    if (!(runsPerIntegral * sum / cells > kRunsPerCell * cells)) break;
    // The edges already sampled go to every other slot, the new ones in between.
    for (int edge = cells; edge > 0; --edge) {
      table->density[2 * edge] = table->density[edge];
      table->perDensity[2 * edge] = table->perDensity[edge];
      table->slope[2 * edge] = table->slope[edge];
    }
    SampleDensity(polynomials, 0.5 / cells, 1.0 / cells, cells, 2, table->density + 1, table->perDensity + 1,
                  table->slope + 1);
    table->cells = 2 * cells;
  }
  IntegrateDensity(table);
  const double wanted = std::ceil(runsPerIntegral * table->integral[table->cells]);
  return std::max(1.0, wanted);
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
//   |p| <= 3/4 (|m| + e^2 / (2 |m|)),
// since e v <= e^2 / (2 |m|) + |m| v^2 / 2 and (1 - v^2) (1 + v^2 / 2) <= 1. Near the tolerance,
// where it matters, e is small beside m and the bound is close to exact. Q1 and Q2 project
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
  // w^4 ((h x B'')^2 + w^2 (h x d)^2 / 2)^2 <= 64 tolerance^2 |h|^2 (h x B'')^2.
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
  const double spread = wSq * (bendAcrossSq + 0.5 * wSq * twistAcross * twistAcross);
  const bool fits = (lengthSq <= maxRunSq) & (lengthSq >= shortestSq) &
                    (wSq * (std::fabs(bendAlong) + w * std::fabs(twistAlong)) <= 2.0 * lengthSq) &
                    (spread * spread <= 64.0 * toleranceSq * lengthSq * bendAcrossSq);
  return fits ? 1.0 : 0.0;
}


// The parameters where the planned runs end, in order: run r ends where the integral of the
// density reaches r * perRun. Within a cell, t as a function of the integral is taken as the
// cubic with the right values and slopes (1 / density) at both edges; slopes are held to at
// most three times the cell's mean so that it cannot turn back. In the cell's own terms, with s
// the share of its integral and u the share of its width:
//   u = s + s (1 - s) (startBend (1 - s) - endBend s),
// startBend + 1 and endBend + 1 being the slopes du/ds at its edges.
struct RunPlanner {
  const DensityTable* table;
  double nextGoal;  // the integral where the next run ends
  double perRun;
  double lastGoal;  // past it, the next run ends at the curve's end
  int cell;
  double cellEnd;           // the integral at the cell's far edge
  double shift, scale;      // s = shift + scale goal
  double base, s1, s2, s3;  // t = base + s1 s + s2 s^2 + s3 s^3
};

void EnterCell(RunPlanner* planner, int cell) {
  const DensityTable& table = *planner->table;
  const double width = table.width;
  const double low = table.integral[cell];
  const double rise = table.integral[cell + 1] - low;
  const double mean = rise * table.cells;
  // Where the density vanishes, or the slope would pass 3, it is held at 3.
  const double startBend = (3.0 * table.density[cell] > mean ? mean * table.perDensity[cell] : 3.0) - 1.0;
  const double endBend = (3.0 * table.density[cell + 1] > mean ? mean * table.perDensity[cell + 1] : 3.0) - 1.0;
  planner->cell = cell;
  planner->cellEnd = table.integral[cell + 1];
  planner->scale = rise > 0.0 ? 1.0 / rise : 0.0;
  planner->shift = -low * planner->scale;
  planner->base = cell * width;
  planner->s1 = (1.0 + startBend) * width;
  planner->s2 = -(2.0 * startBend + endBend) * width;
  planner->s3 = (startBend + endBend) * width;
}

bool HasMoreRuns(const RunPlanner& planner) { return planner.nextGoal < planner.lastGoal; }

// The end of the next planned run; call only while HasMoreRuns.
inline double NextRunEnd(RunPlanner* planner) {
  const double goal = planner->nextGoal;
  planner->nextGoal += planner->perRun;
  if (!(goal < planner->cellEnd)) {
    int cell = planner->cell + 1;
    while (cell < planner->table->cells - 1 && !(goal < planner->table->integral[cell + 1])) ++cell;
    EnterCell(planner, cell);
  }
  const double s = std::min(1.0, planner->shift + planner->scale * goal);
  return planner->base + s * (planner->s1 + s * (planner->s2 + s * planner->s3));
}

// The integral of the density up to parameter t, through the cell's cubic inverted by Newton's
// steps; leaves the planner in t's cell.
double IntegralAt(RunPlanner* planner, double t) {
  const DensityTable& table = *planner->table;
  const int cell = std::min(table.cells - 1, std::max(0, static_cast<int>(t * table.cells)));
  if (cell != planner->cell) EnterCell(planner, cell);
  double s = std::min(1.0, std::max(0.0, (t - planner->base) / table.width));
  for (int step = 0; step < 4; ++step) {
    const double value = planner->base + s * (planner->s1 + s * (planner->s2 + s * planner->s3)) - t;
    const double slope = planner->s1 + s * (2.0 * planner->s2 + 3.0 * s * planner->s3);
    if (!(slope > 0.0)) break;
    s = std::min(1.0, std::max(0.0, s - value / slope));
  }
  return table.integral[cell] + s * (table.integral[cell + 1] - table.integral[cell]);
}

// The parameter where the integral reaches `goal`, in either direction from the planner's cell.
double ParameterAtIntegral(RunPlanner* planner, double goal) {
  const DensityTable& table = *planner->table;
  int cell = planner->cell;
  while (cell < table.cells - 1 && !(goal < table.integral[cell + 1])) ++cell;
  while (cell > 0 && goal < table.integral[cell]) --cell;
  if (cell != planner->cell) EnterCell(planner, cell);
  const double s = std::min(1.0, std::max(0.0, planner->shift + planner->scale * goal));
  return planner->base + s * (planner->s1 + s * (planner->s2 + s * planner->s3));
}

// Plans the rest of the curve from parameter t on: as many even shares of the integral left as
// it needs.
void PlanFrom(RunPlanner* planner, double t, double runsPerIntegral) {
  const double total = planner->table->integral[planner->table->cells];
  const double reached = IntegralAt(planner, t);
  const double left = std::max(0.0, total - reached);
  const double runs = std::max(1.0, std::ceil(runsPerIntegral * left));
  planner->perRun = left / runs;
  planner->nextGoal = reached + planner->perRun;
  planner->lastGoal = total - 0.5 * planner->perRun;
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
  const double deviation = MeasureChordDeviation(PieceBetween(from, to)).distance / writer.tolerance;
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
// the deviation's growth with the width says (as its square, held between what was seen to fit
// and to miss), until a run strays at least kReachAccept of the tolerance, or reaches the
// curve's end, or the tries run out. Gives the farthest end that fitted; none (t not above
// from.t) when nothing did.
constexpr double kReachAccept = 0.97;
constexpr double kReachAim = 0.985;
constexpr int kReachTries = 8;
constexpr double kMostGrowth = 16.0;

CurvePoint FarthestReach(const RunWriter& writer, const CurvePoint& from, double width, const CurvePoint& end) {
  CurvePoint best = from;
  double fitWidth = 0.0;
  double fitDeviation = 0.0;
  double missWidth = kInfinity;
  double missDeviation = 0.0;
  width = std::min(width, 1.0 - from.t);
  for (int tries = 0; tries < kReachTries; ++tries) {
    const double at = from.t + width;
    const Measured measured = MeasureRun(writer, from, at >= 1.0 ? end : Evaluate(writer.cubic, at));
    if (measured.fits) {
      best = measured.point;
      fitWidth = width;
      fitDeviation = measured.deviation;
      if (at >= 1.0 || measured.deviation >= kReachAccept) break;
    } else {
      missWidth = width;
      missDeviation = measured.deviation;
    }
    double next = 0.0;
    if (fitWidth > 0.0 && missWidth < kInfinity && fitDeviation > 0.0) {
      // Between a fit and a miss: the growth's own power, from the two.
      const double power = std::log(missDeviation / fitDeviation) / std::log(missWidth / fitWidth);
      next = power > 0.0 ? fitWidth * std::pow(kReachAim / fitDeviation, 1.0 / power) : 0.0;
    } else if (fitWidth > 0.0) {
      next = fitWidth * (fitDeviation > 0.0 ? std::min(kMostGrowth, std::sqrt(kReachAim / fitDeviation)) : kMostGrowth);
    } else {
      next = missWidth * std::max(1.0 / kMostGrowth, std::sqrt(kReachAim / missDeviation));
    }
    if (!(next > fitWidth && next < missWidth)) next = 0.5 * (fitWidth + missWidth);
    next = std::min(next, 1.0 - from.t);
    if (!(next > fitWidth)) break;
    width = next;
  }
  return best;
}

// Spans of the curve's parameter where every run is measured exactly and reaches as far as it
// can, because the density's plan is no good there:
// - over the cells whose integral passes kPeakOverMean times the mean cell's, a cell to each
//   side: a peak of the density narrower than the cells (near a cusp), which their integral
//   cannot follow, and around which the plan would pile runs up;
// - kRunsAroundInflection planned runs to each side of an inflection, where the runs that
//   straddle it may be far longer than the density says, and those beside it shorter.
constexpr double kPeakOverMean = 6.0;
constexpr double kRunsAroundInflection = 1.0;
constexpr int kMostSpans = 3;

struct MeasuredSpans {
  int count;
  double low[kMostSpans], high[kMostSpans];
  bool Covers(double from, double to) const {
    if (count == 0) return false;
    for (int i = 0; i < count; ++i) {
      if (to >= low[i] && from <= high[i]) return true;
    }
    return false;
  }
};

// The parameters in (0, 1) where B' x B'' = turn0 + turn1 t + turn2 t^2 changes sign.
int Inflections(const DensityPolynomials& p, double (&roots)[2]) {
  int found = 0;
  auto keep = [&](double t) {
    if (t > 0.0 && t < 1.0) roots[found++] = t;
  };
  if (p.turn2 == 0.0) {
    if (p.turn1 != 0.0) keep(-p.turn0 / p.turn1);
    return found;
  }
  const double discriminant = p.turn1 * p.turn1 - 4.0 * p.turn2 * p.turn0;
  if (!(discriminant > 0.0)) return found;  // a double root touches zero without a change of sign
  const double q = -0.5 * (p.turn1 + std::copysign(std::sqrt(discriminant), p.turn1));
  if (q == 0.0) return found;
  keep(q / p.turn2);
  keep(p.turn0 / q);
  return found;
}

MeasuredSpans SpansToMeasure(const DensityTable& table, const DensityPolynomials& polynomials, RunPlanner* planner) {
  MeasuredSpans spans{0, {}, {}};
  const double limit = kPeakOverMean * table.integral[table.cells] / table.cells;
  double peakLow = 1.0;
  double peakHigh = 0.0;
  for (int cell = 0; cell < table.cells; ++cell) {
    if (!(table.integral[cell + 1] - table.integral[cell] > limit)) continue;
    peakLow = std::min(peakLow, (cell - 1) * table.width);
    peakHigh = std::max(peakHigh, (cell + 2) * table.width);
  }
  if (peakHigh > peakLow) {
    spans.low[spans.count] = peakLow;
    spans.high[spans.count++] = peakHigh;
  }
  double roots[2];
  const int inflections = Inflections(polynomials, roots);
  const double margin = kRunsAroundInflection * planner->perRun;
  for (int i = 0; i < inflections; ++i) {
    const double at = IntegralAt(planner, roots[i]);
    spans.low[spans.count] = ParameterAtIntegral(planner, at - margin);
    spans.high[spans.count++] = ParameterAtIntegral(planner, at + margin);
  }
  if (planner->cell != 0) EnterCell(planner, 0);
  return spans;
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
  RunWriter writer{cubic, limits.tolerance - limits.roundingMargin, workMaxRun, maxPoints, points, parameters, start,
                   0.0, 0.0, 0.0};
  DensityTable table;
  const double wanted = FillDensityTable(cubic, writer.tolerance, &table);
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
  const MeasuredSpans spans = SpansToMeasure(table, DensityPolynomialsOf(cubic), &planner);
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
  // After a run the quick check did not clear, the next batches start small: where one run
  // misses, the next ones often do too, and the rest of a batch would be planned for nothing.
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
    if (!spans.Covers(plan[cleared], plan[cleared + 1])) {
      const bool atEnd = last && cleared + 1 == count;
      const Measured planned = MeasureRun(writer, writer.current, atEnd ? end : Evaluate(cubic, plan[cleared + 1]));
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
      const CurvePoint reach = FarthestReach(writer, from, width, end);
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
