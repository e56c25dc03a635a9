// The validator: every check of a module of this interface, in groups. The parent runs each
// group in a child process of its own (so that a crash is reported, not inherited) and prints
// the report; the children run the cases and write what they did to a file.
#ifndef VALIDATOR_VALIDATION_H
#define VALIDATOR_VALIDATION_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

#include "validator/case_log.h"

namespace validator {

struct ValidateOptions {
  std::string modulePath;
  uint64_t seed = 1;
  bool quick = false;
  std::string onlyCase;          // --case: run this case (or scenario, or group) alone
  std::string companionProgram;  // the stand-in companion, for the race
  std::string driveC;            // a child's: the folder its parent made to stand for drive C
};

struct ValidationGroup {
  const char* name;
  const char* about;
  // The group's units, each a child process of its own; null: one unit, "".
  std::vector<std::string> (*units)(const ValidateOptions& options);
  bool parallelUnits;  // the units may run at the same time
  void (*run)(const ValidateOptions& options, const std::string& unit, CaseLog& log);
  // Optional: checks across the units, once all have run.
  void (*summarize)(const ValidateOptions& options, const std::vector<CaseLog>& units, CaseLog& log);
};

const std::vector<ValidationGroup>& ValidationGroups();
const ValidationGroup* FindValidationGroup(const std::string& name);

// The groups a --case filter asks for: every group when it is empty.
std::vector<const ValidationGroup*> GroupsFor(const std::string& onlyCase);

// Runs one unit of a group in this process.
void RunGroupUnit(const ValidationGroup& group, const ValidateOptions& options, const std::string& unit,
                  CaseLog& log);

// The command: every group in a child process, the report on `out`; 0 when every case passed.
int RunValidation(const ValidateOptions& options, std::FILE* out);

// The child: one unit of one group, its case log written to reportPath as it goes.
int RunValidationChild(const ValidateOptions& options, const std::string& groupAndUnit, const std::string& reportPath);

}  // namespace validator

#endif
