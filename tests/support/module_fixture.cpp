/*
 * Loads the module into a host, starts it and plants faults for its calls. The host's call log
 * links these steps: StartUp empties it, so later readings, such as the suite names, show what the
 * test itself caused.
 */
#include "tests/support/module_fixture.h"

namespace testsupport {

void ModuleTest::SetUp() {
  std::string error;
  ASSERT_TRUE(host.LoadModule(ModulePath(), &error)) << error;
}

void ModuleTest::StartUp() {
  ASSERT_EQ(host.Startup(), 0) << host.log().Dump();
  host.log().Clear();
}

void ModuleTest::FailEntry(const hostsim::EntryId& entry, Err code, int occurrence) {
  hostsim::FaultRule rule = hostsim::FaultOn(entry);
  rule.code = code;
  // With 2 the second call of the entry fails and the others go through.
  rule.occurrence = occurrence;
  host.log().AddFault(rule);
}

namespace {
// The first argument of a basic-suite call: the suite's quoted name.
std::vector<std::string> NamesOf(const hostsim::CallLog& log, const hostsim::EntryId& entry) {
  std::vector<std::string> names;
  for (const hostsim::HostCall& call : log.CallsOf(entry)) {
    // The search skips the opening quote at 0. For "A Suite" the closing one is at 8, so seven
    // characters from 1 are the name.
    const std::size_t end = call.args.find('"', 1);
    names.push_back(call.args.substr(1, end - 1));
  }
  return names;
}
}  // namespace

std::vector<std::string> AcquiredSuiteNames(const hostsim::CallLog& log) {
  return NamesOf(log, SERVED_ENTRY(BasicSuite, acquireSuite));
}
std::vector<std::string> ReleasedSuiteNames(const hostsim::CallLog& log) {
  return NamesOf(log, SERVED_ENTRY(BasicSuite, releaseSuite));
}

}  // namespace testsupport
