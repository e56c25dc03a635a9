// What the module asks the host for, wherever the interface fixes it: the suite table, the
// menu items and their options, the filter's registration and its menu item's update, the
// icon id and the tool's record, the action's registration, the flattening's values, the
// dialog's call and the bounds of its fields, the polygon drawn from the host's own numbers,
// the record mode, the query and the points of the line tool. Each is a case of its own that
// names the value, the one expected and the one seen.
#ifndef VALIDATOR_ARGUMENT_CHECKS_H
#define VALIDATOR_ARGUMENT_CHECKS_H

#include <cstdint>
#include <string>

#include "validator/case_log.h"

namespace validator {

void RunArgumentChecks(const std::string& modulePath, uint64_t seed, const std::string& onlyCase, CaseLog& log);

}  // namespace validator

#endif
