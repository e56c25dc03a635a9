// "AI Go" through PluginMain: the random polygon around the view's centre, its values taken
// through playback where the dialog would refuse them, every failing step, and the record
// that is missing or holds more corners than a path can.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "hostsim/actions/filter_run.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "tests/support/filter_fixture.h"

namespace {

using namespace testsupport;

using hostsim::Art;

// The host's generator and the one in ExpectedAnchors both start from this seed, which is what
// makes the random corners predictable.
constexpr uint64_t kSeed = 2024;
// Away from the origin and different in x and y, so a forgotten centre or swapped coordinates
// would change the anchors.
const RealPoint kCentre = {300.0f, 400.0f};

class FilterGoTest : public FilterTest {
 protected:
  // The base fixture is set up first, then the seed and the centre are put in place;
  // ExpectedAnchors holds only while both are unchanged and no number has been drawn before the
  // run.
  void SetUp() override {
    FilterTest::SetUp();
    state().random.Seed(kSeed);
    host.document().set_view_center(kCentre);
  }

  // Playback without the dialog: the values reach "AI Go" as they were recorded.
  Err Play(int32_t corners, int32_t size) { return FilterTest::Play(Event(corners, size, false, 0)); }

  // Returns null when there is no path. The count check here does not stop the caller, so a test
  // that goes on to use the path has to be sure that one exists.
  Art* OnlyPath() {
    const std::vector<Art*> paths = Paths();
    EXPECT_EQ(paths.size(), 1u);
    return paths.empty() ? nullptr : paths[0];
  }
};

// The anchors the generator's numbers lead to: (u - 0.5) * size + centre, x first.
std::vector<RealPoint> ExpectedAnchors(int32_t corners, int32_t size) {
  // A generator of its own, so working out the expected values does not add to the host's draw
  // count.
  hostsim::RandomGenerator random(kSeed);
  std::vector<RealPoint> anchors;
  for (int32_t i = 0; i < corners; ++i) {
    // Each corner takes two numbers, x before y, and separate statements fix that order. A draw of
    // 0.75 with size 72 gives (0.75 - 0.5) * 72 + 300 = 318 for x.
    const float x = static_cast<float>(random.NextFloat() - 0.5) * static_cast<float>(size) + kCentre.x;
    const float y = static_cast<float>(random.NextFloat() - 0.5) * static_cast<float>(size) + kCentre.y;
    anchors.push_back(RealPoint{x, y});
  }
  return anchors;
}

TEST_F(FilterGoTest, SevenCornersOfSize72AroundTheCentreFromFourteenDraws) {
  // The dialog is not involved: the run reads its values from the record kept on the filter.
  KeepRecord(7, 72);
  ASSERT_EQ(Go(), 0) << host.log().Dump();

  Art* path = OnlyPath();
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(path->closed);
  ASSERT_EQ(path->segments.size(), 7u);
  const std::vector<RealPoint> expected = ExpectedAnchors(7, 72);
  for (std::size_t i = 0; i < path->segments.size(); ++i) {
    const SegmentRecord& segment = path->segments[i];
    // Half of 72: a draw between 0 and 1 less 0.5 lies within half a unit of zero, so no anchor is
    // more than 36 from the centre on either axis.
    EXPECT_LE(std::fabs(segment.anchor.x - kCentre.x), 36.0f) << i;
    EXPECT_LE(std::fabs(segment.anchor.y - kCentre.y), 36.0f) << i;
    // Compared to within a few float steps, because the module multiplies through the host's suite
    // while the test uses plain float arithmetic.
    EXPECT_FLOAT_EQ(segment.anchor.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(segment.anchor.y, expected[i].y) << i;
    // Both handles sit exactly on the anchor, which makes every side of the polygon straight.
    EXPECT_EQ(segment.in.x, segment.anchor.x);
    EXPECT_EQ(segment.in.y, segment.anchor.y);
    EXPECT_EQ(segment.out.x, segment.anchor.x);
    EXPECT_EQ(segment.out.y, segment.anchor.y);
    EXPECT_EQ(segment.corner, 1);
  }
  // Seven corners at two numbers each. The generator's counter and the host's log must agree on
  // it.
  EXPECT_EQ(state().random.draws(), 14u);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(RandomSuite, nextFloat)), 14u);

  // New path art (type 2, placement 5, no reference), the current view, one segment per call
  // at its index, then closed.
  const std::vector<hostsim::HostCall> newArt = host.log().CallsOf(SERVED_ENTRY(ArtSuite, newArt));
  ASSERT_EQ(newArt.size(), 1u);
  // Searching backwards from position 0 makes this a prefix test: the arguments have to begin this
  // way, and whatever follows is not compared.
  EXPECT_EQ(newArt[0].args.rfind("2, 5, null, ", 0), 0u) << newArt[0].args;
  const std::vector<hostsim::HostCall> centre = host.log().CallsOf(SERVED_ENTRY(DocumentViewSuite, getViewCenter));
  ASSERT_EQ(centre.size(), 1u);
  EXPECT_EQ(centre[0].args.rfind("null, ", 0), 0u);
  const std::vector<hostsim::HostCall> segments = host.log().CallsOf(SERVED_ENTRY(PathSuite, setPathSegments));
  ASSERT_EQ(segments.size(), 7u);
  for (std::size_t i = 0; i < segments.size(); ++i) {
    // The index of the corner followed by a count of one: segments go in singly and in order, not
    // as one array.
    EXPECT_NE(segments[i].args.find(", " + std::to_string(i) + ", 1, "), std::string::npos) << segments[i].args;
  }
  const std::vector<hostsim::HostCall> multiplied = host.log().CallsOf(SERVED_ENTRY(RealMathSuite, multiply));
  // One multiplication per coordinate, so two for each of the seven corners.
  ASSERT_EQ(multiplied.size(), 14u);
  EXPECT_NE(multiplied[0].args.find(", 72"), std::string::npos) << "the size is the second factor";
  ASSERT_EQ(host.log().CountOf(SERVED_ENTRY(PathSuite, setPathClosed)), 1u);
  EXPECT_NE(host.log().CallsOf(SERVED_ENTRY(PathSuite, setPathClosed))[0].args.find(", 1"), std::string::npos);
  EXPECT_EQ(RecordIn(filter->parameters)->corners, 7) << "the record is not written";
  EXPECT_EQ(RecordIn(filter->parameters)->size, 72);
  ExpectBalanced();
}

// Values only playback can bring: no bound applies.
struct PlayedValues {
  const char* what;
  int32_t corners;
  int32_t size;
  // What the path ends up with, which differs from corners when that is negative: -5 corners give
  // 0 segments.
  std::size_t segments;
};

class PlayedValuesTest : public FilterGoTest, public testing::WithParamInterface<PlayedValues> {};

// Playback skips the dialog and its limits. A count of zero or less is no error: the path is still
// made and closed, with no segments and no numbers drawn.
TEST_P(PlayedValuesTest, DrawsAClosedPathOfThatManyCornersInTheSquareOfThatSide) {
  const PlayedValues& c = GetParam();
  ASSERT_EQ(Play(c.corners, c.size), 0) << host.log().Dump();
  Art* path = OnlyPath();
  ASSERT_NE(path, nullptr);
  EXPECT_TRUE(path->closed) << "closed even without segments";
  ASSERT_EQ(path->segments.size(), c.segments);
  const std::vector<RealPoint> expected = ExpectedAnchors(static_cast<int32_t>(c.segments), c.size);
  // The size may be negative, so its magnitude sets the bound: -144 allows 72 on either side of
  // the centre.
  const float half = std::fabs(static_cast<float>(c.size)) / 2.0f;
  for (std::size_t i = 0; i < c.segments; ++i) {
    const RealPoint anchor = path->segments[i].anchor;
    EXPECT_LE(std::fabs(anchor.x - kCentre.x), half) << i;
    EXPECT_LE(std::fabs(anchor.y - kCentre.y), half) << i;
    EXPECT_FLOAT_EQ(anchor.x, expected[i].x) << i;
    EXPECT_FLOAT_EQ(anchor.y, expected[i].y) << i;
  }
  EXPECT_EQ(state().random.draws(), 2 * c.segments);
  ExpectBalanced();
}

INSTANTIATE_TEST_SUITE_P(
    ThroughPlayback, PlayedValuesTest,
    testing::Values(PlayedValues{"OneCorner", 1, 72, 1}, PlayedValues{"NoCorners", 0, 72, 0},
                    PlayedValues{"NegativeCorners", -5, 72, 0},
                    PlayedValues{"LowestCorners", std::numeric_limits<int32_t>::min(), 72, 0},
                    PlayedValues{"SizeZeroPutsEveryAnchorOnTheCentre", 5, 0, 5},
                    PlayedValues{"NegativeSizeMirrorsThroughTheCentre", 5, -144, 5},
                    PlayedValues{"SizeBeyondTheDialogsBound", 3, 10000, 3}),
    [](const testing::TestParamInfo<PlayedValues>& param) { return std::string(param.param.what); });

TEST_F(FilterGoTest, ANegativeSizeMirrorsThePositiveOnesCorners) {
  ASSERT_EQ(Play(4, 144), 0);
  // Reseeding gives the second run the same numbers as the first, so only the sign of the size
  // differs and each offset from the centre changes sign. Without it the two polygons would be
  // unrelated.
  state().random.Seed(kSeed);
  ASSERT_EQ(Play(4, -144), 0);
  const std::vector<Art*> paths = Paths();
  ASSERT_EQ(paths.size(), 2u);
  for (std::size_t i = 0; i < 4; ++i) {
    const RealPoint a = paths[0]->segments[i].anchor;
    const RealPoint b = paths[1]->segments[i].anchor;
    // The centre is added in single precision, where neighbouring values near 400 lie about
    // 0.00003 apart; the tolerance covers that rounding.
    EXPECT_NEAR(a.x - kCentre.x, kCentre.x - b.x, 1e-3) << i;
    EXPECT_NEAR(a.y - kCentre.y, kCentre.y - b.y, 1e-3) << i;
  }
  // Guards the comparison above: if every anchor lay on the centre, the mirror check would pass
  // without proving anything.
  for (const SegmentRecord& segment : paths[0]->segments) EXPECT_NE(segment.anchor.x, kCentre.x);
}

TEST_F(FilterGoTest, SizeZeroLeavesEveryAnchorExactlyOnTheCentre) {
  ASSERT_EQ(Play(3, 0), 0);
  for (const SegmentRecord& segment : OnlyPath()->segments) {
    // Exact equality is right here: any offset times zero is zero, and adding that to the centre
    // changes nothing.
    EXPECT_EQ(segment.anchor.x, kCentre.x);
    EXPECT_EQ(segment.anchor.y, kCentre.y);
  }
}

// A path holds at most 32767 segments: the 16-bit counter reaches the last one and no further.
TEST_F(FilterGoTest, TheMostCornersAPathHoldsAreDrawn) {
  // This run makes well over a hundred thousand host calls, two draws, two multiplications and one
  // segment per corner, so the log is told not to keep their records.
  host.log().set_keep_records(false);
  ASSERT_EQ(Play(32767, 72), 0);
  Art* path = OnlyPath();
  ASSERT_NE(path, nullptr);
  EXPECT_EQ(path->segments.size(), 32767u);
  EXPECT_TRUE(path->closed);
  EXPECT_EQ(state().random.draws(), 2u * 32767u);
  ExpectBalanced();
}

// A record the run cannot use draws nothing at all: no art is made.
struct UnusableRecord {
  const char* what;
  // 32768 is the first count a signed 16-bit counter cannot hold; it would wrap to -32768.
  int32_t corners;
};

class UnusableRecordTest : public FilterGoTest, public testing::WithParamInterface<UnusableRecord> {};

// The count is checked before any art is made or number drawn, so a refusal leaves the document as
// it was. Only counts that are too high are refused; negative ones draw an empty closed path.
TEST_P(UnusableRecordTest, IsRefusedBeforeAnythingIsDrawn) {
  ASSERT_EQ(Play(GetParam().corners, 72), kNoParametersErr);
  EXPECT_EQ(host.document().art_count(), 0u);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ArtSuite, newArt)), 0u);
  EXPECT_EQ(state().random.draws(), 0u);
  ExpectBalanced();
}

INSTANTIATE_TEST_SUITE_P(MoreCornersThanAPathHolds, UnusableRecordTest,
                         testing::Values(UnusableRecord{"OneTooMany", 32768},
                                         UnusableRecord{"Highest", std::numeric_limits<int32_t>::max()}),
                         [](const testing::TestParamInfo<UnusableRecord>& param) {
                           return std::string(param.param.what);
                         });

TEST_F(FilterGoTest, NoRecordOrAHandleWithoutItsBlockDrawsNothing) {
  EXPECT_EQ(Go(), kNoParametersErr) << "no record at all";
  KeepRecord(7, 72);
  // The handle itself stays and only the block it points to goes. The pointer is cleared straight
  // after, so the run finds a null block and not a dangling one.
  std::free(*filter->parameters);
  *filter->parameters = nullptr;
  EXPECT_EQ(Go(), kNoParametersErr) << "a handle whose block is missing";
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ArtSuite, newArt)), 0u);
  EXPECT_TRUE(Paths().empty());
  ExpectBalanced();
}

// Every step that can fail, and what the document holds afterwards.
struct FailingStep {
  const char* what;
  hostsim::EntryId entry;
  // Which call of that entry is refused, counted from 1.
  int occurrence;
  bool recording;
  // Only the sign is read: from 0 up, the test looks for exactly one path and compares its
  // segments and closed flag.
  int paths;  // -1: no path was made
  std::size_t segments;
  bool closed;
  std::size_t recorded;
};

class FailingStepTest : public FilterGoTest, public testing::WithParamInterface<FailingStep> {};

// Nothing is rolled back after a failure. With five corners, a refusal at the third segment leaves
// an open path of two segments in the document, and the host's code comes back unchanged.
TEST_P(FailingStepTest, ReturnsTheHostsCodeAndLeavesWhatWasDone) {
  const FailingStep& c = GetParam();
  KeepRecord(5, 72);
  // Set before the run because the value block is asked for only while recording; otherwise the
  // last case would have no call to fail.
  state().actions.recording = c.recording;
  FailEntry(c.entry, kRefused, c.occurrence);
  EXPECT_EQ(Go(), kRefused);
  const std::vector<Art*> paths = Paths();
  if (c.paths < 0) {
    EXPECT_TRUE(paths.empty());
  } else {
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0]->segments.size(), c.segments);
    EXPECT_EQ(paths[0]->closed, c.closed);
  }
  EXPECT_EQ(state().actions.recorded.size(), c.recorded);
  ExpectBalanced();
}

// The rows follow the order of the run: suites, path, view centre, segments, closing, recording. A
// centre that cannot be read therefore already leaves an empty path behind, and a failed value
// block leaves a finished, closed polygon with nothing recorded.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, FailingStepTest,
    testing::Values(FailingStep{"Acquisition", SERVED_ENTRY(BasicSuite, acquireSuite), 3, false, -1, 0, false, 0},
                    FailingStep{"NewPath", SERVED_ENTRY(ArtSuite, newArt), 1, false, -1, 0, false, 0},
                    FailingStep{"ViewCentre", SERVED_ENTRY(DocumentViewSuite, getViewCenter), 1, false, 1, 0, false, 0},
                    FailingStep{"FirstSegment", SERVED_ENTRY(PathSuite, setPathSegments), 1, true, 1, 0, false, 0},
                    FailingStep{"ThirdSegment", SERVED_ENTRY(PathSuite, setPathSegments), 3, true, 1, 2, false, 0},
                    FailingStep{"Closing", SERVED_ENTRY(PathSuite, setPathClosed), 1, true, 1, 5, false, 0},
                    FailingStep{"ValueBlockWhileRecording", SERVED_ENTRY(ActionManagerSuite, newValueBlock), 1, true, 1,
                                5, true, 0}),
    [](const testing::TestParamInfo<FailingStep>& param) { return std::string(param.param.what); });

// The polygon is complete by the time suites are given back, so a refusal there does not turn a
// successful run into a failed one.
TEST_F(FilterGoTest, AFailedReleaseIsNotTheRunsResult) {
  KeepRecord(2, 72);
  FailEntry(SERVED_ENTRY(BasicSuite, releaseSuite), kRefused, 1);
  EXPECT_EQ(Go(), 0);
  EXPECT_EQ(OnlyPath()->segments.size(), 2u);
}

}  // namespace
