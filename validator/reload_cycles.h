// Unload and reload, over and over: the host may unload a plug-in's code and load it again any
// number of times in one session (each time with "SP Access"/"Unload" before and "Reload"
// after), and the module must come back every time with its state, for longer than any
// resource a load might keep would last (a process has 1088 TLS slots).
#ifndef VALIDATOR_RELOAD_CYCLES_H
#define VALIDATOR_RELOAD_CYCLES_H

#include <cstdint>
#include <string>

#include "validator/case_log.h"

namespace validator {

constexpr int kReloadCycles = 1100;

void RunReloadCycles(const std::string& modulePath, uint64_t seed, const std::string& onlyCase, CaseLog& log);

}  // namespace validator

#endif
