// "To Grifonet..." through the real module: the walk's order, what every failing host call
// does to the plot file and the result, the exclusive open, and the menu command around it.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "hostsim/flatten/flatten.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/menus.h"
#include "platform/exclusive_file.h"
#include "tests/support/documents.h"
#include "tests/support/drive_c.h"
#include "tests/support/module_fixture.h"

namespace {

using testsupport::AddContainer;
using testsupport::AddPath;
using hostsim::Art;

constexpr Err kRefused = HOST_FOURCC('N', 'O', 'P', 'E');
constexpr Err kSecondRefusal = HOST_FOURCC('N', 'O', 'P', '2');

class ExportTest : public testsupport::ModuleTest {
 protected:
  void SetUp() override {
    ModuleTest::SetUp();
    drive.MakeCompanionFolder();
    StartUp();
  }

  // Picks "To Grifonet..." as a person would.
  Err PickExport() {
    hostsim::MenuItem* item = host.menus().FindItem("Print", "To Grifonet...");
    EXPECT_NE(item, nullptr);
    return host.MenuGo(reinterpret_cast<MenuItemRef>(item));
  }
  Err PickAbout() {
    hostsim::MenuItem* item = host.menus().FindItem("SDKAboutPluginsGroupName", "Tutorial...");
    EXPECT_NE(item, nullptr);
    return host.MenuGo(reinterpret_cast<MenuItemRef>(item));
  }

  // The drawing of the plot format's worked example: a closed right triangle, then an open
  // line with a negative x.
  void DrawWorkedExample() {
    AddPath(host.document(), nullptr, {{0, 0}, {28.35f, 0}, {28.35f, 14.175f}}, true);
    AddPath(host.document(), nullptr, {{10, 20}, {-5, 50}});
  }

  void TearDown() override {
    host.Shutdown();
    EXPECT_EQ(host.Leaks(), "");
  }

  testsupport::ScratchDriveC drive;
};

// Without the companion in its folder the plot file is still written and '!cmp' tells why
// nothing picked it up.
TEST_F(ExportTest, WritesTheWorkedExampleExactly) {
  DrawWorkedExample();
  EXPECT_EQ(PickExport(), kCompanionErr);
  EXPECT_EQ(drive.ReadPlotFile(), "U0,0;D400,0;D400,200;D0,0;U141,282;D-70,705;");
}

TEST_F(ExportTest, WalksDepthFirstSkippingOtherArtWithWhatItHolds) {
  hostsim::Document& document = host.document();
  AddPath(document, nullptr, {{1, 0}});
  Art* group = AddContainer(document, nullptr, kGroupArt);
  AddPath(document, group, {{2, 0}});
  Art* compound = AddContainer(document, group, kCompoundPathArt);
  AddPath(document, compound, {{3, 0}});
  AddPath(document, group, {{4, 0}});
  Art* other = AddContainer(document, nullptr, 6);  // neither path nor container: skipped whole
  AddPath(document, other, {{99, 0}});
  AddPath(document, nullptr, {{5, 0}});
  // Only the first layer the host picks is walked.
  document.set_current_layer(document.AddLayer("Other"));
  AddPath(document, nullptr, {{98, 0}});
  document.set_current_layer(0);

  PickExport();
  EXPECT_EQ(drive.ReadPlotFile(), "U14,0;U28,0;U42,0;U56,0;U70,0;");
}

TEST_F(ExportTest, ShapesOfPathsThatWriteLittleOrNothing) {
  hostsim::Document& document = host.document();
  AddPath(document, nullptr, {{10, 20}});                // open, one point: just its pen-up
  AddPath(document, nullptr, {{20, 20}}, true);          // closed, one segment: closed onto itself
  AddPath(document, nullptr, {}, true);                  // closed, no segments: nothing
  PickExport();
  EXPECT_EQ(drive.ReadPlotFile(), "U141,282;U282,282;D282,282;");
}

TEST_F(ExportTest, AnEmptyLayerEmptiesTheFileAndTwoExportsWriteFromScratch) {
  drive.WritePlotFile("U1,1;previous content");
  EXPECT_EQ(PickExport(), kCompanionErr);
  EXPECT_TRUE(drive.PlotFileExists());
  EXPECT_EQ(drive.ReadPlotFile(), "");

  DrawWorkedExample();
  PickExport();
  PickExport();
  EXPECT_EQ(drive.ReadPlotFile(), "U0,0;D400,0;D400,200;D0,0;U141,282;D-70,705;");
}

TEST_F(ExportTest, CurvesAreFlattenedAndEveryPointArrayIsGivenBack) {
  hostsim::Document& document = host.document();
  Art* curve = AddPath(document, nullptr, {{0, 0}, {100, 0}}, true);
  curve->segments[0].out = RealPoint{30, 60};
  curve->segments[1].in = RealPoint{70, 60};
  PickExport();
  const std::string plot = drive.ReadPlotFile();
  EXPECT_EQ(plot.rfind("U0,0;", 0), 0u);
  EXPECT_GT(std::count(plot.begin(), plot.end(), ';'), 10) << plot;
  EXPECT_NE(plot.find("D1410,0;"), std::string::npos) << "the arc ends on its last anchor";
  EXPECT_EQ(plot.substr(plot.size() - 5), "D0,0;") << "and the closing run comes back to the start";
  EXPECT_EQ(host.sp_blocks().outstanding(), 0u);
  EXPECT_EQ(host.sp_blocks().made(), 2u) << "the path's own run and its closing run";
}

// The plot of one closed path as the test works it out: the host's own flattening of the path
// and of its closing run at the values the module is to hand it, each point converted as the
// plot format says (divided by 2.835, times 40, truncated).
std::string ExpectedPlot(const std::vector<SegmentRecord>& segments, float maxRun, float flatness) {
  std::vector<RealPoint> run;
  std::vector<RealPoint> closing;
  const SegmentRecord ends[2] = {segments.back(), segments.front()};
  EXPECT_EQ(hostsim::FlattenSegments(segments.data(), static_cast<int32_t>(segments.size()), maxRun, flatness, &run),
            hostsim::FlattenStatus::Ok);
  EXPECT_EQ(hostsim::FlattenSegments(ends, 2, maxRun, flatness, &closing), hostsim::FlattenStatus::Ok);
  std::string plot;
  auto command = [&plot](char pen, RealPoint point) {
    auto units = [](float value) { return std::to_string(static_cast<long>(static_cast<double>(value) / 2.835 * 40.0)); };
    plot += pen + units(point.x) + "," + units(point.y) + ";";
  };
  for (std::size_t i = 0; i < run.size(); ++i) command(i == 0 ? 'U' : 'D', run[i]);
  for (std::size_t i = 1; i < closing.size(); ++i) command('D', closing[i]);
  return plot;
}

// A long straight side, which runs of at most 10000 points cut in two, a curve, which a
// flatness of 0.01 points takes in many short runs, and a long closing run.
TEST_F(ExportTest, TheCutIsTheHostsFlatteningAtRunsOf10000AndAFlatnessOf001) {
  Art* path = AddPath(host.document(), nullptr, {{0, 0}, {15000, 0}, {15000, 300}}, true);
  path->segments[1].out = RealPoint{15200, 100};
  path->segments[2].in = RealPoint{15200, 200};
  const std::string expected = ExpectedPlot(path->segments, 10000.0f, 0.01f);
  // The drawing tells the values apart: other values would cut it otherwise.
  ASSERT_NE(expected, ExpectedPlot(path->segments, 10000.0f, 0.1f));
  ASSERT_NE(expected, ExpectedPlot(path->segments, 1e6f, 0.01f));

  EXPECT_EQ(PickExport(), kCompanionErr);
  EXPECT_EQ(drive.ReadPlotFile(), expected);
  const std::vector<hostsim::HostCall> flattenings =
      host.log().CallsOf(SERVED_ENTRY(PathConstructionSuite, curvesToPoints));
  ASSERT_EQ(flattenings.size(), 2u);
  for (const hostsim::HostCall& call : flattenings) {
    EXPECT_NE(call.args.find(", 10000, 0.01, 0x"), std::string::npos) << "runs, flatness, procs: " << call.args;
  }
}

// A path that cannot be cut whole fails the export, and the file is left empty: no companion
// cuts the rest as if it were the whole job.
TEST_F(ExportTest, APathWithAPointBeyondThePlotRangeLeavesTheFileEmpty) {
  drive.WritePlotFile("U1,1;");
  AddPath(host.document(), nullptr, {{10, 20}});
  AddPath(host.document(), nullptr, {{0, 0}, {2e8f, 0}, {0, 10}});
  AddPath(host.document(), nullptr, {{-5, 50}});
  EXPECT_EQ(PickExport(), kPlotFileErr);
  EXPECT_TRUE(drive.PlotFileExists());
  EXPECT_EQ(drive.ReadPlotFile(), "");
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(PathConstructionSuite, curvesToPoints)), 3u)
      << "the walk still went to the end";
}

// One failing host call during the export: the code that comes back, and the file, which is
// left empty whenever the export fails (it held an earlier job before).
// The drawing: path A, a group holding paths B and C, then path D (closed).
struct WalkFault {
  const char* what;
  hostsim::EntryId entry;
  int occurrence;
  std::string plot;
  Err result;
};

class WalkFaultTest : public ExportTest, public testing::WithParamInterface<WalkFault> {
 protected:
  void DrawFourPaths() {
    hostsim::Document& document = host.document();
    AddPath(document, nullptr, {{10, 0}});
    Art* group = AddContainer(document, nullptr, kGroupArt);
    AddPath(document, group, {{20, 0}});
    AddPath(document, group, {{30, 0}});
    AddPath(document, nullptr, {{40, 0}, {50, 0}}, true);
  }
};

TEST_P(WalkFaultTest, GivesTheFirstErrorAndLeavesTheFileEmpty) {
  drive.WritePlotFile("U1,1;");
  DrawFourPaths();
  FailEntry(GetParam().entry, kRefused, GetParam().occurrence);
  EXPECT_EQ(PickExport(), GetParam().result);
  EXPECT_TRUE(drive.PlotFileExists());
  EXPECT_EQ(drive.ReadPlotFile(), GetParam().plot);
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, WalkFaultTest,
    testing::Values(WalkFault{"first_art", SERVED_ENTRY(ArtSuite, getFirstArtOfLayer), 1, "", kRefused},
                    WalkFault{"top_level_type", SERVED_ENTRY(ArtSuite, getArtType), 2, "", kRefused},
                    WalkFault{"top_level_sibling", SERVED_ENTRY(ArtSuite, getArtSibling), 1, "", kRefused},
                    WalkFault{"container_first_child", SERVED_ENTRY(ArtSuite, getArtFirstChild), 1, "", kRefused},
                    WalkFault{"type_inside_container", SERVED_ENTRY(ArtSuite, getArtType), 3, "", kRefused},
                    WalkFault{"sibling_inside_container", SERVED_ENTRY(ArtSuite, getArtSibling), 2, "", kRefused},
                    WalkFault{"segment_count", SERVED_ENTRY(PathSuite, getPathSegmentCount), 2, "", kRefused},
                    WalkFault{"segment_copy", SERVED_ENTRY(PathSuite, getPathSegments), 3, "", kRefused},
                    WalkFault{"flattening", SERVED_ENTRY(PathConstructionSuite, curvesToPoints), 1, "", kRefused},
                    WalkFault{"closing_run", SERVED_ENTRY(PathConstructionSuite, curvesToPoints), 5, "", kRefused},
                    WalkFault{"point_memory", SERVED_ENTRY(BlocksSuite, allocateBlock), 1, "",
                              hostsim::kHostNoMemoryErr},
                    // A closed flag that cannot be read leaves the path open and is not reported.
                    WalkFault{"closed_flag", SERVED_ENTRY(PathSuite, getPathClosed), 4,
                              "U141,0;U282,0;U423,0;U564,0;D705,0;", kCompanionErr}),
    [](const testing::TestParamInfo<WalkFault>& param) { return std::string(param.param.what); });

TEST_F(ExportTest, TheFirstOfSeveralErrorsIsTheOneReturned) {
  AddPath(host.document(), nullptr, {{10, 0}});
  AddPath(host.document(), nullptr, {{20, 0}});
  AddPath(host.document(), nullptr, {{30, 0}});
  FailEntry(SERVED_ENTRY(PathSuite, getPathSegmentCount), kRefused, 1);
  FailEntry(SERVED_ENTRY(PathSuite, getPathSegmentCount), kSecondRefusal, 2);
  FailEntry(SERVED_ENTRY(ArtSuite, getArtSibling), kSecondRefusal, 3);
  EXPECT_EQ(PickExport(), kRefused);
  EXPECT_EQ(drive.ReadPlotFile(), "");
}

TEST_F(ExportTest, AFileThatAnotherHolderHasOpenIsNeitherEmptiedNorWritten) {
  DrawWorkedExample();
  drive.WritePlotFile("U1,1;");
  std::FILE* held = nullptr;
  // The companion's exclusive counterpart: the export's own kind of open, held elsewhere.
  ASSERT_EQ(OpenFileExclusive(&held, "C:\\GrifonetAi\\VarselAi.plt", "w"), 0);
  std::fputs("U2,2;", held);
  std::fflush(held);
  EXPECT_EQ(PickExport(), kPlotFileErr);
  std::fclose(held);
  EXPECT_EQ(drive.ReadPlotFile(), "U2,2;");
}

TEST_F(ExportTest, TheAboutItemShowsTheBoxAndLeavesThePlotFileAlone) {
  drive.WritePlotFile("U1,1;");
  DrawWorkedExample();
  EXPECT_EQ(PickAbout(), 0);
  ASSERT_EQ(host.menus().about_boxes().size(), 1u);
  const hostsim::AboutBox& box = host.menus().about_boxes()[0];
  EXPECT_EQ(box.title, "About Tutorial");
  EXPECT_EQ(box.text.rfind("A plug-in SDK sample.\\n", 0), 0u);
  EXPECT_EQ(box.text.substr(box.text.size() - 4), "\\n\\n") << "two backslash-n pairs end the text";
  EXPECT_NE(box.text.find("     All rights reserved."), std::string::npos);
  EXPECT_EQ(drive.ReadPlotFile(), "U1,1;");
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ArtSuite, getFirstArtOfLayer)), 0u) << "no walk";
}

TEST_F(ExportTest, AMissingFolderStartsNothingWritesNothingAndSaysSo) {
  drive.RemoveCompanionFolder();
  DrawWorkedExample();
  EXPECT_EQ(PickExport(), kPlotFileErr);
  EXPECT_FALSE(drive.PlotFileExists());
}

TEST_F(ExportTest, WithTheCompanionInstalledTheCommandSucceedsAndTheCompanionReadsTheFile) {
  drive.InstallCompanion();
  DrawWorkedExample();
  EXPECT_EQ(PickExport(), 0);
  EXPECT_EQ(drive.ReadPlotFile(), "U0,0;D400,0;D400,200;D0,0;U141,282;D-70,705;");
  const std::string report = drive.WaitForReport(20);
  EXPECT_NE(report.find("status: ok"), std::string::npos) << report;
  EXPECT_NE(report.find("commands: 6"), std::string::npos) << report;
}

// After a failed acquisition nothing at all happens.
TEST_F(ExportTest, AFailedAcquisitionDoesNothing) {
  DrawWorkedExample();
  FailEntry(SERVED_ENTRY(BasicSuite, acquireSuite), kRefused, 3);
  EXPECT_EQ(PickExport(), kRefused);
  EXPECT_FALSE(drive.PlotFileExists());
}

}  // namespace
