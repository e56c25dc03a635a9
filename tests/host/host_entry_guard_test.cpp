// Every entry of every table this host serves, called directly while its work throws: no
// exception comes out, an entry that answers with a code gives '!MEM' for std::bad_alloc and
// '!exc' for anything else, a direct entry gives null or zero, and the call log tells of it.
// How each entry answers is taken from the validator's table of entries, not from the tables
// under test, so that an entry guarded as the wrong kind is caught.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <vector>

#include "host/errors.h"
#include "hostsim/core/entry_call.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/served_suites.h"
#include "validator/entry_table.h"

namespace {

using hostsim::EntryAnswer;
using hostsim::ThrownFault;

// What a call through a table gave: its value as a number (0 from an entry without one), or
// that an exception came out of it. A double holds every code, float and pointer this host
// hands out without making one that is not zero zero.
struct Answer {
  double value = 0;
  bool escaped = false;
};

template <typename Value>
double AsNumber(Value value) {
  if constexpr (std::is_pointer_v<Value>) {
    return static_cast<double>(reinterpret_cast<std::intptr_t>(value));
  } else {
    return static_cast<double>(value);
  }
}

// A call of the entry with the given arguments, or with null and zero for all of them; the
// injected exception is thrown before the entry looks at any.
template <typename Result, typename... Params, typename... Given>
std::function<Answer()> Calling(Result (*entry)(Params...), Given... given) {
  return [entry, given...] {
    Answer answer;
    try {
      if constexpr (sizeof...(Given) == 0) {
        if constexpr (std::is_void_v<Result>) {
          entry(Params{}...);
        } else {
          answer.value = AsNumber(entry(Params{}...));
        }
      } else {
        answer.value = AsNumber(entry(given...));
      }
    } catch (...) {
      answer.escaped = true;
    }
    return answer;
  };
}

struct ServedEntry {
  const char* suite;  // as the call log names it
  int entry;
  std::function<Answer()> call;
};

const std::vector<ServedEntry>& ServedEntries() {
  using namespace hostsim;
  static const std::vector<ServedEntry> entries = {
      {"basic", 0, Calling(kBasicSuite.acquireSuite)},
      {"basic", 1, Calling(kBasicSuite.releaseSuite)},
      {"basic", 3, Calling(kBasicSuite.allocateBlock)},
      {"basic", 4, Calling(kBasicSuite.freeBlock)},
      {kFilterSuiteName, 0, Calling(kFilterSuite.addFilter)},
      {kFilterSuiteName, 6, Calling(kFilterSuite.getFilterMenuItem)},
      {kBlocksSuiteName, 0, Calling(kBlocksSuite.allocateBlock)},
      {kBlocksSuiteName, 1, Calling(kBlocksSuite.freeBlock)},
      {kArtSuiteName, 0, Calling(kArtSuite.newArt)},
      {kArtSuiteName, 4, Calling(kArtSuite.getFirstArtOfLayer)},
      {kArtSuiteName, 6, Calling(kArtSuite.getArtType)},
      {kArtSuiteName, 8, Calling(kArtSuite.setArtUserAttr)},
      {kArtSuiteName, 10, Calling(kArtSuite.getArtFirstChild)},
      {kArtSuiteName, 11, Calling(kArtSuite.getArtSibling)},
      {kPathSuiteName, 0, Calling(kPathSuite.getPathSegmentCount)},
      {kPathSuiteName, 2, Calling(kPathSuite.getPathSegments)},
      {kPathSuiteName, 3, Calling(kPathSuite.setPathSegments)},
      {kPathSuiteName, 6, Calling(kPathSuite.getPathClosed)},
      {kPathSuiteName, 7, Calling(kPathSuite.setPathClosed)},
      {kRealMathSuiteName, 1, Calling(kRealMathSuite.multiply)},
      {kRandomSuiteName, 0, Calling(kRandomSuite.nextFloat)},
      {kDocumentViewSuiteName, 1, Calling(kDocumentViewSuite.getViewCenter)},
      {kToolSuiteName, 0, Calling(kToolSuite.addTool)},
      {kMatchingArtSuiteName, 1, Calling(kMatchingArtSuite.getMatchingArt)},
      {kActionManagerSuiteName, 0, Calling(kActionManagerSuite.addActionEvent)},
      {kActionManagerSuiteName, 13, Calling(kActionManagerSuite.newParamDesc)},
      {kActionManagerSuiteName, 14, Calling(kActionManagerSuite.disposeParamDesc)},
      {kActionManagerSuiteName, 18, Calling(kActionManagerSuite.addParamKey)},
      {kActionManagerSuiteName, 24, Calling(kActionManagerSuite.recordEvent)},
      {kActionManagerSuiteName, 26, Calling(kActionManagerSuite.isRecording)},
      {kActionManagerSuiteName, 31, Calling(kActionManagerSuite.newValueBlock)},
      {kActionManagerSuiteName, 32, Calling(kActionManagerSuite.disposeValueBlock)},
      {kActionManagerSuiteName, 37, Calling(kActionManagerSuite.getInteger)},
      {kActionManagerSuiteName, 38, Calling(kActionManagerSuite.setInteger)},
      {kMenuSuiteName, 0, Calling(kMenuSuite.addMenuItem)},
      {kMenuSuiteName, 9, Calling(kMenuSuite.updateMenuItemAutomatically)},
      {kMenuSuiteName, 19, Calling(kMenuSuite.addMenuGroupAsSubMenu)},
      {kMenuSuiteName, 20, Calling(kMenuSuite.getMenuGroupName)},
      {kMenuSuiteName, 24, Calling(kMenuSuite.countMenuGroups)},
      {kMenuSuiteName, 25, Calling(kMenuSuite.getNthMenuGroup)},
      {kUnicodeStringSuiteName, 0, Calling(kUnicodeStringSuite.initialize)},
      {kUnicodeStringSuiteName, 3, Calling(kUnicodeStringSuite.destroy)},
      {kUnicodeStringSuiteName, 6, Calling(kUnicodeStringSuite.copy)},
      {kAdmBasicSuiteName, 47, Calling(kAdmBasicSuite.aboutBox)},
      {kAdmDialogSuiteName, 1, Calling(kAdmDialogSuite.modal)},
      {kAdmDialogSuiteName, 24, Calling(kAdmDialogSuite.getUserData)},
      {kAdmDialogSuiteName, 78, Calling(kAdmDialogSuite.getItem)},
      {kAdmItemSuiteName, 10, Calling(kAdmItemSuite.setNotifyProc)},
      {kAdmItemSuiteName, 12, Calling(kAdmItemSuite.defaultNotify)},
      {kAdmItemSuiteName, 23, Calling(kAdmItemSuite.getDialog)},
      {kAdmItemSuiteName, 37, Calling(kAdmItemSuite.showUnits)},
      {kAdmItemSuiteName, 83, Calling(kAdmItemSuite.selectAll)},
      {kAdmItemSuiteName, 88, Calling(kAdmItemSuite.setUnits)},
      {kAdmItemSuiteName, 94, Calling(kAdmItemSuite.setIntValue)},
      {kAdmItemSuiteName, 95, Calling(kAdmItemSuite.getIntValue)},
      {kAdmItemSuiteName, 100, Calling(kAdmItemSuite.setMinIntValue)},
      {kAdmItemSuiteName, 104, Calling(kAdmItemSuite.setMaxIntValue)},
      {kAdmIconSuiteName, 0, Calling(kAdmIconSuite.getFromResource)},
      {kAdmIconSuiteName, 3, Calling(kAdmIconSuite.getType)},
      {kMdMemorySuiteName, 0, Calling(kMdMemorySuite.newHandle)},
      {kPathConstructionSuiteName, 0, Calling(kPathConstructionSuite.curvesToPoints)},
  };
  return entries;
}

// The test's calls are the entries the validator knows, each once: none is left untried.
TEST(HostEntryGuard, EveryServedEntryIsCalled) {
  std::vector<std::string> called;
  for (const ServedEntry& served : ServedEntries()) {
    EXPECT_NE(hostsim::FindEntry(served.suite, served.entry), nullptr) << served.suite << "#" << served.entry;
    called.push_back(std::string(served.suite) + "#" + std::to_string(served.entry));
  }
  std::vector<std::string> known;
  for (const hostsim::EntryInfo& info : hostsim::AllEntries()) {
    known.push_back(std::string(info.suite) + "#" + std::to_string(info.entry));
  }
  EXPECT_EQ(called, known);
}

struct Thrown {
  const char* what;
  ThrownFault thrown;
  bool whileRecording;  // out of the recording of the call, before the log holds it
  bool keepRecords;     // as in a test; grifonet-host keeps none
  Err code;             // what an entry that answers with a code gives for it
};

void PrintTo(const Thrown& value, std::ostream* out) { *out << value.what; }

class HostEntryGuardTest : public testing::TestWithParam<Thrown> {
 protected:
  // Makes the one entry's calls throw as the case says.
  void Throw(const char* suite, int entry) {
    hostsim::FaultRule rule;
    rule.suite = suite;
    rule.entry = entry;
    rule.thrown = GetParam().thrown;
    rule.thrownWhileRecording = GetParam().whileRecording;
    host.log().ClearFaults();
    host.log().Clear();
    host.log().AddFault(rule);
  }

  hostsim::Host host;
};

TEST_P(HostEntryGuardTest, NoExceptionEscapesAndTheEntryGivesItsFailureAnswer) {
  const Thrown& thrown = GetParam();
  const bool outOfMemory = thrown.thrown == ThrownFault::kBadAlloc;
  host.log().set_keep_records(thrown.keepRecords);
  for (const ServedEntry& served : ServedEntries()) {
    SCOPED_TRACE(std::string(served.suite) + "#" + std::to_string(served.entry));
    const hostsim::EntryInfo* info = hostsim::FindEntry(served.suite, served.entry);
    ASSERT_NE(info, nullptr);
    Throw(served.suite, served.entry);

    const Answer answer = served.call();
    EXPECT_FALSE(answer.escaped) << "an exception came out of the entry";
    EXPECT_EQ(answer.value, info->answer == EntryAnswer::kErrorCode ? thrown.code : 0.0);

    const hostsim::CallLog& log = host.log();
    EXPECT_EQ(log.caught_out_of_memory(), outOfMemory ? 1u : 0u);
    EXPECT_EQ(log.caught_other_exceptions(), outOfMemory ? 0u : 1u);
    EXPECT_EQ(log.last_throwing_entry().suite, std::string(served.suite));
    EXPECT_EQ(log.last_throwing_entry().entry, served.entry);
    const std::vector<hostsim::HostCall> records = log.CallsOf(served.suite, served.entry);
    if (thrown.keepRecords && !thrown.whileRecording) {
      ASSERT_EQ(records.size(), 1u);
      EXPECT_TRUE(records[0].threw);
      EXPECT_NE(log.Dump().find("[threw]"), std::string::npos) << log.Dump();
    } else {
      EXPECT_TRUE(records.empty());
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, HostEntryGuardTest,
    testing::Values(Thrown{"bad_alloc", ThrownFault::kBadAlloc, false, true, kOutOfMemoryErr},
                    Thrown{"bad_alloc_while_recording", ThrownFault::kBadAlloc, true, true, kOutOfMemoryErr},
                    Thrown{"bad_alloc_without_records", ThrownFault::kBadAlloc, false, false, kOutOfMemoryErr},
                    Thrown{"standard_exception", ThrownFault::kRuntimeError, false, true, kUnexpectedExceptionErr},
                    Thrown{"anything_else", ThrownFault::kNonStandard, false, true, kUnexpectedExceptionErr}),
    [](const testing::TestParamInfo<Thrown>& param) { return std::string(param.param.what); });

// Direct entries whose own answer is not zero: the zero they give when their work throws is
// the guard's failure value, not an answer that happens to be zero.
struct DirectAnswer {
  const char* what;
  const char* suite;
  int entry;
  std::function<Answer()> call;
};

void PrintTo(const DirectAnswer& value, std::ostream* out) { *out << value.what; }

class DirectEntryGuardTest : public testing::TestWithParam<DirectAnswer> {
 protected:
  void SetUp() override {
    host.state().filters.actions.recording = true;
    host.state().filters.random.Seed(7);
  }
  hostsim::Host host;
};

TEST_P(DirectEntryGuardTest, GivesZeroInsteadOfItsAnswer) {
  const DirectAnswer& direct = GetParam();
  const Answer answered = direct.call();
  ASSERT_FALSE(answered.escaped);
  ASSERT_NE(answered.value, 0.0) << "the entry's own answer, without a fault";

  hostsim::FaultRule rule;
  rule.suite = direct.suite;
  rule.entry = direct.entry;
  rule.thrown = ThrownFault::kBadAlloc;
  host.log().AddFault(rule);
  const Answer failed = direct.call();
  EXPECT_FALSE(failed.escaped);
  EXPECT_EQ(failed.value, 0.0);
  EXPECT_EQ(host.log().caught_out_of_memory(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DirectEntryGuardTest,
    testing::Values(
        DirectAnswer{"multiply", kRealMathSuiteName, 1, Calling(hostsim::kRealMathSuite.multiply, Real{2}, Real{3})},
        DirectAnswer{"next_float", kRandomSuiteName, 0, Calling(hostsim::kRandomSuite.nextFloat)},
        DirectAnswer{"is_recording", kActionManagerSuiteName, 26, Calling(hostsim::kActionManagerSuite.isRecording)},
        DirectAnswer{"type_of_no_icon", kAdmIconSuiteName, 3,
                     Calling(hostsim::kAdmIconSuite.getType, static_cast<IconRef>(nullptr))}),
    [](const testing::TestParamInfo<DirectAnswer>& param) { return std::string(param.param.what); });

// A call that a destructor makes while an exception unwinds past it has not itself thrown:
// only the exceptions thrown since an entry began mark its record.
TEST(HostEntryGuard, ACallMadeWhileAnotherExceptionUnwindsIsNotMarkedAsThrown) {
  hostsim::Host host;
  struct CountsOnTheWayOut {
    ~CountsOnTheWayOut() {
      int32_t count = 0;
      hostsim::kMenuSuite.countMenuGroups(&count);
    }
  };
  try {
    CountsOnTheWayOut counting;
    throw 1;
  } catch (int) {
  }
  ASSERT_EQ(host.log().calls().size(), 1u);
  EXPECT_FALSE(host.log().calls()[0].threw);
  EXPECT_EQ(host.log().calls()[0].result, kNoErr);
}

// An entry whose own work throws once its call is recorded (not the call log's injected
// throw, which comes out of the recording): its record is marked, and the log names it; one
// that leaves as usual is not.
TEST(HostEntryGuard, WorkThatThrowsAfterTheCallIsRecordedMarksItsRecord) {
  hostsim::Host host;
  const auto entry = [](bool throwInWork) {
    hostsim::EntryCall call("test suite", 3, "work", hostsim::Args(7));
    if (throwInWork) throw std::runtime_error("work failed");
    return call.Return(kNoErr);
  };
  EXPECT_THROW(entry(true), std::runtime_error);
  EXPECT_EQ(entry(false), kNoErr);
  ASSERT_EQ(host.log().calls().size(), 2u);
  EXPECT_TRUE(host.log().calls()[0].threw);
  EXPECT_EQ(host.log().calls()[0].args, "7");
  EXPECT_FALSE(host.log().calls()[1].threw);
  EXPECT_EQ(host.log().last_throwing_entry().name, std::string("work"));
}

}  // namespace
