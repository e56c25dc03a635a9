// The filter's dialog as a person meets it: the values it shows (the defaults, the record it
// was handed, a playback's recorded values), what OK writes back and what Cancel leaves, and
// each field's bounds at both ends and one past them, typed as a person types.
#ifndef VALIDATOR_DIALOG_CHECKS_H
#define VALIDATOR_DIALOG_CHECKS_H

#include <cstdint>
#include <string>

#include "validator/case_log.h"

namespace validator {

void RunDialogChecks(const std::string& modulePath, uint64_t seed, const std::string& onlyCase, CaseLog& log);

}  // namespace validator

#endif
