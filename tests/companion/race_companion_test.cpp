// The exclusive open under load: the module starts the companion and writes the plot file
// while the companion waits to read it, a thousand times on Linux (in four processes at once,
// each with a drive C of its own; two hundred in the sanitizer build) and twenty under Wine,
// which shares one drive C. The companion must never read a plot file that is not whole.
#include <gtest/gtest.h>

#include <string>

#include "validator/race.h"
#include "tests/support/drive_c.h"
#include "tests/support/module_fixture.h"

namespace {

#if defined(_WIN32)
constexpr int kRacesPerShard = 20;
const int kShards[] = {1};
#elif defined(__SANITIZE_ADDRESS__)
// Every race costs several times as much in the sanitizer build, the companion's included.
constexpr int kRacesPerShard = 50;
const int kShards[] = {1, 2, 3, 4};
#else
constexpr int kRacesPerShard = 250;
const int kShards[] = {1, 2, 3, 4};
#endif

class CompanionRace : public testing::TestWithParam<int> {
 protected:
  testsupport::ScratchDriveC drive;
};

TEST_P(CompanionRace, TheCompanionReadsEveryPlotFileWhole) {
  validator::RaceSettings settings;
  settings.modulePath = testsupport::ModulePath();
  settings.companionProgram = std::string(GRIFONET_BUILD_DIR) + "/companion/Quillane.exe";
  settings.races = kRacesPerShard;
  settings.seed = static_cast<uint64_t>(GetParam());
  validator::CaseLog log;
  validator::RunRaces(settings, "race", log);
  ASSERT_EQ(log.cases().size(), 1u);
  for (const std::string& problem : log.cases()[0].problems) ADD_FAILURE() << problem;
  ASSERT_EQ(log.figures().size(), 1u);
  EXPECT_EQ(log.figures()[0].value.find(std::to_string(kRacesPerShard) + " of " + std::to_string(kRacesPerShard)), 0u)
      << log.figures()[0].value;
}

INSTANTIATE_TEST_SUITE_P(Shards, CompanionRace, testing::ValuesIn(kShards));

}  // namespace
