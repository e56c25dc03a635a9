// Large work: a drawing of many closed paths of 50 segments exported in a process of its own,
// with the memory that the export takes beyond the document measured. The host's own
// accounting gives the flattener's blocks held at once; the process's peak gives the rest.
// Across sizes, what the export takes must not grow with the number of paths.
#ifndef VALIDATOR_LARGE_WORK_H
#define VALIDATOR_LARGE_WORK_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "validator/case_log.h"

namespace validator {

constexpr std::size_t kLargeSegmentsPerPath = 50;

// One export of a drawing of that many segments; its figures go into the log.
void RunLargeExport(const std::string& modulePath, std::size_t segments, uint64_t seed, const std::string& caseName,
                    CaseLog& log);

// Compares the exports of every size: one case, named caseName.
void CompareLargeExports(const std::vector<CaseLog>& exports, const std::string& caseName, uint64_t seed, CaseLog& log);

}  // namespace validator

#endif
