// The host's plot range against the module's own conversion: the readers refuse exactly the
// coordinates that the module could not write, no more and no fewer.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "export/plot_file.h"
#include "hostsim/document/document_plot_range.h"
#include "hostsim/document/plot_range.h"
#include "tests/support/documents.h"

namespace {

// Walks neighbouring floats instead of sampling, so a disagreement of a single float at either
// limit shows up.
TEST(PlotRange, AgreesWithTheModulesConversionAroundBothEdges) {
  for (float edge : {hostsim::kLargestPlotCoordinate, -hostsim::kLargestPlotCoordinate}) {
    float value = edge;
    // Steps 40 floats back toward zero. The 80 values compared next are therefore those 40, the
    // edge itself and the 39 floats beyond it.
    for (int step = 0; step < 40; ++step) value = std::nextafter(value, 0.0f);
    // Doubling the edge keeps its sign, so the walk leads away from zero on the negative side as
    // well.
    for (int step = 0; step < 80; ++step, value = std::nextafter(value, edge * 2)) {
      EXPECT_EQ(hostsim::HasPlotCommand(value), HasPlotterUnits(value)) << value;
    }
  }
  const float inf = std::numeric_limits<float>::infinity();
  for (float value : {0.0f, -0.0f, 1e-40f, inf, -inf, std::numeric_limits<float>::quiet_NaN(),
                      std::numeric_limits<float>::max()}) {
    EXPECT_EQ(hostsim::HasPlotCommand(value), HasPlotterUnits(value)) << value;
  }
  // Floats of this size are 16 points apart, about 226 units, so only one float, 152202896, can
  // give this number. That pins the constant itself, not just the agreement of the two checks.
  EXPECT_EQ(ToPlotterUnits(hostsim::kLargestPlotCoordinate), 2147483541);
}

TEST(PlotRange, ADoubleIsJudgedAsTheFloatItIsStoredAs) {
  struct Case {
    double points;
    bool inRange;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // 152202904 lies halfway between the floats 152202896 and 152202912. The tie goes to the even
  // significand, which is the upper one and out of range, while 152202903.99 still rounds down to
  // the last good float.
  for (const Case& c : {Case{152202903.99, true}, Case{-152202903.99, true}, Case{152202904.0, false},
                        Case{-152202904.0, false}, Case{1e300, false}, Case{-inf, false}, Case{inf, false},
                        Case{std::nan(""), false}, Case{0.0, true}}) {
    EXPECT_EQ(hostsim::InPlotRange(c.points), c.inRange) << c.points;
  }
}

TEST(PlotRange, ADocumentPastTheRangeIsFoundWithThePlace) {
  struct Case {
    const char* what;
    float x;
    float y;
    const char* message;
  };
  const float inf = std::numeric_limits<float>::infinity();
  for (const Case& c : {Case{"just past", 152202912.0f, 0, "anchor x: 152202912 points is past the plot range"},
                        Case{"not a number", 0, std::numeric_limits<float>::quiet_NaN(), "anchor y: nan points"},
                        Case{"infinite", -inf, 0, "anchor x: -inf points"}}) {
    hostsim::Document document;
    testsupport::AddPath(document, nullptr, {{1, 2}});
    hostsim::Art* group = testsupport::AddContainer(document, nullptr, kGroupArt);
    // The bad point is the third of the second path, inside a group that follows the first path.
    // Counting from zero, that is segment 2 of path 1, at art[1].children[0].
    testsupport::AddPath(document, group, {{0, 0}, {5, 5}, {c.x, c.y}});
    const std::string found = hostsim::FindPastPlotRange(document);
    EXPECT_NE(found.find("path 1 (layers[0].art[1].children[0]), segment 2, "), std::string::npos) << c.what << found;
    EXPECT_NE(found.find(c.message), std::string::npos) << c.what << ": " << found;
  }

  hostsim::Document inside;
  // Both limits belong to the range, so a point exactly on them is not reported.
  testsupport::AddPath(inside, nullptr, {{-hostsim::kLargestPlotCoordinate, hostsim::kLargestPlotCoordinate}});
  EXPECT_EQ(hostsim::FindPastPlotRange(inside), "");
  // The document's art stays in range here, so only the view centre can cause the finding.
  inside.set_view_center(RealPoint{0, 2e9f});
  EXPECT_NE(hostsim::FindPastPlotRange(inside).find("view centre's y"), std::string::npos);
}

}  // namespace
