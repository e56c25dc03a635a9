// grifonet-host run as a person runs it, for the tests of its commands.
#ifndef TESTS_SUPPORT_HOST_PROGRAM_H
#define TESTS_SUPPORT_HOST_PROGRAM_H

#include <string>

namespace testsupport {

struct Outcome {
  int status;
  std::string output;  // standard output and error together
};

// A path as this platform's shell takes it (backslashes on Windows).
std::string Native(std::string path);

enum class Streams { kBoth, kStandardOutputOnly };

// Runs this build's grifonet-host with the arguments and no terminal on its standard input;
// `output` holds what it printed on the streams asked for.
Outcome RunHost(const std::string& arguments, Streams streams = Streams::kBoth);

#ifndef _WIN32
// The same within an address space of that many megabytes (the shell's ulimit -v).
Outcome RunHostWithin(int megabytes, const std::string& arguments);
// The same, stopped after that many seconds (status 124 then).
Outcome RunHostFor(int seconds, const std::string& arguments);
// The same in a child whose files may grow to that many bytes (setrlimit RLIMIT_FSIZE, the
// shell's ulimit -f), with the default action of SIGXFSZ, which ends a process. A child that a
// signal ended has status -1.
Outcome RunHostWithFileLimit(long bytes, const std::string& arguments);
#endif

}  // namespace testsupport

#endif
