/*
 * Builds a repeatable chain of cubic curves by a seeded random walk. For each curve it draws a
 * shape, a chord length, a heading and two handles, in that order, all from one generator, so
 * adding, dropping or reordering a draw changes every later curve. Handles are drawn relative to a
 * unit chord, then scaled and turned onto the real one.
 */
#include "tests/flatten_reference/sample_curves.h"

#include <cmath>

#include "hostsim/system/random_engine.h"

namespace hostsim {
namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr double kShortestChord = 1.0;
constexpr double kLongestChord = 500.0;
constexpr double kAreaLow = 500.0;
constexpr double kAreaHigh = 1500.0;

// The host's random engine: the same curves from a seed on every platform.
using Random = RandomEngine;

double Uniform(Random* random, double low, double high) { return low + (high - low) * NextUnit(*random); }

double Degrees(double degrees) { return degrees * kPi / 180.0; }

// Handles of a curve whose chord runs from (0, 0) to (1, 0): angles from the chord at each
// end (positive to the left) and lengths in chord lengths.
struct HandleShape {
  double startAngle, startLength, endAngle, endLength;
};

// Braced initialisers are evaluated left to right, so the four draws keep a fixed order; as
// function arguments their order would be unspecified.
HandleShape DrawHandles(SampleShape shape, Random* random) {
  switch (shape) {
    case SampleShape::Gentle:
      return HandleShape{Degrees(Uniform(random, 3, 45)), Uniform(random, 0.2, 0.45),
                         Degrees(Uniform(random, 3, 45)), Uniform(random, 0.2, 0.45)};
    case SampleShape::Tight:
      return HandleShape{Degrees(Uniform(random, 50, 120)), Uniform(random, 0.4, 1.1),
                         Degrees(Uniform(random, 50, 120)), Uniform(random, 0.4, 1.1)};
    case SampleShape::SCurve:
      break;
  }
  // The negated end angle puts the two handles on opposite sides of the chord, which makes the
  // curve an S.
  return HandleShape{Degrees(Uniform(random, 10, 60)), Uniform(random, 0.25, 0.55),
                     -Degrees(Uniform(random, 10, 60)), Uniform(random, 0.25, 0.55)};
}

SampleShape ShapeFromDraw(double draw) {
  if (draw < 0.4) return SampleShape::Gentle;
  if (draw < 0.7) return SampleShape::Tight;
  return SampleShape::SCurve;
}

RealPoint At(double x, double y) { return RealPoint{static_cast<float>(x), static_cast<float>(y)}; }

}  // namespace

std::vector<SegmentRecord> SampleCurvePath(int curveCount, uint64_t seed,
                                           std::vector<SampleShape>* shapes) {
  Random random(seed);
  std::vector<SegmentRecord> segments;
  if (shapes != nullptr) shapes->clear();
  // A negative count gives an empty path, while zero still gives the single starting segment.
  if (curveCount < 0) return segments;
  segments.reserve(static_cast<std::size_t>(curveCount) + 1);
  double x = 1000.0;
  double y = 1000.0;
  segments.push_back(SegmentRecord{At(x, y), At(x, y), At(x, y), 0});
  for (int curve = 0; curve < curveCount; ++curve) {
    const SampleShape shape = ShapeFromDraw(Uniform(&random, 0, 1));
    if (shapes != nullptr) shapes->push_back(shape);
    // Uniform in the logarithm: a draw halfway gives the square root of 500, about 22.4 points.
    const double length = kShortestChord * std::exp(Uniform(&random, 0, std::log(kLongestChord / kShortestChord)));
    double heading = Uniform(&random, -kPi, kPi);
    // Outside the middle of the page, head back towards it.
    if (x < kAreaLow || x > kAreaHigh || y < kAreaLow || y > kAreaHigh) {
      // Within 60 degrees either side of the centre: from (1600, 1000) the heading falls between
      // 120 and 240 degrees.
      heading = std::atan2(1000.0 - y, 1000.0 - x) + Uniform(&random, -kPi / 3, kPi / 3);
    }
    const HandleShape handles = DrawHandles(shape, &random);
    const double endX = x + length * std::cos(heading);
    const double endY = y + length * std::sin(heading);
    const double outAngle = heading + handles.startAngle;
    // Measured back from the end point, so a positive end angle lies left of the chord, like a
    // positive start angle.
    const double inAngle = heading + kPi - handles.endAngle;
    // The previous segment's out point equalled its anchor until now; the last segment's stays so.
    segments.back().out = At(x + handles.startLength * length * std::cos(outAngle),
                             y + handles.startLength * length * std::sin(outAngle));
    const RealPoint end = At(endX, endY);
    const RealPoint in = At(endX + handles.endLength * length * std::cos(inAngle),
                            endY + handles.endLength * length * std::sin(inAngle));
    segments.push_back(SegmentRecord{end, in, end, 0});
    // Continue from the rounded float point, so the next curve is computed from the stored anchor.
    x = end.x;
    y = end.y;
  }
  return segments;
}

}  // namespace hostsim
