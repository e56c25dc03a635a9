// A drawing of a million segments (20,000 closed paths of 50) through "To Grifonet...": every
// path reaches the plot file, and the host's books show that the module holds the flattener's
// point arrays one path at a time, whatever the number of paths.
#include <gtest/gtest.h>

#include <string>

#include "hostsim/core/host_errors.h"
#include "plotfile/plot_reader.h"
#include "validator/drawings.h"
#include "validator/scenario_steps.h"
#include "tests/support/drive_c.h"
#include "tests/support/module_fixture.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kPaths = 5000;  // a quarter: the sanitizer build is many times slower
#else
constexpr std::size_t kPaths = 20000;
#endif
constexpr std::size_t kSegmentsPerPath = 50;

class LargeExport : public testsupport::ModuleTest {
 protected:
  testsupport::ScratchDriveC drive;
};

TEST_F(LargeExport, EverySegmentReachesThePlotFileWithThePointArraysHeldOnePathAtATime) {
  drive.MakeCompanionFolder();
  host.log().set_keep_records(false);
  StartUp();
  validator::DrawLarge(host.document(), kPaths, kSegmentsPerPath, 1);
  ASSERT_EQ(host.document().segment_count(), kPaths * kSegmentsPerPath);

  EXPECT_EQ(host.MenuGo(validator::ExportItem(host)), kCompanionErr);

  plotfile::PlotReadOptions options;
  options.keepCommands = false;
  const plotfile::PlotReadResult plot = plotfile::ReadPlotFile(validator::PlotFile(), options);
  ASSERT_TRUE(plot.ok) << plotfile::DescribePlotError(plot.error);
  EXPECT_EQ(plot.report.penUpCount, kPaths) << "one pen-up per path";
  EXPECT_GE(plot.report.penDownCount, kPaths * kSegmentsPerPath) << "every segment and every closing run";
  // A path's run and its closing run, never more: the books do not grow with the paths.
  EXPECT_LE(host.sp_blocks().peak(), 2u);
  EXPECT_EQ(host.sp_blocks().outstanding(), 0u);
  EXPECT_EQ(host.sp_blocks().made(), 2 * kPaths);
  host.Shutdown();
  EXPECT_EQ(host.Leaks(), "");
}

}  // namespace
