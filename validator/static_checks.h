// Checks of the module file and its loading, before any message: the property list, the one
// export, the libraries it needs, the time a scan takes, and a load that runs nothing.
#ifndef VALIDATOR_STATIC_CHECKS_H
#define VALIDATOR_STATIC_CHECKS_H

#include <cstdint>
#include <string>
#include <vector>

#include "validator/case_log.h"

namespace validator {

// The host's scan must find a module in less than this.
constexpr double kLongestScanMilliseconds = 100.0;

// One case per check; the seed only names the run for its replay.
void RunStaticChecks(const std::string& modulePath, const std::string& onlyCase, uint64_t seed, CaseLog& log);

// True for a library that every system has: the C and C++ run-times, the loader, the Windows
// system DLLs, and the sanitizers' run-times of a sanitizer build.
bool IsSystemLibrary(const std::string& name);

}  // namespace validator

#endif
