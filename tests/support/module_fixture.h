// A substitute host with this build's module loaded, for tests that drive the real module
// through PluginMain.
#ifndef TESTS_SUPPORT_MODULE_FIXTURE_H
#define TESTS_SUPPORT_MODULE_FIXTURE_H

#include <gtest/gtest.h>

#include <string>

#include "hostsim/core/entry_id.h"
#include "hostsim/core/host.h"

namespace testsupport {

// A Windows host meets Windows modules only: the Windows build reads no ELF file, and a test
// of the Linux module's file skips there.
#ifdef _WIN32
#define SKIP_WITHOUT_ELF_READER() GTEST_SKIP() << "ELF files are read by the Linux build only"
#else
#define SKIP_WITHOUT_ELF_READER() static_cast<void>(0)
#endif

// The module of this build, as this build's programs open it.
inline std::string ModulePath() { return GRIFONET_MODULE_PATH; }

class ModuleTest : public testing::Test {
 protected:
  void SetUp() override;

  // Startup that must succeed, with the log cleared after it.
  void StartUp();
  // Fails the k-th call (from 1) of an entry, or every call when occurrence is 0.
  void FailEntry(const hostsim::EntryId& entry, Err code, int occurrence = 0);

  hostsim::Host host;
};

// The basic suite's acquisitions and releases per table row, in the order of the log.
std::vector<std::string> AcquiredSuiteNames(const hostsim::CallLog& log);
std::vector<std::string> ReleasedSuiteNames(const hostsim::CallLog& log);

}  // namespace testsupport

#endif
