#include "tests/flatten_reference/reference_minimum.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace hostsim {
namespace {

// Enough to find every run's reach to well within a run's share of the curve, with each sampled
// distance searched for its peak on every hump: denser sampling and more halvings give the same
// counts on the benchmark's curve sets.
constexpr int kGreedySamples = 24;
constexpr int kGreedyHalvings = 28;
constexpr std::size_t kRefinedHumps = 3;
constexpr int kIntegralCells = 4096;
// Each step keeps about 0.618 of the interval, so 32 steps leave about two ten-millionths of it.
constexpr int kRefineSteps = 32;
// Ends the search when the tolerance cannot be met; the count returned is then this limit.
constexpr int kGreedyMostRuns = 1 << 20;

double DistanceToSegment(ReferencePoint p, ReferencePoint a, ReferencePoint b) {
  const double abX = b.x - a.x;
  const double abY = b.y - a.y;
  const double lengthSq = abX * abX + abY * abY;
  double along = 0.0;
  // Clamping makes this the distance to the segment and not to the endless line. From (13, 4) to
  // the segment (0, 0)-(10, 0) the projection is 1.3, clamped to 1, and the distance is 5. With
  // both ends equal, along stays 0 and the distance is to that point.
  if (lengthSq > 0.0) along = std::min(1.0, std::max(0.0, ((p.x - a.x) * abX + (p.y - a.y) * abY) / lengthSq));
  const double offX = p.x - (a.x + along * abX);
  const double offY = p.y - (a.y + along * abY);
  return std::sqrt(offX * offX + offY * offY);
}

// First and second derivatives from the Bernstein form.
void Derivatives(const ReferenceCubic& c, double t, ReferencePoint* first, ReferencePoint* second) {
  const double s = 1.0 - t;
  first->x = 3.0 * (s * s * (c.x[1] - c.x[0]) + 2.0 * s * t * (c.x[2] - c.x[1]) + t * t * (c.x[3] - c.x[2]));
  first->y = 3.0 * (s * s * (c.y[1] - c.y[0]) + 2.0 * s * t * (c.y[2] - c.y[1]) + t * t * (c.y[3] - c.y[2]));
  second->x = 6.0 * (s * (c.x[2] - 2.0 * c.x[1] + c.x[0]) + t * (c.x[3] - 2.0 * c.x[2] + c.x[1]));
  second->y = 6.0 * (s * (c.y[2] - 2.0 * c.y[1] + c.y[0]) + t * (c.y[3] - 2.0 * c.y[2] + c.y[1]));
}

// sqrt(curvature) times speed: sqrt(|B' x B''| / |B'|).
double RootCurvatureDensity(const ReferenceCubic& cubic, double t) {
  ReferencePoint first{};
  ReferencePoint second{};
  Derivatives(cubic, t, &first, &second);
  const double speed = std::sqrt(first.x * first.x + first.y * first.y);
  // The speed is zero at a cusp, or at an anchor whose handle lies on it. Dividing there would
  // give NaN and spoil the whole sum.
  if (speed == 0.0) return 0.0;
  return std::sqrt(std::fabs(first.x * second.y - first.y * second.x) / speed);
}

// Takes the ends from the curve in double, so rounding to floats plays no part in the greedy
// count.
double DeviationOfPiece(const ReferenceCubic& cubic, double t0, double t1) {
  return SampledRunDeviation(cubic, t0, t1, ReferenceCurvePoint(cubic, t0), ReferenceCurvePoint(cubic, t1),
                             kGreedySamples);
}

}  // namespace

ReferenceCubic ReferenceCubicOf(const RealPoint (&control)[4]) {
  ReferenceCubic cubic{};
  for (int i = 0; i < 4; ++i) {
    cubic.x[i] = control[i].x;
    cubic.y[i] = control[i].y;
  }
  return cubic;
}

ReferencePoint ReferenceCurvePoint(const ReferenceCubic& c, double t) {
  const double s = 1.0 - t;
  const double b0 = s * s * s;
  const double b1 = 3.0 * s * s * t;
  const double b2 = 3.0 * s * t * t;
  const double b3 = t * t * t;
  return ReferencePoint{b0 * c.x[0] + b1 * c.x[1] + b2 * c.x[2] + b3 * c.x[3],
                        b0 * c.y[0] + b1 * c.y[1] + b2 * c.y[2] + b3 * c.y[3]};
}

double SampledRunDeviation(const ReferenceCubic& cubic, double t0, double t1, ReferencePoint start,
                           ReferencePoint end, int samples) {
  samples = std::max(samples, 2);
  const double step = (t1 - t0) / samples;
  auto distanceAt = [&](double t) { return DistanceToSegment(ReferenceCurvePoint(cubic, t), start, end); };
  std::vector<double> distances(static_cast<std::size_t>(samples) + 1);
  for (int i = 0; i <= samples; ++i) distances[static_cast<std::size_t>(i)] = distanceAt(t0 + i * step);
  double worst = *std::max_element(distances.begin(), distances.end());
  // The distance from the chord has up to three humps (the piece's offset across it is a cubic,
  // and it may cross it), and the highest sample need not lie on the highest hump: the peak is
  // searched for around each of the highest samples of up to kRefinedHumps humps, by golden
  // sections, one new distance a step.
  std::vector<int> humps;
  for (int i = 0; i <= samples; ++i) {
    const double here = distances[static_cast<std::size_t>(i)];
    const bool left = i == 0 || here >= distances[static_cast<std::size_t>(i - 1)];
    const bool right = i == samples || here > distances[static_cast<std::size_t>(i + 1)];
    if (left && right) humps.push_back(i);
  }
  std::sort(humps.begin(), humps.end(), [&](int a, int b) {
    return distances[static_cast<std::size_t>(a)] > distances[static_cast<std::size_t>(b)];
  });
  if (humps.size() > kRefinedHumps) humps.resize(kRefinedHumps);
  const double ratio = 0.6180339887498949;
  for (const int at : humps) {
    double low = t0 + std::max(0, at - 1) * step;
    double high = t0 + std::min(samples, at + 1) * step;
    double a = high - ratio * (high - low);
    double b = low + ratio * (high - low);
    double distanceA = distanceAt(a);
    double distanceB = distanceAt(b);
    for (int i = 0; i < kRefineSteps; ++i) {
      worst = std::max(worst, std::max(distanceA, distanceB));
      if (distanceA > distanceB) {
        high = b;
        b = a;
        distanceB = distanceA;
        a = high - ratio * (high - low);
        distanceA = distanceAt(a);
      } else {
        low = a;
        a = b;
        distanceA = distanceB;
        b = low + ratio * (high - low);
        distanceB = distanceAt(b);
      }
    }
    worst = std::max(worst, std::max(distanceA, distanceB));
  }
  return worst;
}

double AsymptoticRunCount(const ReferenceCubic& cubic, double tolerance) {
  // Three-point Gauss rule on each cell; the density's square-root zeros at inflections cost
  // little accuracy with cells this fine.
  const double node = std::sqrt(0.6) / 2.0;
  const double width = 1.0 / kIntegralCells;
  double sum = 0.0;
  for (int cell = 0; cell < kIntegralCells; ++cell) {
    const double mid = (cell + 0.5) * width;
    // The weights 5, 8 and 5 over 18 add up to 1, so a constant density integrates to itself.
    sum += width * (5.0 * RootCurvatureDensity(cubic, mid - node * width) +
                    8.0 * RootCurvatureDensity(cubic, mid) +
                    5.0 * RootCurvatureDensity(cubic, mid + node * width)) / 18.0;
  }
  // A short run of length L on curvature k strays about k L² / 8, which allows L = sqrt(8
  // tolerance / k). With radius 100 and tolerance 0.01 that is about 2.83.
  return sum / std::sqrt(8.0 * tolerance);
}

int GreedyFewestRuns(const ReferenceCubic& cubic, double tolerance) {
  int runs = 0;
  double start = 0.0;
  // The first guess at a run's length in t; afterwards the previous run's length serves, as
  // neighbouring runs tend to be similar.
  double reach = 1.0 / 64;
  while (runs < kGreedyMostRuns) {
    ++runs;
    if (DeviationOfPiece(cubic, start, 1.0) <= tolerance) return runs;
    // Bracket the farthest end that still fits, then halve the bracket.
    double fits = start;
    double misses = std::min(1.0, start + reach);
    // Doubles the trial length until it misses: from 0 the ends are 1/64, 1/32, 1/16 and so on. An
    // end of 1 needs no test, since the check above has already found that it misses.
    while (misses < 1.0 && DeviationOfPiece(cubic, start, misses) <= tolerance) {
      fits = misses;
      misses = std::min(1.0, start + 2.0 * (misses - start));
    }
    for (int i = 0; i < kGreedyHalvings; ++i) {
      const double mid = 0.5 * (fits + misses);
      (DeviationOfPiece(cubic, start, mid) <= tolerance ? fits : misses) = mid;
    }
    // Moves on by a tiny step even if no tried end fitted; otherwise the next run would start at
    // the same place.
    fits = std::max(fits, start + 1e-12);
    reach = fits - start;
    start = fits;
  }
  return runs;
}

}  // namespace hostsim
