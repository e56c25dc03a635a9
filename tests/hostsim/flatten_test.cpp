// The substitute host's curve flattener: exact runs, exact anchors, few points, and sane
// answers to absurd input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "hostsim/flatten/chord_deviation.h"
#include "hostsim/flatten/cubic_runs.h"
#include "hostsim/flatten/flatten.h"
#include "tests/flatten_reference/reference_minimum.h"
#include "tests/flatten_reference/sample_curves.h"

namespace hostsim {
namespace {

// As a run limit this means no limit; as a flatness it accepts any deviation.
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
// The usual run limit in these tests. Most drawing-sized shapes below are far shorter, so for them
// the flatness decides where runs end.
constexpr double kModuleMaxRun = 10000.0;
constexpr double kModuleFlatness = 0.01;
constexpr double kPi = 3.14159265358979323846;

// The points are in Bezier order: start anchor, start handle, end handle, end anchor.
struct Curve {
  RealPoint control[4];
};

// Coordinates are narrowed to float here, so 1055.23 becomes the nearest float. The checks then
// work from these stored values, not from the decimals written in the tables.
Curve MakeCurve(double x0, double y0, double x1, double y1, double x2, double y2, double x3, double y3) {
  auto at = [](double x, double y) { return RealPoint{static_cast<float>(x), static_cast<float>(y)}; };
  return Curve{{at(x0, y0), at(x1, y1), at(x2, y2), at(x3, y3)}};
}

// The arguments follow the direction of travel (in, anchor, out), while the record itself is
// initialised with its anchor first.
SegmentRecord Segment(RealPoint in, RealPoint anchor, RealPoint out) { return SegmentRecord{anchor, in, out, 0}; }

// The path whose only curve is `curve`.
std::vector<SegmentRecord> PathOf(const Curve& curve) {
  // The curve uses the out handle of the first segment and the in handle of the second. The two
  // outer handles belong to no curve and are placed on their anchors.
  return {Segment(curve.control[0], curve.control[0], curve.control[1]),
          Segment(curve.control[2], curve.control[3], curve.control[3])};
}

// Comparing bytes is stricter than comparing values: 0.0 and -0.0 differ here. Anchors must be
// copied through, not recomputed to something equal or close.
bool SameBits(RealPoint a, RealPoint b) { return std::memcmp(&a, &b, sizeof a) == 0; }

std::string Describe(RealPoint p) { return "(" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")"; }

// Projects p onto the line through a and b, then clamps the position to 0..1 so that points beyond
// an end are measured to that end. For a segment of no length the position is 0, which gives the
// distance to a without dividing by zero.
double DistanceToSegment(ReferencePoint p, ReferencePoint a, ReferencePoint b) {
  const double abX = b.x - a.x;
  const double abY = b.y - a.y;
  const double lengthSq = abX * abX + abY * abY;
  const double projected = lengthSq > 0 ? ((p.x - a.x) * abX + (p.y - a.y) * abY) / lengthSq : 0.0;
  const double along = std::fmin(1.0, std::fmax(0.0, projected));
  return std::hypot(p.x - a.x - along * abX, p.y - a.y - along * abY);
}

// The spacing between floats grows with the size of the number, so the allowances for rounding are
// scaled by this value.
double LargestCoordinate(const Curve& curve) {
  double largest = 0.0;
  for (const RealPoint& p : curve.control) largest = std::fmax(largest, std::fmax(std::fabs(p.x), std::fabs(p.y)));
  return largest;
}

// Flattens one curve and checks every run against the curve by dense sampling: each point lies on
// the curve at its parameter (up to rounding to floats), parameters go forward, the last point is
// the end anchor bit for bit, and every run is within the tolerance of the piece it replaces and
// no longer than maxRun (both as raised for the curve's coordinates).
testing::AssertionResult FlattensExactly(const Curve& curve, double flatness, double maxRun,
                                         std::size_t* runCount = nullptr) {
  // AppendCubicRuns adds the points after the start and not the start itself. The start anchor and
  // parameter 0 are therefore put in first, which lets point i and parameter i describe the same
  // place.
  std::vector<RealPoint> points{curve.control[0]};
  std::vector<double> parameters{0.0};
  const FlattenStatus status =
      AppendCubicRuns(curve.control, flatness, maxRun, kMaxFlattenPoints, &points, &parameters);
  if (status != FlattenStatus::Ok) return testing::AssertionFailure() << "status " << static_cast<int>(status);
  if (points.size() != parameters.size()) return testing::AssertionFailure() << "parameters do not match points";
  if (!SameBits(points.back(), curve.control[3])) {
    return testing::AssertionFailure() << "ends at " << Describe(points.back()) << ", not the anchor";
  }
  if (parameters.back() != 1.0) return testing::AssertionFailure() << "last parameter " << parameters.back();
  // The settings are checked as the flattener applies them to this curve. With a flatness of 0 or
  // NaN the raw setting would be no usable bound.
  const CurveLimits limits = LimitsForCurve(curve.control, flatness, maxRun);
  const ReferenceCubic cubic = ReferenceCubicOf(curve.control);
  // A float holds a coordinate to within half a step of the largest coordinate's binade.
  const double rounding = 1.5 * LargestCoordinate(curve) * std::ldexp(1.0, -24) + 1e-30;
  // Leaves room for rounding in the double arithmetic of the measurement itself. With a tolerance
  // of 0.01 and coordinates up to 1950 it is about 2e-9, far too little to hide a run that really
  // strays.
  const double slack = 1e-9 * limits.tolerance + 1e-12 * LargestCoordinate(curve);
  for (std::size_t i = 1; i < points.size(); ++i) {
    // Written as a negated comparison so that a NaN parameter fails as well. Equal parameters also
    // fail, since they would mean a run that covers no part of the curve.
    if (!(parameters[i] > parameters[i - 1])) {
      return testing::AssertionFailure() << "parameter " << i << " does not go forward";
    }
    const ReferencePoint onCurve = ReferenceCurvePoint(cubic, parameters[i]);
    // Each coordinate rounds on its own, so a point may be off by the square root of 2 times half
    // a step. The factor 1.5 covers that. For coordinates up to 1950 the allowance is about
    // 0.00017, and two half steps combined make about 0.00009.
    if (std::hypot(points[i].x - onCurve.x, points[i].y - onCurve.y) > rounding) {
      return testing::AssertionFailure() << "point " << i << " " << Describe(points[i]) << " is off the curve";
    }
    // A run is measured between the float points actually returned, not between the ideal points
    // on the curve, so the effect of rounding its ends counts towards its deviation.
    const ReferencePoint start{points[i - 1].x, points[i - 1].y};
    const ReferencePoint end{points[i].x, points[i].y};
    const double deviation = SampledRunDeviation(cubic, parameters[i - 1], parameters[i], start, end, 256);
    if (deviation > limits.tolerance + slack) {
      return testing::AssertionFailure() << "run " << i << " strays " << deviation << " from the curve; tolerance "
                                         << limits.tolerance;
    }
    const double length = std::hypot(end.x - start.x, end.y - start.y);
    // No slack is given here: the length between the returned float points must itself respect the
    // limit.
    if (length > limits.maxRun) {
      return testing::AssertionFailure() << "run " << i << " is " << length << " long; maxRun " << limits.maxRun;
    }
  }
  // There is one run fewer than there are points. The count is written only on success, so callers
  // must check the result before they rely on it.
  if (runCount != nullptr) *runCount = points.size() - 1;
  return testing::AssertionSuccess();
}

struct CurveCase {
  const char* name;
  Curve curve;
};

// Curve shapes a drawing holds, and the awkward ones, at drawing coordinates.
const CurveCase kCurveCases[] = {
    {"GentleArc", MakeCurve(100, 100, 155, 100, 200, 145, 200, 200)},
    {"QuarterCircle", MakeCurve(1000, 900, 1055.23, 900, 1100, 944.77, 1100, 1000)},
    {"LongSweep", MakeCurve(50, 1800, 600, 1950, 1400, 50, 1950, 300)},
    {"SCurve", MakeCurve(300, 300, 500, 100, 500, 700, 700, 500)},
    {"Inflection", MakeCurve(0, 0, 100, 100, 100, -100, 200, 0)},
    {"Cusp", MakeCurve(400, 400, 500, 500, 400, 500, 500, 400)},
    {"Loop", MakeCurve(800, 800, 1000, 900, 700, 900, 900, 800)},
    {"TightLoop", MakeCurve(10, 10, 30, 12, 8, 12, 28, 10)},
    {"HairpinBend", MakeCurve(1500, 1500, 1500, 1600, 1501, 1600, 1501, 1500)},
    {"TinyArc", MakeCurve(1234.5, 987.25, 1234.52, 987.25, 1234.54, 987.27, 1234.54, 987.29)},
    {"SubTolerance", MakeCurve(600, 600, 600.001, 600.002, 600.003, 600.001, 600.004, 600)},
    {"OneHandleOnAnchor", MakeCurve(200, 1200, 200, 1200, 400, 1400, 500, 1200)},
    {"HandlesOnEachOther", MakeCurve(200, 200, 300, 400, 300, 400, 400, 200)},
    {"NearlyStraight", MakeCurve(0, 1000, 600, 1000.05, 1200, 999.97, 1800, 1000)},
    {"UnevenHandlesOnChord", MakeCurve(100, 500, 110, 510, 390, 790, 400, 800)},
    {"OvershootingHandles", MakeCurve(100, 100, 250, 100, -50, 100, 200, 100)},
    {"ClosedLoop", MakeCurve(700, 300, 900, 500, 500, 500, 700, 300)},
    {"HandlesPastEnds", MakeCurve(0, 0, 300, 200, -100, 200, 200, 0)},
    {"LargeCoordinates", MakeCurve(1.0e6, 1.0e6, 1.0e6 + 5e4, 1.0e6, 1.0e6 + 1e5, 1.05e6, 1.0e6 + 1e5, 1.1e6)},
    {"HugeCoordinates", MakeCurve(-1e30, 1e30, 2e30, 3e30, -3e30, 2e30, 1e30, -1e30)},
    {"NearFloatLimit", MakeCurve(-3e38, -3e38, 3e38, -3e38, 3e38, 3e38, -3e38, 3e38)},
};

// Pairs one shape with one flatness. The shape is copied in, so a case stands on its own.
struct ExactnessCase {
  CurveCase shape;
  double flatness;
};

// GoogleTest finds this overload by argument type and uses it in failure messages, where it would
// otherwise print the raw bytes of the struct.
void PrintTo(const ExactnessCase& c, std::ostream* out) { *out << c.shape.name << " at flatness " << c.flatness; }

class FlattenExactness : public testing::TestWithParam<ExactnessCase> {};

TEST_P(FlattenExactness, EveryRunStaysWithinTheTolerance) {
  const ExactnessCase& c = GetParam();
  // Without a run limit the flatness alone places the points, so this tests the deviation rule by
  // itself, even on the shapes with enormous coordinates.
  EXPECT_TRUE(FlattensExactly(c.shape.curve, c.flatness, kInf));
  // Beyond drawing sizes, maxRun would ask for more points than any path may have.
  if (LargestCoordinate(c.shape.curve) < 1e7) {
    EXPECT_TRUE(FlattensExactly(c.shape.curve, c.flatness, kModuleMaxRun));
  }
}

// Crosses the 21 shapes with three tolerances, giving 63 cases.
std::vector<ExactnessCase> ExactnessCases() {
  std::vector<ExactnessCase> cases;
  for (const CurveCase& shape : kCurveCases) {
    for (double flatness : {kModuleFlatness, 0.5, 0.0003}) cases.push_back(ExactnessCase{shape, flatness});
  }
  return cases;
}

// GoogleTest needs names that are unique and made of letters, digits or underscores, so the
// tolerance appears as a word and not as a number. GentleArc at 0.5 becomes GentleArcCoarse, and
// at 0.0003 GentleArcFine.
std::string ExactnessCaseName(const testing::TestParamInfo<ExactnessCase>& info) {
  const double flatness = info.param.flatness;
  const char* tolerance = flatness == kModuleFlatness ? "Module" : flatness > kModuleFlatness ? "Coarse" : "Fine";
  return std::string(info.param.shape.name) + tolerance;
}

INSTANTIATE_TEST_SUITE_P(Shapes, FlattenExactness, testing::ValuesIn(ExactnessCases()), ExactnessCaseName);

// The parameterised suite runs under the name Shapes/FlattenExactness, so this plain test can use
// the same suite name without sharing its fixture.
TEST(FlattenExactness, HoldsOverTheSampleMix) {
  const std::vector<SegmentRecord> path = SampleCurvePath(200, 99);
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    // Each pair of neighbouring segments makes one curve, from the out handle of the first to the
    // in handle of the second. A path of n segments therefore has n - 1 curves.
    const Curve curve{{path[i].anchor, path[i].out, path[i + 1].in, path[i + 1].anchor}};
    ASSERT_TRUE(FlattensExactly(curve, kModuleFlatness, kModuleMaxRun)) << "curve " << i;
  }
}

TEST(FlattenStraight, LinesGiveOnlyTheirEnds) {
  // All four are shorter than the run limit, the longest being about 1998.5, so nothing but the
  // ends is needed. The second has its handles at 0.2 and 0.7 of the chord, which still leaves the
  // curve straight.
  const Curve lines[] = {
      MakeCurve(10, 20, 10, 20, 300, 400, 300, 400),      // handles on their anchors
      MakeCurve(10, 20, 68, 96, 213, 286, 300, 400),      // handles on the chord, inside it
      MakeCurve(0, 500, 0, 500, 0, 500, 0, 1500),         // vertical
      MakeCurve(1999, 3, 1500, 3, 20, 3, 0.5, 3),         // leftwards, handles inside
  };
  for (const Curve& line : lines) {
    std::vector<RealPoint> points;
    ASSERT_EQ(FlattenSegments(PathOf(line).data(), 2, kModuleMaxRun, kModuleFlatness, &points), FlattenStatus::Ok);
    ASSERT_EQ(points.size(), 2u) << Describe(line.control[0]);
    EXPECT_TRUE(SameBits(points[0], line.control[0]));
    EXPECT_TRUE(SameBits(points[1], line.control[3]));
  }
}

TEST(FlattenStraight, LongLinesAreCutIntoEvenRunsNoLongerThanMaxRun) {
  struct LineCase {
    Curve line;
    double maxRun;
    std::size_t runs;
  };
  // The expected count is the length divided by maxRun, rounded up: 25 / 10 gives 3 runs of 8.33,
  // and 424.26 / 100 gives 5 of 84.85. The third case guards the boundary, where 1200 / 400 must
  // stay 3 and not become 4.
  const LineCase cases[] = {
      {MakeCurve(0, 0, 0, 0, 25, 0, 25, 0), 10.0, 3},
      {MakeCurve(100, 100, 150, 150, 250, 250, 400, 400), 100.0, 5},  // 424.26 long
      {MakeCurve(5, 7, 5, 7, 5, 7, 5, 1207), 400.0, 3},               // exactly three maxRuns
      {MakeCurve(0, 0, 0, 0, 30000, 0, 30000, 0), kModuleMaxRun, 3},
  };
  for (const LineCase& c : cases) {
    std::vector<RealPoint> points;
    ASSERT_EQ(FlattenSegments(PathOf(c.line).data(), 2, c.maxRun, kModuleFlatness, &points), FlattenStatus::Ok);
    ASSERT_EQ(points.size(), c.runs + 1) << Describe(c.line.control[3]);
    EXPECT_TRUE(SameBits(points.front(), c.line.control[0]));
    EXPECT_TRUE(SameBits(points.back(), c.line.control[3]));
    const double length = std::hypot(c.line.control[3].x - c.line.control[0].x,
                                      c.line.control[3].y - c.line.control[0].y);
    for (std::size_t i = 1; i < points.size(); ++i) {
      const double run = std::hypot(points[i].x - points[i - 1].x, points[i].y - points[i - 1].y);
      EXPECT_LE(run, c.maxRun);
      // Even runs do not come from even parameter steps. In the first case the handles lie on the
      // anchors, so t = 1/3 is at 25 * 7/27 = 6.48, while the cut belongs at 8.33. The margin of
      // 0.001 is for rounding to floats.
      EXPECT_NEAR(run, length / static_cast<double>(c.runs), 1e-3);
      // On the line itself.
      const double cross = (points[i].x - c.line.control[0].x) * (c.line.control[3].y - c.line.control[0].y) -
                           (points[i].y - c.line.control[0].y) * (c.line.control[3].x - c.line.control[0].x);
      // The cross product divided by the line's length is the signed distance of the point from
      // the line.
      EXPECT_NEAR(cross / length, 0.0, 1e-3);
    }
  }
}

TEST(FlattenMaxRun, CurvesAreCutShortWhereMaxRunAsks) {
  for (const char* name : {"GentleArc", "LongSweep", "SCurve", "Loop"}) {
    for (const CurveCase& c : kCurveCases) {
      // Picks the shape by its name in the table. A name that matches nothing would be skipped
      // without a failure, so renaming a shape there means renaming it here too.
      if (std::string(c.name) != name) continue;
      std::size_t limited = 0;
      std::size_t free = 0;
      // The limit of 7.5 is checked inside the helper for each run. The comparison with the
      // unlimited count then shows that adding a limit does not lower the number of runs.
      EXPECT_TRUE(FlattensExactly(c.curve, kModuleFlatness, 7.5, &limited)) << name;
      EXPECT_TRUE(FlattensExactly(c.curve, kModuleFlatness, kInf, &free)) << name;
      EXPECT_GE(limited, free) << name;
    }
  }
}

TEST(FlattenSegments, NoSegmentGivesNoPointAndOneGivesItsAnchor) {
  // The vector starts with an old point, so finding it empty proves that the call clears its
  // output even when there is nothing to flatten.
  std::vector<RealPoint> points{RealPoint{1, 2}};
  EXPECT_EQ(FlattenSegments(nullptr, 0, kModuleMaxRun, kModuleFlatness, &points), FlattenStatus::Ok);
  EXPECT_TRUE(points.empty());

  // The handles differ from the anchor, which shows that the single point returned is the anchor
  // and not one of them.
  const SegmentRecord lone = Segment(RealPoint{5, 6}, RealPoint{7.25f, 8.5f}, RealPoint{9, 10});
  EXPECT_EQ(FlattenSegments(&lone, 1, kModuleMaxRun, kModuleFlatness, &points), FlattenStatus::Ok);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(SameBits(points[0], lone.anchor));
}

TEST(FlattenSegments, ChainsTheCurvesAndKeepsEachAnchorOnce) {
  const std::vector<SegmentRecord> path = SampleCurvePath(40, 5);
  std::vector<RealPoint> points{RealPoint{-1, -1}, RealPoint{-2, -2}};  // cleared first
  ASSERT_EQ(FlattenSegments(path.data(), static_cast<int32_t>(path.size()), kModuleMaxRun, kModuleFlatness, &points),
            FlattenStatus::Ok);
  // Builds the same path by hand. Each call adds its runs after the anchor that ended the previous
  // curve, so a shared anchor is stored once. The result must match FlattenSegments bit for bit.
  std::vector<RealPoint> expected{path[0].anchor};
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const RealPoint control[4] = {path[i].anchor, path[i].out, path[i + 1].in, path[i + 1].anchor};
    // Remembers where this curve's start anchor sits before more points are added, so the check
    // after the call can show that it was left unchanged.
    const std::size_t anchorAt = expected.size() - 1;
    ASSERT_EQ(AppendCubicRuns(control, kModuleFlatness, kModuleMaxRun, kMaxFlattenPoints, &expected, nullptr),
              FlattenStatus::Ok);
    EXPECT_TRUE(SameBits(expected[anchorAt], path[i].anchor));
  }
  ASSERT_EQ(points.size(), expected.size());
  for (std::size_t i = 0; i < points.size(); ++i) ASSERT_TRUE(SameBits(points[i], expected[i])) << i;
  EXPECT_TRUE(SameBits(points.back(), path.back().anchor));
}

TEST(FlattenSegments, ClosingRunGoesFromTheLastAnchorBackToTheFirst) {
  // What the export asks for a closed path: the last segment, then the first.
  const std::vector<SegmentRecord> path = {
      Segment(RealPoint{90, 40}, RealPoint{100, 100}, RealPoint{140, 60}),
      Segment(RealPoint{180, 60}, RealPoint{220, 100}, RealPoint{240, 150}),
      Segment(RealPoint{210, 230}, RealPoint{160, 240}, RealPoint{110, 250}),
  };
  // The order matters: the closing curve leaves through the out handle of the last segment and
  // arrives through the in handle of the first. Swapping the two would flatten a different curve.
  const SegmentRecord closing[2] = {path[2], path[0]};
  std::vector<RealPoint> points;
  ASSERT_EQ(FlattenSegments(closing, 2, kModuleMaxRun, kModuleFlatness, &points), FlattenStatus::Ok);
  ASSERT_GE(points.size(), 3u);
  EXPECT_TRUE(SameBits(points.front(), path[2].anchor));
  EXPECT_TRUE(SameBits(points.back(), path[0].anchor));
  EXPECT_TRUE(FlattensExactly(Curve{{path[2].anchor, path[2].out, path[0].in, path[0].anchor}}, kModuleFlatness,
                              kModuleMaxRun));

  // A closed path of one segment closes on itself: a loop out of the anchor and back.
  const SegmentRecord lone[2] = {path[1], path[1]};
  // Start and end are the same point, so the chord has no length and says nothing about the size
  // of the loop. At least three points are required, so that the loop does not collapse onto its
  // anchor.
  ASSERT_EQ(FlattenSegments(lone, 2, kModuleMaxRun, kModuleFlatness, &points), FlattenStatus::Ok);
  ASSERT_GE(points.size(), 3u);
  EXPECT_TRUE(SameBits(points.front(), path[1].anchor));
  EXPECT_TRUE(SameBits(points.back(), path[1].anchor));
  EXPECT_TRUE(FlattensExactly(Curve{{path[1].anchor, path[1].out, path[1].in, path[1].anchor}}, kModuleFlatness,
                              kModuleMaxRun));
}

TEST(FlattenRunCount, StaysNearTheFewestRunsOnTheSampleMix) {
  // A seed the flattener was not tuned on.
  std::vector<SampleShape> shapes;
  // The path and the shapes come from the same call, and shapes[i] describes the curve between
  // segments i and i + 1. Its value is used as an index into the totals below.
  const std::vector<SegmentRecord> path = SampleCurvePath(300, 31337, &shapes);
  double ours[3] = {0, 0, 0};
  double fewest[3] = {0, 0, 0};
  double integral = 0.0;
  for (std::size_t i = 0; i + 1 < path.size(); ++i) {
    const RealPoint control[4] = {path[i].anchor, path[i].out, path[i + 1].in, path[i + 1].anchor};
    std::vector<RealPoint> points;
    ASSERT_EQ(AppendCubicRuns(control, kModuleFlatness, kModuleMaxRun, kMaxFlattenPoints, &points, nullptr),
              FlattenStatus::Ok);
    const ReferenceCubic cubic = ReferenceCubicOf(control);
    const int shape = static_cast<int>(shapes[i]);
    // The vector was empty before the call and the start anchor is not added by it, so here the
    // number of points equals the number of runs.
    ours[shape] += static_cast<double>(points.size());
    fewest[shape] += GreedyFewestRuns(cubic, kModuleFlatness);
    integral += AsymptoticRunCount(cubic, kModuleFlatness);
  }
  const char* names[3] = {"gentle", "tight", "S-curves"};
  for (int shape = 0; shape < 3; ++shape) {
    // The totals are compared for each kind of shape as well as overall, so a poor result on one
    // kind cannot be hidden by good results on the others.
    EXPECT_LE(ours[shape], 1.05 * fewest[shape]) << names[shape];
  }
  const double allOurs = ours[0] + ours[1] + ours[2];
  const double allFewest = fewest[0] + fewest[1] + fewest[2];
  EXPECT_LE(allOurs, 1.05 * allFewest);
  // The fewest runs a search finds cannot be much below the integral that bounds them as runs get
  // short; were they, the yardstick itself would be off.
  EXPECT_GE(allFewest, 0.97 * integral);
}

// Curves whose density misleads a plan made from it: a near-cusp, where the density has a peak
// far narrower than any cell, and inflections, where runs may straddle the turn far longer than
// the curvature beside it says. Each gets within two runs of the fewest (a plan that piles runs
// up at the cusp makes twenty times as many), every run within the tolerance.
TEST(FlattenRunCount, CuspsAndInflectionsGetNearTheFewestRuns) {
  // The near-cusp must stay first, because the last check of this test picks it by index.
  const CurveCase cases[] = {
      // Out along a line and back, folded at t = 0.6875: one run each way.
      {"NearCusp", MakeCurve(6571.960262, 3958.582315, 6576.830953, 3957.552956, 6578.453881, 3957.209721,
                             6576.829045, 3957.552612)},
      {"Cusp", MakeCurve(400, 400, 500, 500, 400, 500, 500, 400)},
      {"Inflection", MakeCurve(0, 0, 100, 100, 100, -100, 200, 0)},
      {"SCurve", MakeCurve(300, 300, 500, 100, 500, 700, 700, 500)},
      {"GentleS", MakeCurve(100, 100, 140, 110, 160, 90, 200, 100)},
      {"ShortS", MakeCurve(525.804443, 1958.542725, 505.583130, 1958.542725, 524.104858, 1953.324097, 511.213593,
                           1945.881348)},
      {"TwoInflections", MakeCurve(0, 0, 300, 150, -100, 150, 200, 0)},
  };
  for (const CurveCase& c : cases) {
    std::size_t runs = 0;
    ASSERT_TRUE(FlattensExactly(c.curve, kModuleFlatness, kModuleMaxRun, &runs)) << c.name;
    const int fewest = GreedyFewestRuns(ReferenceCubicOf(c.curve.control), kModuleFlatness);
    // The allowance is a fixed two runs and not a percentage, since some of these curves need very
    // few runs, where 5 % would allow no extra run at all.
    EXPECT_LE(static_cast<int>(runs), fewest + 2) << c.name << ": " << runs << " runs, fewest " << fewest;
  }
  std::size_t nearCusp = 0;
  ASSERT_TRUE(FlattensExactly(cases[0].curve, kModuleFlatness, kModuleMaxRun, &nearCusp));
  // The general allowance would let this curve have more runs than one each way, so its count is
  // also checked exactly.
  EXPECT_EQ(nearCusp, 2u);
}

// Random cubics of every size from 1 to 1000 points, with loops, cusps and inflections among
// them: runs within 5 % of the fewest in all, and no curve past twice its fewest plus two.
TEST(FlattenRunCount, StaysNearTheFewestRunsOnRandomCubics) {
  // The fixed start value makes every test run use the same 200 cubics, so a failure can be
  // repeated from the curve number in its message.
  uint64_t state = 20261218;
  // A SplitMix64 generator written out here, because the standard library's distributions may give
  // different numbers on different platforms. The shift by 11 keeps 53 bits, and dividing by 2 to
  // the power 53 turns them into a double from 0 up to but not including 1.
  auto uniform = [&state](double low, double high) {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return low + (high - low) * static_cast<double>(z >> 11) / 9007199254740992.0;
  };
  double ours = 0.0;
  double fewest = 0.0;
  for (int i = 0; i < 200; ++i) {
    // The exponent is uniform, not the size, so small curves are as common as large ones: a third
    // of the draws fall in each of 1 to 10, 10 to 100 and 100 to 1000.
    const double side = std::pow(10.0, uniform(0.0, 3.0));
    const double left = uniform(0.0, 3000.0);
    const double bottom = uniform(0.0, 3000.0);
    Curve curve{};
    for (RealPoint& point : curve.control) {
      // Braces fix the order of evaluation from left to right, so x is drawn before y with every
      // compiler. Parentheses would leave that order open and could change the curves.
      point = RealPoint{static_cast<float>(left + uniform(0.0, side)), static_cast<float>(bottom + uniform(0.0, side))};
    }
    std::size_t runs = 0;
    ASSERT_TRUE(FlattensExactly(curve, kModuleFlatness, kModuleMaxRun, &runs)) << "curve " << i;
    const int least = GreedyFewestRuns(ReferenceCubicOf(curve.control), kModuleFlatness);
    // The loose bound for a single curve leaves room where the fewest is small: a curve that needs
    // 1 run may use 4. The tight 5 % bound applies to the sum.
    EXPECT_LE(static_cast<int>(runs), 2 * least + 2) << "curve " << i;
    ours += static_cast<double>(runs);
    fewest += least;
  }
  EXPECT_LE(ours, 1.05 * fewest);
}

TEST(FlattenRunCount, TheYardsticksAgreeWithACircle) {
  // Runs on a circle of radius r stray tol from it when each spans 2 acos(1 - tol / r) radians:
  // a quarter needs (pi / 2) over that. The cubic below follows the circle to 0.03 %.
  const Curve quarter = MakeCurve(1000, 900, 1055.23, 900, 1100, 944.77, 1100, 1000);
  const ReferenceCubic cubic = ReferenceCubicOf(quarter.control);
  // For the radius of 100 and a tolerance of 0.01, a run spans 2 * acos(0.9999), about 0.02828
  // radians, so the quarter needs about 55.5 runs.
  const double needed = (kPi / 2) / (2.0 * std::acos(1.0 - kModuleFlatness / 100.0));
  EXPECT_NEAR(GreedyFewestRuns(cubic, kModuleFlatness), needed, 1.0);
  EXPECT_NEAR(AsymptoticRunCount(cubic, kModuleFlatness), needed, 0.01 * needed);
  std::size_t ours = 0;
  EXPECT_TRUE(FlattensExactly(quarter, kModuleFlatness, kModuleMaxRun, &ours));
  // Runs are whole, so 55.5 becomes 56, and one more is allowed: at most 57.
  EXPECT_LE(static_cast<double>(ours), std::ceil(needed) + 1.0);
}

TEST(FlattenRunCount, TheYardsticksFindTheHigherOfTwoHumps) {
  // A handle on its anchor: the curve's distance from its chord has a low hump where the sparse
  // samples peak and a higher one, 0.010195 pt, near t = 0.104; one run is not enough.
  const Curve curve = MakeCurve(1397.944092, 170.158249, 1397.944092, 170.158249, 1397.377563, 169.412018,
                                1406.840576, 182.436768);
  const ReferenceCubic cubic = ReferenceCubicOf(curve.control);
  const ReferencePoint start{curve.control[0].x, curve.control[0].y};
  const ReferencePoint end{curve.control[3].x, curve.control[3].y};
  // The measure has to report the higher hump even with as few as 24 samples. Its height of
  // 0.010195 is just over the tolerance of 0.01, which is why the search below must answer 2 and
  // not 1.
  EXPECT_NEAR(SampledRunDeviation(cubic, 0.0, 1.0, start, end, 24), 0.010195, 1e-5);
  EXPECT_EQ(GreedyFewestRuns(cubic, kModuleFlatness), 2);
}

// How far a piece measured exactly strays from its chord, against dense sampling.
TEST(ChordDeviation, MatchesDenseSamplingWhereExactAndBoundsItElsewhere) {
  for (const CurveCase& c : kCurveCases) {
    // The comparison uses a small absolute margin, which makes no sense at enormous coordinates,
    // so those shapes are skipped.
    if (LargestCoordinate(c.curve) > 1e7) continue;
    const RealPoint* p = c.curve.control;
    // The piece is given by its two ends and the derivative at each. For a cubic Bezier these are
    // three times the vector from the start anchor to its handle and from the end handle to the
    // end anchor.
    const CurvePiece piece{p[0].x, p[0].y, 3.0 * (p[1].x - p[0].x), 3.0 * (p[1].y - p[0].y),
                           p[3].x, p[3].y, 3.0 * (p[3].x - p[2].x), 3.0 * (p[3].y - p[2].y)};
    const ChordDeviation measured = MeasureChordDeviation(piece);
    const ReferenceCubic cubic = ReferenceCubicOf(c.curve.control);
    const double sampled =
        SampledRunDeviation(cubic, 0.0, 1.0, ReferencePoint{p[0].x, p[0].y}, ReferencePoint{p[3].x, p[3].y}, 4096);
    const double scale = 1e-9 * (1.0 + LargestCoordinate(c.curve));
    // Sampling can miss the peak, so it gives a value from below. A measured distance smaller than
    // that would let a run be accepted that strays too far.
    EXPECT_GE(measured.distance, sampled - scale) << c.name;
    // Inside its chord a piece is measured exactly; overshooting, the bound stays near.
    const double chordX = p[3].x - p[0].x;
    const double chordY = p[3].y - p[0].y;
    const double chordSq = chordX * chordX + chordY * chordY;
    // These dot products tell how far along the chord each handle lies, scaled by the squared
    // chord length so that no division is needed. For OvershootingHandles the chord is 100 long,
    // and the first handle gives 100 * 150 = 15000, beyond 10000, so it counts as outside.
    const double along1 = chordX * (p[1].x - p[0].x) + chordY * (p[1].y - p[0].y);
    const double along2 = chordX * (p[2].x - p[0].x) + chordY * (p[2].y - p[0].y);
    // A chord of no length, as in ClosedLoop, has no inside, so such a curve is held to the looser
    // bound.
    const bool inside = chordSq > 0 && along1 >= 0 && along1 <= chordSq && along2 >= 0 && along2 <= chordSq;
    if (inside) {
      EXPECT_NEAR(measured.distance, sampled, scale) << c.name;
    } else {
      EXPECT_LE(measured.distance, 1.5 * sampled + scale) << c.name;
    }
    // The farthest point is where it says.
    const ReferencePoint far = ReferenceCurvePoint(cubic, measured.farthestAt);
    // Checks the reported parameter on its own by evaluating the curve there. The point must be at
    // least half as far from the chord as the farthest sample, so the place is tested more loosely
    // than the distance.
    EXPECT_GE(DistanceToSegment(far, ReferencePoint{p[0].x, p[0].y}, ReferencePoint{p[3].x, p[3].y}),
              0.5 * sampled - scale)
        << c.name;
  }
}

// Holds one call to FlattenSegments and the status it must give. The name also matters to the test
// body, which changes the arguments for two of the cases.
struct AbsurdCase {
  const char* name;
  std::vector<SegmentRecord> segments;
  double maxRun;
  double flatness;
  FlattenStatus expected;
};

// Replaces the x of one point: field 0 is the anchor, 1 the in handle and 2 the out handle. The
// path is taken by value, so the caller's copy stays usable for the next case.
std::vector<SegmentRecord> WithPoint(std::vector<SegmentRecord> path, int segment, int field, float value) {
  RealPoint* points[3] = {&path[segment].anchor, &path[segment].in, &path[segment].out};
  points[field]->x = value;
  return path;
}

const Curve kCuspCurve = MakeCurve(400, 400, 500, 500, 400, 500, 500, 400);
const Curve kArc = MakeCurve(100, 100, 155, 100, 200, 145, 200, 200);

std::vector<AbsurdCase> AbsurdCases() {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const std::vector<SegmentRecord> arc = PathOf(kArc);
  // The ends of this curve are about 2.8e30 apart, so a run limit of 10000 would need some 2.8e26
  // runs. That must end in a status and not in an attempt to store them.
  const std::vector<SegmentRecord> huge = PathOf(MakeCurve(-1e30, 1e30, 2e30, 3e30, -3e30, 2e30, 1e30, -1e30));
  const std::vector<SegmentRecord> point = PathOf(MakeCurve(7, 7, 7, 7, 7, 7, 7, 7));
  // The straight distance between the ends is about 2828, so a limit of 1e-7 taken as written asks
  // for more than 2.8e10 runs.
  const std::vector<SegmentRecord> longCurve = PathOf(MakeCurve(0, 0, 500, 1500, 1500, 500, 2000, 2000));
  // A value that is not finite matters only where a curve uses it. The in handle of the first
  // segment and the out handle of the last belong to no curve here, so NaN or infinity there still
  // gives Ok, while in an anchor or a used handle it gives NonFinite.
  return {
      {"NaNAnchor", WithPoint(arc, 1, 0, nan), kModuleMaxRun, kModuleFlatness, FlattenStatus::NonFinite},
      {"InfiniteHandle", WithPoint(arc, 0, 2, inf), kModuleMaxRun, kModuleFlatness, FlattenStatus::NonFinite},
      {"NaNInHandleOfNoCurve", WithPoint(arc, 0, 1, nan), kModuleMaxRun, kModuleFlatness, FlattenStatus::Ok},
      {"InfiniteOutOfLastSegment", WithPoint(arc, 1, 2, -inf), kModuleMaxRun, kModuleFlatness, FlattenStatus::Ok},
      {"HugeCoordinatesAgainstMaxRun", huge, kModuleMaxRun, kModuleFlatness, FlattenStatus::TooManyPoints},
      {"HugeCoordinatesWithoutMaxRun", huge, kNaN, kModuleFlatness, FlattenStatus::Ok},
      {"AllPointsCoincide", point, kModuleMaxRun, kModuleFlatness, FlattenStatus::Ok},
      {"CuspWithZeroFlatness", PathOf(kCuspCurve), kModuleMaxRun, 0.0, FlattenStatus::Ok},
      {"NegativeFlatness", arc, kModuleMaxRun, -1.0, FlattenStatus::Ok},
      {"NaNFlatness", arc, kModuleMaxRun, kNaN, FlattenStatus::Ok},
      {"InfiniteFlatness", arc, kModuleMaxRun, kInf, FlattenStatus::Ok},
      {"ZeroMaxRun", arc, 0.0, kModuleFlatness, FlattenStatus::Ok},
      {"NegativeMaxRun", arc, -5.0, kModuleFlatness, FlattenStatus::Ok},
      {"NaNMaxRun", arc, kNaN, kModuleFlatness, FlattenStatus::Ok},
      {"TinyMaxRunOverALongCurve", longCurve, 1e-7, kModuleFlatness, FlattenStatus::TooManyPoints},
      {"NegativeCount", arc, kModuleMaxRun, kModuleFlatness, FlattenStatus::InvalidArgument},
      {"NoArray", {}, kModuleMaxRun, kModuleFlatness, FlattenStatus::InvalidArgument},
  };
}

void PrintTo(const AbsurdCase& c, std::ostream* out) { *out << c.name; }

class FlattenAbsurdInput : public testing::TestWithParam<AbsurdCase> {};

TEST_P(FlattenAbsurdInput, EndsWithAClearStatusAndBoundedOutput) {
  const AbsurdCase& c = GetParam();
  const std::string name = c.name;
  int32_t count = static_cast<int32_t>(c.segments.size());
  const SegmentRecord* segments = c.segments.data();
  // A vector can supply neither a negative count nor a null array with a count of 2, so these two
  // cases are set up by name. Renaming them in the table would quietly turn them into different
  // tests.
  if (name == "NegativeCount") count = -1;
  if (name == "NoArray") {
    segments = nullptr;
    count = 2;
  }
  // The point put in beforehand shows that a failed call also clears the output and leaves neither
  // old points nor part of a result.
  std::vector<RealPoint> points{RealPoint{1, 1}};
  EXPECT_EQ(FlattenSegments(segments, count, c.maxRun, c.flatness, &points), c.expected);
  if (c.expected != FlattenStatus::Ok) {
    EXPECT_TRUE(points.empty());
    // Returning here also keeps the checks below from reading the first and last segment of the
    // NoArray case, whose vector is empty.
    return;
  }
  ASSERT_GE(points.size(), 1u);
  EXPECT_LE(points.size(), 100000u);
  EXPECT_TRUE(SameBits(points.front(), c.segments.front().anchor));
  EXPECT_TRUE(SameBits(points.back(), c.segments.back().anchor));
  for (std::size_t i = 0; i + 1 < c.segments.size(); ++i) {
    const Curve curve{{c.segments[i].anchor, c.segments[i].out, c.segments[i + 1].in, c.segments[i + 1].anchor}};
    // Uses the same odd settings again, so each result is held to the limits those settings come
    // to for this curve and not merely to having a status of Ok.
    EXPECT_TRUE(FlattensExactly(curve, c.flatness, c.maxRun));
  }
}

std::string AbsurdCaseName(const testing::TestParamInfo<AbsurdCase>& info) { return info.param.name; }

INSTANTIATE_TEST_SUITE_P(Cases, FlattenAbsurdInput, testing::ValuesIn(AbsurdCases()), AbsurdCaseName);

TEST(FlattenAbsurdInput, SettingsWithoutMeaningMeanTheFinestOrNoLimit) {
  const std::vector<SegmentRecord> arc = PathOf(kArc);
  // Returns the number of points, which is enough to compare settings on one fixed curve. The
  // status check is an EXPECT because an ASSERT returns without a value and would not compile in a
  // lambda that returns one.
  auto flatten = [&](double maxRun, double flatness) {
    std::vector<RealPoint> points;
    EXPECT_EQ(FlattenSegments(arc.data(), 2, maxRun, flatness, &points), FlattenStatus::Ok);
    return points.size();
  };
  // No limit on run length, whichever way it is written.
  EXPECT_EQ(flatten(0.0, kModuleFlatness), flatten(kInf, kModuleFlatness));
  EXPECT_EQ(flatten(-1.0, kModuleFlatness), flatten(kInf, kModuleFlatness));
  EXPECT_EQ(flatten(kNaN, kModuleFlatness), flatten(kInf, kModuleFlatness));
  // The finest flattening the floats can tell, whichever way it is asked for.
  EXPECT_EQ(flatten(kModuleMaxRun, -1.0), flatten(kModuleMaxRun, 0.0));
  EXPECT_EQ(flatten(kModuleMaxRun, kNaN), flatten(kModuleMaxRun, 0.0));
  EXPECT_EQ(flatten(kModuleMaxRun, 1e-20), flatten(kModuleMaxRun, 0.0));
  // Guards the equalities above: they would also hold if flatness were ignored altogether, so the
  // finest setting must really give more points than the usual one.
  EXPECT_GT(flatten(kModuleMaxRun, 0.0), flatten(kModuleMaxRun, kModuleFlatness));
  // With any deviation allowed just the two ends remain, since the chord of about 141 is well
  // below the run limit.
  EXPECT_EQ(flatten(kModuleMaxRun, kInf), 2u);
}

}  // namespace
}  // namespace hostsim
