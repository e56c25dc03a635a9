#include "hostsim/flatten/run_plan.h"

#include <cmath>

namespace hostsim {
namespace flattening {
namespace {

constexpr int kFirstCells = 16;
constexpr double kRunsPerCell = 4.0;
// Runs planned per unit of the integral; above 1 it buys room for the short-run estimate.
constexpr double kRunsPerUnitIntegral = 1.012;
constexpr double kPeakOverMean = 6.0;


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
  // Then the roots and the division, into contiguous arrays so that they too compile to vector
  // code, and only then out to every `stride`-th slot.
  double densities[kMostCells + 1];
  double perDensities[kMostCells + 1];
  double slopes[kMostCells + 1];
  for (int i = 0; i < count; ++i) {
    const double turn = turns[i];
    // density = sqrt(|turn| / s) with s = |B'|, and
    // d/dt density = (sign(turn) turn' s^2 - |turn| (B' . B'')) / (2 density s^3),
    // and 1 / density = s^4 / (g s^3), all from g = sqrt(|turn| s) and one division.
    const double s2 = std::max(speedSqs[i], 0.0);
    const double speed = std::sqrt(s2);
    const double size = std::fabs(turn);
    const double g = std::sqrt(size * speed);
    // Where the density vanishes all three are 0: the division is kept off 0 there and its
    // results masked, rather than branched around, so that the loop has no branches.
    const bool turning = g > 0.0;
    const double inverse = 1.0 / (turning ? g * s2 * speed : 1.0);
    const double mask = turning ? 1.0 : 0.0;
    densities[i] = size * speed * s2 * inverse * mask;
    perDensities[i] = s2 * s2 * inverse * mask;
    const double slopeNumerator = std::copysign(turnSlopes[i], turn) * s2 - size * dots[i];
    slopes[i] = 0.5 * slopeNumerator * speed * inverse * mask;
  }
  for (int i = 0; i < count; ++i) {
    density[i * stride] = densities[i];
    perDensity[i * stride] = perDensities[i];
    slope[i * stride] = slopes[i];
  }
}

// Each cell's area first, with selections rather than branches so that the loop compiles to
// vector code, then their running sum.
void IntegrateDensity(DensityTable* table) {
  const int cells = table->cells;
  const double h = 1.0 / cells;
  table->width = h;
  const double correctionScale = h * h / 12.0;
  double areas[kMostCells];
  for (int cell = 0; cell < cells; ++cell) {
    const double start = table->density[cell];
    const double end = table->density[cell + 1];
    const double trapezoid = 0.5 * h * (start + end);
    // The correction is held within half the trapezoid's area: beyond it the density is no
    // cubic within the cell (a peak next to a cusp), and the correction only makes it worse.
    const double correction = correctionScale * (table->slope[cell] - table->slope[cell + 1]);
    const double corrected = trapezoid + std::min(0.5 * trapezoid, std::max(-0.5 * trapezoid, correction));
    // Where the density vanishes at an edge (an end whose handle lies on its anchor, an
    // inflection or a cusp), it grows as the square root of the distance from it: two thirds
    // of the cell's width times the other edge's, not the trapezoid's half.
    const double rootCell = (2.0 / 3.0) * h * (start + end);
    const double area = (start > 0.0) & (end > 0.0) ? corrected : rootCell;
    areas[cell] = std::max(area, 0.0);
  }
  table->integral[0] = 0.0;
  for (int cell = 0; cell < cells; ++cell) table->integral[cell + 1] = table->integral[cell] + areas[cell];
}

// Each cell's inverse, as RunPlanner describes it. Where the density vanishes, or the slope
// du/ds would pass 3, it is held at 3. The choices are selections, not branches, so that the loop
// compiles to vector code; a cell without rise gets scale 0 (0 / 1).
void InvertCells(DensityTable* table) {
  const double width = table->width;
  const int cells = table->cells;
  for (int cell = 0; cell < cells; ++cell) {
    const double low = table->integral[cell];
    const double rise = table->integral[cell + 1] - low;
    const double mean = rise * cells;
    const double startSlope = mean * table->perDensity[cell];
    const double endSlope = mean * table->perDensity[cell + 1];
    const double startBend = (3.0 * table->density[cell] > mean ? startSlope : 3.0) - 1.0;
    const double endBend = (3.0 * table->density[cell + 1] > mean ? endSlope : 3.0) - 1.0;
    const bool rises = rise > 0.0;
    const double scale = (rises ? 1.0 : 0.0) / (rises ? rise : 1.0);
    table->scale[cell] = scale;
    table->shift[cell] = -low * scale;
    table->s1[cell] = (1.0 + startBend) * width;
    table->s2[cell] = -(2.0 * startBend + endBend) * width;
    table->s3[cell] = (startBend + endBend) * width;
  }
}

}  // namespace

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

double FillDensityTable(const DensityPolynomials& polynomials, double tolerance, DensityTable* table) {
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
  InvertCells(table);
  const double wanted = std::ceil(runsPerIntegral * table->integral[table->cells]);
  return std::max(1.0, wanted);
}

double IntegralAt(RunPlanner* planner, double t) {
  const DensityTable& table = *planner->table;
  const int cell = std::min(table.cells - 1, std::max(0, static_cast<int>(t * table.cells)));
  if (cell != planner->cell) EnterCell(planner, cell);
  double s = std::min(1.0, std::max(0.0, (t - planner->base) / table.width));
  for (int step = 0; step < 2; ++step) {
    const double value = planner->base + s * (planner->s1 + s * (planner->s2 + s * planner->s3)) - t;
    const double slope = planner->s1 + s * (2.0 * planner->s2 + 3.0 * s * planner->s3);
    if (!(slope > 0.0)) break;
    s = std::min(1.0, std::max(0.0, s - value / slope));
  }
  return table.integral[cell] + s * (table.integral[cell + 1] - table.integral[cell]);
}

void PlanFrom(RunPlanner* planner, double t, double runsPerIntegral) {
  const double total = planner->table->integral[planner->table->cells];
  const double reached = IntegralAt(planner, t);
  const double left = std::max(0.0, total - reached);
  const double runs = std::max(1.0, std::ceil(runsPerIntegral * left));
  planner->perRun = left / runs;
  planner->nextGoal = reached + planner->perRun;
  planner->lastGoal = total - 0.5 * planner->perRun;
}

MeasuredSpans SpansToMeasure(const DensityTable& table) {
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
  return spans;
}

}  // namespace flattening
}  // namespace hostsim
