// Startup's two registrations of this feature: the filter with its menu item, and the action
// with its parameter description; what the host is handed, and what a failing step leaves.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "hostsim/actions/filter_run.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/core/menus.h"
#include "shell/plugin.h"
#include "tests/support/module_fixture.h"

namespace {

// A non-zero code that the tests hand to a failing entry; when Startup returns it, that entry's
// result was passed on unchanged.
constexpr Err kRefused = HOST_FOURCC('N', 'O', 'P', 'E');

class RegistrationTest : public testsupport::ModuleTest {
 protected:
  hostsim::FilterHostState& state() { return host.state().filters; }

  // Must write an address the way the log does, because the result is compared with logged
  // arguments as text.
  std::string Pointer(const void* pointer) {
    std::ostringstream out;
    out << pointer;
    return out.str();
  }
  // The entries of one suite that Startup called, in order.
  std::vector<int> EntriesOf(const std::string& suite) {
    std::vector<int> entries;
    for (const hostsim::HostCall& call : host.log().calls()) {
      // Other suites are passed over but the order of calls is kept, so a test can compare the
      // whole sequence at once.
      if (call.suite == suite) entries.push_back(call.entry);
    }
    return entries;
  }
};

TEST_F(RegistrationTest, TheFilterGetsItsCategoryTitleAndAnAutomaticallyUpdatedMenuItem) {
  ASSERT_EQ(host.Startup(), 0) << host.log().Dump();
  hostsim::HostFilter* filter = hostsim::FindModuleFilter(host);
  ASSERT_NE(filter, nullptr);
  EXPECT_EQ(filter->name, "Tutorial");
  EXPECT_EQ(filter->category, " SDK");
  EXPECT_EQ(filter->title, " Tutorial...");
  EXPECT_EQ(filter->options, 1);

  // What the module stored as its globals in Startup. The cast relies on that being a PlugInState,
  // as the slot itself says nothing about the type.
  const PlugInState* plugin = static_cast<const PlugInState*>(host.globals_slot());
  ASSERT_NE(plugin, nullptr);
  EXPECT_EQ(static_cast<const void*>(plugin->filterRef), static_cast<const void*>(filter)) << "kept in filterRef";

  ASSERT_NE(filter->menuItem, nullptr);
  EXPECT_EQ(filter->menuItem->group, " SDK");
  EXPECT_TRUE(filter->menuItem->updatedAutomatically);
  EXPECT_EQ(filter->menuItem->updateValues, (std::vector<int32_t>{1, 0, 0, 0, 0, 0x40, 0}));
  EXPECT_EQ(host.menus().FindItem("Filter", " SDK") != nullptr, true) << "the category hangs in the Filter menu";

  const std::vector<hostsim::HostCall> menuItem = host.log().CallsOf(SERVED_ENTRY(FilterSuite, getFilterMenuItem));
  ASSERT_EQ(menuItem.size(), 1u);
  // rfind from position 0 tests for a prefix: the first argument has to be the filter that
  // addFilter made.
  EXPECT_EQ(menuItem[0].args.rfind(Pointer(filter) + ", ", 0), 0u);
}

struct FilterStepFailure {
  const char* what;
  hostsim::EntryId entry;
  // True for the steps after addFilter. The filter stays with the host then, because the failing
  // Startup does not take it back.
  bool filterMade;
};

class FilterStepFailureTest : public RegistrationTest, public testing::WithParamInterface<FilterStepFailure> {};

TEST_P(FilterStepFailureTest, EndsStartupWithTheCodeRegistersNothingAfterAndUndoesNothing) {
  FailEntry(GetParam().entry, kRefused, 1);
  EXPECT_EQ(host.Startup(), kRefused);
  EXPECT_EQ(hostsim::FindModuleFilter(host) != nullptr, GetParam().filterMade);
  EXPECT_TRUE(state().actions.registered.empty()) << "the action comes after the filter";
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ActionManagerSuite, newParamDesc)), 0u);
  // Suites acquired before the failing step are released in spite of the early end.
  EXPECT_EQ(host.total_acquisitions(), host.total_releases());
  // Shutdown has to work after a Startup that ended halfway, with the filter made or not.
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.Leaks(), "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryStep, FilterStepFailureTest,
    testing::Values(FilterStepFailure{"AddFilter", SERVED_ENTRY(FilterSuite, addFilter), false},
                    FilterStepFailure{"MenuItem", SERVED_ENTRY(FilterSuite, getFilterMenuItem), true},
                    FilterStepFailure{"UpdateMenuItem", SERVED_ENTRY(MenuSuite, updateMenuItemAutomatically), true}),
    [](const testing::TestParamInfo<FilterStepFailure>& param) { return std::string(param.param.what); });

TEST_F(RegistrationTest, TheActionIsRegisteredWithBothKeysAndItsDescriptionIsDisposedOf) {
  ASSERT_EQ(host.Startup(), 0) << host.log().Dump();
  const hostsim::RegisteredAction* action = state().actions.FindAction("AISDK_Tutorial");
  ASSERT_NE(action, nullptr);
  EXPECT_EQ(action->title, "Tutorial Filter");
  EXPECT_EQ(action->version, 1);
  EXPECT_EQ(action->flags, 0);
  EXPECT_EQ(action->reserved, nullptr);
  EXPECT_EQ(action->owner, host.plugin_ref());
  EXPECT_EQ(action->userData, nullptr);
  // Stops here when a key is absent, since the lines below index both.
  ASSERT_EQ(action->keys.size(), 2u);
  EXPECT_EQ(action->keys[0].key, 0x63726E72u);
  EXPECT_EQ(action->keys[0].label, "Number of Segments: ");
  EXPECT_EQ(action->keys[0].type, 0x6C6F6E67u);
  EXPECT_EQ(action->keys[0].flag, 1);
  EXPECT_EQ(action->keys[1].key, 0x73697A65u);
  EXPECT_EQ(action->keys[1].label, "Size of Segments: ");
  EXPECT_EQ(action->keys[1].type, 0x6C6F6E67u);
  EXPECT_EQ(action->keys[1].flag, 1);

  // Entry numbers in call order: 13 makes the description, 18 adds a key, once for each of the
  // two, 0 registers the action and 14 disposes of the description. Disposal comes last because
  // the registration still needs the description.
  EXPECT_EQ(EntriesOf(kActionManagerSuiteName), (std::vector<int>{13, 18, 18, 0, 14}));
  EXPECT_EQ(state().actions.descriptionLedger.made(), 1u);
  EXPECT_EQ(state().actions.descriptionLedger.outstanding(), 0u);
}

// The host makes no description: nothing is registered, and Startup still succeeds.
struct NoDescription {
  const char* what;
  // The description is null for both codes. The module goes by the null pointer and not by the
  // code, which is why kRefused does not become Startup's result.
  Err code;
};

class NoDescriptionTest : public RegistrationTest, public testing::WithParamInterface<NoDescription> {};

TEST_P(NoDescriptionTest, RegistersNothingAndStartupSucceeds) {
  FailEntry(SERVED_ENTRY(ActionManagerSuite, newParamDesc), GetParam().code, 1);
  EXPECT_EQ(host.Startup(), 0);
  EXPECT_TRUE(state().actions.registered.empty());
  EXPECT_EQ(EntriesOf(kActionManagerSuiteName), (std::vector<int>{13})) << "no key, no registration, no disposal";
  EXPECT_NE(hostsim::FindModuleFilter(host), nullptr);
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.Leaks(), "");
}

INSTANTIATE_TEST_SUITE_P(NullDescription, NoDescriptionTest,
                         testing::Values(NoDescription{"SuccessWithoutADescription", 0},
                                         NoDescription{"AnErrorThatIsNotExamined", kRefused}),
                         [](const testing::TestParamInfo<NoDescription>& param) {
                           return std::string(param.param.what);
                         });

TEST_F(RegistrationTest, AFailedRegistrationIsStartupsResultAndTheDescriptionIsStillDisposedOf) {
  FailEntry(SERVED_ENTRY(ActionManagerSuite, addActionEvent), kRefused, 1);
  EXPECT_EQ(host.Startup(), kRefused);
  EXPECT_TRUE(state().actions.registered.empty());
  // The same sequence as on success: 14 follows the failed 0, so the description is not left
  // behind when the host refuses the action.
  EXPECT_EQ(EntriesOf(kActionManagerSuiteName), (std::vector<int>{13, 18, 18, 0, 14}));
  EXPECT_EQ(state().actions.descriptionLedger.outstanding(), 0u);
}

TEST_F(RegistrationTest, RefusedKeysAreNotExamined) {
  // With no occurrence given both addParamKey calls fail. The module goes on regardless, so the
  // action is registered with an empty key list and Startup gives 0.
  FailEntry(SERVED_ENTRY(ActionManagerSuite, addParamKey), kRefused);
  EXPECT_EQ(host.Startup(), 0);
  const hostsim::RegisteredAction* action = state().actions.FindAction("AISDK_Tutorial");
  ASSERT_NE(action, nullptr);
  EXPECT_TRUE(action->keys.empty());
}

}  // namespace
