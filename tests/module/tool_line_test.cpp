// The line tool through PluginMain: its registration with its icon at Startup, and the clicks
// that start a selected path or extend the one selected path, with every failing host call.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "hostsim/document/document_file.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/reports/registrations_report.h"
#include "hostsim/clicks/path_selection.h"
#include "hostsim/clicks/tool_clicks.h"
#include "shell/plugin.h"
#include "tests/support/documents.h"
#include "tests/support/module_fixture.h"

namespace {

using hostsim::Art;
using hostsim::HostCall;
using hostsim::HostTool;
using testsupport::AddContainer;
using testsupport::AddPath;
using testsupport::Corner;

// A code that only the injected failures use here, so a result equal to it came from the failing
// host call.
constexpr Err kRefused = HOST_FOURCC('N', 'O', 'P', 'E');
const char kToolTitle[] = "Tutorial Line Tool";

// Compares the bytes, not the numbers: coordinates must match exactly, and 0.0 differs from -0.0.
bool SameSegment(const SegmentRecord& a, const SegmentRecord& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

class LineToolTest : public testsupport::ModuleTest {
 protected:
  // The shutdown comes first so that the module can give back what it holds between messages; only
  // then does a remaining item count as a leak.
  void TearDown() override {
    host.Shutdown();
    if (checkLeaks) {
      EXPECT_EQ(host.Leaks(), "");
    }
  }

  // Looks the tool up by its owner, so it is null before Startup and after a registration that
  // failed.
  HostTool* ModuleTool() { return host.state().tools.ToolOf(host.plugin_ref()); }
  // The reference that the module holds is the address of the host's own tool record, which is why
  // a cast is enough.
  ToolRef ModuleToolRef() { return reinterpret_cast<ToolRef>(ModuleTool()); }

  Err Click(float x, float y) { return hostsim::ClickWithTool(host, ModuleToolRef(), RealPoint{x, y}); }

  // A path that is not selected, and one that is, each of two corners.
  Art* AddUnselectedPath() { return AddPath(host.document(), nullptr, {{1, 2}, {3, 4}}); }
  Art* AddSelectedPath(bool closed = false) {
    Art* path = AddPath(host.document(), nullptr, {{10, 10}, {50, 10}}, closed);
    // Sets only the selected bit and leaves the path's other attributes as they were.
    path->userAttr |= kArtSelectedAttr;
    return path;
  }

  // The whole document as text, so that comparing two of these finds a change anywhere in it.
  std::string DocumentNow() { return hostsim::DocumentText(host.document()); }

  // After the first faulted call only the basic suite is called: acquisitions of the frame's
  // remaining rows, and its releases.
  void ExpectOnlyBasicCallsAfterTheFault() {
    // Finds the first call that a fault rule hit, then requires every later one to go to the basic
    // suite. A log without a failed call is an error too, since the check would otherwise pass
    // without testing anything.
    const std::vector<HostCall>& calls = host.log().calls();
    std::size_t at = 0;
    while (at < calls.size() && !calls[at].faulted) ++at;
    ASSERT_LT(at, calls.size()) << "no call failed\n" << host.log().Dump();
    for (std::size_t i = at + 1; i < calls.size(); ++i) {
      EXPECT_EQ(calls[i].suite, "basic") << "call " << i << " after the fault\n" << host.log().Dump();
    }
  }

  // A test clears this when it makes a release fail on purpose, because the host then rightly
  // still counts that suite as held.
  bool checkLeaks = true;
};

// ---------------------------------------------------------------------------------------------
// Registration

TEST_F(LineToolTest, StartupAddsTheToolWithItsIconAndKeepsItsReference) {
  StartUp();
  HostTool* tool = ModuleTool();
  ASSERT_NE(tool, nullptr);
  EXPECT_EQ(host.state().tools.tools.size(), 1u);
  EXPECT_EQ(tool->name, kToolTitle);
  EXPECT_EQ(tool->title, kToolTitle);
  EXPECT_EQ(tool->tooltip, kToolTitle);
  EXPECT_EQ(tool->thirdField, 0u);
  EXPECT_EQ(tool->firstToolRef, -2);
  EXPECT_EQ(tool->secondToolRef, -2);
  EXPECT_EQ(tool->options, 1);

  // The tool keeps only a reference to its icon; the host's record has to be looked up to see
  // which image was found.
  const hostsim::HostIcon* icon = host.state().tools.ResolveIcon(tool->icon);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(icon->owner, host.plugin_ref());
  EXPECT_EQ(icon->options, 1);
  EXPECT_EQ(icon->requestedId, 16050);
  EXPECT_EQ(icon->type, hostsim::kPngIconType) << icon->lookup;
  EXPECT_EQ(icon->resourceNumber, 16051) << "the module has no 16050: the host answers with the next number";
  EXPECT_EQ(icon->width, 24u);
  EXPECT_EQ(icon->height, 24u);

  const auto* state = static_cast<const PlugInState*>(host.globals_slot());
  ASSERT_NE(state, nullptr);
  // The two pointer types are unrelated, so both are compared as plain addresses.
  EXPECT_EQ(static_cast<const void*>(state->toolRef), static_cast<const void*>(tool));

  const std::string report = hostsim::RegistrationsReport(host);
  EXPECT_NE(report.find("Tools:\n  \"Tutorial Line Tool\", tooltip \"Tutorial Line Tool\"\n"
                        "    icon 16050: \"PNGI\" 16051, 24 x 24 PNG, "),
            std::string::npos)
      << report;
}

TEST_F(LineToolTest, RegistrationAsksForTheIconItsTypeThenAddsTheTool) {
  ASSERT_EQ(host.Startup(), 0) << host.log().Dump();
  std::vector<std::string> order;
  // Keeps only the calls to the icon and tool suites, in the order they were made, so that other
  // Startup work does not affect the comparison.
  for (const HostCall& call : host.log().calls()) {
    if (call.suite == kAdmIconSuiteName || call.suite == kToolSuiteName) {
      order.push_back(call.suite + "#" + call.name);
    }
  }
  EXPECT_EQ(order, (std::vector<std::string>{"ADM Icon Suite#getFromResource", "ADM Icon Suite#getType",
                                              "AI Tool Suite#addTool"}));
  const std::vector<HostCall> request = host.log().CallsOf(SERVED_ENTRY(AdmIconSuite, getFromResource));
  ASSERT_EQ(request.size(), 1u);
  EXPECT_EQ(request[0].args, hostsim::Args(host.plugin_ref(), 1, 16050).Text());
  const std::vector<HostCall> added = host.log().CallsOf(SERVED_ENTRY(ToolSuite, addTool));
  ASSERT_EQ(added.size(), 1u);
  // Finding the text at position 0 means that the arguments begin with the plug-in reference and
  // the three titles; those after them are not compared here.
  EXPECT_EQ(added[0].args.find(hostsim::Args(host.plugin_ref(), kToolTitle, kToolTitle, kToolTitle).Text()), 0u)
      << added[0].args;
}

// What the icon service answers, and what Startup then does.
struct IconAnswer {
  const char* what;
  // Replaces the file that the host searches for icons, so the request itself runs normally but
  // finds no image.
  bool iconFileWithoutImages;  // the host reads icons from a file that has none
  // The index of an entry within the icon suite. The rule makes that entry answer null or zero
  // instead of returning an error code.
  int faultedEntry;            // -1: none; otherwise the icon entry made to give null or zero
  Err startup;
  bool toolAdded;
};

// GoogleTest calls this to show the parameter in its messages; without it the struct would be
// printed as raw bytes.
void PrintTo(const IconAnswer& answer, std::ostream* out) { *out << answer.what; }

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class IconAnswerTest : public LineToolTest, public testing::WithParamInterface<IconAnswer> {};

TEST_P(IconAnswerTest, OnlyAnIconOfType7StopsTheRegistration) {
  const IconAnswer& answer = GetParam();
  // The case's name is part of the file name, so cases that run at the same time do not overwrite
  // or delete each other's file.
  const std::string noImages =
      std::string(GRIFONET_BUILD_DIR) + "/tool_line_test_no_images_" + std::string(answer.what) + ".aip";
  if (answer.iconFileWithoutImages) {
    // The stream is a temporary that closes at the end of this statement, so the text is on disk
    // before Startup looks for icons.
    std::ofstream(noImages, std::ios::binary) << "not a module";
    host.state().tools.icon_file = noImages;
  }
  if (answer.faultedEntry >= 0) {
    hostsim::FaultRule rule;
    rule.suite = kAdmIconSuiteName;
    rule.entry = answer.faultedEntry;
    rule.nullValue = true;
    host.log().AddFault(rule);
  }
  const Err result = host.Startup();
  EXPECT_EQ(result, answer.startup) << hostsim::DescribeCode(result);
  EXPECT_EQ(ModuleTool() != nullptr, answer.toolAdded);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ToolSuite, addTool)), answer.toolAdded ? 1u : 0u);
  // The action's registration comes after the tool's, and only when the tool's succeeded.
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ActionManagerSuite, addActionEvent)), answer.startup == 0 ? 1u : 0u);
  // The menu item is added before the icon is requested, and a later failure does not take it
  // back.
  EXPECT_NE(host.menus().FindItem("Print", "To Grifonet..."), nullptr) << "what was done before stays";
  EXPECT_EQ(host.total_acquisitions(), host.total_releases());
  if (answer.iconFileWithoutImages) std::remove(noImages.c_str());
}

INSTANTIATE_TEST_SUITE_P(
    EveryAnswer, IconAnswerTest,
    testing::Values(IconAnswer{"NoImageInTheModuleFile", true, -1, kIconMissingErr, false},
                    IconAnswer{"NoIconAtAll", false, 0, kIconMissingErr, false},
                    IconAnswer{"TypeZero", false, 3, 0, true}),
    [](const testing::TestParamInfo<IconAnswer>& param) { return std::string(param.param.what); });

TEST_F(LineToolTest, ARefusedToolEndsStartupWithTheHostsCode) {
  // The icon has been found by then, so this failure is the host refusing the tool itself. The
  // action, which is registered after the tool, must not follow.
  FailEntry(SERVED_ENTRY(ToolSuite, addTool), kRefused);
  EXPECT_EQ(host.Startup(), kRefused);
  EXPECT_EQ(ModuleTool(), nullptr);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ActionManagerSuite, addActionEvent)), 0u);
  EXPECT_EQ(host.total_acquisitions(), host.total_releases());
}

// ---------------------------------------------------------------------------------------------
// Clicks

TEST_F(LineToolTest, WithNoPathSelectedAClickStartsASelectedPathAndTheNextExtendsIt) {
  StartUp();
  // An existing path that is not selected: the click must neither extend it nor count it as a
  // match.
  Art* other = AddUnselectedPath();
  const Art* text = AddContainer(host.document(), nullptr, 6);

  // Both fractions are exact in binary, so the stored point can be compared byte for byte.
  ASSERT_EQ(Click(100.5f, 200.25f), 0) << host.log().Dump();
  std::vector<Art*> paths = hostsim::PathsInOrder(host.document());
  ASSERT_EQ(paths.size(), 2u);
  EXPECT_EQ(paths[0], other);
  EXPECT_EQ(other->segments.size(), 2u);
  Art* made = paths[1];
  EXPECT_EQ(made->userAttr & kArtSelectedAttr, kArtSelectedAttr);
  EXPECT_EQ(made->layer, host.document().current_layer());
  EXPECT_EQ(text->next, made) << "placed above everything in the current layer";
  EXPECT_FALSE(made->closed);
  ASSERT_EQ(made->segments.size(), 1u);
  EXPECT_TRUE(SameSegment(made->segments[0], Corner(100.5f, 200.25f)));

  // The first click left its path selected, so this one finds exactly one match and appends to it
  // instead of starting another.
  ASSERT_EQ(Click(-3, 7), 0);
  EXPECT_EQ(hostsim::PathsInOrder(host.document()).size(), 2u);
  ASSERT_EQ(made->segments.size(), 2u);
  EXPECT_TRUE(SameSegment(made->segments[0], Corner(100.5f, 200.25f)));
  EXPECT_TRUE(SameSegment(made->segments[1], Corner(-3, 7)));
  EXPECT_EQ(host.state().tools.match_lists.size(), 0u) << "the host freed the lists after each message";
  // One list for each click, and none left above: each was freed once its message was over.
  EXPECT_EQ(host.state().tools.match_lists_made, 2u);
}

TEST_F(LineToolTest, TheQueryAsksForSelectedPathsOnly) {
  StartUp();
  ASSERT_EQ(Click(1, 1), 0);
  const std::vector<ArtQuery>& queries = host.state().tools.last_queries;
  ASSERT_EQ(queries.size(), 1u);
  EXPECT_EQ(queries[0].artType, kPathArt);
  // The mask names the bits to look at and the value what they must be, so using the same bit for
  // both asks for selected art only.
  EXPECT_EQ(queries[0].mask, kArtSelectedAttr);
  EXPECT_EQ(queries[0].value, kArtSelectedAttr);
}

class SelectedPathTest : public LineToolTest, public testing::WithParamInterface<bool> {};

TEST_P(SelectedPathTest, AClickAppendsOnePointAndKeepsTheRestAndTheClosedFlag) {
  StartUp();
  const bool closed = GetParam();
  AddUnselectedPath();
  // A selected path deep in a group, with a curved segment among its n = 3.
  Art* group = AddContainer(host.document(), nullptr, kGroupArt);
  Art* path = AddPath(host.document(), group, {{0, 0}, {40, 0}}, closed);
  path->segments.push_back(SegmentRecord{{40, 40}, {45, 30}, {35, 50}, 0});
  // The extra bit stands for attributes that the tool does not know; it has to survive the click.
  path->userAttr = kArtSelectedAttr | 0x10;
  // A copy, because the click changes the path's own list.
  const std::vector<SegmentRecord> before = path->segments;
  const std::size_t artBefore = host.document().art_count();

  ASSERT_EQ(Click(12, -8), 0) << host.log().Dump();
  EXPECT_EQ(host.document().art_count(), artBefore);
  // The three segments become four. In a closed path, too, the new point goes at the end of the
  // list and the path stays closed.
  ASSERT_EQ(path->segments.size(), before.size() + 1);
  for (std::size_t i = 0; i < before.size(); ++i) EXPECT_TRUE(SameSegment(path->segments[i], before[i])) << i;
  EXPECT_TRUE(SameSegment(path->segments.back(), Corner(12, -8)));
  EXPECT_EQ(path->closed, closed);
  EXPECT_EQ(path->userAttr, kArtSelectedAttr | 0x10);
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ArtSuite, newArt)), 0u) << "no new art";
}

INSTANTIATE_TEST_SUITE_P(OpenAndClosed, SelectedPathTest, testing::Bool(),
                         [](const testing::TestParamInfo<bool>& param) {
                           return std::string(param.param ? "Closed" : "Open");
                         });

// With two matches there is no single path to extend, so the click does nothing and still reports
// success.
TEST_F(LineToolTest, WithTwoSelectedPathsAClickChangesNothing) {
  StartUp();
  AddSelectedPath();
  Art* group = AddContainer(host.document(), nullptr, kCompoundPathArt);
  Art* inner = AddPath(host.document(), group, {{5, 5}, {6, 6}});
  // The second selected path lies inside a compound path, which shows that nested paths count as
  // matches too.
  inner->userAttr = kArtSelectedAttr;
  const std::string before = DocumentNow();

  EXPECT_EQ(Click(1, 1), 0);
  EXPECT_EQ(DocumentNow(), before);
  // The four counts are added up, so zero means that none of these entries was called, not even to
  // read a segment count.
  EXPECT_EQ(host.log().CountOf(SERVED_ENTRY(ArtSuite, newArt)) +
                host.log().CountOf(SERVED_ENTRY(ArtSuite, setArtUserAttr)) +
                host.log().CountOf(SERVED_ENTRY(PathSuite, getPathSegmentCount)) +
                host.log().CountOf(SERVED_ENTRY(PathSuite, setPathSegments)),
            0u);
}

TEST_F(LineToolTest, SelectedArtOfOtherTypesIsNotCounted) {
  StartUp();
  // A selected group, compound path, text and symbol beside one selected path: one match.
  for (int16_t type : {int16_t{kGroupArt}, int16_t{kCompoundPathArt}, int16_t{6}, int16_t{8}}) {
    AddContainer(host.document(), nullptr, type)->userAttr = kArtSelectedAttr;
  }
  Art* path = AddSelectedPath();
  ASSERT_EQ(Click(70, 10), 0);
  // Two corners and the new point: the four selected containers did not make the match ambiguous.
  ASSERT_EQ(path->segments.size(), 3u);
  EXPECT_EQ(hostsim::PathsInOrder(host.document()).size(), 1u);

  // Without the path only other art is selected: the click starts a new path.
  path->userAttr = 0;
  // The containers are still selected, but with no selected path among them the click behaves as
  // if nothing were selected.
  ASSERT_EQ(Click(80, 10), 0);
  std::vector<Art*> selected = hostsim::SelectedPaths(host.document());
  ASSERT_EQ(selected.size(), 1u);
  EXPECT_NE(selected[0], path);
  EXPECT_EQ(selected[0]->segments.size(), 1u);
}

TEST_F(LineToolTest, AnyToolReferenceIsHandledAlikeAndOnlyTheButtonPressDraws) {
  StartUp();
  Art* path = AddSelectedPath();
  EXPECT_EQ(hostsim::ClickWithTool(host, nullptr, RealPoint{1, 1}), 0);
  // Passes the address of a path as if it were a tool. Each click still adds its point, 2 + 2 = 4
  // segments, so drawing does not depend on which tool the message names.
  EXPECT_EQ(hostsim::ClickWithTool(host, reinterpret_cast<ToolRef>(path), RealPoint{2, 2}), 0);
  EXPECT_EQ(path->segments.size(), 4u);

  const std::string before = DocumentNow();
  // The last selector differs from the button press only in its small d, so selectors are compared
  // with case.
  for (const char* selector : {"AI Mouse Drag", "AI Mouse Up", "AI Track Cursor", "AI Select", "AI Mouse down"}) {
    ToolMessage message;
    message.head = host.NewHead();
    // The message has a real tool and a position, and a path is selected, so the selector alone
    // decides that nothing is drawn.
    message.tool = ModuleToolRef();
    message.cursorX = 5;
    message.cursorY = 5;
    EXPECT_EQ(host.Send("AI Tool", selector, &message.head), 0) << selector;
  }
  EXPECT_EQ(DocumentNow(), before);
}

TEST_F(LineToolTest, TheToolStillDrawsAfterTheCodeWasUnloadedAndReloaded) {
  StartUp();
  const ToolRef tool = ModuleToolRef();
  ASSERT_EQ(host.Unload(), 0);
  ASSERT_EQ(host.Reload(), 0);
  // The reference is kept in the globals that the host holds for the module, so it is still there
  // when the code comes back.
  EXPECT_EQ(static_cast<const PlugInState*>(host.globals_slot())->toolRef, tool);
  EXPECT_EQ(ModuleTool()->title, kToolTitle) << "the host kept its own copy of the texts";
  ASSERT_EQ(Click(3, 4), 0);
  ASSERT_EQ(hostsim::SelectedPaths(host.document()).size(), 1u);
}

// Every host call of a click, made to fail: what the document looks like afterwards.
enum class Start { kNothingSelected, kOneSelected };

// One failing call and the document expected after it. A failure does not undo earlier steps, so
// the last three fields show how far the click got.
struct ClickFault {
  const char* what;
  hostsim::EntryId entry;
  // Where it is not 0, which call of the entry fails, counted from 1 within the click.
  int occurrence;
  Start start;
  Err result;              // kRefused, or 0 when the failure is not the click's to report
  std::size_t paths;       // paths afterwards
  std::size_t segments;    // segments of the last path afterwards
  bool lastSelected;
};

void PrintTo(const ClickFault& fault, std::ostream* out) { *out << fault.what; }

class ClickFaultTest : public LineToolTest, public testing::WithParamInterface<ClickFault> {};

TEST_P(ClickFaultTest, ReturnsTheCodeSkipsTheRestAndReleasesTheSuites) {
  const ClickFault& fault = GetParam();
  StartUp();
  AddUnselectedPath();
  if (fault.start == Start::kOneSelected) AddSelectedPath();
  // Added after Startup, whose own calls to the same entries therefore neither fail nor count.
  FailEntry(fault.entry, kRefused, fault.occurrence);

  EXPECT_EQ(Click(9, 9), fault.result) << host.log().Dump();
  const std::vector<Art*> paths = hostsim::PathsInOrder(host.document());
  ASSERT_EQ(paths.size(), fault.paths);
  // The last path is the one that the click made, if it got that far; otherwise it is the selected
  // path or, without one, the unselected path of two corners.
  EXPECT_EQ(paths.back()->segments.size(), fault.segments);
  EXPECT_EQ((paths.back()->userAttr & kArtSelectedAttr) != 0, fault.lastSelected);

  if (fault.result != 0) {
    ExpectOnlyBasicCallsAfterTheFault();
    EXPECT_EQ(host.total_acquisitions(), host.total_releases());
  } else {
    // The click had already drawn its point when the suites were released, so it reports success
    // although one release failed.
    checkLeaks = false;  // the suite whose release failed stays acquired
  }
}

// The rows follow a click's calls in order: acquire, match, create, select, count, append,
// release. Failing to select leaves a second path with no segments, not selected; failing to
// append leaves it selected but still empty. With a path selected at the start, a failed append
// keeps its 2 segments, while a failed release comes after the third was added.
INSTANTIATE_TEST_SUITE_P(
    EveryCall, ClickFaultTest,
    testing::Values(
        ClickFault{"AcquiringTheFirstSuite", SERVED_ENTRY(BasicSuite, acquireSuite), 1, Start::kNothingSelected,
                   kRefused, 1, 2, false},
        ClickFault{"AcquiringTheMatchingArtSuite", SERVED_ENTRY(BasicSuite, acquireSuite), 9, Start::kOneSelected,
                   kRefused, 2, 2, true},
        ClickFault{"MatchingArt", SERVED_ENTRY(MatchingArtSuite, getMatchingArt), 0, Start::kNothingSelected, kRefused,
                   1, 2, false},
        ClickFault{"NewArt", SERVED_ENTRY(ArtSuite, newArt), 0, Start::kNothingSelected, kRefused, 1, 2, false},
        ClickFault{"MarkingTheNewPathSelected", SERVED_ENTRY(ArtSuite, setArtUserAttr), 0, Start::kNothingSelected,
                   kRefused, 2, 0, false},
        ClickFault{"SegmentCountOfTheNewPath", SERVED_ENTRY(PathSuite, getPathSegmentCount), 0, Start::kNothingSelected,
                   kRefused, 2, 0, true},
        ClickFault{"SegmentCountOfTheSelectedPath", SERVED_ENTRY(PathSuite, getPathSegmentCount), 0,
                   Start::kOneSelected, kRefused, 2, 2, true},
        ClickFault{"AppendingToTheNewPath", SERVED_ENTRY(PathSuite, setPathSegments), 0, Start::kNothingSelected,
                   kRefused, 2, 0, true},
        ClickFault{"AppendingToTheSelectedPath", SERVED_ENTRY(PathSuite, setPathSegments), 0, Start::kOneSelected,
                   kRefused, 2, 2, true},
        ClickFault{"ReleasingASuite", SERVED_ENTRY(BasicSuite, releaseSuite), 3, Start::kOneSelected, 0, 2, 3, true}),
    [](const testing::TestParamInfo<ClickFault>& param) { return std::string(param.param.what); });

}  // namespace
