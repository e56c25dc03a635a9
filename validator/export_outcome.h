// What an export must leave in the plot file: the whole cut of the document when it met no
// error, and nothing at all (no file, or an empty one) when it ended with one. A run of the
// fault sweep whose host answered "success, but nothing" sees another document than the one
// drawn: its file is only held to the format.
#ifndef VALIDATOR_EXPORT_OUTCOME_H
#define VALIDATOR_EXPORT_OUTCOME_H

#include <string>
#include <vector>

#include "validator/scenario.h"

namespace validator {

// True when the message's result says the export itself failed: neither success nor the
// result without a fault (which names only a companion that could not be started).
bool ExportFailed(const Stage& stage, Err result);

// The plot file is there and holds exactly the cut of the stage's document.
void CheckWholeCut(Stage& stage, std::vector<std::string>* problems);
// The plot file is missing or empty.
void CheckNothingCut(const char* why, std::vector<std::string>* problems);

// The rule for any run: whole and checked against the drawing (clean runs), empty after an
// export error, well formed otherwise; and never still held.
void CheckExportOutcome(Stage& stage, Err result, bool clean, std::vector<std::string>* problems);

}  // namespace validator

#endif
