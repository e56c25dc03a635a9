#include "validator/companion_order.h"

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "hostsim/core/entry_id.h"
#include "hostsim/core/host_errors.h"
#include "hostsim/system/companion_install.h"
#include "validator/child_process.h"
#include "validator/drawings.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::DescribeCode;
using hostsim::Host;
using hostsim::InstallCompanion;
using hostsim::LocalPath;
using hostsim::kReportWindowsPath;

namespace fs = std::filesystem;

namespace {

const char kStartMarkSetting[] = "GRIFONET_COMPANION_START_MARK";
const char kStartMarkWindowsPath[] = "C:\\GrifonetAi\\VarselAi.started";
// A companion that no export comes for gives up soon.
const char kCompanionTimeout[] = "10";
// How long the export is held at its first art call for the companion's mark: a program start
// takes a few milliseconds natively and a second or so under Wine.
constexpr auto kMarkWait = std::chrono::seconds(10);
constexpr auto kReportWait = std::chrono::seconds(20);
constexpr auto kPoll = std::chrono::milliseconds(5);

bool AppearsWithin(const std::string& path, std::chrono::steady_clock::duration wait) {
  const auto deadline = std::chrono::steady_clock::now() + wait;
  std::error_code failure;
  while (!fs::exists(path, failure)) {
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(kPoll);
  }
  return true;
}

// The installed companion goes once it has ended; one that is still exiting keeps its program
// file busy on Windows for a moment.
void RemoveInstalled(const std::string& installed) {
  std::error_code failure;
  for (int tries = 0; tries < 50 && fs::exists(installed, failure); ++tries) {
    fs::remove(installed, failure);
    if (fs::exists(installed, failure)) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
}

}  // namespace

void RunCompanionOrder(const std::string& modulePath, const std::string& companionProgram, uint64_t seed,
                       const std::string& caseName, CaseLog& log) {
  log.Begin(caseName, seed);
  std::vector<std::string> problems;
  std::string installed;
  std::string error;
  const std::string mark = LocalPath(kStartMarkWindowsPath);
  const std::string report = LocalPath(kReportWindowsPath);
  if (!InstallCompanion(companionProgram, &installed, &error)) {
    log.End({"the companion cannot be installed: " + error});
    return;
  }
  std::error_code failure;
  fs::remove(mark, failure);
  fs::remove(report, failure);
  fs::remove(PlotFile(), failure);
  SetEnvironment("GRIFONET_COMPANION_TIMEOUT", kCompanionTimeout);
  SetEnvironment(kStartMarkSetting, kStartMarkWindowsPath);

  Host host;
  if (!host.LoadModule(modulePath, &error)) {
    problems.push_back("the module cannot be loaded: " + error);
  } else if (host.Startup() != kNoErr || ExportItem(host) == nullptr) {
    problems.push_back("the module did not start with its \"To Grifonet...\" item");
  } else {
    DrawWorkedExample(host.document());
    bool probed = false;
    host.log().ProbeNextCall(SERVED_ENTRY(ArtSuite, getFirstArtOfLayer), [&]() {
      probed = true;
      if (!AppearsWithin(mark, kMarkWait)) {
        problems.push_back("the companion had not been started when the export asked for its first art (no mark "
                           "from it within 10 s): it must be started before the plot file is written");
      }
    });
    const Err result = host.MenuGo(ExportItem(host));
    if (result != kNoErr) problems.push_back("the export gave " + DescribeCode(result));
    if (!probed) problems.push_back("the export never asked for its first art");
    // The companion reads the file and reports before it is removed.
    AppearsWithin(report, kReportWait);
    host.Shutdown();
  }
  SetEnvironment(kStartMarkSetting, "");
  RemoveInstalled(installed);
  fs::remove(mark, failure);
  log.End(problems);
}

}  // namespace validator
