// The plan of a cubic's runs: the integral of the density sqrt(curvature) ds along the curve,
// taken cell by cell over its parameter (DensityTable), the parameters where planned runs end
// (RunPlanner), and the span of the curve where the plan is no good and runs are measured
// instead (MeasuredSpans).
#ifndef HOSTSIM_FLATTEN_RUN_PLAN_H
#define HOSTSIM_FLATTEN_RUN_PLAN_H

#include <algorithm>

#include "hostsim/flatten/cubic_form.h"

namespace hostsim {
namespace flattening {

constexpr int kMostCells = 64;
constexpr int kMostSpans = 1;

// sqrt(curvature) ds = sqrt(|B' x B''| / |B'|) dt =: density dt, with its derivative, at the
// cell edges, and the integral of the density up to each edge. Within a cell the integral is
// that of the cubic through the density and its slope at both edges (the trapezoid rule plus
// h^2 (slope0 - slope1) / 12); where the density vanishes at an edge (a handle on its anchor,
// inflections, cusps), where its slope has no bound, it grows as the square root of the distance
// from that edge, and the cell's integral is two thirds of its width times the other edge's. A curve gets kFirstCells cells, twice as
// many while it would need more than kRunsPerCell runs per cell, up to kMostCells: the more
// runs share a cell, the finer the placement within it has to be.
struct DensityTable {
  int cells;
  double width;  // of a cell, in t
  double density[kMostCells + 1];
  double perDensity[kMostCells + 1];  // 1 / density, 0 where it vanishes
  double slope[kMostCells + 1];
  double integral[kMostCells + 1];
  // Each cell's inverse (RunPlanner): s = shift + scale goal, t = base + s1 s + s2 s^2 + s3 s^3,
  // worked out for all cells at once, in a loop that compiles to vector code, rather than
  // each time a planner enters a cell.
  double shift[kMostCells], scale[kMostCells];
  double s1[kMostCells], s2[kMostCells], s3[kMostCells];
};

// |B'|^2, B' . B'' (half its derivative), B' x B'' and its derivative, as polynomials in t.
struct DensityPolynomials {
  double speedSq0, speedSq1, speedSq2, speedSq3, speedSq4;
  double dot0, dot1, dot2, dot3;
  double turn0, turn1, turn2;
  double turnSlope0, turnSlope1;
};

DensityPolynomials DensityPolynomialsOf(const Cubic& k);

// Fills the density table of the curve with these polynomials and gives the number of runs it
// plans for the tolerance, at least 1.
double FillDensityTable(const DensityPolynomials& polynomials, double tolerance, DensityTable* table);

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

inline void EnterCell(RunPlanner* planner, int cell) {
  const DensityTable& table = *planner->table;
  planner->cell = cell;
  planner->cellEnd = table.integral[cell + 1];
  planner->scale = table.scale[cell];
  planner->shift = table.shift[cell];
  planner->base = cell * table.width;
  planner->s1 = table.s1[cell];
  planner->s2 = table.s2[cell];
  planner->s3 = table.s3[cell];
}

inline bool HasMoreRuns(const RunPlanner& planner) { return planner.nextGoal < planner.lastGoal; }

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
double IntegralAt(RunPlanner* planner, double t);

// Plans the rest of the curve from parameter t on: as many even shares of the integral left as
// it needs.
void PlanFrom(RunPlanner* planner, double t, double runsPerIntegral);

// Spans of the curve's parameter where every run is measured exactly and reaches as far as it
// can, because the density's plan is no good there: over the cells whose integral passes
// kPeakOverMean times the mean cell's, a cell to each side. That is a peak of the density
// narrower than the cells (near a cusp), which their integral cannot follow, and around which
// the plan would pile runs up. (Inflections need no such span: the run across one, longer than
// the density says, is planned too short and fits; the runs beside it that miss are measured
// as any planned run that misses.)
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

// The spans of the curve whose table is given.
MeasuredSpans SpansToMeasure(const DensityTable& table);

}  // namespace flattening
}  // namespace hostsim

#endif
