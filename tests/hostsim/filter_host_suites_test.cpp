// The suites this host serves for the filter and its action, called directly: the random
// generator that repeats itself from a seed on every platform, the view's centre, memory
// handles and their books, filters and their menu items, and the action facility's objects.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "hostsim/core/host.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/core/menus.h"
#include "hostsim/suites/served_suites.h"

namespace {

// Two keys of the kind an action carries; the host gives no key a meaning of its own.
constexpr FourCC kCornersKey = HOST_FOURCC('c', 'r', 'n', 'r');
// No test here stores this key in a block, so looking it up shows the answer for a key that is
// missing.
constexpr FourCC kSizeKey = HOST_FOURCC('s', 'i', 'z', 'e');

// GoogleTest builds a new fixture for each test, so every test starts with its own host. The exact
// counts below, such as one registered filter or two outstanding handles, rely on that.
class HostSuitesTest : public testing::Test {
 protected:
  // Returns a reference to the live state, so seeding the generator or setting the recording flag
  // through it changes what the suite calls do next.
  hostsim::FilterHostState& state() { return host.state().filters; }
  hostsim::Host host;
};

TEST_F(HostSuitesTest, TheGeneratorGivesTheSameNumbersForASeedOnEveryPlatform) {
  // Seed 1, the host's default: these exact values on Linux and on 32-bit Windows alike.
  const float expected[] = {0x1.50d4b4p-2f, 0x1.ab0808p-2f, 0x1.da374p-6f, 0x1.d55828p-2f};
  // These draws come before any call to Seed, so they test the starting state of a new host.
  // Hexadecimal literals name the floats exactly, which is why equality is used rather than a
  // tolerance.
  for (float value : expected) EXPECT_EQ(hostsim::kRandomSuite.nextFloat(), value);
  state().random.Seed(12345);
  EXPECT_EQ(hostsim::kRandomSuite.nextFloat(), 0x1.50861p-2f);
  EXPECT_EQ(hostsim::kRandomSuite.nextFloat(), 0x1.795202p-1f);
  // Four numbers were drawn before the seed was set and two after it. A count of 2 shows that Seed
  // also restarts the count of draws.
  EXPECT_EQ(state().random.draws(), 2u);
}

TEST_F(HostSuitesTest, TheGeneratorStaysInZeroToOneAndSpreadsOverIt) {
  state().random.Seed(7);
  int quarters[4] = {};
  for (int i = 0; i < 40000; ++i) {
    const float value = hostsim::kRandomSuite.nextFloat();
    // The range checks are ASSERTs because the value becomes an array index: 1.0 would give
    // quarters[4], past the end, while 0.99 gives 3.
    ASSERT_GE(value, 0.0f);
    ASSERT_LT(value, 1.0f);
    ++quarters[static_cast<int>(value * 4.0f)];
  }
  // An even spread puts 10000 of the 40000 draws in each quarter. Chance alone gives a standard
  // deviation of about 87, so 500 leaves wide room, and the fixed seed makes the result
  // repeatable.
  for (int count : quarters) EXPECT_NEAR(count, 10000, 500);
}

TEST_F(HostSuitesTest, MultiplyAndTheViewCentre) {
  EXPECT_EQ(hostsim::kRealMathSuite.multiply(-0.25f, 72.0f), -18.0f);
  host.document().set_view_center(RealPoint{300.0f, 400.0f});
  RealPoint centre = {};
  // A null view is accepted and answers with the centre set on the host's document.
  EXPECT_EQ(hostsim::kDocumentViewSuite.getViewCenter(nullptr, &centre), 0);
  EXPECT_EQ(centre.x, 300.0f);
  EXPECT_EQ(centre.y, 400.0f);
  // The address of a local variable serves as a reference the host never gave out. It must be
  // refused with an error code.
  int other = 0;
  EXPECT_EQ(hostsim::kDocumentViewSuite.getViewCenter(reinterpret_cast<ViewRef>(&other), &centre),
            hostsim::kHostBadParameterErr);
  EXPECT_EQ(hostsim::kDocumentViewSuite.getViewCenter(nullptr, nullptr), hostsim::kHostBadParameterErr);
}

TEST_F(HostSuitesTest, MemoryHandlesLeadToZeroedBlocksAndStayInTheBooksUntilTheHostFreesThem) {
  Handle first = nullptr;
  Handle second = nullptr;
  ASSERT_EQ(hostsim::kMdMemorySuite.newHandle(8, &first), 0);
  // A size of zero is a valid request: it yields a handle that counts in the books like the other
  // one.
  ASSERT_EQ(hostsim::kMdMemorySuite.newHandle(0, &second), 0);
  ASSERT_NE(first, nullptr);
  // A handle points to a pointer to the block, so both levels are checked before the two 32-bit
  // integers in the 8 bytes are read.
  ASSERT_NE(*first, nullptr);
  EXPECT_EQ(static_cast<const int32_t*>(*first)[0], 0);
  EXPECT_EQ(static_cast<const int32_t*>(*first)[1], 0);
  EXPECT_EQ(state().memory.SizeOf(first), 8u);
  EXPECT_EQ(state().memory.outstanding(), 2u);
  EXPECT_EQ(host.Leaks(), "") << "the host's own handles are no leak of the module's";

  // The mark is taken after two handles exist, so FreeMadeSince must free the third and leave the
  // first two alone.
  const std::size_t mark = state().memory.mark();
  Handle third = nullptr;
  ASSERT_EQ(hostsim::kMdMemorySuite.newHandle(8, &third), 0);
  state().memory.FreeMadeSince(mark);
  EXPECT_FALSE(state().memory.Holds(third));
  EXPECT_TRUE(state().memory.Holds(first));
  EXPECT_TRUE(state().memory.Free(first));
  // Freeing a handle twice reports false the second time. Of the three handles made, just the
  // zero-sized one is then outstanding.
  EXPECT_FALSE(state().memory.Free(first));
  EXPECT_EQ(state().memory.outstanding(), 1u);

  EXPECT_EQ(hostsim::kMdMemorySuite.newHandle(-1, &first), hostsim::kHostBadParameterErr);
  EXPECT_EQ(hostsim::kMdMemorySuite.newHandle(8, nullptr), hostsim::kHostBadParameterErr);
}

TEST_F(HostSuitesTest, AFilterGetsAMenuItemUnderItsCategoryInTheFilterMenu) {
  // The leading spaces belong to the titles: the lookups below expect them unchanged in both the
  // item text and the group name.
  const CategoryTitle title = {" SDK", " Tutorial..."};
  FilterRef filter = nullptr;
  ASSERT_EQ(hostsim::kFilterSuite.addFilter(host.plugin_ref(), "Tutorial", &title, 1, &filter), 0);
  MenuItemRef item = nullptr;
  ASSERT_EQ(hostsim::kFilterSuite.getFilterMenuItem(filter, &item), 0);
  const hostsim::MenuItem* found = host.menus().ResolveItem(item);
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found->text, " Tutorial...");
  EXPECT_EQ(found->group, " SDK");
  // The category becomes a group of its own, hanging from a parent item which itself sits in the
  // group named Filter.
  const hostsim::MenuGroup* group = host.menus().FindGroup(" SDK");
  ASSERT_NE(group, nullptr);
  ASSERT_NE(group->parentItem, nullptr);
  EXPECT_EQ(group->parentItem->group, "Filter");

  int stranger = 0;
  EXPECT_EQ(hostsim::kFilterSuite.addFilter(reinterpret_cast<PluginRef>(&stranger), "X", &title, 1, &filter),
            hostsim::kHostBadParameterErr);
  // A title needs both its category and its item text, so one with a null second string is
  // refused.
  const CategoryTitle halfTitle = {" SDK", nullptr};
  EXPECT_EQ(hostsim::kFilterSuite.addFilter(host.plugin_ref(), "X", &halfTitle, 1, &filter),
            hostsim::kHostBadParameterErr);
  EXPECT_EQ(hostsim::kFilterSuite.getFilterMenuItem(reinterpret_cast<FilterRef>(&stranger), &item),
            hostsim::kHostBadParameterErr);
  // The refused calls must leave no trace: the one successful registration is still the only
  // entry.
  EXPECT_EQ(state().registered.size(), 1u);
}

TEST_F(HostSuitesTest, ValueBlocksKeepIntegersByKeyAndOnlyTheModulesOwnAreItsToDisposeOf) {
  const ActionManagerSuite& actions = hostsim::kActionManagerSuite;
  ValueBlockRef block = nullptr;
  ASSERT_EQ(actions.newValueBlock(&block), 0);
  EXPECT_EQ(actions.setInteger(block, kCornersKey, 9), 0);
  // Setting a key that is already present replaces its value, so the read below gives 10, not 9.
  EXPECT_EQ(actions.setInteger(block, kCornersKey, 10), 0);
  int32_t value = 0;
  EXPECT_EQ(actions.getInteger(block, kCornersKey, &value), 0);
  EXPECT_EQ(value, 10);
  EXPECT_EQ(actions.getInteger(block, kSizeKey, &value), hostsim::kHostNotFoundErr);
  // The report names the block by its address. The expected text prints the pointer through a
  // stream because that format differs between standard libraries.
  EXPECT_EQ(host.Leaks(), "value block " + [&] {
    std::ostringstream out;
    out << static_cast<const void*>(block);
    return out.str();
  }() + " not given back\n");
  EXPECT_EQ(actions.disposeValueBlock(block), 0);
  // Once disposed of, the reference is no longer known to the host, so a second disposal and a
  // read are both refused.
  EXPECT_EQ(actions.disposeValueBlock(block), hostsim::kHostBadParameterErr);
  EXPECT_EQ(actions.getInteger(block, kCornersKey, &value), hostsim::kHostBadParameterErr);

  // A block the host made can be read by the module but not disposed of by it, and it does not
  // appear in the leak report.
  hostsim::ValueBlock* played = state().actions.NewHostBlock({{kCornersKey, kLongType, 3}});
  EXPECT_EQ(actions.disposeValueBlock(reinterpret_cast<ValueBlockRef>(played)), hostsim::kHostBadParameterErr);
  EXPECT_EQ(actions.getInteger(reinterpret_cast<ValueBlockRef>(played), kCornersKey, &value), 0);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(host.Leaks(), "");
}

TEST_F(HostSuitesTest, EventsAreRecordedOnlyForRegisteredActionsAndOnlyWhileRecording) {
  const ActionManagerSuite& actions = hostsim::kActionManagerSuite;
  ParamDescRef description = nullptr;
  ASSERT_EQ(actions.newParamDesc(&description), 0);
  EXPECT_EQ(actions.addParamKey(description, kCornersKey, "Corners", kLongType, 1), 0);
  EXPECT_EQ(actions.addParamKey(description, kCornersKey, "Again", kLongType, 1), hostsim::kHostBadParameterErr);
  EXPECT_EQ(actions.addActionEvent("A", "Title", 1, 0, nullptr, host.plugin_ref(), nullptr, description), 0);
  EXPECT_EQ(actions.addActionEvent("A", "Title", 1, 0, nullptr, host.plugin_ref(), nullptr, description),
            hostsim::kHostBadParameterErr);
  // The description is given back before any event is recorded, yet the action registered with it
  // must still be known below.
  EXPECT_EQ(actions.disposeParamDesc(description), 0);

  ValueBlockRef block = nullptr;
  ASSERT_EQ(actions.newValueBlock(&block), 0);
  actions.setInteger(block, kCornersKey, 5);
  EXPECT_EQ(actions.isRecording(), 0);
  // With recording off the call succeeds and stores nothing, so a caller need not treat that state
  // as an error.
  EXPECT_EQ(actions.recordEvent("A", 1, block), 0);
  EXPECT_TRUE(state().actions.recorded.empty());
  state().actions.recording = true;
  EXPECT_EQ(actions.isRecording(), 1);
  // Recording is now on, so the unregistered event gets an error and adds no entry, as the size of
  // 1 below confirms.
  EXPECT_EQ(actions.recordEvent("B", 1, block), hostsim::kHostNotFoundErr);
  EXPECT_EQ(actions.recordEvent("A", 1, block), 0);
  ASSERT_EQ(state().actions.recorded.size(), 1u);
  EXPECT_EQ(state().actions.recorded[0].values.at(0).integer, 5);
  actions.disposeValueBlock(block);
  EXPECT_EQ(host.Leaks(), "");
}

TEST_F(HostSuitesTest, AModalCallWithoutAModuleFileShowsNothing) {
  EXPECT_EQ(hostsim::kAdmDialogSuite.modal(host.plugin_ref(), "Tutorial Filter", 16000, 0, nullptr, nullptr, 0), 0);
  // The call returns 0 even though no dialog appeared. What happened has to be read from the log
  // entry, which has its shown flag off and an error text.
  ASSERT_EQ(state().dialogs.shown.size(), 1u);
  EXPECT_FALSE(state().dialogs.shown[0].shown);
  EXPECT_FALSE(state().dialogs.shown[0].error.empty());
  // The dialog and item calls must tolerate null references: the getters answer null or 0, and the
  // setter simply returns.
  EXPECT_EQ(hostsim::kAdmDialogSuite.getUserData(nullptr), nullptr);
  EXPECT_EQ(hostsim::kAdmItemSuite.getIntValue(nullptr), 0);
  hostsim::kAdmItemSuite.setIntValue(nullptr, 5);
}

}  // namespace
