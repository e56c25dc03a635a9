// The export's walk called directly, inside a frame over the substitute host, with one of the
// host's suites wrapped: what the module hands the host's flattening on every call, and a path
// whose segment count comes back below zero.
#include <gtest/gtest.h>

#include <vector>

#include "export/plot_file.h"
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/suites/served_suites.h"
#include "shell/suite_frame.h"
#include "tests/support/documents.h"
#include "tests/support/drive_c.h"

namespace {

using testsupport::AddPath;

class ExportWalkTest : public testing::Test {
 protected:
  // The folder must exist before the export opens its file in it; without it the export fails with
  // kPlotFileErr before a single path matters.
  void SetUp() override { drive.MakeCompanionFolder(); }

  // The whole export inside a frame, with the suite of each given slot replaced.
  Err Export(const PathSuite* paths, const PathConstructionSuite* flattening) {
    SuiteFrame frame(&hostsim::kBasicSuite);
    EXPECT_EQ(frame.result(), 0);
    // The slots are swapped after the frame is built and before the walk starts, so the walk calls
    // through the replacement. A null argument keeps the host's own table. The replacement must
    // outlive this call, since only its address is stored.
    if (paths != nullptr) pathSuite.table = paths;
    if (flattening != nullptr) pathConstructionSuite.table = flattening;
    return WritePlotFile();
  }

  hostsim::Host host;
  testsupport::ScratchDriveC drive;
};

// ---------------------------------------------------------------------------------------
// What every flattening call is given

struct FlatteningCall {
  // Copied by value, so the test can compare them after the export has returned.
  std::vector<SegmentRecord> segments;
  Real maxRun;
  Real flatness;
  FlattenMemoryProcs memory;
};
// Global because the recorder is a plain function pointer with no context argument; a test clears
// it before exporting.
std::vector<FlatteningCall> gFlattenings;

// Notes the arguments, then passes them on unchanged to the host's own function, so the export
// still gets real points and runs to its end.
Err HOST_API RecordedCurvesToPoints(int32_t count, const SegmentRecord* segments, int32_t* pointCount,
                                    FlatPoint** points, Real maxRun, Real flatness, const FlattenMemoryProcs* memory) {
  FlatteningCall call{{segments, segments + count}, maxRun, flatness, {}};
  // With a null memory argument the procedures stay null from the empty initializer, and the
  // comparison in the test fails instead of crashing.
  if (memory != nullptr) call.memory = *memory;
  gFlattenings.push_back(call);
  return hostsim::kPathConstructionSuite.curvesToPoints(count, segments, pointCount, points, maxRun, flatness, memory);
}

// Compares exactly, without tolerance: segments have to reach the flattening unaltered, handles
// and corner flag included.
bool SameSegment(const SegmentRecord& a, const SegmentRecord& b) {
  return a.anchor.x == b.anchor.x && a.anchor.y == b.anchor.y && a.in.x == b.in.x && a.in.y == b.in.y &&
         a.out.x == b.out.x && a.out.y == b.out.y && a.corner == b.corner;
}

TEST_F(ExportWalkTest, EveryFlatteningGetsRunsOf10000PointsAtMostWithin001AndTheModulesMemoryProcs) {
  hostsim::Art* path = AddPath(host.document(), nullptr, {{0, 0}, {100, 0}, {100, 50}}, true);
  // These two handles bend the side between the second and third anchors, so lost or swapped
  // handles show up in SameSegment.
  path->segments[1].out = RealPoint{130, 20};
  path->segments[2].in = RealPoint{120, 60};
  const PathConstructionSuite recorded = {RecordedCurvesToPoints};
  gFlattenings.clear();

  // Zero although no companion is installed: kCompanionErr, which the menu command gives in that
  // case, does not come from WritePlotFile.
  EXPECT_EQ(Export(nullptr, &recorded), 0);

  ASSERT_EQ(gFlattenings.size(), 2u) << "the path's own run, then its closing run";
  for (const FlatteningCall& call : gFlattenings) {
    EXPECT_EQ(call.maxRun, 10000.0f);
    EXPECT_EQ(call.flatness, 0.01f);
    EXPECT_TRUE(call.memory.allocate == FlattenAllocate) << "the module's own allocation procedure";
    EXPECT_TRUE(call.memory.free == FlattenFree) << "the module's own free procedure";
  }
  ASSERT_EQ(gFlattenings[0].segments.size(), 3u);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_TRUE(SameSegment(gFlattenings[0].segments[i], path->segments[i])) << i;
  ASSERT_EQ(gFlattenings[1].segments.size(), 2u);
  EXPECT_TRUE(SameSegment(gFlattenings[1].segments[0], path->segments[2])) << "the closing run starts at the last anchor";
  EXPECT_TRUE(SameSegment(gFlattenings[1].segments[1], path->segments[0])) << "and ends at the first";
  EXPECT_EQ(host.Leaks(), "");
}

// ---------------------------------------------------------------------------------------
// A segment count below zero

ArtRef gCountless = nullptr;

// The host answers first, so its result stays a success and only the count is wrong. Other paths
// keep their true count.
Err HOST_API CountBelowZeroForOnePath(ArtRef path, int16_t* count) {
  const Err result = hostsim::kPathSuite.getPathSegmentCount(path, count);
  if (path == gCountless) *count = -1;
  return result;
}

TEST_F(ExportWalkTest, APathWhoseSegmentCountIsBelowZeroFailsTheExportAndTheWalkGoesOn) {
  AddPath(host.document(), nullptr, {{10, 20}});
  gCountless = reinterpret_cast<ArtRef>(AddPath(host.document(), nullptr, {{0, 0}, {20, 0}}));
  AddPath(host.document(), nullptr, {{-5, 50}});
  // A copy with one entry replaced; the remaining entries still lead to the host, and its log
  // still sees them.
  PathSuite paths = hostsim::kPathSuite;
  paths.getPathSegmentCount = CountBelowZeroForOnePath;
  drive.WritePlotFile("U1,1;");

  EXPECT_EQ(Export(&paths, nullptr), kPlotFileErr);

  // Three paths, one of them countless, leave two requests for segments.
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(PathSuite, getPathSegments)), 2u)
      << "no segments asked of the countless path; the next one written";
  EXPECT_EQ(drive.ReadPlotFile(), "") << "a file that misses a path is left empty";
  EXPECT_EQ(host.Leaks(), "");
}

}  // namespace
