// The picture of a plot file: cut runs solid and moves dashed, flipped so that the plotter's
// y points up, the start marked, a scale bar of a round number of millimetres; written as SVG
// on both builds and as PNG on Linux.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/preview/preview_file.h"
#include "plotfile/plot_preview.h"
#include "plotfile/preview_scene.h"

namespace {

using plotfile::Pen;
using plotfile::PenCommand;
using plotfile::preview::Scene;
using plotfile::preview::StrokeKind;

// Two runs 20 mm apart: up the left side of a 10 mm square's corner, then a line on the right.
const std::vector<PenCommand> kTwoRuns = {
    {Pen::kUp, 0, 0}, {Pen::kDown, 400, 0}, {Pen::kDown, 400, 400}, {Pen::kUp, 800, 0}, {Pen::kDown, 800, 400}};

std::vector<const plotfile::preview::SceneLine*> LinesOf(const Scene& scene, StrokeKind kind) {
  std::vector<const plotfile::preview::SceneLine*> lines;
  for (const auto& line : scene.lines) {
    if (line.kind == kind) lines.push_back(&line);
  }
  return lines;
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string ScratchPath(const char* name) {
  const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
  return testing::TempDir() + "preview-" + test->name() + "-" + name;
}

TEST(PreviewSceneTest, DrawsRunsAndMovesFlippedWithTheStartMarked) {
  const Scene scene = plotfile::preview::BuildScene(kTwoRuns);
  const auto cuts = LinesOf(scene, StrokeKind::kCut);
  const auto moves = LinesOf(scene, StrokeKind::kMove);
  ASSERT_EQ(cuts.size(), 2u);
  ASSERT_EQ(moves.size(), 1u);
  ASSERT_EQ(cuts[0]->points.size(), 3u);
  ASSERT_EQ(cuts[1]->points.size(), 2u);
  // 800 units fill the 800-pixel drawing: one pixel a unit.
  EXPECT_DOUBLE_EQ(cuts[0]->points[1].x - cuts[0]->points[0].x, 400.0);
  EXPECT_DOUBLE_EQ(cuts[0]->points[1].y - cuts[0]->points[2].y, 400.0) << "plotter y up is picture y down";
  // The move goes from the end of the first run to the start of the second.
  EXPECT_DOUBLE_EQ(moves[0]->points[0].x, cuts[0]->points[2].x);
  EXPECT_DOUBLE_EQ(moves[0]->points[0].y, cuts[0]->points[2].y);
  EXPECT_DOUBLE_EQ(moves[0]->points[1].x, cuts[1]->points[0].x);
  EXPECT_DOUBLE_EQ(moves[0]->points[1].y, cuts[1]->points[0].y);
  EXPECT_LT(moves[0], cuts[0]) << "moves are drawn under the cuts";
  ASSERT_EQ(scene.marks.size(), 1u);
  EXPECT_DOUBLE_EQ(scene.marks[0].at.x, cuts[0]->points[0].x);
  EXPECT_DOUBLE_EQ(scene.marks[0].at.y, cuts[0]->points[0].y);
  EXPECT_GT(scene.height, 400.0 + cuts[0]->points[2].y) << "room below the drawing for the bar";
}

// A run far to the right of a small page, and one below the origin: the picture takes in the
// page and the origin, outlines the page under the cut and marks the origin.
TEST(PreviewSceneTest, ShowsThePageAndTheOriginWhereTheArtLiesOffThem) {
  const std::vector<PenCommand> offPage = {{Pen::kUp, 3000, -200}, {Pen::kDown, 3200, -200}};
  const Scene scene = plotfile::preview::BuildScene(offPage, plotfile::PreviewPage{true, 1000, 600});
  const auto pages = LinesOf(scene, StrokeKind::kPage);
  const auto cuts = LinesOf(scene, StrokeKind::kCut);
  ASSERT_EQ(pages.size(), 1u);
  ASSERT_EQ(cuts.size(), 1u);
  EXPECT_EQ(&scene.lines.front(), pages[0]) << "the page is drawn under everything";
  const auto& outline = pages[0]->points;
  ASSERT_EQ(outline.size(), 5u);
  // 3200 units fill the 800-pixel drawing: a quarter pixel a unit.
  EXPECT_DOUBLE_EQ(outline[1].x - outline[0].x, 250.0) << "the page is 1000 units wide";
  EXPECT_DOUBLE_EQ(outline[0].y - outline[2].y, 150.0) << "and 600 high, y up";
  EXPECT_DOUBLE_EQ(cuts[0]->points[0].x - outline[0].x, 750.0) << "the run lies 3000 units right of the origin";
  EXPECT_DOUBLE_EQ(cuts[0]->points[0].y - outline[0].y, 50.0) << "and 200 below it";
  bool originMarked = false;
  for (const auto& mark : scene.marks) originMarked |= mark.at.x == outline[0].x && mark.at.y == outline[0].y;
  EXPECT_TRUE(originMarked);
  const std::string svg = plotfile::PlotPreviewSvg(offPage, plotfile::PreviewPage{true, 1000, 600});
  EXPECT_NE(svg.find(">origin</text>"), std::string::npos);
  EXPECT_NE(svg.find("page 25.0 x 15.0 mm"), std::string::npos) << svg;
  EXPECT_EQ(plotfile::PlotPreviewSvg(offPage).find("origin"), std::string::npos) << "no page, no page drawn";
}

TEST(PreviewSceneTest, TheScaleBarIsARoundLengthAtTheDrawingsScale) {
  const Scene scene = plotfile::preview::BuildScene(kTwoRuns);
  const auto bars = LinesOf(scene, StrokeKind::kScaleBar);
  ASSERT_EQ(bars.size(), 1u);
  // The drawing is 20 mm wide, a third of it is 6.7 mm: the bar is 5 mm, 200 units, 200 px.
  EXPECT_DOUBLE_EQ(bars[0]->points.back().x - bars[0]->points.front().x, 200.0);
  bool labelled = false;
  for (const auto& text : scene.texts) labelled = labelled || text.text == "5 mm";
  EXPECT_TRUE(labelled);

  struct Case {
    double longest;
    double bar;
  };
  for (const Case& c : {Case{0.7, 0.5}, Case{1, 1}, Case{3, 2}, Case{7, 5}, Case{12, 10}, Case{250, 200}, Case{0, 1}}) {
    EXPECT_DOUBLE_EQ(plotfile::preview::ScaleBarMillimetres(c.longest), c.bar) << c.longest;
  }
}

TEST(PreviewSceneTest, AnEmptyPlotSaysSo) {
  const Scene scene = plotfile::preview::BuildScene({});
  EXPECT_TRUE(scene.lines.empty());
  ASSERT_EQ(scene.texts.size(), 1u);
  EXPECT_NE(scene.texts[0].text.find("nothing to cut"), std::string::npos);
}

TEST(PreviewSvgTest, WritesTheSceneAsSvg) {
  const std::string path = ScratchPath("plot.svg");
  std::string error;
  ASSERT_TRUE(hostsim::WritePlotPreview(kTwoRuns, path, &error)) << error;
  const std::string svg = ReadFile(path);
  EXPECT_EQ(svg, plotfile::PlotPreviewSvg(kTwoRuns));
  EXPECT_EQ(svg.rfind("<?xml", 0), 0u);
  EXPECT_NE(svg.find("<svg xmlns=\"http://www.w3.org/2000/svg\""), std::string::npos);
  std::size_t dashed = 0, polylines = 0;
  for (std::size_t at = svg.find("<polyline"); at != std::string::npos; at = svg.find("<polyline", at + 1)) {
    ++polylines;
    const std::string element = svg.substr(at, svg.find("/>", at) - at);
    dashed += element.find("stroke-dasharray") != std::string::npos;
  }
  EXPECT_EQ(polylines, 4u) << "two runs, one move, the scale bar";
  EXPECT_EQ(dashed, 1u) << "only the move is dashed";
  EXPECT_NE(svg.find(">5 mm</text>"), std::string::npos);
  EXPECT_NE(svg.find("<circle"), std::string::npos) << "the start mark";
  std::remove(path.c_str());
}

TEST(PreviewSvgTest, RefusesOtherKindsOfFile) {
  std::string error;
  EXPECT_FALSE(hostsim::WritePlotPreview(kTwoRuns, ScratchPath("plot.gif"), &error));
  EXPECT_NE(error.find("plot.gif: a preview is an .svg or a .png file"), std::string::npos) << error;
  EXPECT_FALSE(hostsim::WritePlotPreview(kTwoRuns, testing::TempDir() + "no-such-folder/plot.svg", &error));
  EXPECT_NE(error.find("cannot write the preview"), std::string::npos) << error;
}

TEST(PreviewPngTest, WritesAPngOfTheScenesSizeOnLinux) {
  const std::string path = ScratchPath("plot.PNG");
  std::string error;
  const bool written = hostsim::WritePlotPreview(kTwoRuns, path, &error);
#ifdef _WIN32
  EXPECT_FALSE(written);
  EXPECT_NE(error.find("PNG previews are drawn by the Linux build only"), std::string::npos) << error;
#else
  ASSERT_TRUE(written) << error;
  const std::string png = ReadFile(path);
  ASSERT_GT(png.size(), 24u);
  EXPECT_EQ(png.substr(0, 8), std::string("\x89PNG\r\n\x1a\n", 8));
  auto bigEndian = [&](std::size_t at) {
    return (static_cast<unsigned>(static_cast<unsigned char>(png[at])) << 24) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 1])) << 16) |
           (static_cast<unsigned>(static_cast<unsigned char>(png[at + 2])) << 8) |
           static_cast<unsigned>(static_cast<unsigned char>(png[at + 3]));
  };
  const Scene scene = plotfile::preview::BuildScene(kTwoRuns);
  EXPECT_EQ(bigEndian(16), static_cast<unsigned>(scene.width + 0.5));
  EXPECT_EQ(bigEndian(20), static_cast<unsigned>(scene.height + 0.5));
  std::remove(path.c_str());
#endif
}

}  // namespace
