/*
 * Loads the module once, starts it, then has the host unload and reload its code up to
 * kReloadCycles times, stopping at the first cycle that fails. One Host lives through the whole
 * case, so the state address and the About item taken before the loop can be tested after it.
 * Problems found from the loop onward gather in one list that ends the case, while a module that
 * does not load or start ends it early with a single message.
 */
#include "validator/reload_cycles.h"

#include <chrono>
#include <cstdio>
#include <vector>

#include "hostsim/core/host_errors.h"
#include "hostsim/core/menus.h"
#include "validator/host_books.h"
#include "validator/scenario_steps.h"

namespace validator {

using hostsim::DescribeCode;
using hostsim::Host;

namespace {

const char kCaseName[] = "reload/unload-and-reload";

// One cycle: "Unload", the code out, the code in again, "Reload"; false with a problem when a
// step fails.
bool Cycle(Host& host, int cycle, std::vector<std::string>* problems) {
  const std::string what = "cycle " + std::to_string(cycle) + ": ";
  // This result is not tested yet: the code is loaded again even after a failed Unload, so that
  // one message can give both codes.
  const Err unloaded = host.Unload();
  std::string error;
  if (!host.ReloadCode(&error)) {
    problems->push_back(what + "the code cannot be loaded again: " + error);
    return false;
  }
  HostMessage message = host.NewHead();
  const Err reloaded = host.Send("SP Access", "Reload", &message);
  if (unloaded != kNoErr || reloaded != kNoErr) {
    problems->push_back(what + "Unload gave " + DescribeCode(unloaded) + ", Reload " + DescribeCode(reloaded));
    return false;
  }
  return true;
}

}  // namespace

void RunReloadCycles(const std::string& modulePath, uint64_t seed, const std::string& onlyCase, CaseLog& log) {
  if (!CaseSelected(onlyCase, kCaseName)) return;
  log.Begin(kCaseName, seed);
  std::vector<std::string> problems;
  Host host;
  std::string error;
  if (!host.LoadModule(modulePath, &error)) {
    log.End({"the module cannot be loaded: " + error});
    return;
  }
  host.log().set_keep_records(false);
  Stage stage;
  stage.host = &host;
  StartUp(stage);
  const MenuItemRef about = AboutItem(host);
  if (!stage.setupProblems.empty() || about == nullptr) {
    log.End({"the module did not start with its About item"});
    return;
  }
  // Only the address is compared after the loop, so a change in the state's contents would not
  // show here.
  void* const state = host.globals_slot();
  const auto start = std::chrono::steady_clock::now();
  int cycles = 0;
  while (cycles < kReloadCycles && Cycle(host, cycles + 1, &problems)) ++cycles;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  if (host.globals_slot() != state) problems.push_back("the state's address changed over the cycles");
  // The About item stored at Startup is still the module's after all of them.
  if (host.MenuGo(about) != kNoErr || host.menus().about_boxes().size() != 1) {
    problems.push_back("after the cycles the About item no longer shows the About box");
  }
  host.Shutdown();
  // Counted after Shutdown, because a running module may rightly hold things.
  const BookCounts books = CountBooks(host);
  if (DescribeCounts(books) != "nothing") problems.push_back("after Shutdown the host holds " + DescribeCounts(books));
  char text[128];
  // Only completed cycles count: 2.2 s over 1100 gives 2.00 ms each, and a failure in the first
  // leaves 0, which must not divide.
  std::snprintf(text, sizeof text, "%d of %d unloads and reloads, %.2f ms each", cycles, kReloadCycles,
                cycles > 0 ? seconds * 1000.0 / cycles : 0.0);
  log.AddFigure(kCaseName, text);
  log.End(problems);
}

}  // namespace validator
