// --bad-alloc-in SUITE#ENTRY (the entry by its name in the suite's table or by its index), for
// the tests of the host's boundary: every call of that host entry throws std::bad_alloc inside
// its work, as in a host whose memory ran out. The entry's guard catches it, the module is given
// the entry's failure answer ('!MEM' from an entry that answers with a code), and the command
// goes on from there and says what happened.
#ifndef HOSTSIM_CLI_BAD_ALLOC_OPTION_H
#define HOSTSIM_CLI_BAD_ALLOC_OPTION_H

#include <string>

#include "hostsim/cli/command_line.h"
#include "hostsim/core/host.h"

namespace hostsim {

// Adds the option's fault to the host's call log; false with a message when the option names
// no entry this host serves.
bool ArmBadAllocOption(const CommandLine& line, Host* host, std::string* error);

// What the host's guards caught, on standard error, when they caught anything: which entry
// ran out of memory (or met another exception) and what the module was told. Fixed text over
// names that exist already: memory may be short.
void ReportCaughtExceptions(const CallLog& log);

}  // namespace hostsim

#endif
