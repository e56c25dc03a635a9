// grifonet-host run as a person runs it, for the tests of its commands.
#ifndef TESTS_SUPPORT_HOST_PROGRAM_H
#define TESTS_SUPPORT_HOST_PROGRAM_H

#include <string>
#include <vector>

#include "tests/support/child_run.h"

namespace testsupport {

// A path as this platform's shell takes it (backslashes on Windows).
std::string Native(std::string path);

// The option that loads this build's module: "--module PATH".
std::string ModuleOption();

// This build's grifonet-host.
std::string HostProgram();

// The words of a line of arguments, parted by blanks as a shell parts them: a blank within
// double quotes is part of its word, and the quotes are not ("--bad-alloc-in "A Suite#0"").
// Backslashes are plain characters, as in the Windows paths of the tests.
std::vector<std::string> Words(const std::string& line);

// Runs this build's grifonet-host with the words of the arguments and no terminal on its
// standard input; `output` holds what it printed on the streams asked for.
Outcome RunHost(const std::string& arguments, Streams streams = Streams::kBoth);
// The same with the words as they are and the options given (a time limit, a folder, limits).
Outcome RunHost(const std::vector<std::string>& words, const RunOptions& options = {});

#ifndef _WIN32
// The same within an address space of that many megabytes (the shell's ulimit -v).
Outcome RunHostWithin(int megabytes, const std::string& arguments);
// The same in a child whose files may grow to that many bytes (setrlimit RLIMIT_FSIZE, the
// shell's ulimit -f), with the default action of SIGXFSZ, which ends a process. A child that a
// signal ended has status -1.
Outcome RunHostWithFileLimit(long bytes, const std::string& arguments);
#endif

}  // namespace testsupport

#endif
