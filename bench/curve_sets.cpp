/*
 * Builds four sets of cubic curves and measures how closely the host's flattener approaches the
 * fewest possible runs on them. Each builder returns a CurveSet without yardsticks; FindYardsticks
 * then fills `fewest` and `inflected`, and MeasureQuality reads both at every curve index, so it
 * has to come after. Both spread the per-curve work over threads, with each index writing only its
 * own slots.
 */
#include "bench/curve_sets.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <thread>

#include "hostsim/flatten/cubic_runs.h"
#include "hostsim/flatten/flatten.h"
#include "tests/flatten_reference/reference_minimum.h"
#include "tests/flatten_reference/sample_curves.h"

namespace bench {
namespace {

constexpr int kSampleCurves = 1000;
constexpr uint64_t kSampleSeed = 20240611;

// Runs `work(i)` for every i below `count`, spread over the threads.
template <typename Work>
void ForEachIndex(std::size_t count, unsigned threads, Work work) {
  std::atomic<std::size_t> next{0};
  auto worker = [&] {
    // The atomic counter hands each index to exactly one thread, in no fixed order, so slow curves
    // don't hold up a fixed share. `work` runs concurrently and must not touch state shared
    // between indices.
    for (std::size_t i = next++; i < count; i = next++) work(i);
  };
  std::vector<std::thread> pool;
  // Starts at 1 because the calling thread is a worker too: 4 threads spawn 3, and 0 or 1 spawn
  // none.
  for (unsigned t = 1; t < std::max(1u, threads); ++t) pool.emplace_back(worker);
  worker();
  for (std::thread& thread : pool) thread.join();
}

// The curvature changes sign inside the curve: B' x B'' = turn0 + turn1 t + turn2 t^2 has a
// simple root strictly between 0 and 1. A root at an end (a handle on its anchor) or a double
// root (the curvature touches 0 and keeps its sign) is no inflection.
bool HasInflection(const CubicCurve& curve) {
  const RealPoint* p = curve.control;
  const double bx = 3.0 * (p[1].x - p[0].x), by = 3.0 * (p[1].y - p[0].y);
  const double cx = 3.0 * (p[2].x - 2.0 * p[1].x + p[0].x), cy = 3.0 * (p[2].y - 2.0 * p[1].y + p[0].y);
  const double dx = p[3].x - 3.0 * p[2].x + 3.0 * p[1].x - p[0].x;
  const double dy = p[3].y - 3.0 * p[2].y + 3.0 * p[1].y - p[0].y;
  const double turn0 = 2.0 * (bx * cy - by * cx), turn1 = 6.0 * (bx * dy - by * dx), turn2 = 6.0 * (cx * dy - cy * dx);
  auto inside = [](double t) { return t > 0.0 && t < 1.0; };
  // Without a square term the root is linear; if turn1 is zero as well, the sign never changes.
  if (turn2 == 0.0) return turn1 != 0.0 && inside(-turn0 / turn1);
  const double discriminant = turn1 * turn1 - 4.0 * turn2 * turn0;
  if (!(discriminant > 0.0)) return false;
  // Adding the root with turn1's sign avoids cancellation, and a positive discriminant keeps q
  // from being zero. For 0.125 - 0.75 t + t^2, q is 0.5, giving the roots 0.5 and 0.25.
  const double q = -0.5 * (turn1 + std::copysign(std::sqrt(discriminant), turn1));
  return inside(q / turn2) || inside(turn0 / q);
}

}  // namespace

CurveSet SampleSet() {
  CurveSet set;
  set.name = "sample";
  const std::vector<SegmentRecord> path = hostsim::SampleCurvePath(kSampleCurves, kSampleSeed);
  // Neighbouring records share a curve, so n records give n - 1 curves; writing i + 1 keeps an
  // empty path from wrapping around.
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    set.curves.push_back(CubicCurve{{path[i].anchor, path[i].out, path[i + 1].in, path[i + 1].anchor}});
  }
  return set;
}

CurveSet RandomSet(int count, uint64_t seed) {
  CurveSet set;
  set.name = "random";
  Random random{seed};
  for (int i = 0; i < count; ++i) {
    // A uniform exponent makes sides of 1 to 10, 10 to 100 and 100 to 1000 equally likely. The
    // order of the draws is part of the set: changing it gives other curves for the same seed.
    const double side = std::pow(10.0, random.Uniform(0.0, 3.0));
    const double left = random.Uniform(0.0, 4000.0 - side);
    const double bottom = random.Uniform(0.0, 4000.0 - side);
    CubicCurve curve{};
    for (RealPoint& point : curve.control) {
      point.x = static_cast<Real>(left + random.Uniform(0.0, side));
      point.y = static_cast<Real>(bottom + random.Uniform(0.0, side));
    }
    set.curves.push_back(curve);
  }
  return set;
}

CurveSet MixedDrawingSet(int paths, uint64_t seed) {
  CurveSet set;
  set.name = "drawings";
  set.curves = CurvesOfPaths(GeneratePaths(paths, seed));
  return set;
}

CurveSet DrawingPathsSet(int paths, uint64_t seed) {
  CurveSet set;
  set.name = "paths";
  set.paths = GeneratePaths(paths, seed);
  // Derived from the stored paths so the two stay in step: the cairo benchmark walks both with one
  // running index.
  set.curves = CurvesOfPaths(set.paths, true);
  return set;
}

void FindYardsticks(CurveSet* set, unsigned threads) {
  set->fewest.assign(set->curves.size(), 0);
  set->inflected.assign(set->curves.size(), false);
  // std::vector<bool> packs its elements into shared words, so threads writing neighbouring ones
  // would race. The chars are separate objects, copied over after the join.
  std::vector<char> inflected(set->curves.size(), 0);
  ForEachIndex(set->curves.size(), threads, [&](std::size_t i) {
    set->fewest[i] = hostsim::GreedyFewestRuns(hostsim::ReferenceCubicOf(set->curves[i].control), kModuleTolerance);
    inflected[i] = HasInflection(set->curves[i]) ? 1 : 0;
  });
  for (std::size_t i = 0; i < inflected.size(); ++i) set->inflected[i] = inflected[i] != 0;
}

SetQuality MeasureQuality(const CurveSet& set, unsigned threads) {
  const std::size_t count = set.curves.size();
  std::vector<int> runs(count, 0);
  std::vector<double> deviation(count, 0.0);
  ForEachIndex(count, threads, [&](std::size_t i) {
    const CubicCurve& curve = set.curves[i];
    // The start point is seeded by hand, so the runs number one less than the points.
    std::vector<RealPoint> points{curve.control[0]};
    std::vector<double> parameters{0.0};
    hostsim::AppendCubicRuns(curve.control, kModuleTolerance, kModuleMaxRun, hostsim::kMaxFlattenPoints, &points,
                             &parameters);
    runs[i] = static_cast<int>(points.size()) - 1;
    // Each run against its piece of curve, from the float points that came out.
    const hostsim::ReferenceCubic cubic = hostsim::ReferenceCubicOf(curve.control);
    // Deviations are divided by the limit LimitsForCurve gives for this curve, so 1.0 means a run
    // strays exactly that far.
    const double tolerance = hostsim::LimitsForCurve(curve.control, kModuleTolerance, kModuleMaxRun).tolerance;
    for (std::size_t k = 1; k < points.size(); ++k) {
      const hostsim::ReferencePoint start{points[k - 1].x, points[k - 1].y};
      const hostsim::ReferencePoint end{points[k].x, points[k].y};
      const double strays = hostsim::SampledRunDeviation(cubic, parameters[k - 1], parameters[k], start, end, 64);
      deviation[i] = std::max(deviation[i], strays / tolerance);
    }
  });
  SetQuality quality;
  double all[2] = {0, 0}, inflected[2] = {0, 0}, other[2] = {0, 0};
  // Summed on one thread after the join, so totals and ties don't depend on the thread count.
  for (std::size_t i = 0; i < count; ++i) {
    double* bucket = set.inflected[i] ? inflected : other;
    bucket[0] += runs[i];
    bucket[1] += set.fewest[i];
    all[0] += runs[i];
    all[1] += set.fewest[i];
    if (set.inflected[i]) ++quality.inflectedCount;
    // With 9 runs against a fewest of 4 this is 9 / 10 = 0.9. The strict comparison keeps the
    // first curve on a tie.
    const double share = runs[i] / (2.0 * set.fewest[i] + 2.0);
    if (share > quality.worstShare) {
      quality.worstShare = share;
      quality.worstIndex = i;
      quality.worstRuns = runs[i];
      quality.worstFewest = set.fewest[i];
    }
    if (runs[i] - set.fewest[i] > quality.mostRuns - quality.mostFewest) {
      quality.mostIndex = i;
      quality.mostRuns = runs[i];
      quality.mostFewest = set.fewest[i];
    }
    quality.worstDeviation = std::max(quality.worstDeviation, deviation[i]);
    quality.runsMeasured += static_cast<std::size_t>(runs[i]);
  }
  quality.runsPerCurve = all[0] / static_cast<double>(count);
  quality.runsToFewest = all[0] / all[1];
  // A set with no inflected curves reports 0 instead of dividing by zero.
  quality.inflectedRunsToFewest = inflected[1] > 0 ? inflected[0] / inflected[1] : 0.0;
  quality.otherRunsToFewest = other[1] > 0 ? other[0] / other[1] : 0.0;
  return quality;
}

std::string DescribeCurve(const CubicCurve& curve) {
  std::string text;
  for (const RealPoint& point : curve.control) {
    char part[64];
    std::snprintf(part, sizeof part, "%s(%.6f, %.6f)", text.empty() ? "" : " ", point.x, point.y);
    text += part;
  }
  return text;
}

}  // namespace bench
