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
#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/core/host_state.h"
#include "hostsim/suites/served_suites.h"
#include "validator/entry_table.h"

namespace {

using validator::EntryAnswer;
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
  hostsim::EntryId id;
  std::function<Answer()> call;
};

std::string Label(const hostsim::EntryId& id) { return std::string(id.suite) + "#" + std::to_string(id.index); }

const std::vector<ServedEntry>& ServedEntries() {
  using namespace hostsim;
  static const std::vector<ServedEntry> entries = {
      {SERVED_ENTRY(BasicSuite, acquireSuite), Calling(kBasicSuite.acquireSuite)},
      {SERVED_ENTRY(BasicSuite, releaseSuite), Calling(kBasicSuite.releaseSuite)},
      {SERVED_ENTRY(BasicSuite, allocateBlock), Calling(kBasicSuite.allocateBlock)},
      {SERVED_ENTRY(BasicSuite, freeBlock), Calling(kBasicSuite.freeBlock)},
      {SERVED_ENTRY(FilterSuite, addFilter), Calling(kFilterSuite.addFilter)},
      {SERVED_ENTRY(FilterSuite, getFilterMenuItem), Calling(kFilterSuite.getFilterMenuItem)},
      {SERVED_ENTRY(BlocksSuite, allocateBlock), Calling(kBlocksSuite.allocateBlock)},
      {SERVED_ENTRY(BlocksSuite, freeBlock), Calling(kBlocksSuite.freeBlock)},
      {SERVED_ENTRY(ArtSuite, newArt), Calling(kArtSuite.newArt)},
      {SERVED_ENTRY(ArtSuite, getFirstArtOfLayer), Calling(kArtSuite.getFirstArtOfLayer)},
      {SERVED_ENTRY(ArtSuite, getArtType), Calling(kArtSuite.getArtType)},
      {SERVED_ENTRY(ArtSuite, setArtUserAttr), Calling(kArtSuite.setArtUserAttr)},
      {SERVED_ENTRY(ArtSuite, getArtFirstChild), Calling(kArtSuite.getArtFirstChild)},
      {SERVED_ENTRY(ArtSuite, getArtSibling), Calling(kArtSuite.getArtSibling)},
      {SERVED_ENTRY(PathSuite, getPathSegmentCount), Calling(kPathSuite.getPathSegmentCount)},
      {SERVED_ENTRY(PathSuite, getPathSegments), Calling(kPathSuite.getPathSegments)},
      {SERVED_ENTRY(PathSuite, setPathSegments), Calling(kPathSuite.setPathSegments)},
      {SERVED_ENTRY(PathSuite, getPathClosed), Calling(kPathSuite.getPathClosed)},
      {SERVED_ENTRY(PathSuite, setPathClosed), Calling(kPathSuite.setPathClosed)},
      {SERVED_ENTRY(RealMathSuite, multiply), Calling(kRealMathSuite.multiply)},
      {SERVED_ENTRY(RandomSuite, nextFloat), Calling(kRandomSuite.nextFloat)},
      {SERVED_ENTRY(DocumentViewSuite, getViewCenter), Calling(kDocumentViewSuite.getViewCenter)},
      {SERVED_ENTRY(ToolSuite, addTool), Calling(kToolSuite.addTool)},
      {SERVED_ENTRY(MatchingArtSuite, getMatchingArt), Calling(kMatchingArtSuite.getMatchingArt)},
      {SERVED_ENTRY(ActionManagerSuite, addActionEvent), Calling(kActionManagerSuite.addActionEvent)},
      {SERVED_ENTRY(ActionManagerSuite, newParamDesc), Calling(kActionManagerSuite.newParamDesc)},
      {SERVED_ENTRY(ActionManagerSuite, disposeParamDesc), Calling(kActionManagerSuite.disposeParamDesc)},
      {SERVED_ENTRY(ActionManagerSuite, addParamKey), Calling(kActionManagerSuite.addParamKey)},
      {SERVED_ENTRY(ActionManagerSuite, recordEvent), Calling(kActionManagerSuite.recordEvent)},
      {SERVED_ENTRY(ActionManagerSuite, isRecording), Calling(kActionManagerSuite.isRecording)},
      {SERVED_ENTRY(ActionManagerSuite, newValueBlock), Calling(kActionManagerSuite.newValueBlock)},
      {SERVED_ENTRY(ActionManagerSuite, disposeValueBlock), Calling(kActionManagerSuite.disposeValueBlock)},
      {SERVED_ENTRY(ActionManagerSuite, getInteger), Calling(kActionManagerSuite.getInteger)},
      {SERVED_ENTRY(ActionManagerSuite, setInteger), Calling(kActionManagerSuite.setInteger)},
      {SERVED_ENTRY(MenuSuite, addMenuItem), Calling(kMenuSuite.addMenuItem)},
      {SERVED_ENTRY(MenuSuite, updateMenuItemAutomatically), Calling(kMenuSuite.updateMenuItemAutomatically)},
      {SERVED_ENTRY(MenuSuite, addMenuGroupAsSubMenu), Calling(kMenuSuite.addMenuGroupAsSubMenu)},
      {SERVED_ENTRY(MenuSuite, getMenuGroupName), Calling(kMenuSuite.getMenuGroupName)},
      {SERVED_ENTRY(MenuSuite, countMenuGroups), Calling(kMenuSuite.countMenuGroups)},
      {SERVED_ENTRY(MenuSuite, getNthMenuGroup), Calling(kMenuSuite.getNthMenuGroup)},
      {SERVED_ENTRY(UnicodeStringSuite, initialize), Calling(kUnicodeStringSuite.initialize)},
      {SERVED_ENTRY(UnicodeStringSuite, destroy), Calling(kUnicodeStringSuite.destroy)},
      {SERVED_ENTRY(UnicodeStringSuite, copy), Calling(kUnicodeStringSuite.copy)},
      {SERVED_ENTRY(AdmBasicSuite, aboutBox), Calling(kAdmBasicSuite.aboutBox)},
      {SERVED_ENTRY(AdmDialogSuite, modal), Calling(kAdmDialogSuite.modal)},
      {SERVED_ENTRY(AdmDialogSuite, getUserData), Calling(kAdmDialogSuite.getUserData)},
      {SERVED_ENTRY(AdmDialogSuite, getItem), Calling(kAdmDialogSuite.getItem)},
      {SERVED_ENTRY(AdmItemSuite, setNotifyProc), Calling(kAdmItemSuite.setNotifyProc)},
      {SERVED_ENTRY(AdmItemSuite, defaultNotify), Calling(kAdmItemSuite.defaultNotify)},
      {SERVED_ENTRY(AdmItemSuite, getDialog), Calling(kAdmItemSuite.getDialog)},
      {SERVED_ENTRY(AdmItemSuite, showUnits), Calling(kAdmItemSuite.showUnits)},
      {SERVED_ENTRY(AdmItemSuite, selectAll), Calling(kAdmItemSuite.selectAll)},
      {SERVED_ENTRY(AdmItemSuite, setUnits), Calling(kAdmItemSuite.setUnits)},
      {SERVED_ENTRY(AdmItemSuite, setIntValue), Calling(kAdmItemSuite.setIntValue)},
      {SERVED_ENTRY(AdmItemSuite, getIntValue), Calling(kAdmItemSuite.getIntValue)},
      {SERVED_ENTRY(AdmItemSuite, setMinIntValue), Calling(kAdmItemSuite.setMinIntValue)},
      {SERVED_ENTRY(AdmItemSuite, setMaxIntValue), Calling(kAdmItemSuite.setMaxIntValue)},
      {SERVED_ENTRY(AdmIconSuite, getFromResource), Calling(kAdmIconSuite.getFromResource)},
      {SERVED_ENTRY(AdmIconSuite, getType), Calling(kAdmIconSuite.getType)},
      {SERVED_ENTRY(MdMemorySuite, newHandle), Calling(kMdMemorySuite.newHandle)},
      {SERVED_ENTRY(PathConstructionSuite, curvesToPoints), Calling(kPathConstructionSuite.curvesToPoints)},
  };
  return entries;
}

// The test's calls are the entries the validator knows, each once: none is left untried.
TEST(HostEntryGuard, EveryServedEntryIsCalled) {
  std::vector<std::string> called;
  for (const ServedEntry& served : ServedEntries()) {
    EXPECT_NE(validator::FindEntry(served.id.suite, served.id.index), nullptr) << Label(served.id);
    called.push_back(Label(served.id));
  }
  std::vector<std::string> known;
  for (const validator::EntryInfo& info : validator::AllEntries()) {
    known.push_back(Label(info.id));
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
  void Throw(const hostsim::EntryId& entry) {
    hostsim::FaultRule rule = hostsim::FaultOn(entry);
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
    SCOPED_TRACE(Label(served.id));
    const validator::EntryInfo* info = validator::FindEntry(served.id.suite, served.id.index);
    ASSERT_NE(info, nullptr);
    Throw(served.id);

    const Answer answer = served.call();
    EXPECT_FALSE(answer.escaped) << "an exception came out of the entry";
    EXPECT_EQ(answer.value, info->answer == EntryAnswer::kErrorCode ? thrown.code : 0.0);

    const hostsim::CallLog& log = host.log();
    EXPECT_EQ(log.caught_out_of_memory(), outOfMemory ? 1u : 0u);
    EXPECT_EQ(log.caught_other_exceptions(), outOfMemory ? 0u : 1u);
    EXPECT_EQ(log.last_throwing_entry().suite, std::string(served.id.suite));
    EXPECT_EQ(log.last_throwing_entry().entry, served.id.index);
    EXPECT_EQ(log.last_throwing_entry().name, std::string(served.id.name));
    const std::vector<hostsim::HostCall> records = log.CallsOf(served.id);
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
  hostsim::EntryId entry;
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

  hostsim::FaultRule rule = hostsim::FaultOn(direct.entry);
  rule.thrown = ThrownFault::kBadAlloc;
  host.log().AddFault(rule);
  const Answer failed = direct.call();
  EXPECT_FALSE(failed.escaped);
  EXPECT_EQ(failed.value, 0.0);
  EXPECT_EQ(host.log().caught_out_of_memory(), 1u);
}

INSTANTIATE_TEST_SUITE_P(
    Table, DirectEntryGuardTest,
    testing::Values(DirectAnswer{"multiply", SERVED_ENTRY(RealMathSuite, multiply),
                                 Calling(hostsim::kRealMathSuite.multiply, Real{2}, Real{3})},
                    DirectAnswer{"next_float", SERVED_ENTRY(RandomSuite, nextFloat),
                                 Calling(hostsim::kRandomSuite.nextFloat)},
                    DirectAnswer{"is_recording", SERVED_ENTRY(ActionManagerSuite, isRecording),
                                 Calling(hostsim::kActionManagerSuite.isRecording)},
                    DirectAnswer{"type_of_no_icon", SERVED_ENTRY(AdmIconSuite, getType),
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
