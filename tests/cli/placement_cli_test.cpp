// export and convert as a cutter user runs them: --scale, --mirror and --to-origin place the
// drawing before the module sees it, and art off the page is warned about with both boxes.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include <nlohmann/json.hpp>

#include "plotfile/plot_reader.h"
#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"

namespace {

using testsupport::Native;
using testsupport::Outcome;
using testsupport::RunHost;

const std::string kModule = Native(GRIFONET_MODULE_PATH);

// A page of 100 x 100 mm (283.5 points, at the plot file's 2.835 points to the millimetre).
std::string DocumentOf(const std::string& segments) {
  return R"({"format": "grifonet-document", "version": 1, "canvas": {"width": 283.5, "height": 283.5},)"
         R"( "layers": [{"art": [{"type": "path", "segments": [)" + segments + "]}]}]}";
}

class PlacementCliTest : public testing::Test {
 protected:
  std::string Write(const char* windowsPath, const std::string& text) {
    const std::string path = drive.Local(windowsPath);
    std::ofstream(path, std::ios::binary) << text;
    return Native(path);
  }
  std::string Read(const char* windowsPath) {
    std::ifstream in(drive.Local(windowsPath), std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
  }
  testsupport::ScratchDriveC drive;
};

struct PageCase {
  const char* name;
  const char* segments;
  const char* warning;  // "" for none
};

class PageWarningTest : public PlacementCliTest, public testing::WithParamInterface<PageCase> {};

TEST_P(PageWarningTest, WarnsWithTheArtsAndThePagesBoxesInMillimetres) {
  drive.MakeCompanionFolder();
  const std::string document = Write("C:\\drawing.json", DocumentOf(GetParam().segments));
  const Outcome outcome = RunHost("export " + document + " --module " + kModule + " --wait 1");
  EXPECT_NE(outcome.output.find("Module: the plot file was written"), std::string::npos) << outcome.output;
  const std::string warning = GetParam().warning;
  if (warning.empty()) {
    EXPECT_EQ(outcome.output.find("outside the page"), std::string::npos) << outcome.output;
  } else {
    EXPECT_NE(outcome.output.find(warning), std::string::npos) << outcome.output;
  }
}

INSTANTIATE_TEST_SUITE_P(
    Table, PageWarningTest,
    testing::Values(
        PageCase{"on_the_page", "[0, 0], [283.5, 283.5]", ""},
        PageCase{"far_to_the_right", "[14175, 28.35], [14458.5, 28.35]",
                 "warning: the art to cut (x 5000.0 to 5100.0 mm, y 10.0 to 10.0 mm) lies outside the page "
                 "(x 0.0 to 100.0 mm, y 0.0 to 100.0 mm); it is cut where it lies (--to-origin moves it onto the page)"},
        PageCase{"partly_below_the_origin", "[28.35, -28.35], [56.7, 28.35]",
                 "(x 10.0 to 20.0 mm, y -10.0 to 10.0 mm) lies outside the page"},
        PageCase{"larger_than_the_page", "[0, 0], [567, 0]", "it is larger than the page: --scale makes it smaller"}),
    [](const testing::TestParamInfo<PageCase>& param) { return std::string(param.param.name); });

// 100 x 50 points placed by the three options together: scaled by 2 about the origin (x 200
// to 400, y 100 to 200), mirrored in that box, moved to the origin. The path starts at
// (100, 50), which ends at (200, 0): 2821 plotter units (200 / 2.835 * 40, truncated).
TEST_F(PlacementCliTest, ExportPlacesTheDrawingBeforeTheModuleCutsIt) {
  drive.MakeCompanionFolder();
  const std::string document = Write("C:\\drawing.json", DocumentOf("[100, 50], [200, 50], [200, 100]"));
  const Outcome outcome =
      RunHost("export " + document + " --module " + kModule + " --wait 1 --scale 2 --mirror --to-origin");
  EXPECT_NE(outcome.output.find("Placement: scaled by 2, mirrored, moved to the origin"), std::string::npos)
      << outcome.output;
  const plotfile::PlotReadResult plot = plotfile::ReadPlotText(drive.ReadPlotFile());
  ASSERT_TRUE(plot.ok);
  ASSERT_EQ(plot.commands.size(), 3u);
  EXPECT_EQ(plot.commands[0], (plotfile::PenCommand{plotfile::Pen::kUp, 2821, 0}));
  EXPECT_EQ(plot.commands[1], (plotfile::PenCommand{plotfile::Pen::kDown, 0, 0}));
  EXPECT_EQ(plot.commands[2], (plotfile::PenCommand{plotfile::Pen::kDown, 0, 1410}));
}

TEST_F(PlacementCliTest, ConvertSavesThePlacedDrawing) {
  const std::string document = Write("C:\\drawing.json", DocumentOf("[100, 50], [200, 50], [200, 100]"));
  const std::string placed = Native(drive.Local("C:\\placed.json"));
  const Outcome outcome = RunHost("convert " + document + " " + placed + " --mirror --to-origin");
  ASSERT_EQ(outcome.status, 0) << outcome.output;
  const nlohmann::json saved = nlohmann::json::parse(Read("C:\\placed.json"));
  // Mirrored in the box x 100 to 200, moved by (-100, -50).
  EXPECT_EQ(saved["layers"][0]["art"][0]["segments"], nlohmann::json::parse("[[100, 0], [0, 0], [0, 50]]")) << saved;
}

TEST_F(PlacementCliTest, RefusesAWrongScaleBeforeAnythingIsWritten) {
  drive.MakeCompanionFolder();
  drive.WritePlotFile("U1,1;");
  const std::string document = Write("C:\\drawing.json", DocumentOf("[100, 50], [200, 50]"));
  for (const char* scale : {"0", "-2", "abc", "nan", "inf", "1e999", "2x"}) {
    const Outcome outcome = RunHost("export " + document + " --module " + kModule + " --scale " + scale);
    EXPECT_EQ(outcome.status, 2) << scale;
    EXPECT_NE(outcome.output.find("--scale needs a number above 0"), std::string::npos) << outcome.output;
  }
  const Outcome tooLarge = RunHost("export " + document + " --module " + kModule + " --scale 1e9");
  EXPECT_EQ(tooLarge.status, 2);
  EXPECT_NE(tooLarge.output.find("the drawing scaled by 1e+09 leaves the plot range"), std::string::npos)
      << tooLarge.output;
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;");
}

}  // namespace
