// Which (caller, selector) pairs reach a handler: whole strings, exact bytes, and the caller
// decides between handlers of the same selector.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/support/drive_c.h"
#include "tests/support/module_fixture.h"

namespace {

struct Pair {
  const char* caller;
  const char* selector;
};

// The menu command writes the plot file: a drive C of the test's own, never a person's.
class DispatchTest : public testsupport::ModuleTest {
 protected:
  testsupport::ScratchDriveC drive;
};

// A message big enough for any tail, filled with a pattern that shows any write.
struct PatternedMessage {
  unsigned char bytes[64];
  PatternedMessage() { std::memset(bytes, 0xA5, sizeof bytes); }
  bool Untouched() const {
    for (unsigned char byte : bytes) {
      if (byte != 0xA5) return false;
    }
    return true;
  }
};

class UnansweredPairTest : public DispatchTest, public testing::WithParamInterface<Pair> {};

TEST_P(UnansweredPairTest, AnswersZeroAndTouchesNothing) {
  PatternedMessage message;
  const int before = host.total_acquisitions();
  HostMessage* head = reinterpret_cast<HostMessage*>(message.bytes);
  EXPECT_EQ(host.Send(GetParam().caller, GetParam().selector, head), 0);
  EXPECT_TRUE(message.Untouched());
  EXPECT_TRUE(host.log().calls().empty());
  EXPECT_EQ(host.total_acquisitions(), before);
}

INSTANTIATE_TEST_SUITE_P(
    NotInTheTable, UnansweredPairTest,
    testing::Values(Pair{"AI Menu", "AI Mouse Down"}, Pair{"AI Menu", "ai go"}, Pair{"AI Menu", "AI Go "},
                    Pair{"AI Menu", "AI G"}, Pair{"AI Menu ", "AI Go"}, Pair{"ai menu", "AI Go"},
                    Pair{"SP Interface", "Unload"}, Pair{"SP Interface", "Reload"},
                    Pair{"SP Access", "Startup"}, Pair{"SP Access", "Shutdown"},
                    Pair{"AI Tool", "AI Mouse Up"}, Pair{"AI Tool", "AI Mouse Drag"},
                    Pair{"AI Tool", "AI Go"}, Pair{"AI Filter", "AI Mouse Down"},
                    Pair{"Action Manager", "AI Go"}, Pair{"Somebody Else", "AI Go"}, Pair{"", ""},
                    Pair{"SP Interface", "Startup\n"}, Pair{"SP", "Startup"}));

TEST_F(DispatchTest, NullStringsAreNoPair) {
  PatternedMessage message;
  HostMessage* head = reinterpret_cast<HostMessage*>(message.bytes);
  EXPECT_EQ(host.Send(nullptr, "Startup", head), 0);
  EXPECT_EQ(host.Send("SP Interface", nullptr, head), 0);
  EXPECT_TRUE(message.Untouched());
}

TEST_F(DispatchTest, TheCallerPicksTheHandlerOfAnAiGo) {
  StartUp();
  // "AI Menu"/"AI Go" frames the menu command: all 18 suites, the export and its file.
  MenuMessage menu;
  menu.head = host.NewHead();
  menu.menuItemRef = nullptr;
  host.Send("AI Menu", "AI Go", &menu.head);
  EXPECT_EQ(host.acquisitions("AI Art Suite"), 2);  // Startup's and this one's

  // "AI Filter"/"AI Go" runs the filter, not the menu command.
  host.log().Clear();
  FilterMessage filter;
  filter.head = host.NewHead();
  filter.filter = nullptr;
  filter.parametersHandle = nullptr;
  host.Send("AI Filter", "AI Go", &filter.head);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ArtSuite, getFirstArtOfLayer)), 0u) << "the filter does not walk the art";
}

TEST_F(DispatchTest, SpAccessAndSpInterfaceReachTheirLifeHandlers) {
  HostMessage startup = host.NewHead();
  EXPECT_EQ(host.Send("SP Interface", "Startup", &startup), 0);
  void* state = startup.globalsSlot;
  ASSERT_NE(state, nullptr);

  HostMessage unload = host.NewHead();
  unload.globalsSlot = nullptr;
  EXPECT_EQ(host.Send("SP Access", "Unload", &unload), 0);
  EXPECT_EQ(unload.globalsSlot, state);

  HostMessage shutdown = host.NewHead();
  EXPECT_EQ(host.Send("SP Interface", "Shutdown", &shutdown), 0);
  EXPECT_EQ(shutdown.globalsSlot, nullptr);

  HostMessage reload = host.NewHead();
  reload.globalsSlot = state;  // what Reload hands back is what Shutdown would free
  EXPECT_EQ(host.Send("SP Access", "Reload", &reload), 0);
  HostMessage secondShutdown = host.NewHead();
  host.log().Clear();
  EXPECT_EQ(host.Send("SP Interface", "Shutdown", &secondShutdown), 0);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(BasicSuite, freeBlock)), 1u) << "Reload gave the module its pointer back";
}

}  // namespace
