// The exclusive open under load: the export writes the plot file while the companion, started
// by the module just before, waits to read it; again and again, with drawings of every size
// drawn from the seed. The companion must report every plot file whole: as many bytes and
// commands as the export left in it, never a part.
#ifndef VALIDATOR_RACE_H
#define VALIDATOR_RACE_H

#include <cstdint>
#include <string>

#include "validator/case_log.h"

namespace validator {

struct RaceSettings {
  std::string modulePath;
  std::string companionProgram;  // installed into C:\GrifonetAi for the races
  int races = 100;
  uint64_t seed = 1;
};

// One case of that name for all the races.
void RunRaces(const RaceSettings& settings, const std::string& caseName, CaseLog& log);

}  // namespace validator

#endif
