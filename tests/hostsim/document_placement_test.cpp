// Placing a drawing for the cut: where a point lands after each of --scale, --mirror and
// --to-origin and after all three, and the box they work in, which is the curves' own.
#include <gtest/gtest.h>

#include "hostsim/document/art_box.h"
#include "hostsim/document/document_placement.h"
#include "tests/support/documents.h"

namespace {

using hostsim::Placement;

struct PlacedPoint {
  const char* name;
  Placement placement;
  float x;
  float y;
};

class DocumentPlacementTest : public testing::TestWithParam<PlacedPoint> {};

// The art's box is x 10 to 110, y 20 to 70 points; the point followed is (30, 40).
TEST_P(DocumentPlacementTest, MovesAPointWhereTheStatedOrderPutsIt) {
  hostsim::Document document;
  testsupport::AddPath(document, nullptr, {{10, 20}, {110, 20}, {110, 70}, {10, 70}}, true);
  hostsim::Art* followed = testsupport::AddPath(document, nullptr, {{30, 40}});
  hostsim::PlaceDocument(GetParam().placement, &document);
  const SegmentRecord& point = followed->segments[0];
  EXPECT_FLOAT_EQ(point.anchor.x, GetParam().x);
  EXPECT_FLOAT_EQ(point.anchor.y, GetParam().y);
  EXPECT_FLOAT_EQ(point.in.x, GetParam().x) << "handles move with their anchor";
  EXPECT_FLOAT_EQ(point.out.y, GetParam().y);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DocumentPlacementTest,
    testing::Values(PlacedPoint{"nothing", Placement{}, 30, 40},
                    PlacedPoint{"scale_about_the_page_origin", Placement{2.0, false, false}, 60, 80},
                    PlacedPoint{"mirror_within_the_arts_box", Placement{1.0, true, false}, 90, 40},
                    PlacedPoint{"box_to_the_origin", Placement{1.0, false, true}, 20, 20},
                    // scaled: (60, 80) in a box x 20 to 220, y 40 to 140; mirrored: x 180;
                    // moved by (-20, -40)
                    PlacedPoint{"scale_then_mirror_then_to_origin", Placement{2.0, true, true}, 160, 40},
                    PlacedPoint{"half_size_mirrored", Placement{0.5, true, false}, 45, 20}),
    [](const testing::TestParamInfo<PlacedPoint>& param) { return std::string(param.param.name); });

// A curve that bulges below its anchors: the origin is where the curve touches, not its
// handles (which reach lower) nor its anchors (which stay higher).
TEST(ArtBoxTest, IsTheBoxOfTheCurvesNotOfTheirHandles) {
  hostsim::Document document;
  hostsim::Art* curve = document.AppendToLayer(0, kPathArt);
  curve->segments = {SegmentRecord{{10, 10}, {10, 10}, {10, -30}, 0}, SegmentRecord{{110, 10}, {110, -30}, {110, 10}, 0}};
  const hostsim::ArtBox box = hostsim::ArtBoxOf(document);
  ASSERT_FALSE(box.empty);
  EXPECT_DOUBLE_EQ(box.minY, -20.0);  // 10 + 3/4 of the handles' -40, at the middle
  EXPECT_DOUBLE_EQ(box.maxY, 10.0);
  EXPECT_DOUBLE_EQ(box.minX, 10.0);
  EXPECT_DOUBLE_EQ(box.maxX, 110.0);

  hostsim::PlaceDocument(Placement{1.0, false, true}, &document);
  EXPECT_FLOAT_EQ(curve->segments[0].anchor.x, 0.0f);
  EXPECT_FLOAT_EQ(curve->segments[0].anchor.y, 30.0f);
  EXPECT_FLOAT_EQ(curve->segments[0].out.y, -10.0f);
}

TEST(ArtBoxTest, CountsTheClosingCurveAndOnlyTheLayerAsked) {
  hostsim::Document document;
  hostsim::Art* closed = document.AppendToLayer(0, kPathArt);
  // The closing curve, from the last anchor back to the first, bulges left to x = -20.
  closed->segments = {SegmentRecord{{10, 0}, {-30, 0}, {10, 0}, 0}, SegmentRecord{{10, 100}, {10, 100}, {-30, 100}, 0}};
  closed->closed = true;
  document.AddLayer("other");
  hostsim::Art* elsewhere = document.AppendToLayer(1, kPathArt);
  elsewhere->segments = {testsupport::Corner(500, 500)};
  EXPECT_DOUBLE_EQ(hostsim::ArtBoxOf(document, 0).minX, -20.0);
  EXPECT_DOUBLE_EQ(hostsim::ArtBoxOf(document, 0).maxX, 10.0);
  EXPECT_DOUBLE_EQ(hostsim::ArtBoxOf(document).maxX, 500.0);
  EXPECT_TRUE(hostsim::ArtBoxOf(hostsim::Document{}).empty);
}

}  // namespace
