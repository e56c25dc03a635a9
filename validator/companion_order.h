// The order of the export's two steps as the user's plotter sees them: the companion is started
// first, then the plot file written. A companion started only afterwards would look for a file
// newer than its own start and find none, or cut the file of the export before.
#ifndef VALIDATOR_COMPANION_ORDER_H
#define VALIDATOR_COMPANION_ORDER_H

#include <cstdint>
#include <string>

#include "validator/case_log.h"

namespace validator {

// One case of that name: the stand-in companion is installed, told to leave a mark as it
// starts, and the export is watched at its first art call (the plot file open, nothing written
// yet): the mark must be there by then, or within a bounded moment, while the export waits.
void RunCompanionOrder(const std::string& modulePath, const std::string& companionProgram, uint64_t seed,
                       const std::string& caseName, CaseLog& log);

}  // namespace validator

#endif
