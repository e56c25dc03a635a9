// "Action Manager"/"Do Action" through PluginMain: the recorded values run the filter again,
// through its dialog when the event asks for it; a key that cannot be read, a failed
// allocation or a refused suite stop it; the nested frames keep every suite balanced.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "hostsim/actions/playback.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "tests/support/filter_fixture.h"

namespace {

using namespace testsupport;

using hostsim::Art;
using hostsim::RecordedEvent;

// The centre of the view given to the document in SetUp; ExpectPolygon measures the drawn corners
// from it.
const RealPoint kCentre = {300.0f, 400.0f};
// How many suites one frame acquires, equal to the number of names in kSuites. The refused-frame
// cases count acquisitions with it, so a change to the set of suites has to reach both places.
constexpr int kTableRows = 18;

// A test sets the dialog's answer where one matters, plays an event with two values, and then
// looks at the result code, the paths, the log of host calls and the suite counts.
class ActionPlaybackTest : public FilterTest {
 protected:
  void SetUp() override {
    FilterTest::SetUp();
    host.document().set_view_center(kCentre);
  }

  // One closed path of that many corners, all in the square of side `size` around the centre.
  void ExpectPolygon(std::size_t corners, int32_t size) {
    const std::vector<Art*> paths = Paths();
    // Guards the indexing below. An ASSERT leaves only this helper, so the calling test still goes
    // on with its next line.
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_TRUE(paths[0]->closed);
    ASSERT_EQ(paths[0]->segments.size(), corners);
    for (const SegmentRecord& segment : paths[0]->segments) {
      // Half the side to each way: size 144 allows x from 228 to 372, and the next line y from 328
      // to 472.
      EXPECT_LE(std::fabs(segment.anchor.x - kCentre.x), static_cast<float>(size) / 2.0f);
      EXPECT_LE(std::fabs(segment.anchor.y - kCentre.y), static_cast<float>(size) / 2.0f);
    }
  }

  void ExpectEverySuiteBalanced() {
    for (const SuiteName& suite : kSuites) {
      EXPECT_EQ(host.acquisitions(suite), host.releases(suite)) << suite;
    }
    // The totals do not depend on the list of names above.
    EXPECT_EQ(host.total_acquisitions(), host.total_releases());
  }

  using SuiteName = std::string;
  // The balance test pairs these names by index with the counts it takes at the start, so the list
  // must stay fixed while a test runs.
  const std::vector<SuiteName> kSuites = {
      kFilterSuiteName,       kBlocksSuiteName,        kArtSuiteName,         kPathSuiteName,
      kRealMathSuiteName,     kRandomSuiteName,        kDocumentViewSuiteName, kToolSuiteName,
      kMatchingArtSuiteName,  kActionManagerSuiteName, kMenuSuiteName,        kUnicodeStringSuiteName,
      kAdmBasicSuiteName,     kAdmDialogSuiteName,     kAdmItemSuiteName,     kAdmIconSuiteName,
      kMdMemorySuiteName,     kPathConstructionSuiteName};
};

TEST_F(ActionPlaybackTest, WithoutTheDialogTheRecordedValuesAreDrawn) {
  Answer("cancel");  // would stop the run, were a dialog shown
  ASSERT_EQ(Play(Event(9, 144, false)), 0) << host.log().Dump();
  ExpectPolygon(9, 144);
  EXPECT_TRUE(state().dialogs.shown.empty());

  // 'crnr' is read before 'size', from the block the message carried, which the module leaves.
  const std::vector<hostsim::HostCall> reads = host.log().CallsOf(SERVED_ENTRY(ActionManagerSuite, getInteger));
  ASSERT_EQ(reads.size(), 2u);
  // The key is looked for between two commas, as an argument in the middle of the call, so a
  // longer number that merely contains it does not match.
  EXPECT_NE(reads[0].args.find(", " + std::to_string(kCornersParameter) + ", "), std::string::npos);
  EXPECT_NE(reads[1].args.find(", " + std::to_string(kSizeParameter) + ", "), std::string::npos);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ActionManagerSuite, disposeValueBlock)), 0u);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(MdMemorySuite, newHandle)), 1u) << "one new record per playback";
  EXPECT_EQ(state().memory.outstanding(), 0u) << "the host gives the playback's record back";
}

TEST_F(ActionPlaybackTest, TheDialogShowsTheRecordedValuesAndOkDrawsWhatWasTyped) {
  Answer("corners=12,size=200,ok");
  ASSERT_EQ(Play(Event(9, 144, true)), 0) << host.log().Dump();
  ASSERT_EQ(state().dialogs.shown.size(), 1u);
  const hostsim::ShownDialog& dialog = state().dialogs.shown[0];
  ASSERT_EQ(dialog.fieldsShown.size(), 2u);
  // fieldsShown holds what the dialog displayed before the answer typed over it, hence 9 and 144
  // here although 12 and 200 are drawn.
  EXPECT_EQ(dialog.fieldsShown[0].value, 9);
  EXPECT_EQ(dialog.fieldsShown[1].value, 144);
  ExpectPolygon(12, 200);
}

TEST_F(ActionPlaybackTest, TheDialogShowsValuesOutsideItsBoundsAsTheyCame) {
  Answer("ok");
  ASSERT_EQ(Play(Event(0, 10000, true)), 0);
  // With at(), a dialog that was not shown fails the test with an exception instead of a read past
  // the end.
  const hostsim::ShownDialog& dialog = state().dialogs.shown.at(0);
  EXPECT_EQ(dialog.fieldsShown[0].value, 0);
  EXPECT_EQ(dialog.fieldsShown[1].value, 10000);
  ASSERT_EQ(Paths().size(), 1u);
  // Zero corners still create the path; it just holds no segments.
  EXPECT_TRUE(Paths()[0]->segments.empty());
}

TEST_F(ActionPlaybackTest, CancelInTheDialogStopsThePlaybackAndDrawsNothing) {
  // A value is typed before the cancel, to show that the edit does not reach the drawing.
  Answer("corners=12,cancel");
  EXPECT_EQ(Play(Event(9, 144, true)), kDialogCancelledErr);
  EXPECT_TRUE(Paths().empty());
  // No art was ever asked for, which is more than the empty list above shows: a path made and then
  // removed would also leave it empty.
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ArtSuite, newArt)), 0u);
  EXPECT_EQ(state().memory.outstanding(), 0u);
  ExpectEverySuiteBalanced();
}

// The nested frames of the two filter handlers acquire and release inside the playback's own.
TEST_F(ActionPlaybackTest, EveryFrameIsBalancedAndNestedFramesAcquireTheirOwn) {
  Answer("ok");
  // Suites are acquired before the playback too, so these counts are the base for the differences
  // below.
  std::vector<int> startup;
  for (const SuiteName& suite : kSuites) startup.push_back(host.acquisitions(suite));
  ASSERT_EQ(Play(Event(3, 72, true)), 0);
  for (std::size_t i = 0; i < kSuites.size(); ++i) {
    EXPECT_EQ(host.acquisitions(kSuites[i]) - startup[i], 3) << kSuites[i] << ": playback, dialog, run";
    // Releases are measured against the acquisitions at the start, so this gives 3 only if those
    // had all been released as well.
    EXPECT_EQ(host.releases(kSuites[i]) - startup[i], 3) << kSuites[i];
  }
  ASSERT_EQ(Play(Event(3, 72, false)), 0);
  for (std::size_t i = 0; i < kSuites.size(); ++i) {
    // The counts run on from the first playback: its three frames and the two of a playback
    // without a dialog make 5.
    EXPECT_EQ(host.acquisitions(kSuites[i]) - startup[i], 5) << kSuites[i] << ": and playback, run";
  }
  ExpectEverySuiteBalanced();
  // Shut down first, so that Leaks speaks of what remains after the module has had its chance to
  // give things back.
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.Leaks(), "");
}

// A suite refused in any of the three frames: the code comes back and the books balance.
struct RefusedFrame {
  const char* what;
  int occurrence;  // of the basic suite's acquisitions during the playback
  bool dialogShown;
};

// The fixture is already a gtest Test through FilterTest, so the parameter comes from
// WithParamInterface; TestWithParam would bring in a second Test base.
class RefusedFrameTest : public ActionPlaybackTest, public testing::WithParamInterface<RefusedFrame> {};

TEST_P(RefusedFrameTest, GivesTheCodeDrawsNothingAndReleasesWhatWasAcquired) {
  Answer("ok");
  FailEntry(SERVED_ENTRY(BasicSuite, acquireSuite), kRefused, GetParam().occurrence);
  EXPECT_EQ(Play(Event(3, 72, true)), kRefused);
  EXPECT_TRUE(Paths().empty());
  // Only a refusal in the run's frame comes after the dialog; in the two earlier frames it must
  // not have appeared.
  EXPECT_EQ(!state().dialogs.shown.empty(), GetParam().dialogShown);
  ExpectEverySuiteBalanced();
  EXPECT_EQ(state().memory.outstanding(), 0u);
}

// Each frame makes 18 acquisitions, so the fourth of each is number 4, 22 and 40 of the playback.
// Three suites are held by the frame at that point and have to be released again.
INSTANTIATE_TEST_SUITE_P(
    EachFrame, RefusedFrameTest,
    testing::Values(RefusedFrame{"Playback", 4, false}, RefusedFrame{"Dialog", kTableRows + 4, false},
                    RefusedFrame{"Run", 2 * kTableRows + 4, true}),
    [](const testing::TestParamInfo<RefusedFrame>& param) { return std::string(param.param.what); });

// Reading the values: the first key that cannot be read ends the playback.
struct UnreadableKey {
  const char* what;
  bool withoutCorners;  // the event has no 'crnr' at all
  int failingRead;      // 0: none injected; 1: 'crnr'; 2: 'size'
  Err result;
  std::size_t reads;
};

class UnreadableKeyTest : public ActionPlaybackTest, public testing::WithParamInterface<UnreadableKey> {};

TEST_P(UnreadableKeyTest, GivesTheHostsErrorAndNeitherTheDialogNorTheRunTakePlace) {
  const UnreadableKey& c = GetParam();
  Answer("ok");
  RecordedEvent event = Event(9, 144, true);
  // 'crnr' is the first value of the event, so this leaves 'size' alone in it.
  if (c.withoutCorners) event.values.erase(event.values.begin());
  if (c.failingRead != 0) FailEntry(SERVED_ENTRY(ActionManagerSuite, getInteger), kRefused, c.failingRead);
  EXPECT_EQ(Play(event), c.result);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ActionManagerSuite, getInteger)), c.reads);
  EXPECT_TRUE(state().dialogs.shown.empty());
  EXPECT_TRUE(Paths().empty());
  ExpectEverySuiteBalanced();
}

// In the first case nothing is injected and the host itself reports the missing key; the other two
// return the injected code unchanged.
INSTANTIATE_TEST_SUITE_P(
    Keys, UnreadableKeyTest,
    testing::Values(UnreadableKey{"CornersMissing", true, 0, hostsim::kHostNotFoundErr, 1},
                    UnreadableKey{"CornersRefused", false, 1, kRefused, 1},
                    UnreadableKey{"SizeRefused", false, 2, kRefused, 2}),
    [](const testing::TestParamInfo<UnreadableKey>& param) { return std::string(param.param.what); });

// code is what the allocation is made to return, result what the playback must give. A code of 0
// stands for a call that reports success but delivers no handle, which has to end as
// kOutOfMemoryErr.
struct FailedRecord {
  const char* what;
  Err code;
  Err result;
};

class FailedRecordTest : public ActionPlaybackTest, public testing::WithParamInterface<FailedRecord> {};

TEST_P(FailedRecordTest, StopsBeforeAnyValueIsRead) {
  FailEntry(SERVED_ENTRY(MdMemorySuite, newHandle), GetParam().code, 1);
  EXPECT_EQ(Play(Event(9, 144, false)), GetParam().result);
  // The record is allocated before the values are read, so a failure there leaves the event
  // untouched.
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ActionManagerSuite, getInteger)), 0u);
  EXPECT_TRUE(Paths().empty());
  ExpectEverySuiteBalanced();
}

INSTANTIATE_TEST_SUITE_P(Allocation, FailedRecordTest,
                         testing::Values(FailedRecord{"Refused", kRefused, kRefused},
                                         FailedRecord{"SuccessWithoutAHandle", 0, kOutOfMemoryErr}),
                         [](const testing::TestParamInfo<FailedRecord>& param) {
                           return std::string(param.param.what);
                         });

TEST_F(ActionPlaybackTest, AnActionNoModuleRegisteredIsNotSent) {
  RecordedEvent event = Event(9, 144, false);
  event.action = "SomeoneElsesAction";
  Err result = 0;
  std::string error;
  // Called directly instead of through Play, because the test needs the false return and the
  // message, not a result code of the module.
  EXPECT_FALSE(hostsim::PlayEvent(host, event, &result, &error));
  EXPECT_EQ(error, "the module registered no action \"SomeoneElsesAction\"");
  // No suite was acquired, so no handler of the module began a frame.
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(BasicSuite, acquireSuite)), 0u);
}

}  // namespace
