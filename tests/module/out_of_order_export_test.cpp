// Messages out of order to this build's module, menu commands that run the export among them:
// every message before Startup and after Shutdown, twice in a row, during the filter's dialog,
// without usable parameters, and sequences drawn from the seed.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "validator/out_of_order.h"
#include "tests/support/drive_c.h"
#include "tests/support/module_fixture.h"

namespace {

validator::CaseLog RunWithSeed(uint64_t seed) {
  validator::OrderSettings settings;
  settings.modulePath = testsupport::ModulePath();
  settings.quick = true;
  validator::CaseLog log;
  validator::RunOutOfOrder(settings, seed, log);
  return log;
}

std::vector<std::string> Names(const validator::CaseLog& log) {
  std::vector<std::string> names;
  for (const validator::CaseRecord& record : log.cases()) names.push_back(record.name);
  return names;
}

class OutOfOrder : public testing::Test {
 protected:
  testsupport::ScratchDriveC drive;
};

TEST_F(OutOfOrder, EveryCaseGivesItsDocumentedResultsAndLeavesNothingBehind) {
  const validator::CaseLog log = RunWithSeed(1);
  EXPECT_EQ(validator::FailuresText(log), "");
  // Each message the host can send comes both before Startup and after Shutdown.
  const std::vector<std::string> names = Names(log);
  const std::set<std::string> all(names.begin(), names.end());
  for (const char* message : {"shutdown", "unload", "reload", "unknown-item", "null-item", "parameters", "go",
                              "go-without-parameters", "click", "play", "unknown-pairs"}) {
    EXPECT_EQ(all.count(std::string("order/before-startup/") + message), 1u) << message;
    EXPECT_EQ(all.count(std::string("order/after-shutdown/") + message), 1u) << message;
  }
  EXPECT_EQ(all.size(), names.size()) << "every case once";
}

TEST_F(OutOfOrder, TheSeedDecidesTheOrderOfTheCases) {
  const std::vector<std::string> first = Names(RunWithSeed(5));
  EXPECT_EQ(Names(RunWithSeed(5)), first);
  std::vector<std::string> other = Names(RunWithSeed(6));
  EXPECT_NE(other, first);
  std::sort(other.begin(), other.end());
  std::vector<std::string> sorted = first;
  std::sort(sorted.begin(), sorted.end());
  EXPECT_EQ(other, sorted) << "the same cases, in another order";
}

}  // namespace
