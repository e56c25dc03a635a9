// The fault sweep itself: it must catch a module that gives the wrong result for a failed
// call, keeps what the host handed it, gives back what it was never handed, or keeps a suite;
// and it must sweep every call of the message, each in the ways that call can fail.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "hostsim/core/host_errors.h"
#include "hostsim/suites/served_suites.h"
#include "validator/fault_sweep.h"
#include "tests/support/module_fixture.h"

namespace {

using validator::CaseLog;
using validator::CaseRecord;
using validator::Scenario;
using validator::Stage;

Scenario StartupScenario() { return validator::StartupScenarios().front(); }

validator::SweepSettings Settings(const std::string& onlyCase = "") {
  validator::SweepSettings settings;
  settings.modulePath = testsupport::ModulePath();
  settings.quick = true;
  settings.onlyCase = onlyCase;
  return settings;
}

std::vector<const CaseRecord*> Failed(const CaseLog& log) {
  std::vector<const CaseRecord*> failed;
  for (const CaseRecord& record : log.cases()) {
    if (!record.passed()) failed.push_back(&record);
  }
  return failed;
}

std::string Problems(const CaseRecord& record) {
  std::string text;
  for (const std::string& problem : record.problems) text += problem + "\n";
  return text;
}

bool Mentions(const CaseRecord& record, const std::string& text) { return Problems(record).find(text) != std::string::npos; }

// Startup's messages as the module sends them, with something wrong done beside them.
Err StartupKeepingABlock(Stage& stage) {
  void* block = nullptr;
  hostsim::kBlocksSuite.allocateBlock(16, nullptr, &block);
  return stage.host->Startup();
}

Err StartupGivingBackAStranger(Stage& stage) {
  const Err result = stage.host->Startup();
  int stranger = 0;
  hostsim::kBasicSuite.freeBlock(&stranger);
  return result;
}

Err StartupKeepingASuite(Stage& stage) {
  const Err result = stage.host->Startup();
  const void* suite = nullptr;
  hostsim::kBasicSuite.acquireSuite(kArtSuiteName, kArtSuiteVersion, &suite);
  return result;
}

TEST(FaultSweep, SweepsEveryCallOfStartupInEachWayItCanFailAndTheModulePasses) {
  CaseLog log;
  validator::SweepScenario(StartupScenario(), Settings(), 1, log);
  ASSERT_FALSE(log.cases().empty());
  EXPECT_EQ(log.cases().front().name, "startup/registrations@base");
  EXPECT_EQ(validator::FailuresText(log), "");

  // One case per way each call can fail: the allocation, which may also "succeed" without a
  // block, has two; Startup's direct icon entries one each.
  std::size_t calls = 0;
  bool allocationEmpty = false;
  for (const CaseRecord& record : log.cases()) {
    allocationEmpty = allocationEmpty || record.name.find("-empty") != std::string::npos;
    calls = std::max(calls, static_cast<std::size_t>(std::atoi(record.name.c_str() + record.name.find('@') + 1)));
  }
  EXPECT_EQ(log.swept(), calls) << "every call of the message is swept";
  EXPECT_TRUE(allocationEmpty);
  EXPECT_GT(log.cases().size(), log.swept());
}

TEST(FaultSweep, AResultTheRulesDoNotAllowIsAFailureThatNamesTheCallAndTheRule) {
  Scenario wrong = StartupScenario();
  wrong.rules.insert(wrong.rules.begin(), validator::Rule(SERVED_ENTRY(FilterSuite, addFilter), validator::Unchanged(),
                                                        "a rule that is wrong on purpose"));
  CaseLog log;
  validator::SweepScenario(wrong, Settings(), 1, log);
  const std::vector<const CaseRecord*> failed = Failed(log);
  ASSERT_EQ(failed.size(), 1u);
  EXPECT_TRUE(Mentions(*failed[0], "AI Filter Suite#0 addFilter")) << Problems(*failed[0]);
  EXPECT_TRUE(Mentions(*failed[0], "a rule that is wrong on purpose")) << Problems(*failed[0]);
  EXPECT_TRUE(Mentions(*failed[0], "'FAIL'")) << "the injected code it gave";
}

struct Misdeed {
  const char* what;
  Err (*act)(Stage& stage);
  const char* reported;
};

void PrintTo(const Misdeed& value, std::ostream* out) { *out << value.what; }

class FaultSweepMisdeed : public testing::TestWithParam<Misdeed> {};

TEST_P(FaultSweepMisdeed, IsReportedInTheRunWithoutAFaultAndInTheFaultRuns) {
  Scenario scenario = StartupScenario();
  scenario.act = GetParam().act;
  scenario.check = nullptr;
  CaseLog log;
  validator::SweepScenario(scenario, Settings(), 1, log);
  ASSERT_GT(log.cases().size(), 10u);
  EXPECT_TRUE(Mentions(log.cases()[0], GetParam().reported)) << Problems(log.cases()[0]);
  // Only the runs in which the misdeed's own call is the one that fails may miss it.
  std::size_t reported = 0;
  for (const CaseRecord& record : log.cases()) reported += Mentions(record, GetParam().reported) ? 1 : 0;
  EXPECT_GE(reported, log.cases().size() - 2);
}

INSTANTIATE_TEST_SUITE_P(
    EveryKind, FaultSweepMisdeed,
    testing::Values(Misdeed{"KeepsAnSpBlock", StartupKeepingABlock, " SP blocks ("},
                    Misdeed{"GivesBackAStranger", StartupGivingBackAStranger, "gave back what the host did not hold"},
                    Misdeed{"KeepsASuite", StartupKeepingASuite, " suites ("}),
    [](const testing::TestParamInfo<Misdeed>& param) { return std::string(param.param.what); });

TEST(FaultSweep, TheRunWithoutAFaultMustGiveTheScenariosResult) {
  Scenario scenario = StartupScenario();
  scenario.baseline = kPlotFileErr;
  CaseLog log;
  validator::SweepScenario(scenario, Settings("startup/registrations@base"), 1, log);
  ASSERT_EQ(log.cases().size(), 1u);
  EXPECT_TRUE(Mentions(log.cases()[0], "without a fault the message gave 0 (success), expected '!plt'"))
      << Problems(log.cases()[0]);
}

TEST(FaultSweep, ACaseNamedAloneRunsAloneWithItsSeed) {
  CaseLog log;
  validator::SweepScenario(StartupScenario(), Settings("startup/registrations@19-error"), 7, log);
  ASSERT_EQ(log.cases().size(), 1u);
  EXPECT_EQ(log.cases()[0].name, "startup/registrations@19-error");
  EXPECT_EQ(log.cases()[0].seed, 7u);
  EXPECT_EQ(log.swept(), 1u);
}

TEST(FaultSweep, TheLongFormRunsSeededScenariosWithFiveSeedsAndACaseWithItsOwn) {
  Scenario seeded = StartupScenario();
  seeded.seeded = true;
  validator::SweepSettings settings = Settings();
  EXPECT_EQ(validator::SeedsFor(seeded, settings, 10), (std::vector<uint64_t>{10}));
  settings.quick = false;
  EXPECT_EQ(validator::SeedsFor(seeded, settings, 10), (std::vector<uint64_t>{10, 11, 12, 13, 14}));
  EXPECT_EQ(validator::SeedsFor(StartupScenario(), settings, 10), (std::vector<uint64_t>{10}));
  settings.onlyCase = "startup/registrations@3-error";
  EXPECT_EQ(validator::SeedsFor(seeded, settings, 12), (std::vector<uint64_t>{12}));
}

}  // namespace
