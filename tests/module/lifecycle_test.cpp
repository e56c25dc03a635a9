// The module's life through PluginMain: Startup's frame and registrations, Shutdown, and the
// state surviving a real unload and reload of the code.
#include <gtest/gtest.h>

#include <cctype>
#include <vector>

#ifdef _WIN32
#include <windows.h>
#endif

#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/system/library.h"
#include "hostsim/core/menus.h"
#include "tests/support/module_fixture.h"

namespace {

using hostsim::HostCall;
using testsupport::AcquiredSuiteNames;
using testsupport::ReleasedSuiteNames;

const std::vector<std::string> kTableOrder = {
    "AI Filter Suite", "SP Blocks Suite", "AI Art Suite", "AI Path Suite", "AI Real Math Suite",
    "AI Random Suite", "AI Document View Suite", "AI Tool Suite", "AI Matching Art Suite",
    "AI Action Manager Suite", "AI Menu Suite", "AI Unicode String Suite", "ADM Basic Suite",
    "ADM Dialog Suite", "ADM Item Suite", "ADM Icon Suite", "AI MdMemory Suite",
    "AI PathConstruction Suite"};

constexpr Err kRefused = HOST_FOURCC('N', 'O', 'P', 'E');
constexpr Err kOtherRefusal = HOST_FOURCC('N', 'O', 'P', '2');

class LifecycleTest : public testsupport::ModuleTest {
 protected:
  bool Called(const hostsim::EntryId& entry) { return host.log().CountOf(entry) != 0; }
};

TEST_F(LifecycleTest, StartupAcquiresTheTableInOrderRegistersAndReleasesInTheSameOrder) {
  ASSERT_EQ(host.Startup(), 0) << host.log().Dump();

  // The frame's 18 acquisitions come first, its releases last, both in table order; each
  // helper of the About item brackets its own Menu suite in between.
  const std::vector<std::string> acquired = AcquiredSuiteNames(host.log());
  ASSERT_GE(acquired.size(), 18u);
  EXPECT_EQ(std::vector<std::string>(acquired.begin(), acquired.begin() + 18), kTableOrder);
  const std::vector<std::string> released = ReleasedSuiteNames(host.log());
  ASSERT_GE(released.size(), 18u);
  EXPECT_EQ(std::vector<std::string>(released.end() - 18, released.end()), kTableOrder);
  EXPECT_EQ(host.total_acquisitions(), host.total_releases());

  const std::vector<HostCall> allocations = host.log().CallsOf(SERVED_ENTRY(BasicSuite, allocateBlock));
  ASSERT_EQ(allocations.size(), 1u);
  EXPECT_EQ(host.basic_blocks().outstanding(), 1u);
  EXPECT_TRUE(host.basic_blocks().Holds(host.globals_slot()));
  EXPECT_EQ(host.basic_blocks().SizeOf(host.globals_slot()), 3 * sizeof(void*));

  hostsim::Menus& menus = host.menus();
  EXPECT_NE(menus.FindItem("Print", "To Grifonet..."), nullptr);
  EXPECT_NE(menus.FindItem("SDKAboutPluginsGroupName", "Tutorial..."), nullptr);
  EXPECT_NE(menus.FindItem("About", "About SDK Plug-ins"), nullptr);
  EXPECT_EQ(host.state().unicode_strings.outstanding(), 0u);
}

TEST_F(LifecycleTest, ARefusedRowStillAcquiresTheRestAndIsNotReleased) {
  FailEntry(SERVED_ENTRY(BasicSuite, acquireSuite), kRefused, 6);  // row 5, "AI Random Suite"
  EXPECT_EQ(host.Startup(), kRefused);

  EXPECT_EQ(AcquiredSuiteNames(host.log()), kTableOrder);
  std::vector<std::string> expectedReleases = kTableOrder;
  expectedReleases.erase(expectedReleases.begin() + 5);
  EXPECT_EQ(ReleasedSuiteNames(host.log()), expectedReleases);
  EXPECT_FALSE(Called(SERVED_ENTRY(BasicSuite, allocateBlock))) << "no work after a failed acquisition";
  EXPECT_EQ(host.globals_slot(), nullptr);
  EXPECT_EQ(host.Leaks(), "");
}

TEST_F(LifecycleTest, TheFirstRefusedRowGivesTheCode) {
  FailEntry(SERVED_ENTRY(BasicSuite, acquireSuite), kOtherRefusal, 10);  // row 9
  FailEntry(SERVED_ENTRY(BasicSuite, acquireSuite), kRefused, 4);        // row 3
  EXPECT_EQ(host.Startup(), kRefused);
  EXPECT_EQ(host.Leaks(), "");
}

TEST_F(LifecycleTest, AFailedReleaseChangesNothingAndTheNextMessageReleasesAgain) {
  // The About helper's own Menu suite is released first, then the table from row 0.
  FailEntry(SERVED_ENTRY(BasicSuite, releaseSuite), kRefused, 4);  // row 2, "AI Art Suite"
  EXPECT_EQ(host.Startup(), 0);
  std::vector<std::string> released = ReleasedSuiteNames(host.log());
  EXPECT_EQ(released.size(), 18u + 1u);
  EXPECT_EQ(std::vector<std::string>(released.end() - 18, released.end()), kTableOrder);
  EXPECT_EQ(host.acquisitions("AI Art Suite") - host.releases("AI Art Suite"), 1);

  host.log().ClearFaults();
  host.log().Clear();
  hostsim::MenuItem* about = host.menus().FindItem("SDKAboutPluginsGroupName", "Tutorial...");
  ASSERT_NE(about, nullptr);
  EXPECT_EQ(host.MenuGo(reinterpret_cast<MenuItemRef>(about)), 0);
  EXPECT_EQ(ReleasedSuiteNames(host.log()).size(), 18u + 1u);  // and the About box's own suite
}

TEST_F(LifecycleTest, FailedAllocationRegistersNothingAndLeavesTheSlotAlone) {
  int sentinel = 0;
  host.set_globals_slot(&sentinel);
  FailEntry(SERVED_ENTRY(BasicSuite, allocateBlock), kRefused);
  EXPECT_EQ(host.Startup(), kRefused);
  EXPECT_EQ(host.globals_slot(), &sentinel);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(MenuSuite, addMenuItem)), 0u);
  EXPECT_EQ(host.menus().FindItem("Print", "To Grifonet..."), nullptr);
  EXPECT_EQ(host.Leaks(), "");
}

TEST_F(LifecycleTest, FailedExportItemEndsStartupWithItsCodeAndKeepsWhatWasDone) {
  // About submenu item, About item, then "To Grifonet..."
  FailEntry(SERVED_ENTRY(MenuSuite, addMenuItem), kRefused, 3);
  EXPECT_EQ(host.Startup(), kRefused);
  EXPECT_NE(host.menus().FindItem("SDKAboutPluginsGroupName", "Tutorial..."), nullptr);
  EXPECT_TRUE(host.basic_blocks().Holds(host.globals_slot())) << "the state stays with the host";
  EXPECT_EQ(host.state().unicode_strings.outstanding(), 0u);
}

TEST_F(LifecycleTest, AFailedAboutItemStillAddsTheExportItem) {
  FailEntry(SERVED_ENTRY(MenuSuite, addMenuItem), kRefused, 2);  // the "Tutorial..." item itself
  EXPECT_EQ(host.Startup(), 0);
  EXPECT_NE(host.menus().FindItem("Print", "To Grifonet..."), nullptr);
  EXPECT_EQ(host.menus().FindItem("SDKAboutPluginsGroupName", "Tutorial..."), nullptr);
}

// A text the host cannot make raises an exception inside Startup; PluginMain turns it into the
// host's code, and the way out releases every suite and every text made so far.
struct TextFailure {
  const char* what;
  hostsim::EntryId entry;
  int occurrence;
};

class TextFailureTest : public LifecycleTest, public testing::WithParamInterface<TextFailure> {};

TEST_P(TextFailureTest, EndsStartupWithTheHostsCodeAndReleasesEverything) {
  FailEntry(GetParam().entry, kRefused, GetParam().occurrence);
  EXPECT_EQ(host.Startup(), kRefused);
  EXPECT_EQ(host.total_acquisitions(), host.total_releases());
  EXPECT_EQ(host.state().unicode_strings.outstanding(), 0u);
  EXPECT_EQ(host.basic_blocks().outstanding(), 1u) << "only the state block, kept by the host";
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.Leaks(), "");
}

INSTANTIATE_TEST_SUITE_P(
    EveryText, TextFailureTest,
    testing::Values(TextFailure{"About group text", SERVED_ENTRY(UnicodeStringSuite, initialize), 1},
                    TextFailure{"its copy for the helper", SERVED_ENTRY(UnicodeStringSuite, copy), 1},
                    TextFailure{"About item text", SERVED_ENTRY(UnicodeStringSuite, initialize), 2},
                    TextFailure{"export item text", SERVED_ENTRY(UnicodeStringSuite, initialize), 3}),
    [](const testing::TestParamInfo<TextFailure>& param) {
      std::string name = param.param.what;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

#ifdef _WIN32
// How many TLS slots the process has left (Windows gives it 1088 in all).
int FreeTlsSlots() {
  std::vector<DWORD> taken;
  for (DWORD slot = TlsAlloc(); slot != TLS_OUT_OF_INDEXES; slot = TlsAlloc()) taken.push_back(slot);
  for (DWORD slot : taken) TlsFree(slot);
  return static_cast<int>(taken.size());
}

// An exception inside the module, in every load of its code: a run-time that kept its record
// of the exceptions in flight in a TLS slot of its own, never given back when the code is
// unloaded, would lose one slot a load, until it aborted the host for want of one.
TEST_F(LifecycleTest, ExceptionsInEveryLoadOfTheCodeTakeNoTlsSlotForGood) {
  constexpr int kLoads = 40;
  const int before = FreeTlsSlots();
  for (int load = 0; load < kLoads; ++load) {
    FailEntry(SERVED_ENTRY(UnicodeStringSuite, initialize), kRefused, 1);
    ASSERT_EQ(host.Startup(), kRefused) << "load " << load;
    ASSERT_EQ(host.Shutdown(), 0);
    host.log().ClearFaults();
    ASSERT_EQ(host.Unload(), 0);
    ASSERT_EQ(host.Reload(), 0);
  }
  EXPECT_GE(FreeTlsSlots(), before - 1) << "of " << before << " free TLS slots, " << kLoads << " loads took some";
  EXPECT_EQ(host.Leaks(), "");
}
#endif

TEST_F(LifecycleTest, ShutdownFreesTheStateOnceAndTwiceIsHarmless) {
  StartUp();
  void* state = host.globals_slot();
  EXPECT_EQ(host.Shutdown(), 0);
  ASSERT_EQ(host.log().CallsOf(SERVED_ENTRY(BasicSuite, freeBlock)).size(), 1u);
  EXPECT_FALSE(host.basic_blocks().Holds(state));
  EXPECT_EQ(host.globals_slot(), nullptr);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(BasicSuite, acquireSuite)), 0u) << "Shutdown acquires nothing";

  host.log().Clear();
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_TRUE(host.log().calls().empty());
  EXPECT_EQ(host.Leaks(), "");
}

TEST_F(LifecycleTest, AFailedFreeIsIgnoredAndBothPointersAreEmptied) {
  StartUp();
  FailEntry(SERVED_ENTRY(BasicSuite, freeBlock), kRefused);
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.globals_slot(), nullptr);
  host.log().Clear();
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_TRUE(host.log().calls().empty()) << "the module's own pointer was emptied too";
}

TEST_F(LifecycleTest, UnloadAndReloadKeepTheStateThroughTheHostOnly) {
  StartUp();
  void* state = host.globals_slot();
  hostsim::MenuItem* about = host.menus().FindItem("SDKAboutPluginsGroupName", "Tutorial...");
  ASSERT_NE(about, nullptr);
  ASSERT_TRUE(hostsim::Library::IsMapped(host.module_path()));

  EXPECT_EQ(host.Unload(), 0);
  EXPECT_EQ(host.globals_slot(), state);
  EXPECT_FALSE(host.code_loaded());
  EXPECT_FALSE(hostsim::Library::IsMapped(host.module_path())) << "the code was really unloaded";
  EXPECT_TRUE(host.log().calls().empty()) << "Unload calls nothing";

  EXPECT_EQ(host.Reload(), 0);
  EXPECT_TRUE(host.log().calls().empty()) << "Reload calls nothing";
  EXPECT_EQ(host.globals_slot(), state);

  // The About item stored at Startup is still recognised by the reloaded code.
  EXPECT_EQ(host.MenuGo(reinterpret_cast<MenuItemRef>(about)), 0);
  ASSERT_EQ(host.menus().about_boxes().size(), 1u);
  EXPECT_EQ(host.menus().about_boxes()[0].title, "About Tutorial");

  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.Leaks(), "");
}

TEST_F(LifecycleTest, ShutdownOfFreshlyLoadedCodeBeforeReloadFreesNothing) {
  StartUp();
  void* state = host.globals_slot();
  EXPECT_EQ(host.Unload(), 0);
  std::string error;
  ASSERT_TRUE(host.ReloadCode(&error)) << error;
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_TRUE(host.log().calls().empty());
  EXPECT_EQ(host.globals_slot(), state) << "the slot is left as the message brought it";
  // Clean up as the real host would after a proper Reload.
  EXPECT_EQ(host.Reload(), 0);
  EXPECT_EQ(host.Shutdown(), 0);
  EXPECT_EQ(host.Leaks(), "");
}

}  // namespace
