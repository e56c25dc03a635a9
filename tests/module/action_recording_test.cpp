// The recording of filter runs while the host records actions: one event per complete run
// with the run's two values, from "AI Go" and from playback alike; what a failing call does;
// and recorded events played back from the host's action file.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hostsim/actions/action_file.h"
#include "hostsim/actions/playback.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "tests/support/filter_fixture.h"

namespace {

using namespace testsupport;

using hostsim::RecordedEvent;

// The action manager's calls of a recorded run: is it recording, a block, its two values, the
// event, the block given back.
const std::vector<std::string> kRecordingCalls = {"isRecording", "newValueBlock", "setInteger",
                                                  "setInteger",  "recordEvent",   "disposeValueBlock"};

// RunWith puts two values in the filter's record and runs the filter. Recorded then gives the
// events the host kept and ActionEntries the calls the module made, so a test can tell a call that
// was not made from one that had no effect.
class ActionRecordingTest : public FilterTest {
 protected:
  hostsim::ActionHost& actions() { return state().actions; }

  Err RunWith(int32_t corners, int32_t size) {
    // The record is allocated for the first run and reused by later ones, which only overwrite its
    // two values.
    if (filter->parameters == nullptr) {
      filter->parameters = state().memory.New(sizeof(FilterRecord));
    }
    *RecordIn(filter->parameters) = FilterRecord{corners, size};
    return Go();
  }

  // The event as "AISDK_Tutorial mode 1: crnr=9 size=144", values in their order.
  static std::string Text(const RecordedEvent& event) {
    // Values are written in the order they have in the event, so comparing texts also checks that
    // corners come before size.
    std::string text = event.action + " mode " + std::to_string(event.mode) + ":";
    for (const hostsim::ActionValue& value : event.values) {
      text += " " + hostsim::FourCharText(value.key) + "=" + std::to_string(value.integer);
    }
    return text;
  }
  std::vector<std::string> Recorded() {
    std::vector<std::string> texts;
    for (const RecordedEvent& event : actions().recorded) texts.push_back(Text(event));
    return texts;
  }

  // The action manager's entries the run called, by name, in order.
  std::vector<std::string> ActionEntries() {
    // Takes the calls the log holds at this moment, those of the action manager's suite only.
    std::vector<std::string> entries;
    for (const hostsim::HostCall& call : host.log().calls()) {
      if (call.suite == kActionManagerSuiteName) entries.push_back(call.name);
    }
    return entries;
  }
};

TEST_F(ActionRecordingTest, NotRecordingARunRecordsNothing) {
  EXPECT_EQ(RunWith(9, 144), 0);
  EXPECT_TRUE(actions().recorded.empty());
  // The question itself is asked on every run; a no must end the matter there.
  EXPECT_EQ(ActionEntries(), (std::vector<std::string>{"isRecording"}));
}

TEST_F(ActionRecordingTest, RecordingARunRecordsOneEventWithCornersFirstAndDisposesOfItsBlock) {
  actions().recording = true;
  EXPECT_EQ(RunWith(9, 144), 0);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"AISDK_Tutorial mode 1: crnr=9 size=144"}));
  EXPECT_EQ(ActionEntries(), (kRecordingCalls));
  const std::vector<hostsim::HostCall> sets = host.log().CallsOf(SERVED_ENTRY(ActionManagerSuite, setInteger));
  // Guards the two indexings below.
  ASSERT_EQ(sets.size(), 2u);
  EXPECT_NE(sets[0].args.find(", " + std::to_string(kCornersParameter) + ", 9"), std::string::npos);
  EXPECT_NE(sets[1].args.find(", " + std::to_string(kSizeParameter) + ", 144"), std::string::npos);
  // One block made and none outstanding: the count of what was made shows that the balance is not
  // merely that of a run without a block.
  EXPECT_EQ(actions().blockLedger.made(), 1u);
  EXPECT_EQ(actions().blockLedger.outstanding(), 0u);
}

TEST_F(ActionRecordingTest, RecordingOnThenOffRecordsOnlyTheRunsInBetween) {
  EXPECT_EQ(RunWith(3, 72), 0);
  actions().recording = true;
  EXPECT_EQ(RunWith(4, 80), 0);
  EXPECT_EQ(RunWith(5, 90), 0);
  // The flag counts at the time of each run. Turning it off keeps the events already recorded, so
  // the runs with 4 and 5 corners remain and those with 3 and 6 are missing.
  actions().recording = false;
  EXPECT_EQ(RunWith(6, 100), 0);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"AISDK_Tutorial mode 1: crnr=4 size=80",
                                                  "AISDK_Tutorial mode 1: crnr=5 size=90"}));
}

// Recording comes after the drawing. A refusal there changes the run's result but does not take
// the finished path back.
TEST_F(ActionRecordingTest, ARefusedValueBlockIsTheRunsResultThoughThePathIsDrawnAndClosed) {
  actions().recording = true;
  FailEntry(SERVED_ENTRY(ActionManagerSuite, newValueBlock), kRefused);
  EXPECT_EQ(RunWith(9, 144), kRefused);
  EXPECT_TRUE(actions().recorded.empty());
  ASSERT_EQ(host.document().path_count(), 1u);
  EXPECT_TRUE(host.document().AllArt()[0]->closed);
  // With no block there is nothing to fill, record or give back, so the calls stop here.
  EXPECT_EQ(ActionEntries(), (std::vector<std::string>{"isRecording", "newValueBlock"}));
}

TEST_F(ActionRecordingTest, AValueBlockThatDoesNotComeRecordsNothingAndIsNoError) {
  actions().recording = true;
  // A fault with code 0: the call reports success yet yields no block. The run has to check the
  // block as well as the code.
  FailEntry(SERVED_ENTRY(ActionManagerSuite, newValueBlock), 0);
  EXPECT_EQ(RunWith(9, 144), 0);
  EXPECT_TRUE(actions().recorded.empty());
  EXPECT_EQ(ActionEntries(), (std::vector<std::string>{"isRecording", "newValueBlock"}));
}

// The calls after the block is made report nothing the run acts on.
struct IgnoredFailure {
  const char* what;
  hostsim::EntryId entry;
  std::size_t recorded;
};

class IgnoredFailureTest : public ActionRecordingTest, public testing::WithParamInterface<IgnoredFailure> {};

TEST_P(IgnoredFailureTest, LeavesTheRunsResultAt0) {
  actions().recording = true;
  FailEntry(GetParam().entry, kRefused);
  EXPECT_EQ(RunWith(9, 144), 0);
  EXPECT_EQ(actions().recorded.size(), GetParam().recorded);
  // All six calls are made whichever one fails; above all, the block is still given back after
  // recordEvent has failed.
  EXPECT_EQ(ActionEntries(), (kRecordingCalls));
}

INSTANTIATE_TEST_SUITE_P(
    AfterTheBlock, IgnoredFailureTest,
    testing::Values(IgnoredFailure{"SettingAValue", SERVED_ENTRY(ActionManagerSuite, setInteger), 1},
                    IgnoredFailure{"RecordingTheEvent", SERVED_ENTRY(ActionManagerSuite, recordEvent), 0},
                    IgnoredFailure{"DisposingOfTheBlock", SERVED_ENTRY(ActionManagerSuite, disposeValueBlock), 1}),
    [](const testing::TestParamInfo<IgnoredFailure>& param) { return std::string(param.param.what); });

TEST_F(ActionRecordingTest, AHostThatSaysItIsNotRecordingGetsNoBlockAsked) {
  // The host is in fact recording. The fault only changes its answer to isRecording, so the test
  // shows that the module goes by that answer.
  actions().recording = true;
  hostsim::FaultRule rule = hostsim::FaultOn(SERVED_ENTRY(ActionManagerSuite, isRecording));
  rule.nullValue = true;
  host.log().AddFault(rule);
  EXPECT_EQ(RunWith(9, 144), 0);
  EXPECT_EQ(ActionEntries(), (std::vector<std::string>{"isRecording"}));
}

TEST_F(ActionRecordingTest, APlaybackWhileRecordingIsRecordedAgainWithTheValuesItRanWith) {
  actions().recording = true;
  // Only the second playback shows a dialog, so the typed values touch that one alone: 9 and 144
  // are recorded first, then 12 and 200.
  Answer("corners=12,size=200,ok");
  EXPECT_EQ(Play(Event(9, 144, false)), 0);
  EXPECT_EQ(Play(Event(9, 144, true)), 0);
  EXPECT_EQ(Recorded(), (std::vector<std::string>{"AISDK_Tutorial mode 1: crnr=9 size=144",
                                                  "AISDK_Tutorial mode 1: crnr=12 size=200"}));
  EXPECT_EQ(actions().blockLedger.outstanding(), 0u);
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.Leaks(), "");
}

TEST_F(ActionRecordingTest, ACancelledPlaybackRecordsNothing) {
  actions().recording = true;
  Answer("cancel");
  EXPECT_EQ(Play(Event(9, 144, true)), kDialogCancelledErr);
  // Without the cancel this event would have been recorded, as the test before it shows; a run
  // that does not complete leaves no trace.
  EXPECT_TRUE(actions().recorded.empty());
}

// What a person records, kept in the host's action file, plays back the same runs.
TEST_F(ActionRecordingTest, RecordedEventsGoThroughTheActionFileAndPlayBackTheSameValues) {
  actions().recording = true;
  EXPECT_EQ(RunWith(9, 144), 0);
  EXPECT_EQ(RunWith(1, 7200), 0);
  actions().recording = false;

  std::vector<RecordedEvent> read;
  std::string error;
  // The events make the round trip through the text form in memory, and what is played below is
  // the parsed copy.
  ASSERT_TRUE(hostsim::ParseActionText(hostsim::ActionText(actions().recorded), "recorded", &read, &error)) << error;
  ASSERT_EQ(read.size(), 2u);
  actions().recording = true;
  // Taken before the list is cleared, as it is the only account of the first two runs. Recording
  // has to be on again by then, or the playbacks would leave nothing to compare with it.
  const std::vector<std::string> first = Recorded();
  actions().recorded.clear();
  // The loop goes over the parsed copy. Each playback appends to actions().recorded, and a loop
  // over that vector would have its iterators invalidated as it grew.
  for (const RecordedEvent& event : read) EXPECT_EQ(Play(event), 0);
  EXPECT_EQ(Recorded(), first) << "played back, the runs record exactly what they recorded before";
  // Two paths from the runs and two from the playbacks, which record and draw alike.
  EXPECT_EQ(host.document().path_count(), 4u);
  // Places 2 and 3 are the paths of the playbacks, with the 9 corners and the 1 corner of the two
  // events in order.
  EXPECT_EQ(host.document().AllArt()[2]->segments.size(), 9u);
  EXPECT_EQ(host.document().AllArt()[3]->segments.size(), 1u);
}

}  // namespace
