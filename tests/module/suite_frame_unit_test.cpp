// The suite table routines and the frame, called directly over the substitute host's basic
// suite: what a single frame does, and that nested frames keep every message balanced.
#include <gtest/gtest.h>

#include <new>
#include <typeinfo>
#include <stdexcept>

#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"
#include "hostsim/suites/served_suites.h"
#include "shell/suite_frame.h"

// The entry point is noexcept, so an exception that got out of it would end the program. Handlers'
// exceptions have to become codes inside it.
extern "C" Err HOST_API PluginMain(const char* caller, const char* selector, void* message) noexcept;

namespace {

// The code given to injected failures; getting it back shows that the host's own code was passed
// on unchanged.
constexpr Err kRefused = HOST_FOURCC('N', 'O', 'P', 'E');

class SuiteFrameTest : public testing::Test {
 protected:
  // The slots are globals that outlive a test, so whatever a test left filled is released while
  // its host still exists.
  void TearDown() override { ReleaseSuiteTable(&hostsim::kBasicSuite); }

  // Occurrences count from 1 and from the moment the rule is added: earlier calls of the same
  // entry do not use them up.
  void FailEntry(const hostsim::EntryId& entry, int occurrence) {
    hostsim::FaultRule rule = hostsim::FaultOn(entry);
    rule.occurrence = occurrence;
    rule.code = kRefused;
    host.log().AddFault(rule);
  }
  static int FilledSlots() {
    int filled = 0;
    for (const SuiteEntry& row : SuiteTable) filled += *row.slot != nullptr;
    return filled;
  }

  hostsim::Host host;
};

TEST_F(SuiteFrameTest, ReleasingEmptySlotsCallsNothing) {
  EXPECT_EQ(ReleaseSuiteTable(&hostsim::kBasicSuite), 0);
  EXPECT_TRUE(host.log().calls().empty());
}

TEST_F(SuiteFrameTest, TwoAcquisitionsInARowAreEmptiedByOneRelease) {
  EXPECT_EQ(AcquireSuiteTable(&hostsim::kBasicSuite), 0);
  // Acquiring again fills the same 18 slots, and a release makes one call for each filled slot, so
  // 18 calls empty the table.
  EXPECT_EQ(AcquireSuiteTable(&hostsim::kBasicSuite), 0);
  EXPECT_EQ(artSuite, &hostsim::kArtSuite);
  EXPECT_EQ(ReleaseSuiteTable(&hostsim::kBasicSuite), 0);
  EXPECT_EQ(FilledSlots(), 0);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(BasicSuite, releaseSuite)), 18u);
  EXPECT_EQ(ReleaseSuiteTable(&hostsim::kBasicSuite), 0);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(BasicSuite, releaseSuite)), 18u) << "a second release makes no call";
}

TEST_F(SuiteFrameTest, AFailedReleaseKeepsItsSlotAndReturnsTheFirstCode) {
  EXPECT_EQ(AcquireSuiteTable(&hostsim::kBasicSuite), 0);
  FailEntry(SERVED_ENTRY(BasicSuite, releaseSuite), 3);  // row 2
  // The failure does not stop the loop: the 17 other rows are still released, and the refused one
  // stays filled so that a later call can try it again.
  EXPECT_EQ(ReleaseSuiteTable(&hostsim::kBasicSuite), kRefused);
  EXPECT_EQ(FilledSlots(), 1);
  EXPECT_NE(artSuite, nullptr);
  host.log().ClearFaults();
  EXPECT_EQ(ReleaseSuiteTable(&hostsim::kBasicSuite), 0);
  EXPECT_EQ(FilledSlots(), 0);
}

TEST_F(SuiteFrameTest, AFrameReleasesOnAnExceptionToo) {
  // Unwinding destroys the frame before the catch block runs, so the slots must already be empty
  // after it.
  try {
    SuiteFrame frame(&hostsim::kBasicSuite);
    ASSERT_EQ(frame.result(), 0);
    throw std::runtime_error("leaves the handler");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(FilledSlots(), 0);
  EXPECT_EQ(host.Leaks(), "");
}

TEST_F(SuiteFrameTest, NestedFramesBalanceAndKeepTheOuterSlotsFilled) {
  {
    SuiteFrame outer(&hostsim::kBasicSuite);
    ASSERT_EQ(outer.result(), 0);
    {
      SuiteFrame inner(&hostsim::kBasicSuite);
      EXPECT_EQ(inner.result(), 0);
    }
    // Closing the inner frame gives back its own 18 acquisitions but must not clear the slots,
    // which the outer frame still uses.
    EXPECT_EQ(FilledSlots(), 18) << "the outer frame can still call through its slots";
    EXPECT_EQ(host.total_acquisitions() - host.total_releases(), 18);
    {
      SuiteFrame second(&hostsim::kBasicSuite);
    }
  }
  EXPECT_EQ(FilledSlots(), 0);
  // Three frames of 18 rows each: the outer one and the two opened in turn inside it.
  EXPECT_EQ(host.total_acquisitions(), 54);
  EXPECT_EQ(host.total_releases(), 54);
  EXPECT_EQ(host.Leaks(), "");
}

TEST_F(SuiteFrameTest, ANestedFrameThatIsRefusedReleasesOnlyWhatItGotAndKeepsTheOuterPointer) {
  SuiteFrame outer(&hostsim::kBasicSuite);
  ASSERT_EQ(outer.result(), 0);
  // The outer frame's 18 acquisitions came before the rule, so the sixth call counted is the inner
  // frame's. It gets five suites, gives back those five, and the balance stays at the outer 18.
  FailEntry(SERVED_ENTRY(BasicSuite, acquireSuite), 6);  // the nested frame's row 5
  {
    SuiteFrame inner(&hostsim::kBasicSuite);
    EXPECT_EQ(inner.result(), kRefused);
  }
  EXPECT_EQ(randomSuite, &hostsim::kRandomSuite);
  EXPECT_EQ(host.total_acquisitions() - host.total_releases(), 18);
}

// PluginMain turns whatever escapes a handler into a code. A host entry that throws is the
// only way in from outside; it stands for any exception in the module's own code.
const void* gThrowWhat = nullptr;

// The thrown int has no std::exception base, so only a catch for everything can stop it.
Err HOST_API ThrowingAllocate(uint32_t, void**) {
  if (gThrowWhat == &typeid(std::bad_alloc)) throw std::bad_alloc();
  throw 42;
}

TEST_F(SuiteFrameTest, PluginMainTurnsExceptionsIntoCodes) {
  // The shared suite is copied and one entry replaced. Acquiring and releasing still work, so the
  // frame opens normally before the handler throws.
  BasicSuite throwing = hostsim::kBasicSuite;
  throwing.allocateBlock = ThrowingAllocate;
  HostMessage message = host.NewHead();
  message.basicSuite = &throwing;

  gThrowWhat = &typeid(std::bad_alloc);
  EXPECT_EQ(PluginMain("SP Interface", "Startup", &message), kOutOfMemoryErr);
  gThrowWhat = nullptr;
  EXPECT_EQ(PluginMain("SP Interface", "Startup", &message), kUnexpectedExceptionErr);
  EXPECT_EQ(FilledSlots(), 0) << "the frame was closed on the way out";
  EXPECT_EQ(host.Leaks(), "");
}

}  // namespace
