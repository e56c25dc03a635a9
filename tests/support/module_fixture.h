// A substitute host with this build's module loaded, for tests that drive the real module
// through PluginMain.
#ifndef TESTS_SUPPORT_MODULE_FIXTURE_H
#define TESTS_SUPPORT_MODULE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "hostsim/host.h"

namespace testsupport {

// The module of this build, as this build's programs open it.
inline std::string ModulePath() { return GRIFONET_MODULE_PATH; }

class ModuleTest : public testing::Test {
 protected:
  void SetUp() override;

  // Startup that must succeed, with the log cleared after it.
  void StartUp();
  // Fails the k-th call (from 1) of an entry, or every call when occurrence is 0.
  void FailEntry(const std::string& suite, int entry, Err code, int occurrence = 0);

  hostsim::Host host;
};

// The basic suite's acquisitions and releases per table row, in the order of the log.
std::vector<std::string> AcquiredSuiteNames(const hostsim::CallLog& log);
std::vector<std::string> ReleasedSuiteNames(const hostsim::CallLog& log);

}  // namespace testsupport

#endif
