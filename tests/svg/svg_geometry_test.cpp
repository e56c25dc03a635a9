// The import's geometry on its own (both builds): elliptical arcs as cubic curves must stay on
// their ellipse, and subpaths must become the host's segments with the closing rule.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <vector>

#include "hostsim/svg/svg_geometry.h"

namespace {

using hostsim::svg::ArcToCubics;
using hostsim::svg::CubicPiece;
using hostsim::svg::Point2;

constexpr double kPi = 3.14159265358979323846;

Point2 CubicAt(Point2 p0, const CubicPiece& piece, double t) {
  const double u = 1.0 - t;
  const double a = u * u * u, b = 3 * u * u * t, c = 3 * u * t * t, d = t * t * t;
  return Point2{a * p0.x + b * piece.c1.x + c * piece.c2.x + d * piece.end.x,
                a * p0.y + b * piece.c1.y + c * piece.c2.y + d * piece.end.y};
}

struct ArcCase {
  const char* what;
  Point2 from;
  double rx, ry, rotation;
  bool largeArc, sweep;
  Point2 to;
  // The ellipse the arc must lie on, and the turn it makes.
  Point2 centre;
  double turnDegrees;
  double grow = 1.0;  // how much the radii had to grow to reach
};

void PrintTo(const ArcCase& arc, std::ostream* out) { *out << arc.what; }

class ArcTest : public testing::TestWithParam<ArcCase> {};

// Every piece turns a quarter at most, starts where the last ended, ends on the arc's end,
// and stays within 0.03% of the radius from the true ellipse.
TEST_P(ArcTest, StaysOnItsEllipseInQuarterTurns) {
  const ArcCase& arc = GetParam();
  const std::vector<CubicPiece> pieces =
      ArcToCubics(arc.from, arc.rx, arc.ry, arc.rotation, arc.largeArc, arc.sweep, arc.to);
  ASSERT_FALSE(pieces.empty());
  EXPECT_EQ(pieces.size(), static_cast<std::size_t>(std::ceil(arc.turnDegrees / 90.0 - 1e-9)));
  EXPECT_DOUBLE_EQ(pieces.back().end.x, arc.to.x);
  EXPECT_DOUBLE_EQ(pieces.back().end.y, arc.to.y);
  const double phi = arc.rotation * kPi / 180.0;
  Point2 start = arc.from;
  double worst = 0.0;
  for (const CubicPiece& piece : pieces) {
    for (int step = 0; step <= 32; ++step) {
      const Point2 p = CubicAt(start, piece, step / 32.0);
      // Into the ellipse's own axes, where it is the unit circle.
      const double dx = p.x - arc.centre.x, dy = p.y - arc.centre.y;
      const double ex = (std::cos(phi) * dx + std::sin(phi) * dy) / (arc.rx * arc.grow);
      const double ey = (-std::sin(phi) * dx + std::cos(phi) * dy) / (arc.ry * arc.grow);
      worst = std::max(worst, std::fabs(std::hypot(ex, ey) - 1.0));
    }
    start = piece.end;
  }
  EXPECT_LT(worst, 3e-4);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ArcTest,
    testing::Values(ArcCase{"quarter", {10, 0}, 10, 10, 0, false, true, {0, 10}, {0, 0}, 90},
                    ArcCase{"half_clockwise", {0, 50}, 50, 50, 0, false, true, {100, 50}, {50, 50}, 180},
                    ArcCase{"half_the_other_way", {0, 50}, 50, 50, 0, false, false, {100, 50}, {50, 50}, 180},
                    ArcCase{"three_quarters", {10, 0}, 10, 10, 0, true, false, {0, 10}, {0, 0}, 270},
                    ArcCase{"small_of_an_ellipse", {30, 0}, 30, 10, 0, false, true, {0, 10}, {0, 0}, 90},
                    ArcCase{"rotated_ellipse_large",
                            {20 * std::cos(kPi / 6), 20 * std::sin(kPi / 6)},
                            20,
                            5,
                            30,
                            true,
                            true,
                            {-20 * std::cos(kPi / 6), -20 * std::sin(kPi / 6)},
                            {0, 0},
                            180},
                    // Radii too small for the chord grow until the arc is a half ellipse.
                    ArcCase{"radii_scaled_up", {0, 0}, 1, 1, 0, false, true, {10, 0}, {5, 0}, 180, 5.0},
                    // Radii whose squares underflow grow all the same.
                    ArcCase{"radii_far_too_small", {0, 0}, 1e-200, 1e-200, 0, false, true, {10, 0}, {5, 0}, 180, 5e200},
                    ArcCase{"radii_just_too_small_to_square", {0, 0}, 1e-160, 1e-160, 0, true, false, {10, 0}, {5, 0}, 180,
                            5e160},
                    ArcCase{"tiny_ellipse_grows_in_proportion", {0, 0}, 2e-200, 1e-200, 0, false, true, {20, 0}, {10, 0},
                            180, 5e200}),
    [](const testing::TestParamInfo<ArcCase>& param) { return std::string(param.param.what); });

TEST(ArcToCubicsTest, DegenerateArcs) {
  EXPECT_TRUE(ArcToCubics({5, 5}, 10, 10, 0, false, true, {5, 5}).empty()) << "an arc to its own start draws nothing";
  const std::vector<CubicPiece> straight = ArcToCubics({0, 0}, 0, 10, 0, false, true, {10, 0});
  ASSERT_EQ(straight.size(), 1u) << "a zero radius is a straight line";
  EXPECT_DOUBLE_EQ(straight[0].c1.x, 0.0);
  EXPECT_DOUBLE_EQ(straight[0].c2.x, 10.0);
  EXPECT_EQ(ArcToCubics({0, 0}, -10, -10, 0, false, true, {0, 20}).size(), 2u) << "negative radii count as positive";
}

// Radii that even their ratio to the chord cannot hold, and radii so large that the small arc
// is its chord: finite pieces from end to end, on the half circle or on the chord.
TEST(ArcToCubicsTest, AbsurdRadiiStayFinite) {
  const std::vector<CubicPiece> denormal = ArcToCubics({0, 0}, 1e-320, 1e-320, 0, false, true, {10, 0});
  ASSERT_EQ(denormal.size(), 2u);
  EXPECT_NEAR(std::hypot(denormal[0].end.x - 5.0, denormal[0].end.y), 5.0, 1e-9) << "the half circle's middle";
  const std::vector<CubicPiece> huge = ArcToCubics({0, 0}, 1e300, 1e300, 0, false, true, {10, 0});
  ASSERT_EQ(huge.size(), 1u);
  for (const Point2& point : {huge[0].c1, huge[0].c2, huge[0].end}) {
    EXPECT_TRUE(std::isfinite(point.x) && std::isfinite(point.y));
    EXPECT_NEAR(point.y, 0.0, 1e-9);
  }
  EXPECT_TRUE(ArcToCubics({0, 0}, 1e-300, 1e300, 0, false, true, {10, 0}).size() == 1u) << "a line of an ellipse";
  EXPECT_EQ(ArcToCubics({0, 0}, 1e-320, 100, 30, true, false, {20, 5}).size(), 1u) << "radii that overflow the chord";
  EXPECT_EQ(ArcToCubics({0, 0}, INFINITY, 5, 0, true, false, {20, 5}).size(), 1u);
  EXPECT_EQ(ArcToCubics({0, 0}, 5, 5, INFINITY, true, false, {20, 5}).size(), 1u) << "an infinite rotation";
}

TEST(SubpathBuilderTest, ClosingOnTheStartDropsTheLastSegmentAndKeepsItsHandle) {
  hostsim::svg::SubpathBuilder builder;
  builder.MoveTo({0, 0});
  builder.CurveTo({0, 10}, {10, 10}, {10, 0});
  builder.CurveTo({10, -10}, {0, -10}, {0, 0});
  builder.Close();
  builder.LineTo({5, 5});  // after "z" a new subpath starts at the closed one's start
  const std::vector<hostsim::svg::Subpath> subpaths = builder.Finish();
  ASSERT_EQ(subpaths.size(), 2u);
  ASSERT_EQ(subpaths[0].segments.size(), 2u);
  EXPECT_TRUE(subpaths[0].closed);
  EXPECT_FLOAT_EQ(subpaths[0].segments[0].in.y, -10.0f);
  EXPECT_FLOAT_EQ(subpaths[0].segments[1].out.y, -10.0f);
  EXPECT_EQ(subpaths[0].segments[0].corner, 0) << "the handles (0,-10) and (0,10) line up through (0,0)";
  EXPECT_EQ(subpaths[0].segments[1].corner, 0);
  ASSERT_EQ(subpaths[1].segments.size(), 2u);
  EXPECT_FLOAT_EQ(subpaths[1].segments[0].anchor.x, 0.0f);
  EXPECT_FALSE(subpaths[1].closed);
  EXPECT_EQ(subpaths[1].segments[0].corner, 1);
}

TEST(PlotRangeTest, EndsWhereThePlotterUnitsLeave32Bits) {
  EXPECT_TRUE(hostsim::svg::InPlotRange(152202903.0));
  EXPECT_FALSE(hostsim::svg::InPlotRange(152202905.0));
  EXPECT_FALSE(hostsim::svg::InPlotRange(-1e9));
  EXPECT_FALSE(hostsim::svg::InPlotRange(std::nan("")));
  EXPECT_FALSE(hostsim::svg::InPlotRange(INFINITY));
}

}  // namespace
