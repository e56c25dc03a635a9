// Clip regions over lib2geom's path booleans (Linux build): what is inside is kept, as areas
// or as lines, and degenerate geometry (no area, coincident or touching outlines, huge or
// tiny coordinates, figure eights) gives a bounded answer instead of a crash.
#include <gtest/gtest.h>

#ifndef _WIN32

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "hostsim/svg/clip.h"

namespace {

using hostsim::svg::ClipRegion;
using hostsim::svg::PathStep;
using hostsim::svg::PathSteps;
using hostsim::svg::Point2;

PathSteps Polygon(const std::vector<Point2>& points, bool closed = true) {
  PathSteps steps;
  for (std::size_t i = 0; i < points.size(); ++i) {
    const Point2 p = points[i];
    steps.push_back(PathStep{i == 0 ? PathStep::kMove : PathStep::kLine, {p, p, p}});
  }
  if (closed && !points.empty()) steps.push_back(PathStep{PathStep::kClose, {points[0], points[0], points[0]}});
  return steps;
}

PathSteps Square(double x, double y, double size) {
  return Polygon({{x, y}, {x + size, y}, {x + size, y + size}, {x, y + size}});
}

struct Box {
  double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
};

Box BoxOf(const PathSteps& steps) {
  Box box;
  for (const PathStep& step : steps) {
    for (const Point2& p : step.points) {
      box.x0 = std::min(box.x0, p.x);
      box.y0 = std::min(box.y0, p.y);
      box.x1 = std::max(box.x1, p.x);
      box.y1 = std::max(box.y1, p.y);
    }
  }
  return box;
}

// The region of the shapes, united with a budget that never runs out.
ClipRegion Region(const std::vector<PathSteps>& shapes) {
  std::size_t budget = 1'000'000'000;
  return ClipRegion(shapes, &budget);
}

// Clips with a budget that never runs out; true when clipped.
bool Clip(const ClipRegion& region, const PathSteps& subject, bool asLines, PathSteps* inside) {
  std::size_t budget = 1'000'000'000;
  return region.Clip(subject, asLines, &budget, inside) == ClipRegion::Outcome::kClipped;
}

TEST(ClipRegionTest, KeepsTheAreaOrTheLinesInside) {
  const ClipRegion region = Region({Square(0, 0, 10)});
  PathSteps inside;
  ASSERT_TRUE(Clip(region, Square(5, 5, 10), false, &inside));
  Box box = BoxOf(inside);
  EXPECT_DOUBLE_EQ(box.x0, 5);
  EXPECT_DOUBLE_EQ(box.y1, 10);
  EXPECT_EQ(inside.back().op, PathStep::kClose) << "an area stays closed";

  ASSERT_TRUE(Clip(region, Square(5, 5, 10), true, &inside));
  box = BoxOf(inside);
  EXPECT_DOUBLE_EQ(box.x0, 5);
  EXPECT_DOUBLE_EQ(box.x1, 10);
  EXPECT_NE(inside.back().op, PathStep::kClose) << "a line inside is the outline's open piece";

  ASSERT_TRUE(Clip(region, Square(20, 20, 1), false, &inside));
  EXPECT_TRUE(inside.empty());
  ASSERT_TRUE(Clip(region, Square(-5, -5, 20), false, &inside));
  box = BoxOf(inside);
  EXPECT_DOUBLE_EQ(box.x0, 0) << "an outline around the region keeps the region";
  EXPECT_DOUBLE_EQ(box.x1, 10);
}

// Degenerate geometry on both sides: every answer lies within the subject's box.
TEST(ClipRegionTest, DegenerateGeometryGivesABoundedAnswer) {
  const std::vector<PathSteps> shapes = {
      Square(0, 0, 10),
      Polygon({{0, 0}, {10, 0}}),                              // no area
      Polygon({{0, 0}, {10, 10}, {10, 0}, {0, 10}}),            // a figure eight
      Polygon({{5, 5}}),                                        // a lone point
      Square(0, 0, 10),                                         // coincident with the first
      Square(10, 0, 10),                                        // touching it
      Square(1e8, 1e8, 1e8),                                    // huge
      Square(1e-9, 1e-9, 1e-9),                                 // tiny
      Polygon({{0, 0}, {10, 0}, {10, 10}, {10, 0}, {0, 0}}),    // back over itself
      PathSteps{},                                              // nothing
  };
  for (std::size_t r = 0; r < shapes.size(); ++r) {
    const ClipRegion region = Region({shapes[r]});
    for (std::size_t s = 0; s < shapes.size(); ++s) {
      for (bool asLines : {false, true}) {
        PathSteps inside;
        if (!Clip(region, shapes[s], asLines, &inside)) continue;  // refused: left to the caller
        if (inside.empty()) continue;
        const Box subject = BoxOf(shapes[s]);
        const Box out = BoxOf(inside);
        const double slack = 1e-6 * std::max(1.0, std::fabs(subject.x1));
        EXPECT_TRUE(out.x0 >= subject.x0 - slack && out.x1 <= subject.x1 + slack && out.y0 >= subject.y0 - slack &&
                    out.y1 <= subject.y1 + slack)
            << "region " << r << ", subject " << s << (asLines ? " as lines" : " as an area");
      }
    }
  }
}

TEST(ClipRegionTest, TestsPastTheBudgetStopTheClip) {
  const ClipRegion region = Region({Square(0, 0, 10)});
  std::size_t budget = 5;  // fewer than two tests against the square's four edges
  PathSteps inside;
  EXPECT_EQ(region.Clip(Square(5, 5, 10), false, &budget, &inside), ClipRegion::Outcome::kTooCostly);
  EXPECT_TRUE(inside.empty());
}

TEST(ClipRegionTest, AnEmptyRegionShowsNothing) {
  const ClipRegion region = Region({});
  PathSteps inside;
  EXPECT_TRUE(Clip(region, Square(0, 0, 10), false, &inside));
  EXPECT_TRUE(inside.empty());
}

// The number of closed subpaths in the steps.
std::size_t Closed(const PathSteps& steps) {
  return static_cast<std::size_t>(
      std::count_if(steps.begin(), steps.end(), [](const PathStep& step) { return step.op == PathStep::kClose; }));
}

// Many shapes are united neighbours first, and outlines clear of the other side's bounds are
// kept as they are: the region is the same union all the same. 400 pairs of overlapping squares
// on a grid, each pair one outline; a ring (a square with a square hole, by the even-odd rule
// of one shape) among them keeps its hole.
TEST(ClipRegionTest, ManyShapesUniteIntoTheSameRegion) {
  std::vector<PathSteps> shapes;
  for (int i = 0; i < 400; ++i) {
    const double x = 10.0 * (i % 20);
    const double y = 10.0 * (i / 20);
    shapes.push_back(Square(x, y, 4));
    shapes.push_back(Square(x + 2, y + 2, 4));
  }
  PathSteps ring = Square(300, 300, 30);
  const PathSteps hole = Square(310, 310, 10);
  ring.insert(ring.end(), hole.begin(), hole.end());
  shapes.push_back(ring);
  const ClipRegion region = Region(shapes);
  ASSERT_FALSE(region.tooCostly());
  PathSteps inside;
  ASSERT_TRUE(Clip(region, Square(-1, -1, 400), false, &inside));
  EXPECT_EQ(Closed(inside), 400u + 2u) << "each pair of squares one outline, the ring two";
  ASSERT_TRUE(Clip(region, Square(312, 312, 6), false, &inside));
  EXPECT_TRUE(inside.empty()) << "the ring's hole stays a hole";
  ASSERT_TRUE(Clip(region, Square(1, 1, 1), false, &inside));
  EXPECT_EQ(Closed(inside), 1u);
}

TEST(ClipRegionTest, AUnionPastTheBudgetMakesNoRegion) {
  std::size_t budget = 20;  // fewer than the tests of two crossing squares' curves against each other
  const ClipRegion region({Square(0, 0, 10), Square(5, 5, 10)}, &budget);
  EXPECT_TRUE(region.tooCostly());
  std::size_t enough = 1000;
  EXPECT_FALSE(ClipRegion({Square(0, 0, 10), Square(5, 5, 10)}, &enough).tooCostly());
  EXPECT_LT(enough, 1000u) << "the union's tests are taken from the budget";
}

}  // namespace

#endif
