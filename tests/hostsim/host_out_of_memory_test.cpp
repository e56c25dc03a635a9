// Whole commands of the real module while one of the host's entries runs out of memory (its
// work throws std::bad_alloc): the host goes on, the module is told '!MEM' (or the entry's
// failure value) and ends the command as it ends any such failure, the host's books balance,
// and grifonet-host ends with a message that says so and a non-zero status. On the Windows
// build the module has a C++ run-time of its own: an exception that reached it would end the
// program, so that these tests passing under Wine shows that none did.
#include <gtest/gtest.h>

#include <string>

#include "hostsim/actions/filter_run.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/core/host_state.h"
#include "hostsim/core/menus.h"
#include "tests/support/documents.h"
#include "tests/support/drive_c.h"
#include "tests/support/host_program.h"
#include "tests/support/module_fixture.h"
#include "validator/interface_facts.h"

namespace {

using validator::facts::FilterRecord;
using validator::facts::RecordIn;

using testsupport::AddPath;

struct Starved {
  const char* what;
  hostsim::EntryId entry;
  Err result;  // what the module's command ends with
};

void PrintTo(const Starved& value, std::ostream* out) { *out << value.what; }
std::string StarvedName(const testing::TestParamInfo<Starved>& param) { return param.param.what; }

class HostOutOfMemoryTest : public testsupport::ModuleTest {
 protected:
  void Starve(const Starved& starved) {
    hostsim::FaultRule rule = hostsim::FaultOn(starved.entry);
    rule.thrown = hostsim::ThrownFault::kBadAlloc;
    host.log().AddFault(rule);
  }

  // The exceptions that the host's guards caught: at least one, all of them out of memory,
  // each thrown in the entry that was starved.
  void ExpectCaughtIn(const Starved& starved) {
    const hostsim::CallLog& log = host.log();
    EXPECT_GE(log.caught_out_of_memory(), 1u);
    EXPECT_EQ(log.caught_other_exceptions(), 0u);
    for (const hostsim::HostCall& call : log.calls()) {
      EXPECT_EQ(call.threw, call.suite == starved.entry.suite && call.entry == starved.entry.index) << log.Dump();
    }
  }

  // Shutdown with the fault gone: everything the module took is given back.
  void ExpectBooksBalance() {
    host.log().ClearFaults();
    EXPECT_EQ(host.Shutdown(), kNoErr);
    EXPECT_EQ(host.Leaks(), "");
  }

  testsupport::ScratchDriveC drive;
};

// "To Grifonet..." on a small drawing, one walked entry of it out of memory.
class ExportOutOfMemoryTest : public HostOutOfMemoryTest, public testing::WithParamInterface<Starved> {};

TEST_P(ExportOutOfMemoryTest, TheExportFailsWithItsCodeAndLeavesThePlotFileEmpty) {
  drive.MakeCompanionFolder();
  StartUp();
  AddPath(host.document(), nullptr, {{0, 0}, {28.35f, 0}, {28.35f, 14.175f}}, true);
  hostsim::Art* curve = AddPath(host.document(), nullptr, {{0, 0}, {100, 0}});
  curve->segments[0].out = RealPoint{30, 60};
  curve->segments[1].in = RealPoint{70, 60};
  drive.WritePlotFile("U1,1;an earlier cut");
  Starve(GetParam());

  hostsim::MenuItem* item = host.menus().FindItem("Print", "To Grifonet...");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(host.MenuGo(reinterpret_cast<MenuItemRef>(item)), GetParam().result);
  EXPECT_EQ(drive.ReadPlotFile(), "") << "a cut of part of the drawing is never left";
  ExpectCaughtIn(GetParam());
  ExpectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(
    Table, ExportOutOfMemoryTest,
    testing::Values(Starved{"first_art", SERVED_ENTRY(ArtSuite, getFirstArtOfLayer), kOutOfMemoryErr},
                    Starved{"art_type", SERVED_ENTRY(ArtSuite, getArtType), kOutOfMemoryErr},
                    Starved{"sibling", SERVED_ENTRY(ArtSuite, getArtSibling), kOutOfMemoryErr},
                    Starved{"segment_count", SERVED_ENTRY(PathSuite, getPathSegmentCount), kOutOfMemoryErr},
                    Starved{"segments", SERVED_ENTRY(PathSuite, getPathSegments), kOutOfMemoryErr},
                    Starved{"flattening", SERVED_ENTRY(PathConstructionSuite, curvesToPoints), kOutOfMemoryErr},
                    // The flattener's block: the module's allocation procedure gives none, and
                    // the host's flattener says that it has no memory, in its own code.
                    Starved{"point_block", SERVED_ENTRY(BlocksSuite, allocateBlock), hostsim::kHostNoMemoryErr}),
    StarvedName);

// Startup, one registering entry out of memory: Startup fails with '!MEM', and with Shutdown
// everything it took is given back.
class StartupOutOfMemoryTest : public HostOutOfMemoryTest, public testing::WithParamInterface<Starved> {};

TEST_P(StartupOutOfMemoryTest, StartupFailsWithItsCodeAndGivesEverythingBack) {
  Starve(GetParam());
  EXPECT_EQ(host.Startup(), GetParam().result);
  ExpectCaughtIn(GetParam());
  EXPECT_EQ(host.total_acquisitions(), host.total_releases());
  ExpectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(
    Table, StartupOutOfMemoryTest,
    testing::Values(Starved{"suite", SERVED_ENTRY(BasicSuite, acquireSuite), kOutOfMemoryErr},
                    Starved{"menu_item", SERVED_ENTRY(MenuSuite, addMenuItem), kOutOfMemoryErr},
                    Starved{"item_text", SERVED_ENTRY(UnicodeStringSuite, initialize), kOutOfMemoryErr},
                    Starved{"filter", SERVED_ENTRY(FilterSuite, addFilter), kOutOfMemoryErr},
                    Starved{"tool", SERVED_ENTRY(ToolSuite, addTool), kOutOfMemoryErr},
                    Starved{"action", SERVED_ENTRY(ActionManagerSuite, addActionEvent), kOutOfMemoryErr}),
    StarvedName);

// The filter's "AI Go" from its record, one drawing entry out of memory.
class FilterOutOfMemoryTest : public HostOutOfMemoryTest, public testing::WithParamInterface<Starved> {};

TEST_P(FilterOutOfMemoryTest, TheFilterFailsWithItsCode) {
  StartUp();
  hostsim::HostFilter* filter = hostsim::FindModuleFilter(host);
  ASSERT_NE(filter, nullptr);
  hostsim::FilterHostState& filters = host.state().filters;
  filter->parameters = filters.memory.New(sizeof(FilterRecord));
  *RecordIn(filter->parameters) = FilterRecord{5, 100};
  Starve(GetParam());
  EXPECT_EQ(hostsim::SendFilterMessage(host, *filter, "AI Go"), GetParam().result);
  ExpectCaughtIn(GetParam());
  ExpectBooksBalance();
}

INSTANTIATE_TEST_SUITE_P(
    Table, FilterOutOfMemoryTest,
    testing::Values(Starved{"new_art", SERVED_ENTRY(ArtSuite, newArt), kOutOfMemoryErr},
                    Starved{"set_segments", SERVED_ENTRY(PathSuite, setPathSegments), kOutOfMemoryErr},
                    Starved{"view_centre", SERVED_ENTRY(DocumentViewSuite, getViewCenter), kOutOfMemoryErr}),
    StarvedName);

// The About item while the box, an entry without a value, runs out of memory: the host shows
// no box, and the command itself has nothing to fail with.
TEST_F(HostOutOfMemoryTest, TheAboutBoxThatRanOutOfMemoryIsNotShown) {
  StartUp();
  const Starved box{"about_box", SERVED_ENTRY(AdmBasicSuite, aboutBox), kNoErr};
  Starve(box);
  hostsim::MenuItem* item = host.menus().FindItem("SDKAboutPluginsGroupName", "Tutorial...");
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(host.MenuGo(reinterpret_cast<MenuItemRef>(item)), kNoErr);
  EXPECT_TRUE(host.menus().about_boxes().empty());
  ExpectCaughtIn(box);
  ExpectBooksBalance();
}

// grifonet-host with --bad-alloc-in (the entry by its name or its index): the message names the
// entry that ran out of memory and the command's result; the status is 1 for a job that
// failed, 2 for an option that names no entry.
struct StarvedCommand {
  const char* what;
  std::string arguments;
  int status;
  std::vector<std::string> messages;
};

void PrintTo(const StarvedCommand& value, std::ostream* out) { *out << value.what; }

class StarvedCommandTest : public testing::TestWithParam<StarvedCommand> {
 protected:
  testsupport::ScratchDriveC drive;
};

TEST_P(StarvedCommandTest, EndsWithAMessageAndItsStatus) {
  drive.MakeCompanionFolder();
  drive.WritePlotFile("U1,1;an earlier cut");
  const testsupport::Outcome outcome = testsupport::RunHost(GetParam().arguments);
  EXPECT_EQ(outcome.status, GetParam().status) << outcome.output;
  for (const std::string& message : GetParam().messages) {
    EXPECT_NE(outcome.output.find(message), std::string::npos) << message << "\nnot in:\n" << outcome.output;
  }
}

const std::string kModule = " --module " + testsupport::Native(GRIFONET_MODULE_PATH);
const std::string kExample = testsupport::Native(std::string(GRIFONET_SOURCE_DIR) + "/examples/square-and-curve.json");
const std::string kRanOut = "grifonet-host: the host ran out of memory inside its own entries ";

INSTANTIATE_TEST_SUITE_P(
    Table, StarvedCommandTest,
    testing::Values(
        StarvedCommand{"export",
                       "export " + kExample + kModule +
                           " --wait 1 --bad-alloc-in \"AI PathConstruction Suite#curvesToPoints\"",
                       1,
                       {kRanOut, "the last in \"AI PathConstruction Suite\"#0 curvesToPoints",
                        "Commands: none written by this export", "grifonet-host: the module's export failed: out of memory ('!MEM'"}},
        StarvedCommand{"startup",
                       "run" + kModule + " --bad-alloc-in \"AI Menu Suite#addMenuItem\"",
                       1,
                       {kRanOut, "\"AI Menu Suite\"#0 addMenuItem",
                        "grifonet-host: the module's Startup failed: out of memory ('!MEM'"}},
        StarvedCommand{"about",
                       "about" + kModule + " --bad-alloc-in \"ADM Basic Suite#47\"",
                       1,
                       {kRanOut + "1 time(s), the last in \"ADM Basic Suite\"#47 aboutBox",
                        "grifonet-host: \"Tutorial...\" showed no About box"}},
        StarvedCommand{"no_such_entry",
                       "run" + kModule + " --bad-alloc-in \"AI Menu Suite#1\"",
                       2,
                       {"--bad-alloc-in needs SUITE#ENTRY of an entry this host serves"}},
        StarvedCommand{"no_such_name",
                       "run" + kModule + " --bad-alloc-in \"AI Menu Suite#addMenuItems\"",
                       2,
                       {"--bad-alloc-in needs SUITE#ENTRY of an entry this host serves"}}),
    [](const testing::TestParamInfo<StarvedCommand>& param) { return std::string(param.param.what); });

}  // namespace
