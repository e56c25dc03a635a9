// "AI Get Parameters" through PluginMain, with the host's dialog layer answering dialog 16000:
// the record made or kept, what the dialog shows, OK and Cancel, the exact calls of the two
// dialog procedures, and every way the message can fail.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "tests/support/filter_fixture.h"

namespace hostsim {
// GoogleTest finds this printer by argument-dependent lookup, which is why it stands in the
// namespace of FieldState. When two field lists differ, a field reads as "corners#4=7 [1, 100]"
// rather than as raw bytes.
void PrintTo(const FieldState& field, std::ostream* out) {
  *out << field.name << "#" << field.id << "=" << field.value << " [" << field.minimum << ", " << field.maximum << "]";
}
}  // namespace hostsim

namespace {

using namespace testsupport;

using hostsim::FieldState;
using hostsim::ShownDialog;

class FilterParametersTest : public FilterTest {};

std::vector<FieldState> Fields(int32_t corners, int32_t size) {
  return {FieldState{4, "corners", corners, 1, 100}, FieldState{6, "size", size, 72, 7200}};
}

// What a person does in the dialog, and what the record and the handler give afterwards.
struct DialogCase {
  // Also the name of the generated test, so it must be unique in its list and made of letters,
  // digits and underscores.
  const char* what;
  bool firstRun;  // no record yet: the defaults
  // Steps taken in order, split at commas: "corners=20" types a text into a field, "ok" and
  // "cancel" press a button.
  const char* script;
  Err result;
  FilterRecord shown;
  FilterRecord after;
};

class DialogOutcomeTest : public FilterParametersTest, public testing::WithParamInterface<DialogCase> {};

TEST_P(DialogOutcomeTest, ShowsTheRecordAndKeepsWhatOkGaveOrWhatWasThereBefore) {
  const DialogCase& c = GetParam();
  // Without this call the message arrives with a null handle, and the handler has to make the
  // record itself.
  if (!c.firstRun) KeepRecord(12, 300);
  const std::size_t handlesBefore = state().memory.made();
  Answer(c.script);

  EXPECT_EQ(GetParameters(), c.result) << host.log().Dump();

  ASSERT_NE(filter->parameters, nullptr);
  EXPECT_EQ(state().memory.made() - handlesBefore, c.firstRun ? 1u : 0u) << "a record is made only when none came";
  EXPECT_EQ(state().memory.SizeOf(filter->parameters), sizeof(FilterRecord));
  const ShownDialog& dialog = OnlyDialog();
  EXPECT_TRUE(dialog.shown) << dialog.error;
  EXPECT_EQ(dialog.caption, "Tutorial Filter");
  EXPECT_EQ(dialog.name, "Tutorial Filter");
  EXPECT_EQ(dialog.resourceId, 16000);
  EXPECT_EQ(dialog.initCalls, 1);
  EXPECT_EQ(dialog.fieldsShown, Fields(c.shown.corners, c.shown.size));
  EXPECT_EQ(Record().corners, c.after.corners);
  EXPECT_EQ(Record().size, c.after.size);
  ExpectBalanced();
}

// After a cancel the record equals what was shown, whatever was typed. Values at the bounds are
// taken (1 and 7200), one step outside they are refused (0 and 7201), and 12 and 300 stay. A
// refusal does not stop the script, so OK still gives 0. The text 1e3 is no number here, though it
// could be read as 1000.
INSTANTIATE_TEST_SUITE_P(
    OkAndCancel, DialogOutcomeTest,
    testing::Values(DialogCase{"FirstRunOkKeepsTheDefaults", true, "ok", 0, {7, 72}, {7, 72}},
                    DialogCase{"FirstRunOkWithTypedValues", true, "corners=20,size=144,ok", 0, {7, 72}, {20, 144}},
                    DialogCase{"FirstRunCancelLeavesTheDefaults", true, "corners=20,size=144,cancel",
                               kDialogCancelledErr, {7, 72}, {7, 72}},
                    DialogCase{"KeptRecordIsShown", false, "ok", 0, {12, 300}, {12, 300}},
                    DialogCase{"KeptRecordOkWithTypedValues", false, "corners=20,size=144,ok", 0, {12, 300},
                               {20, 144}},
                    DialogCase{"KeptRecordCancelRestoresIt", false, "corners=20,size=144,cancel",
                               kDialogCancelledErr, {12, 300}, {12, 300}},
                    DialogCase{"TheBoundsThemselvesAreTaken", false, "corners=1,size=7200,ok", 0, {12, 300},
                               {1, 7200}},
                    DialogCase{"ValuesOutsideTheBoundsAreRefused", false, "corners=0,size=7201,ok", 0, {12, 300},
                               {12, 300}},
                    DialogCase{"TextThatIsNoNumberIsRefused", false, "corners=many,size=1e3,ok", 0, {12, 300},
                               {12, 300}}),
    [](const testing::TestParamInfo<DialogCase>& param) { return std::string(param.param.what); });

// Starts without a record, so the fields hold 7 and 72. 101 and 0 are refused and both messages
// say 7, since a refusal changes nothing; 30 is taken silently; 50 is below 72 and refused. That
// makes three messages for four typed values, and OK stores 30 and 72.
TEST_F(FilterParametersTest, ARefusedValueGetsAMessageAndTheFieldKeepsItsValue) {
  Answer("corners=101,corners=0,corners=30,size=50,ok");
  EXPECT_EQ(GetParameters(), 0);
  const ShownDialog& dialog = OnlyDialog();
  ASSERT_EQ(dialog.messages.size(), 3u);
  EXPECT_EQ(dialog.messages[0], "Corners: 101 is outside 1 to 100; it stays 7");
  EXPECT_EQ(dialog.messages[1], "Corners: 0 is outside 1 to 100; it stays 7");
  EXPECT_EQ(dialog.messages[2], "Size: 50 is outside 72 to 7200; it stays 72");
  EXPECT_EQ(Record().corners, 30);
  EXPECT_EQ(Record().size, 72);
}

// No answerer is set here, so the dialog is recorded but not shown. The handler takes the result
// for a cancel, and the kept values come through unchanged.
TEST_F(FilterParametersTest, ADialogNoOneAnswersIsNotOkAndRestoresTheRecord) {
  KeepRecord(12, 300);
  EXPECT_EQ(GetParameters(), kDialogCancelledErr);
  EXPECT_FALSE(OnlyDialog().shown);
  EXPECT_EQ(Record().corners, 12);
  EXPECT_EQ(Record().size, 300);
  ExpectBalanced();
}

TEST_F(FilterParametersTest, AnAnswerThatLeavesTheDialogOpenClosesItAsCancel) {
  KeepRecord(12, 300);
  state().dialogs.answerer = std::make_shared<hostsim::FunctionAnswerer>([](hostsim::Dialog& dialog, std::string*) {
    std::string message;
    // 50 lies within 1 to 100 and must be accepted. Otherwise the 12 found at the end could come
    // from a refusal and would prove nothing about the cancel.
    EXPECT_TRUE(hostsim::TypeIntoField(dialog, *hostsim::FindItem(dialog, 4), "50", &message)) << message;
    return true;
  });
  EXPECT_EQ(GetParameters(), kDialogCancelledErr);
  EXPECT_EQ(OnlyDialog().result, 2);
  EXPECT_EQ(Record().corners, 12);
}

TEST_F(FilterParametersTest, AModalCallThatGivesAnythingButOkIsACancelEvenAfterOkWroteTheRecord) {
  KeepRecord(12, 300);
  state().dialogs.answerer = std::make_shared<hostsim::FunctionAnswerer>([](hostsim::Dialog& dialog, std::string*) {
    std::string message;
    hostsim::TypeIntoField(dialog, *hostsim::FindItem(dialog, 4), "20", &message);
    hostsim::PressButton(dialog, *hostsim::FindItem(dialog, 1));  // the module's procedure writes 20
    // Must follow PressButton, which itself ends the dialog with 1 and would overwrite the 3.
    dialog.endedWith = 3;                                          // yet item 3 ends the dialog
    return true;
  });
  EXPECT_EQ(GetParameters(), kDialogCancelledErr);
  // OK had already put 20 into the record, so 12 can only be there because the handler put it
  // back.
  EXPECT_EQ(Record().corners, 12) << "the values from before the dialog are put back";
}

// The calls of both procedures, with the dialog's and its items' references named.
class ProcedureOrderTest : public FilterParametersTest {
 protected:
  // Address text to readable name. Filled while the dialog is open and used when the log is read
  // after the call, so it holds text and no pointers into the dialog.
  std::map<std::string, std::string> names;

  void NameTheDialog(hostsim::Dialog& dialog) {
    names[PointerText(&dialog)] = "dialog";
    for (hostsim::DialogItem& item : dialog.items) names[PointerText(&item)] = "item" + std::to_string(item.id);
  }
  static std::string PointerText(const void* pointer) {
    std::ostringstream out;
    out << pointer;
    return out.str();
  }
  // "setIntValue(item4, 7)" for a call of the dialog or item suites, the modal call itself left
  // out; pointers not named become "ptr".
  std::vector<std::string> DialogCalls() {
    std::vector<std::string> calls;
    for (const hostsim::HostCall& call : host.log().calls()) {
      if (call.suite != kAdmDialogSuiteName && call.suite != kAdmItemSuiteName) continue;
      if (call.name == SERVED_ENTRY(AdmDialogSuite, modal).name) continue;
      std::string args;
      std::istringstream in(call.args);
      std::string token;
      while (std::getline(in, token, ',')) {
        // After splitting at the comma, every argument but the first starts with a blank, which
        // would keep it from matching a name. "0x5a10, 7" gives "0x5a10" and "7", and then "item4,
        // 7" if that address was named so.
        if (!token.empty() && token[0] == ' ') token.erase(0, 1);
        auto named = names.find(token);
        if (named != names.end()) token = named->second;
        else if (token.rfind("0x", 0) == 0) token = "ptr";
        args += (args.empty() ? "" : ", ") + token;
      }
      calls.push_back(call.name + "(" + args + ")");
    }
    return calls;
  }
};

TEST_F(ProcedureOrderTest, InitFillsBothFieldsThenInstallsOkAndOkReadsOnlyAfterTheDefaultHandling) {
  KeepRecord(12, 300);
  bool endedBeforeRead = false;
  state().dialogs.answerer = std::make_shared<hostsim::FunctionAnswerer>(
      [this, &endedBeforeRead](hostsim::Dialog& dialog, std::string*) {
        NameTheDialog(dialog);
        std::string message;
        hostsim::TypeIntoField(dialog, *hostsim::FindItem(dialog, 4), "20", &message);
        hostsim::TypeIntoField(dialog, *hostsim::FindItem(dialog, 6), "144", &message);
        hostsim::PressButton(dialog, *hostsim::FindItem(dialog, 1));
        // Set after the press returns, so it tells that the press ended the dialog with item 1.
        // That the default handling came before the reading is shown by the order of the calls
        // below.
        endedBeforeRead = dialog.ended && dialog.endedWith == 1;
        return true;
      });
  ASSERT_EQ(GetParameters(), 0);

  // The whole sequence is compared, so an added, dropped or moved call fails the test. Minimum and
  // maximum go in before the value, and defaultNotify stands before both getIntValue calls.
  const std::vector<std::string> expected = {
      // InitFilterDialog
      "getUserData(dialog)", "getItem(dialog, 4)", "getItem(dialog, 6)",
      "setUnits(item4, 0)", "setMinIntValue(item4, 1)", "setMaxIntValue(item4, 100)", "setIntValue(item4, 12)",
      "setUnits(item6, 1)", "setMinIntValue(item6, 72)", "setMaxIntValue(item6, 7200)", "setIntValue(item6, 300)",
      "showUnits(item4, 1)", "showUnits(item6, 1)", "selectAll(item4)", "selectAll(item6)",
      "getItem(dialog, 1)", "setNotifyProc(item1, ptr)",
      // OnFilterDialogOk
      "getDialog(item1)", "getUserData(dialog)", "defaultNotify(item1, ptr)",
      "getItem(dialog, 4)", "getIntValue(item4)", "getItem(dialog, 6)", "getIntValue(item6)"};
  EXPECT_EQ(DialogCalls(), expected);
  EXPECT_TRUE(endedBeforeRead);
  EXPECT_EQ(Record().corners, 20);
  EXPECT_EQ(Record().size, 144);

  const std::vector<hostsim::HostCall> modal = host.log().CallsOf(SERVED_ENTRY(AdmDialogSuite, modal));
  ASSERT_EQ(modal.size(), 1u);
  // plug-in, name, resource, style, init procedure, the record's handle as user value, options
  std::ostringstream expectedArgs;
  expectedArgs << static_cast<const void*>(host.plugin_ref()) << ", \"Tutorial Filter\", 16000, 0, ";
  EXPECT_EQ(modal[0].args.rfind(expectedArgs.str(), 0), 0u) << modal[0].args;
  EXPECT_NE(modal[0].args.find(PointerText(filter->parameters) + ", 0"), std::string::npos) << modal[0].args;
}

// In the sequence above getDialog and getIntValue are called only by the OK procedure, so a count
// of zero for both shows that it did not run.
TEST_F(ProcedureOrderTest, CancelRunsNoProcedureOfTheModule) {
  KeepRecord(12, 300);
  Answer("cancel");
  EXPECT_EQ(GetParameters(), kDialogCancelledErr);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(AdmItemSuite, getDialog)), 0u);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(AdmItemSuite, getIntValue)), 0u);
}

// Failures before the dialog: nothing is shown.
struct EarlyFailure {
  const char* what;
  hostsim::EntryId entry;
  int occurrence;
  // What the failing call reports. With 0 it claims success but hands over no handle, and the
  // handler has to give a code of its own.
  Err code;
  Err result;
};

class EarlyFailureTest : public FilterParametersTest, public testing::WithParamInterface<EarlyFailure> {};

TEST_P(EarlyFailureTest, ShowsNoDialogAndReleasesTheTable) {
  Answer("ok");
  // FailEntry takes the code before the occurrence, the reverse of their order in EarlyFailure.
  FailEntry(GetParam().entry, GetParam().code, GetParam().occurrence);
  EXPECT_EQ(GetParameters(), GetParam().result);
  EXPECT_TRUE(state().dialogs.shown.empty());
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(AdmDialogSuite, modal)), 0u);
  EXPECT_EQ(filter->parameters, nullptr);
  ExpectBalanced();
}

// 18 is the count of the last acquisition. It must change with the number of suites the module
// acquires, or the fault falls on another call or on none.
INSTANTIATE_TEST_SUITE_P(
    EveryStep, EarlyFailureTest,
    testing::Values(EarlyFailure{"FirstSuiteRefused", SERVED_ENTRY(BasicSuite, acquireSuite), 1, kRefused, kRefused},
                    EarlyFailure{"LastSuiteRefused", SERVED_ENTRY(BasicSuite, acquireSuite), 18, kRefused, kRefused},
                    EarlyFailure{"NoMemory", SERVED_ENTRY(MdMemorySuite, newHandle), 1, kRefused, kRefused},
                    EarlyFailure{"SuccessWithoutAHandle", SERVED_ENTRY(MdMemorySuite, newHandle), 1, 0,
                                 kOutOfMemoryErr}),
    [](const testing::TestParamInfo<EarlyFailure>& param) { return std::string(param.param.what); });

TEST_F(FilterParametersTest, AKeptHandleWithoutItsBlockIsNoRecord) {
  KeepRecord(12, 300);
  // The handle points to a pointer to the block. Freeing the block and clearing that pointer
  // leaves a handle that is not null but leads to no record.
  std::free(*filter->parameters);
  *filter->parameters = nullptr;
  Answer("ok");
  EXPECT_EQ(GetParameters(), kNoParametersErr);
  EXPECT_TRUE(state().dialogs.shown.empty());
  ExpectBalanced();
}

TEST_F(FilterParametersTest, RefusedItemCallsLeaveTheRecordAloneAndBreakNothing) {
  // The procedures examine no result. With every item call refused no procedure is installed
  // on OK, so the host's own handling ends the dialog with 1 and nothing writes the record.
  KeepRecord(12, 300);
  // Names a suite and no entry, so it applies to each call of the item suite.
  hostsim::FaultRule rule;
  rule.suite = kAdmItemSuiteName;
  rule.nullValue = true;
  host.log().AddFault(rule);
  Answer("corners=20,ok");
  EXPECT_EQ(GetParameters(), 0);
  EXPECT_EQ(Record().corners, 12);
  EXPECT_EQ(Record().size, 300);
  ExpectBalanced();
}

TEST_F(FilterParametersTest, WithoutUserDataOkHasNoRecordToFill) {
  KeepRecord(12, 300);
  // Both procedures ask for the user data. Without it the init procedure shows 7 and 72 instead of
  // the kept 12 and 300, and the OK procedure has nowhere to write the typed 20.
  hostsim::FaultRule rule = hostsim::FaultOn(SERVED_ENTRY(AdmDialogSuite, getUserData));
  rule.nullValue = true;
  host.log().AddFault(rule);
  Answer("corners=20,ok");
  EXPECT_EQ(GetParameters(), 0);
  EXPECT_EQ(OnlyDialog().fieldsShown, Fields(7, 72)) << "the fields start from the defaults";
  EXPECT_EQ(Record().corners, 12) << "the record stays as it was";
  ExpectBalanced();
}

}  // namespace
